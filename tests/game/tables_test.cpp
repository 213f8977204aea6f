// The campaign tables: points, links, enemies, and the random location of a quick battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "game/model/environment/BackgroundType.h"
#include "game/model/environment/EnemyData.h"
#include "game/model/environment/ForegroundType.h"
#include "game/model/environment/PortraitType.h"
#include "game/model/map/MapData.h"
#include "game/util/AI.h"
#include "platform/random.h"

namespace {

// Checks the fixed campaign data against expected values and the random location against its
// ranges. The map and the enemies are two separate tables joined by position: entry n of one
// belongs to entry n of the other, and the links hold such positions too. One test walks the links
// from point 0, the next compares both tables row by row. The last two cover the opponents' delays
// and many random draws from a fixed seed.
TEST(CampaignTablesTest, EveryPointIsReachableFromTheFirst) {
    MapData map;
    ASSERT_EQ(map.mapDataArr.size(), 15u);
    std::set<int> seen = {0};
    std::queue<int> open;
    open.push(0);
    while (!open.empty()) {
        int at = open.front();
        open.pop();
        for (int next : map.mapDataArr[at]->network) {
            // The link becomes an index when its turn comes, so a bad one has to stop the test
            // here.
            ASSERT_GE(next, 0);
            ASSERT_LT(next, 15);
            // insert reports true just for a point not seen before, so a point is queued once and
            // the walk ends in spite of circles such as 7 to 9 and back to 7.
            if (seen.insert(next).second) open.push(next);
        }
    }
    EXPECT_EQ(seen.size(), 15u);
    // The last point opens nothing new, and is reached only through points 10 and 13.
    EXPECT_EQ(map.mapDataArr[14]->network, std::vector<int>{0});
    for (int id = 0; id < 15; ++id) {
        bool leadsToLast =
            std::count(map.mapDataArr[id]->network.begin(), map.mapDataArr[id]->network.end(), 14);
        EXPECT_EQ(leadsToLast, id == 10 || id == 13) << id;
    }
}

// The whole campaign, one row per point: the location with its frames, links and description, and the
// enemy met there.
TEST(CampaignTablesTest, EveryPointAndItsEnemyAreAsTabled) {
    using B = BackgroundType;
    using F = ForegroundType;
    using P = PortraitType;
    struct Row {
        const char* name;
        int background, foreground, portrait;
        std::vector<int> network;
        // Descriptions are checked by length and punctuation and not by wording, so a rewritten
        // text has to bring its new length here.
        size_t detailLength;
        int difficulty, maxHealth;
        std::vector<int> levels; // archer, berserker, mage, rogue, warrior
        std::vector<BlockClassRef> items;
    };
    // The position of a row is the id of its point, and the links count from 0 in the same way.
    // Inserting or moving a row would change the meaning of every later number.
    const Row rows[] = {
        {"Lostar Village", B::MORNING, F::VILLAGE, P::HUNTER, {1, 2}, 63, AI::TOOEASY, 40, {1, 1, 1, 1, 1}, {}},
        {"Edge Forest", B::MORNING, F::JUNGLE, P::HUNTER, {3}, 57, AI::EASY, 80, {1, 1, 1, 1, 1}, {}},
        {"Alvine", B::MORNING, F::TOWN, P::OGRE, {4}, 49, AI::EASY, 80, {1, 1, 1, 1, 1}, {&SwordBlock}},
        {"Marsharr Cave", B::CAVE, F::STALACTIC, P::OGRE, {4, 5}, 96, AI::EASY, 95, {2, 2, 2, 1, 2}, {&ArmorBlock}},
        {"Morrigan Forest", B::MORNING, F::JUNGLE_HILL, P::HUNTER, {8}, 67, AI::EASY, 110, {2, 2, 2, 2, 3},
         {&SwordBlock, &ArmorBlock}},
        {"Dolba Fortress", B::NIGHT, F::FORTRESS, P::GENERAL, {6, 7}, 60, AI::HARD, 130, {3, 2, 3, 2, 3},
         {&SwordBlock}},
        {"White Palace", B::NIGHT, F::CASTLE, P::PRINCE_1, {10}, 94, AI::HARD, 170, {2, 3, 3, 2, 2},
         {&SwordBlock, &PotionBlock}},
        {"Greneewich Village", B::NIGHT, F::VILLAGE, P::OGRE, {9, 10}, 66, AI::NORMAL, 130, {3, 2, 2, 3, 2},
         {&StatueBlock, &PotionBlock}},
        {"Southern Cave", B::CAVE, F::STALACTIC, P::OGRE, {9}, 81, AI::NORMAL, 145, {2, 2, 3, 3, 2}, {&ArmorBlock}},
        {"Dark Forest", B::NIGHT, F::JUNGLE_HILL, P::HUNTER, {7, 11}, 77, AI::NORMAL, 165, {3, 2, 2, 2, 3},
         {&SwordBlock, &PotionBlock}},
        {"Tropex Cave", B::CAVE, F::STALACTIC, P::OGRE, {14}, 74, AI::HARD, 220, {3, 3, 2, 3, 3},
         {&SwordBlock, &ArmorBlock}},
        {"Saberse", B::EVENING, F::TOWN, P::HUNTER, {12}, 66, AI::HARD, 180, {3, 2, 2, 3, 2}, {&ArmorBlock}},
        {"Black Palace", B::SNOW_EVENING, F::CASTLE, P::PRINCE_2, {13}, 54, AI::TOOHARD, 200, {2, 2, 2, 2, 2},
         {&PotionBlock}},
        {"Heavenly Fortress", B::SNOW_EVENING, F::FORTRESS, P::GENERAL, {14}, 155, AI::TOOHARD, 220,
         {2, 2, 2, 3, 3}, {&ArmorBlock, &PotionBlock}},
        {"Ruins of Agerhna", B::STORM, F::RUIN, P::DEMON, {0}, 198, AI::TOOHARD, 250, {3, 3, 3, 3, 3},
         {&SwordBlock, &PotionBlock}},
    };
    MapData map;
    EnemyData enemies;
    // Both sizes are settled before the loop, which indexes the two tables and the rows with the
    // same id.
    ASSERT_EQ(map.mapDataArr.size(), std::size(rows));
    ASSERT_EQ(enemies.enemyDataArr.size(), std::size(rows));
    // Holds the addresses of the opponents to find out whether two points share one. A shared
    // object would carry its running delay and time from one enemy to another, and the set would
    // end with fewer than 15.
    std::set<const AI*> opponents;
    for (int id = 0; id < 15; ++id) {
        const Row& r = rows[id];
        SCOPED_TRACE(r.name);
        const MapPoint& p = *map.mapDataArr[id];
        EXPECT_EQ(p.id, id);
        EXPECT_EQ(p.locationName, r.name);
        EXPECT_EQ(p.locationBackground, r.background);
        EXPECT_EQ(p.locationForeground, r.foreground);
        EXPECT_EQ(p.enemyType, r.portrait);
        EXPECT_EQ(p.network, r.network);
        // One sentence without a full stop up to point 12, two with one at 13 and 14; only the first
        // begins with a blank, and only 13 breaks its line.
        const std::string& text = p.locationDetail.value();
        EXPECT_EQ(text.size(), r.detailLength);
        EXPECT_EQ(text.back() == '.', id >= 13);
        EXPECT_EQ(text.front() == ' ', id == 0);
        EXPECT_EQ(text.find('\n') != std::string::npos, id == 13);
        EXPECT_EQ(std::count(text.begin(), text.end(), '.'), id >= 13 ? 2 : 0);

        const BasePlayer& e = *enemies.enemyDataArr[id];
        ASSERT_NE(e.ai, nullptr);
        opponents.insert(e.ai.get());
        EXPECT_EQ(e.ai->difficulty, r.difficulty);
        EXPECT_EQ(e.ai->updateDelay, e.ai->defaultUpdateDelay);
        EXPECT_EQ(e.maxHealth, r.maxHealth);
        // Gathered in the order of the levels column, so one comparison covers the five units and
        // a swap between two of them fails.
        EXPECT_EQ((std::vector<int>{e.maxArcherLevel, e.maxBerserkerLevel, e.maxMageLevel, e.maxRogueLevel,
                                    e.maxWarriorLevel}),
                  r.levels);
        // The order of the items counts too: sword then potion is not equal to potion then sword.
        EXPECT_EQ(e.boughtItems, r.items);
        // Everything else keeps the side record's defaults.
        EXPECT_EQ(e.curHealth, BasePlayer{}.curHealth);
        EXPECT_EQ(e.curMoney, 0);
        EXPECT_EQ(e.curScore, 0);
    }
    EXPECT_EQ(opponents.size(), 15u); // each point its own opponent
}

TEST(CampaignTablesTest, OpponentDelaysByDifficulty) {
    struct Row {
        int difficulty, delay, outnumbered;
    };
    // The shorter delay when outnumbered applies to the three middle grades, for example 3500 down
    // to 2500 for EASY, while the easiest and the hardest keep theirs. 5 and -1 lie outside the
    // grades and give 0 in both columns instead of failing.
    for (const Row& r : {Row{AI::TOOEASY, 7000, 7000}, Row{AI::EASY, 3500, 2500}, Row{AI::NORMAL, 2500, 1500},
                         Row{AI::HARD, 1500, 900}, Row{AI::TOOHARD, 800, 800}, Row{5, 0, 0}, Row{-1, 0, 0}}) {
        SCOPED_TRACE(r.difficulty);
        AI ai(r.difficulty);
        EXPECT_EQ(ai.defaultUpdateDelay, r.delay);
        // A new opponent starts at its normal delay, never at the outnumbered one.
        EXPECT_EQ(ai.updateDelay, r.delay);
        EXPECT_EQ(ai.prevTime, 0);
        EXPECT_EQ(AI::outnumberedDelay(r.difficulty), r.outnumbered);
    }
}

// Over many draws the random location spans each range end to end and never leaves it: no cave, no
// stalactites, no demon, but the snow mountains and the hero's own face come up.
TEST(CampaignTablesTest, RandomLocationStaysInsideItsRanges) {
    // The generator is shared, so a fixed seed makes the draws the same on each run, whatever was
    // drawn before.
    pf::Random::instance().seed(7);
    std::set<int> backgrounds, foregrounds, portraits;
    // The widest range has eight values. With even draws each would come up about 2500 times, so a
    // value missing from the set means it cannot be drawn.
    for (int i = 0; i < 20000; ++i) {
        MapPoint p;
        p.setRandom();
        backgrounds.insert(p.locationBackground);
        foregrounds.insert(p.locationForeground);
        portraits.insert(p.enemyType);
        // setRandom leaves id, name, description and links as in a new point. Code that shows a
        // quick battle must cope with a missing name, and id 0 does not mean the first campaign
        // point there.
        ASSERT_EQ(p.id, 0);
        ASSERT_FALSE(p.locationName.has_value());
        ASSERT_FALSE(p.locationDetail.has_value());
        ASSERT_TRUE(p.network.empty());
    }
    // Equality tests both directions: a value out of range adds an element, and one never drawn
    // leaves a gap.
    EXPECT_EQ(backgrounds, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(foregrounds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(portraits, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

} // namespace
