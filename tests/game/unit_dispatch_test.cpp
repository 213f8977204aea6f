// Sending units: the level of a run, the reuse cache, placement on the lane and the item power-ups
// with their numbers, captions, counters and achievements.
#include <algorithm>

#include "unit_fixture.h"

#include "game/util/AchievementManager.h"
#include "platform/library.h"
#include "platform/tween.h"

namespace {

using UnitDispatch = UnitFixture;

TEST_F(UnitDispatch, LevelIsTheRunsLevelRaisedToTheSidesLevel) {
    auto& c = controller();
    const int runs[] = {3, 4, 5, 6};
    for (int side : {1, 2})
        for (int sideLevel = 1; sideLevel <= 3; ++sideLevel)
            for (int run : runs) {
                SCOPED_TRACE("side " + std::to_string(side) + ", side level " + std::to_string(sideLevel) +
                             ", run " + std::to_string(run));
                // A run of 3 gives level 1, 4 gives 2, 5 or more gives 3, and the side's own level
                // is the least it can be: a run of 3 at side level 2 sends a level 2 unit, a run
                // of 6 at side level 1 a level 3 one.
                const int expected = std::max(run >= 5 ? 3 : run == 4 ? 2 : 1, sideLevel);
                (side == 1 ? c.player1 : c.player2)->maxArcherLevel = sideLevel;
                routes.clear();
                c.dispatchUnit(side, BlockType::ARCHER, run);
                const auto& list = side == 1 ? c.player1UnitArr : c.player2UnitArr;
                ASSERT_FALSE(list.empty());
                const auto unit = list.back();
                EXPECT_EQ(unit->_subType, expected);
                EXPECT_EQ(unit->attackRadius, expected == 1 ? 192 : expected == 2 ? 256 : 312);
                EXPECT_EQ(routesOf("createTextEffect")[0].args,
                          args({4, expected, side == 1 ? 10 : 410, 0, 0, 0}));
                clearLanes();
            }
}

TEST_F(UnitDispatch, UnitsEnterOutsideTheirEndOfTheLaneFrontFirst) {
    auto& c = controller();
    // Indexed by kind; the 0 in front only fills the place of kind 0, which sends no unit.
    const int captions[] = {0, 4, 7, 8, 9, 10};
    auto* arena = battle->arenaT->testArena.get();
    for (int kind = 1; kind <= 5; ++kind) {
        routes.clear();
        c.dispatchUnit(1, kind, 3);
        EXPECT_EQ(routesOf("createTextEffect")[0].args[0], std::to_string(captions[kind]));
        // The newest unit is the arena's last child, so it is drawn over those sent before.
        EXPECT_EQ(arena->getChildAt(arena->numChildren() - 1), c.player1UnitArr.back().get());
    }
    c.player1UnitArr[0]->x = 300;
    c.dispatchUnit(1, BlockType::ROGUE, 3);
    EXPECT_EQ(c.player1UnitArr[0]->x, 300);
    EXPECT_EQ(c.player1UnitArr.back()->x, -64);
    EXPECT_EQ(c.player1UnitArr.back()->y, 13);
    EXPECT_EQ(c.player1UnitArr.back()->scaleX, 1);

    c.dispatchUnit(2, BlockType::MAGE, 3);
    c.player2UnitArr[0]->x = 500;
    c.dispatchUnit(2, BlockType::MAGE, 3);
    ASSERT_EQ(c.player2UnitArr.size(), 2u);
    EXPECT_EQ(c.player2UnitArr[0]->x, 500);
    // Side 2's mirrored picture lies left of its x, so 864 puts it just past the lane's end at
    // 800, as -64 does for side 1 at the other end.
    EXPECT_EQ(c.player2UnitArr[1]->x, 864);
    EXPECT_EQ(c.player2UnitArr[1]->scaleX, -1);

    routes.clear();
    for (int kind : {0, 10, -1})
        c.dispatchUnit(1, kind, 3);
    EXPECT_EQ(c.player1UnitArr.size(), 6u);
    EXPECT_TRUE(routes.empty());
}

TEST_F(UnitDispatch, SwordRemovesTheWholePartOfTheFractionFromTheFront) {
    auto& c = controller();
    const int counts[] = {1, 2, 3, 4, 5, 10};
    // One row for each count, one column for each level, with the fractions 0.20, 0.45 and 0.75
    // rounded down: ten units lose 2, 4 (from 4.5) and 7 (from 7.5), a single unit is spared at
    // every level.
    const int kills[][3] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {2, 4, 7}};
    const int runs[] = {3, 4, 5};
    for (int by : {1, 2})
        for (int i = 0; i < 6; ++i)
            for (int level = 1; level <= 3; ++level) {
                SCOPED_TRACE("side " + std::to_string(by) + "'s Sword, level " + std::to_string(level) +
                             " against " + std::to_string(counts[i]));
                clearLanes();
                c.unit1Killed = c.unit2Killed = 0;
                const int victims = by == 1 ? 2 : 1;
                std::vector<std::shared_ptr<BaseCharacter>> placed;
                // The first placed is the furthest along the lane, for either side, so placed[0]
                // is the front and the Sword has to take them in this order.
                for (int n = 0; n < counts[i]; ++n)
                    placed.push_back(
                        place(victims, BlockType::WARRIOR, 1, victims == 1 ? 400 - 10 * n : 400 + 10 * n));
                routes.clear();
                c.dispatchUnit(by, BlockType::ATTACK_UP, runs[level - 1]);
                const int removed = kills[i][level - 1];
                const auto& lane = victims == 1 ? c.player1UnitArr : c.player2UnitArr;
                ASSERT_EQ(static_cast<int>(lane.size()), counts[i] - removed);
                if (!lane.empty()) {
                    // After removing three of five, the new front must be placed[3]; a Sword that
                    // took from the back would leave placed[0].
                    EXPECT_EQ(lane.front(), placed[static_cast<size_t>(removed)]);
                }
                EXPECT_EQ(victims == 1 ? c.unit1Killed : c.unit2Killed, removed);
                EXPECT_EQ(static_cast<int>(routesOf("createLightningEffect").size()), removed);
                // The sound plays once for the item, even when the fraction rounds to no victim at
                // all.
                EXPECT_EQ(sounds("PowerUpSFX"), 1);
                EXPECT_EQ(routesOf("createTextEffect").at(0).args[1], std::to_string(level == 1   ? 20
                                                                                     : level == 2 ? 45
                                                                                                  : 75));
            }
    // The bolt lands at the foot of the unit's middle; a side 2 unit's picture lies left of its x.
    clearLanes();
    auto unit = place(2, BlockType::WARRIOR, 1, 400);
    place(2, BlockType::WARRIOR, 1, 450);
    routes.clear();
    // A run of 6 is level 3, and 0.75 of two units is 1.5, so only the front one at 400 is struck.
    c.dispatchUnit(1, BlockType::ATTACK_UP, 6);
    const int w = static_cast<int>(unit->width() / 2), h = static_cast<int>(13 + unit->height());
    ASSERT_EQ(routesOf("createLightningEffect").size(), 1u);
    EXPECT_EQ(routesOf("createLightningEffect")[0].args, args({400 - w, h}));
}

// The level 2 numbers, fired by each side on the other: 0.45 of the units, 2 s of stun, 10 health, x3.
TEST_F(UnitDispatch, PowerUpsAtLevelTwoAndOnlySideOneCounts) {
    auto& c = controller();
    for (int side : {1, 2}) {
        SCOPED_TRACE("side " + std::to_string(side));
        BasePlayer& own = *(side == 1 ? c.player1 : c.player2);
        BlockController& other = *(side == 1 ? c.player2BlockController : c.player1BlockController);
        int& multiplier = side == 1 ? c.player1ScoreConst : c.player2ScoreConst;
        int& cooldown = side == 1 ? c.player1ScoreCooldown : c.player2ScoreCooldown;
        const int x = side == 1 ? 10 : 410;
        c.swordMatchCount = c.armorMatchCount = c.potionMatchCount = c.statueMatchCount = 0;
        other.isStunned = false;

        routes.clear();
        c.dispatchUnit(side, BlockType::DEFENSE_UP, 4);
        EXPECT_TRUE(other.isStunned);
        EXPECT_EQ(sounds("PowerUpSFX"), 1);
        // Still stunned at 1900 ms and free at 2100 ms, which brackets the 2 s without depending
        // on the exact tick.
        advance(1900);
        EXPECT_TRUE(other.isStunned);
        advance(200);
        EXPECT_FALSE(other.isStunned);

        own.maxHealth = 100;
        own.curHealth = 50;
        routes.clear();
        c.dispatchUnit(side, BlockType::HEALTH_UP, 4);
        EXPECT_EQ(own.curHealth, 60);
        EXPECT_EQ(routesOf("createTextEffect")[0].args, args({12, 10, x, 0, 0, 0}));
        // Near the maximum the health stops there, and the caption still shows the full amount.
        own.curHealth = 95;
        routes.clear();
        c.dispatchUnit(side, BlockType::HEALTH_UP, 6);
        EXPECT_EQ(own.curHealth, 100);
        EXPECT_EQ(routesOf("createTextEffect")[0].args, args({12, 20, x, 0, 0, 0}));

        multiplier = 2;
        cooldown = 4;
        routes.clear();
        c.dispatchUnit(side, BlockType::SCORE_UP, 4);
        // The item multiplies the value already there: 2 times 3 is 6.
        EXPECT_EQ(multiplier, 6);
        EXPECT_EQ(routesOf("createTextEffect")[0].args, args({13, 6, x, 0, 0, 6}));

        routes.clear();
        c.dispatchUnit(side, BlockType::ATTACK_UP, 4);
        EXPECT_EQ(routesOf("createTextEffect")[0].args, args({11, 45, x, 0, 0, 0}));

        // The potion was sent twice, at two levels, so its count is 2 for side 1. Side 2 sent the
        // same items and must leave all four counters at 0.
        const int counted = side == 1 ? 1 : 0;
        EXPECT_EQ(
            std::vector<int>({c.swordMatchCount, c.armorMatchCount, c.potionMatchCount, c.statueMatchCount}),
            std::vector<int>({counted, counted, 2 * counted, counted}));
    }
}

TEST_F(UnitDispatch, TheTwentiethItemOfSideOneUnlocksItsAchievement) {
    auto& c = controller();
    auto& achievements = AchievementManager::getInstance();
    const struct {
        int item, id;
    } items[] = {{BlockType::ATTACK_UP, AchievementManager::SWORD},
                 {BlockType::DEFENSE_UP, AchievementManager::ARMOR},
                 {BlockType::HEALTH_UP, AchievementManager::POTION},
                 {BlockType::SCORE_UP, AchievementManager::STATUE}};
    for (const auto& it : items) {
        SCOPED_TRACE(it.id);
        // Side 2 goes first with more than twenty, so if its items counted the achievement would
        // already be open here.
        for (int i = 0; i < 25; ++i)
            c.dispatchUnit(2, it.item, 3);
        EXPECT_TRUE(achievements.isAchievementLocked(it.id));
        for (int i = 0; i < 19; ++i)
            c.dispatchUnit(1, it.item, 3);
        EXPECT_TRUE(achievements.isAchievementLocked(it.id));
        c.dispatchUnit(1, it.item, 3);
        EXPECT_FALSE(achievements.isAchievementLocked(it.id));
    }
}

// Taken from the cache while it still falls: upright, opaque and at its start, with the new level's
// stats and the pictures it was built with; the fall's tweens are gone for good.
TEST_F(UnitDispatch, ACachedUnitTakenMidDeathStandsUpright) {
    auto& c = controller();
    auto mage = place(2, BlockType::MAGE, 1, 300);
    place(1, BlockType::BERSERKER, 3, 230);
    mage->health = 1;
    dueTurn();
    c.updateCharacter();
    ASSERT_EQ(c.charaCacheDic[BlockType::MAGE].size(), 1u);
    advance(700);
    // These must hold first: the mage is caught between the turn, done after 500 ms, and the end
    // of the fade, or the checks below would prove nothing.
    ASSERT_NE(mage->rotation, 0);
    ASSERT_LT(mage->alpha, 1);
    ASSERT_TRUE(pf::Tweens::isTweening(mage.get()));

    // The cache is kept by kind and not by side, so a mage that fell for side 2 comes back for
    // side 1. Its stats are those of level 3, from the run of 6.
    c.dispatchUnit(1, BlockType::MAGE, 6);
    ASSERT_EQ(c.player1UnitArr.back(), mage);
    EXPECT_TRUE(c.charaCacheDic[BlockType::MAGE].empty());
    // Longer than what was left of the fall, so a tween still running would have moved, turned or
    // faded the unit by now. Nothing marches meanwhile, because updateCharacter is not called.
    advance(2000);
    EXPECT_EQ(mage->rotation, 0);
    EXPECT_EQ(mage->alpha, 1);
    EXPECT_EQ(mage->x, -64);
    EXPECT_EQ(mage->y, 13);
    EXPECT_EQ(mage->scaleX, 1);
    EXPECT_EQ(std::vector<int>({mage->health, mage->power, mage->speed, mage->attackRadius}),
              std::vector<int>({20, 11, 3, 312}));
    // _subType stays at the level the unit was built with, and its pictures go by it, although the
    // stats are level 3's.
    EXPECT_EQ(mage->_subType, 1);
    EXPECT_EQ(mage->parent(), battle->arenaT->testArena.get());
    auto& lib = pf::Library::instance();
    const auto& pictures = *BaseCharacter::dataArr[BlockType::MAGE][1];
    // The animation is running, so any of the three frames may be showing.
    EXPECT_TRUE(mage->picture() == pictures[0] || mage->picture() == pictures[1] ||
                mage->picture() == pictures[2]);
    EXPECT_NE(mage->picture(), lib.picture("Mage3_1"));
    EXPECT_TRUE(mage->animating());

    // A Sword's victim taken again before its delayed fall has begun: the waiting tweens go as well.
    auto rogue = place(2, BlockType::ROGUE, 2, 500);
    place(2, BlockType::ROGUE, 2, 520);
    // 0.75 of two units again rounds down to one, so the front Rogue at 500 goes into the cache.
    c.dispatchUnit(1, BlockType::ATTACK_UP, 6);
    ASSERT_EQ(c.charaCacheDic[BlockType::ROGUE], std::vector<std::shared_ptr<BaseCharacter>>{rogue});
    ASSERT_TRUE(pf::Tweens::isTweening(rogue.get()));
    // The tween exists but has not turned the unit yet, which shows the fall is still waiting out
    // its delay.
    ASSERT_EQ(rogue->rotation, 0);
    c.dispatchUnit(2, BlockType::ROGUE, 3);
    ASSERT_EQ(c.player2UnitArr.back(), rogue);
    advance(2000);
    EXPECT_EQ(std::vector<double>({rogue->rotation, rogue->alpha, rogue->x, rogue->y, rogue->scaleX}),
              std::vector<double>({0, 1, 864, 13, -1}));
    EXPECT_FALSE(pf::Tweens::isTweening(rogue.get()));
}

TEST_F(UnitDispatch, NoBattleNoUnits) {
    auto& c = controller();
    // Without a game screen both a unit and an item are dropped before anything is sent or placed.
    c.gameScreen.reset();
    c.dispatchUnit(1, BlockType::ARCHER, 3);
    c.dispatchUnit(1, BlockType::HEALTH_UP, 3);
    EXPECT_TRUE(c.player1UnitArr.empty());
    EXPECT_TRUE(routes.empty());
}

} // namespace
