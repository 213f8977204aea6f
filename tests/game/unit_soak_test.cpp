// Whole battles with both sides played by the computer opponent, stepped on the virtual clock to their
// end: after every tick the headquarters and units keep their health within bounds, both boards stay
// whole, and the lists of units, projectiles and the reuse cache agree with what is shown.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>

#include "battle_fixture.h"
#include "board_fixture.h"
#include "game/model/character/BaseCharacter.h"
#include "game/model/weapon/BaseWeapon.h"
#include "game/view/frame/ArenaT.h"
#include "platform/random.h"

namespace {

// Makes the two board checks public, so that UnitSoak can call them by class name without deriving
// from BoardFixture; this works only while they are static.
struct BoardChecks : BoardFixture {
    using BoardFixture::onCells;
    using BoardFixture::wellFormed;
};

// runBattles plays seeded battles one after another and calls consistent after each tick, so a
// failure names the seed and the first tick at which a rule broke.
class UnitSoak : public BattleFixture {
  protected:
    // 108000 ticks; at the 33 ms a tick used in the report below, that is 59.4 minutes. It keeps a
    // battle that never ends from hanging the test.
    static constexpr int MAX_TICKS = 60 * 60 * 30; // an hour of battle

    ::testing::AssertionResult consistent(const Game& battle) {
        auto& c = controller();
        for (const BasePlayer* side : {c.player1.get(), c.player2.get()})
            if (side->curHealth < 0 || side->curHealth > side->maxHealth)
                return ::testing::AssertionFailure() << "headquarters health " << side->curHealth;
        // Units are told apart by address. The cache is gathered first, because the lane loop
        // looks each unit up in it.
        std::set<const BaseCharacter*> onLane, cached;
        for (const auto& [kind, list] : c.charaCacheDic)
            for (const auto& unit : list) {
                if (unit->type() != kind)
                    return ::testing::AssertionFailure() << "a unit cached under another kind";
                if (!cached.insert(unit.get()).second)
                    return ::testing::AssertionFailure() << "a unit cached twice";
            }
        for (const auto* lane : {&c.player1UnitArr, &c.player2UnitArr})
            for (const auto& unit : *lane) {
                // 20 is the full health of every kind at every level.
                if (unit->health < 0 || unit->health > 20)
                    return ::testing::AssertionFailure() << "unit health " << unit->health;
                // One set serves both lanes, so a unit listed twice on the same lane fails here
                // too.
                if (!onLane.insert(unit.get()).second)
                    return ::testing::AssertionFailure() << "a unit on two lanes";
                if (cached.count(unit.get()))
                    return ::testing::AssertionFailure() << "a unit on the lane and cached";
                if (unit->parent() != battle.arenaT->testArena.get())
                    return ::testing::AssertionFailure() << "a unit on the lane not in the arena";
                if (!unit->animating())
                    return ::testing::AssertionFailure() << "a unit on the lane stands still";
                if (unit->scaleX != (lane == &c.player1UnitArr ? 1 : -1))
                    return ::testing::AssertionFailure() << "a unit facing the wrong way";
            }
        // Projectiles are children of the battle itself, while units belong to the arena inside
        // it.
        for (const auto* shots : {&c.player1AttackArr, &c.player2AttackArr})
            for (const auto& weapon : *shots)
                if (weapon->parent() != &battle)
                    return ::testing::AssertionFailure() << "a projectile not shown";
        for (const auto* board : {c.player1BlockController.get(), c.player2BlockController.get()}) {
            const auto& area =
                board == c.player1BlockController.get() ? *battle.gameArea1 : *battle.gameArea2;
            if (auto r = BoardChecks::wellFormed(*board, area); !r) return r;
            // Blocks may stand between cells during a move or a swap, so their places are checked
            // only at rest; wellFormed has to hold at all times.
            if (!board->isBlockMoving() && !board->swapRunning())
                if (auto r = BoardChecks::onCells(*board); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }

    // A failed ASSERT returns from this function, so the first bad battle ends the whole run and
    // no summary is printed.
    void runBattles(int count, unsigned firstSeed) {
        const auto started = std::chrono::steady_clock::now();
        long long ticks = 0;
        int won = 0, units = 0, shots = 0;
        for (int n = 0; n < count; ++n) {
            // The seed alone does not settle a battle: the quick flag, the first argument of
            // openBattle and the AI level also come from n. To repeat one, keep n = seed -
            // firstSeed.
            const unsigned seed = firstSeed + static_cast<unsigned>(n);
            SCOPED_TRACE("battle with seed " + std::to_string(seed));
            pf::Random::instance().seed(seed);
            const bool quick = n % 5 == 4;
            // Runs through 1 to 14 and starts over: n = 13 gives 14, n = 14 gives 1. Together with
            // the cycles of 5 and 4, the mix of settings repeats after 140 battles.
            auto battle = openBattle(1 + n % 14, quick);
            ASSERT_NE(battle, nullptr);
            auto& c = controller();
            c.player1->ai = std::make_shared<AI>(AI::EASY + n % 4);
            int t = 0;
            while (battle->isTicking() && t < MAX_TICKS) {
                tick();
                ++t;
                units = std::max<int>(units, int(c.player1UnitArr.size() + c.player2UnitArr.size()));
                shots = std::max<int>(shots, int(c.player1AttackArr.size() + c.player2AttackArr.size()));
                ASSERT_TRUE(consistent(*battle)) << "after tick " << t;
            }
            // Still ticking here means that the loop stopped at MAX_TICKS.
            ASSERT_FALSE(battle->isTicking()) << "the battle did not end within an hour";
            ASSERT_TRUE(c.player1->curHealth <= 0 || c.player2->curHealth <= 0);
            won += battle->isWin;
            ticks += t;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Minutes are ticks times 33 ms: 20000 ticks print as 11.
        std::printf("soak: %d battles, %lld ticks (%.0f battle minutes), side 1 won %d, at most %d units and "
                    "%d projectiles at once, %.1f s\n",
                    count, ticks, ticks * 33 / 60000.0, won, units, shots, seconds);
    }
};

TEST_F(UnitSoak, FiftyBattlesOfTwoComputerOpponents) {
    runBattles(50, 7000);
}

// Run with the CTest label "long"; scripts/test leaves it out.
TEST_F(UnitSoak, DISABLED_FiveHundredBattlesOfTwoComputerOpponents) {
    // Seeds 90000 to 90499, apart from the 7000 to 7049 of the short run.
    runBattles(500, 90000);
}

} // namespace
