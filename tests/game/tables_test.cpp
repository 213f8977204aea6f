// The campaign tables: points, links, enemies, and the random location of a quick battle.
#include <gtest/gtest.h>

#include <algorithm>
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
            ASSERT_GE(next, 0);
            ASSERT_LT(next, 15);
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

TEST(CampaignTablesTest, PointsCarryTheirNamesAndFrames) {
    MapData map;
    struct Row {
        int id;
        const char* name;
        int background, foreground, enemy;
    };
    for (const Row& r :
         {Row{0, "Lostar Village", BackgroundType::MORNING, ForegroundType::VILLAGE, PortraitType::HUNTER},
          Row{3, "Marsharr Cave", BackgroundType::CAVE, ForegroundType::STALACTIC, PortraitType::OGRE},
          Row{12, "Black Palace", BackgroundType::SNOW_EVENING, ForegroundType::CASTLE,
              PortraitType::PRINCE_2},
          Row{14, "Ruins of Agerhna", BackgroundType::STORM, ForegroundType::RUIN, PortraitType::DEMON}}) {
        SCOPED_TRACE(r.name);
        const MapPoint& p = *map.mapDataArr[r.id];
        EXPECT_EQ(p.id, r.id);
        EXPECT_EQ(p.locationName, r.name);
        EXPECT_EQ(p.locationBackground, r.background);
        EXPECT_EQ(p.locationForeground, r.foreground);
        EXPECT_EQ(p.enemyType, r.enemy);
    }
    // Descriptions: one sentence without a full stop up to point 12, two with one at 13 and 14; only the
    // first begins with a blank, and only 13 breaks its line.
    for (int id = 0; id < 15; ++id) {
        SCOPED_TRACE(id);
        const std::string& text = map.mapDataArr[id]->locationDetail.value();
        EXPECT_EQ(text.back() == '.', id >= 13);
        EXPECT_EQ(text.front() == ' ', id == 0);
        EXPECT_EQ(text.find('\n') != std::string::npos, id == 13);
        EXPECT_EQ(map.mapDataArr[id]->enemyType == PortraitType::DEMON, id == 14);
    }
}

TEST(CampaignTablesTest, EnemiesMatchTheirPoints) {
    EnemyData enemies;
    ASSERT_EQ(enemies.enemyDataArr.size(), 15u);
    std::set<const AI*> opponents;
    for (const auto& e : enemies.enemyDataArr) {
        ASSERT_NE(e->ai, nullptr);
        opponents.insert(e->ai.get());
        EXPECT_EQ(e->curMoney, 0);
        EXPECT_EQ(e->curScore, 0);
    }
    EXPECT_EQ(opponents.size(), 15u);

    const BasePlayer& first = *enemies.enemyDataArr[0];
    EXPECT_EQ(first.maxHealth, 40);
    EXPECT_EQ(first.ai->difficulty, AI::TOOEASY);
    EXPECT_EQ(first.ai->updateDelay, 7000);
    EXPECT_TRUE(first.boughtItems.empty());
    EXPECT_TRUE(enemies.enemyDataArr[1]->boughtItems.empty());

    const BasePlayer& seventh = *enemies.enemyDataArr[7];
    EXPECT_EQ(seventh.maxHealth, 130);
    EXPECT_EQ(seventh.ai->difficulty, AI::NORMAL);
    EXPECT_EQ(seventh.boughtItems, (std::vector<BlockClassRef>{&StatueBlock, &PotionBlock}));
    EXPECT_EQ(seventh.maxArcherLevel, 3);
    EXPECT_EQ(seventh.maxRogueLevel, 3);
    EXPECT_EQ(seventh.maxWarriorLevel, 2);

    const BasePlayer& last = *enemies.enemyDataArr[14];
    EXPECT_EQ(last.maxHealth, 250);
    EXPECT_EQ(last.ai->difficulty, AI::TOOHARD);
    EXPECT_EQ(last.ai->defaultUpdateDelay, 800);
    for (int level : {last.maxArcherLevel, last.maxBerserkerLevel, last.maxMageLevel, last.maxRogueLevel,
                      last.maxWarriorLevel})
        EXPECT_EQ(level, 3);
}

TEST(CampaignTablesTest, OpponentDelaysByDifficulty) {
    struct Row {
        int difficulty, delay, outnumbered;
    };
    for (const Row& r : {Row{AI::TOOEASY, 7000, 7000}, Row{AI::EASY, 3500, 2500}, Row{AI::NORMAL, 2500, 1500},
                         Row{AI::HARD, 1500, 900}, Row{AI::TOOHARD, 800, 800}, Row{5, 0, 0}, Row{-1, 0, 0}}) {
        SCOPED_TRACE(r.difficulty);
        AI ai(r.difficulty);
        EXPECT_EQ(ai.defaultUpdateDelay, r.delay);
        EXPECT_EQ(ai.updateDelay, r.delay);
        EXPECT_EQ(ai.prevTime, 0);
        EXPECT_EQ(AI::outnumberedDelay(r.difficulty), r.outnumbered);
    }
}

// Over many draws the random location spans each range end to end and never leaves it: no cave, no
// stalactites, no demon, but the snow mountains and the hero's own face come up.
TEST(CampaignTablesTest, RandomLocationStaysInsideItsRanges) {
    pf::Random::instance().seed(7);
    std::set<int> backgrounds, foregrounds, portraits;
    for (int i = 0; i < 20000; ++i) {
        MapPoint p;
        p.setRandom();
        backgrounds.insert(p.locationBackground);
        foregrounds.insert(p.locationForeground);
        portraits.insert(p.enemyType);
        ASSERT_EQ(p.id, 0);
        ASSERT_FALSE(p.locationName.has_value());
        ASSERT_FALSE(p.locationDetail.has_value());
        ASSERT_TRUE(p.network.empty());
    }
    EXPECT_EQ(backgrounds, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(foregrounds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(portraits, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

} // namespace
