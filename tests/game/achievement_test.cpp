// Achievement flags in their store, and the banner's drop and rise.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/util/AchievementManager.h"
#include "game/util/StageReference.h"
#include "game/view/ScreenContainer.h"
#include "platform/tween.h"
#include "support/game_fixture.h"
#include "support/store_files.h"

namespace {

// Drives the achievement manager and checks each result from two sides: what the manager answers,
// and what the JSON file holds when read back separately. Damaged files are written first and the
// store reopened after, so the manager has to load them. The banner part runs on the fixture's
// virtual clock, which stands still between calls to advance, so positions can be checked at exact
// instants. The last tests cover the banner's place among the container's children and its
// pictures.
const char* const STORE = "Vorrelin-Achievement1";

class AchievementTest : public GameFixture {
  protected:
    // Reads the file itself rather than asking the manager. A missing or wrongly typed list gives
    // an empty vector, which can never equal the sixteen flags the tests expect; an entry that is
    // not a boolean comes back as false.
    std::vector<bool> storedFlags() {
        nlohmann::json doc = storefiles::read(STORE);
        std::vector<bool> flags;
        // The tests run left to right: the key may be looked up only once the document is known to
        // be an object that has it.
        if (doc.is_object() && doc.contains("achievementArr") && doc["achievementArr"].is_array())
            for (auto& v : doc["achievementArr"])
                flags.push_back(v.is_boolean() && v.get<bool>());
        return flags;
    }
    AchievementUnlocked& banner() { return *ScreenContainer::achievementUnlocked; }
};

TEST_F(AchievementTest, FirstStartStoresSixteenLockedFlagsBeforeTheTitle) {
    EXPECT_EQ(storedFlags(), std::vector<bool>(16, false));
    for (int id = 0; id < 16; ++id)
        EXPECT_TRUE(AchievementManager::getInstance().isAchievementLocked(id)) << id;
    // 16 and -1 lie just outside the valid ids 0 to 15 and must answer locked.
    EXPECT_TRUE(AchievementManager::getInstance().isAchievementLocked(16));
    EXPECT_TRUE(AchievementManager::getInstance().isAchievementLocked(-1));
}

TEST_F(AchievementTest, UnlockShowsItsIconPlaysTheSoundAndIsStoredAtOnce) {
    watchRoutes();
    AchievementManager::getInstance().unlockAchievement(AchievementManager::FIVE_MATCH);
    // Frames count from 1 and ids from 0, so the icon's frame is the id plus one: this id is flag
    // 4 below and shows frame 5.
    EXPECT_EQ(banner().icon->currentFrame(), 5);
    EXPECT_FALSE(banner().icon->isPlaying());
    EXPECT_EQ(routes, (std::vector<Route>{{"playSound", {"AchievementSFX"}}}));
    std::vector<bool> expected(16, false);
    expected[4] = true;
    // Checked before the store is reopened, so the unlock itself must have written the file.
    EXPECT_EQ(storedFlags(), expected);

    // After reopening, the answers come from the stored list; the neighbouring flag 3 shows that
    // nothing shifted by one.
    storefiles::reopen();
    EXPECT_FALSE(AchievementManager::getInstance().isAchievementLocked(4));
    EXPECT_TRUE(AchievementManager::getInstance().isAchievementLocked(3));
}

TEST_F(AchievementTest, ResetLocksEveryFlagAndStoresThem) {
    auto& manager = AchievementManager::getInstance();
    manager.unlockAchievement(AchievementManager::ADDICTIVE);
    manager.unlockAchievement(AchievementManager::STATUE);
    manager.resetData();
    for (int id = 0; id < 16; ++id)
        EXPECT_TRUE(manager.isAchievementLocked(id)) << id;
    EXPECT_EQ(storedFlags(), std::vector<bool>(16, false));
}

TEST_F(AchievementTest, DamagedListsLoadAsSixteenFlags) {
    struct Case {
        const char* name;
        const char* file;
        std::vector<int> unlocked;
        // True where the file yields no list at all: loading must then store sixteen locked flags
        // itself. Where a list was found, the file is compared only after the next unlock.
        bool rewrittenAtOnce;
    };
    // An entry counts only if it is a real true at an index from 0 to 15. The short list gives 0
    // and 2 and is filled up with locked flags; the long one has nineteen entries, of which 15
    // counts and 16 to 18 are dropped; among the wrong types, only index 3 is a boolean.
    const std::vector<Case> cases = {
        {"missing key", R"({})", {}, true},
        {"a string instead of a list", R"({"achievementArr": "all of them"})", {}, true},
        {"an object instead of a list", R"({"achievementArr": {"0": true}})", {}, true},
        {"short list", R"({"achievementArr": [true, false, true]})", {0, 2}, false},
        {"long list",
         R"({"achievementArr": [false,false,false,false,false,false,false,false,false,false,
                          false,false,false,false,false,true,true,true,true]})",
         {15},
         false},
        {"entries of the wrong type",
         R"({"achievementArr": [1, "true", null, true, [true], {"a": 1}]})",
         {3},
         false},
        {"not JSON at all", "achievementArr=true", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file must be in place before the store is reopened, or the manager would load the
        // previous case's list.
        storefiles::write(STORE, c.file);
        storefiles::reopen();
        auto& manager = AchievementManager::getInstance();
        ASSERT_EQ(AchievementManager::flags().size(), 16u);
        for (int id = 0; id < 16; ++id) {
            bool expectUnlocked = std::find(c.unlocked.begin(), c.unlocked.end(), id) != c.unlocked.end();
            EXPECT_EQ(manager.isAchievementLocked(id), !expectUnlocked) << id;
        }
        if (c.rewrittenAtOnce) {
            EXPECT_EQ(storedFlags(), std::vector<bool>(16, false));
        }
        // The next unlock writes the clean list of sixteen.
        manager.unlockAchievement(AchievementManager::SWORD);
        // The flags read from the damaged file must survive the write, together with the new one.
        std::vector<bool> expected(16, false);
        for (int id : c.unlocked)
            expected[id] = true;
        expected[AchievementManager::SWORD] = true;
        EXPECT_EQ(storedFlags(), expected);
    }
}

TEST_F(AchievementTest, UnknownIdsUnlockNothing) {
    watchRoutes();
    auto& manager = AchievementManager::getInstance();
    manager.unlockAchievement(-1);
    manager.unlockAchievement(16);
    // An unknown id must not even play the sound.
    EXPECT_TRUE(routes.empty());
    EXPECT_EQ(storedFlags(), std::vector<bool>(16, false));
    // Id 16 must not lengthen the list.
    EXPECT_EQ(AchievementManager::flags().size(), 16u);
}

// The banner's y along the clock, after unlocks at given instants.
TEST_F(AchievementTest, BannerTimeline) {
    struct Sample {
        double atMs;
        const char* where; // "up" (out of view), "down" (fully in view), "moving"
        int frame;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<double, int>> unlocks; // instant (ms), id
        std::vector<Sample> samples;
    };
    // One unlock gives a drop of 1000 ms, a rest until 3000 and a rise until 4000. An unlock at
    // 2000, with the banner at rest, changes the icon but does not prolong the stay: it is still
    // up at 4000. One at 3500, during the rise, starts a new round: down at 4500, resting until
    // 6500, up at 7500.
    const std::vector<Case> cases = {
        {"one unlock",
         {{0, AchievementManager::THREE_COMBO}},
         {{0, "up", 1},
          {500, "moving", 1},
          {1000, "down", 1},
          {2999, "down", 1},
          {3500, "moving", 1},
          {4000, "up", 1},
          {9000, "up", 1}}},
        {"a second unlock while shown",
         {{0, AchievementManager::THREE_COMBO}, {2000, AchievementManager::SIX_COMBO}},
         {{1999, "down", 1},
          {2000, "down", 2},
          {3500, "moving", 2},
          {4000, "up", 2},
          {5500, "up", 2},
          {7000, "up", 2}}},
        {"a second unlock while rising",
         {{0, AchievementManager::THREE_COMBO}, {3500, AchievementManager::TEN_COMBO}},
         {{3500, "moving", 3}, {4500, "down", 3}, {6400, "down", 3}, {7000, "moving", 3}, {7500, "up", 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storefiles::reopen();
        auto& manager = AchievementManager::getInstance();
        auto& b = banner();
        // Tweens left from the previous case go first; a live one would move the banner away from
        // the position set next.
        pf::Tweens::killTweensOf(&b);
        b.y = -b.height();
        const double h = b.height();
        double now = 0;
        size_t next = 0;
        for (const auto& s : c.samples) {
            // Unlocks due at or before the sample's instant are made first, each at its own time,
            // so a sample at the same instant already sees the new icon. In the second case the
            // clock stands at 1999, moves 1 ms, the unlock is made, and the sample at 2000 needs
            // no further advance.
            while (next < c.unlocks.size() && c.unlocks[next].first <= s.atMs) {
                advance(c.unlocks[next].first - now);
                now = c.unlocks[next].first;
                manager.unlockAchievement(c.unlocks[next].second);
                ++next;
            }
            advance(s.atMs - now);
            now = s.atMs;
            SCOPED_TRACE(s.atMs);
            const std::string where = s.where;
            // The end positions must be met exactly; a moving banner must lie strictly between
            // them.
            if (where == "up") {
                EXPECT_DOUBLE_EQ(b.y, -h);
            } else if (where == "down") {
                EXPECT_DOUBLE_EQ(b.y, 0);
            } else {
                EXPECT_GT(b.y, -h);
                EXPECT_LT(b.y, 0);
            }
            EXPECT_EQ(b.icon->currentFrame(), s.frame);
        }
    }
}

TEST_F(AchievementTest, BannerStaysAboveScreensAddedLater) {
    AchievementManager::getInstance().unlockAchievement(AchievementManager::ELUSIVE);
    auto& container = *main->screenContainer;
    EXPECT_EQ(container.getChildAt(container.numChildren() - 1), &banner());
    // The change of screen comes after the banner is already showing, and the banner must still be
    // the last child.
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::MAP_SCREEN));
    advance(1000);
    EXPECT_EQ(container.getChildAt(container.numChildren() - 1), &banner());
}

TEST_F(AchievementTest, BannerPictures) {
    advance(2500); // the title's intro has faded in
    AchievementManager::getInstance().unlockAchievement(AchievementManager::TEN_COMBO);
    // 400 ms falls within the drop; the next 1000 ms bring it to 1400, within the rest.
    advance(400);
    snapshot("banner-mid-drop");
    advance(1000);
    snapshot("banner-shown");
    // Every icon, one under another, to look at them all at once.
    auto sheet = std::make_shared<pf::Sprite>();
    for (int frame = 1; frame <= 16; ++frame) {
        // Separate banners, so the one in the container is not disturbed.
        auto copy = std::make_shared<AchievementUnlocked>();
        copy->icon->gotoAndStop(frame);
        // Two columns and eight rows: frame 1 stands at 40, 6, frame 2 at 440, 6 and frame 16 at
        // 440, 412. The integer division puts each pair of frames on one row.
        copy->x = (frame - 1) % 2 * 400 + 40;
        copy->y = (frame - 1) / 2 * 58 + 6;
        copy->scaleX = copy->scaleY = 0.66;
        sheet->addChild(copy);
    }
    main->addChild(sheet);
    snapshot("banner-icons");
}

} // namespace
