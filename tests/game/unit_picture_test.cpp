// A battle of two computer opponents a minute in, as the player sees it: soldiers of several kinds and
// levels on the lane, projectiles over it and a headquarters hit.
#include <set>
#include <utility>

#include "battle_fixture.h"
#include "game/model/character/BaseCharacter.h"
#include "platform/random.h"

namespace {

using UnitPicture = BattleFixture;

TEST_F(UnitPicture, ABattleAMinuteIn) {
    pf::Random::instance().seed(7);
    auto battle = openBattle(9);
    auto& c = controller();
    c.player1->ai = std::make_shared<AI>(AI::HARD);
    c.player1->maxMageLevel = 3;
    for (int t = 0; t < 60 * 1000 / Game::TICK_MS && battle->isTicking(); ++t)
        tick();
    // On to the next moment with something in flight.
    for (int t = 0; t < 300 && c.player1AttackArr.size() + c.player2AttackArr.size() == 0; ++t)
        tick();
    ASSERT_TRUE(battle->isTicking());
    std::set<std::pair<int, int>> kinds;
    for (const auto* lane : {&c.player1UnitArr, &c.player2UnitArr})
        for (const auto& unit : *lane)
            kinds.insert({unit->type(), unit->_subType});
    EXPECT_GE(kinds.size(), 3u);
    EXPECT_GT(c.player1AttackArr.size() + c.player2AttackArr.size(), 0u);
    EXPECT_TRUE(c.player1->curHealth < c.player1->maxHealth || c.player2->curHealth < c.player2->maxHealth);
    snapshot("units-battle-60s");
}

} // namespace
