// The campaign map: which points open from the record, the story on the first map of a run, the point
// dialog and the way into battle, the pulses, and the controls that leave the map.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "game/controller/DataController.h"
#include "game/controller/MainController.h"
#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/util/RecordData.h"
#include "game/view/Map.h"
#include "game/view/frame/DialogBox.h"
#include "game/util/StageReference.h"
#include "platform/clock.h"
#include "support/game_fixture.h"

namespace {

// Tests change the record first and then call showMap(), so the new map is built from the change.
// After that they act through clicks on the canvas and read the result from the map, the
// controller or the recorded routes.
class MapTest : public GameFixture {
  protected:
    // Returns the live record by reference, so an assignment to record() overwrites the player
    // data in place and every holder of the same pointer sees it.
    PlayerData& record() { return *DataController::getInstance().playerData; }
    // Switches to a new map and waits for the tiles to go.
    Map& showMap() {
        // The cast to a reference throws if another screen came up. The caller gets no ownership:
        // the controller's screen pointer moves on with the next switch.
        sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::MAP_SCREEN));
        advance(800);
        return dynamic_cast<Map&>(*main->mainController->screen);
    }
    // Bounds are taken in main's coordinates, that is on the 800 by 480 canvas, and the click goes
    // to a place and not to an object. A control that is covered or already left is therefore
    // tested as a player would meet it.
    void clickOn(const pf::DisplayObject& control) {
        pf::Rect r = control.getBounds(main.get());
        click(r.x + r.width / 2, r.y + r.height / 2);
    }
    // A point counts as open when its lock is hidden. The ids are positions in pointArr, counted
    // from 0.
    static std::set<int> openPoints(const Map& map) {
        std::set<int> open;
        for (size_t id = 0; id < map.pointArr.size(); ++id)
            if (!map.pointArr[id]->getChildByName("lock")->visible) open.insert(static_cast<int>(id));
        return open;
    }
    // Turns the animated icons back into point ids, in list order. A point listed twice gives its
    // id twice, which is why this returns a vector and not a set.
    static std::vector<int> pulsing(const Map& map) {
        std::vector<int> ids;
        for (auto& point : map.animatedIconArr)
            ids.push_back(static_cast<int>(std::find(map.pointArr.begin(), map.pointArr.end(), point) -
                                           map.pointArr.begin()));
        return ids;
    }
    // Story and point dialogs share one box, and the empty title tells them apart. A point without
    // map data has an empty title too, so this is only meaningful while the table is whole.
    bool storyShown(const Map& map) { return map.dialogBox->visible && map.dialogBox->titleTxt->text().empty(); }
};

TEST_F(MapTest, OpeningFollowsTheWonPointsNetworks) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> won; // point, best score
        std::set<int> open;
        std::vector<int> pulse;
        bool story; // on the first map of a run
    };
    // A won point opens the points in its network; point 0 is open from the start. Open points
    // without a best score pulse, and a score of 0 counts as none, so in the third row point 0
    // pulses as well. In the chain 0, 1 and 3 have scores, which leaves 2, 4 and 5. Point 14 leads
    // back to 0, which is then listed twice: once as the start and once through the network.
    const std::vector<Case> cases = {
        {"a fresh record", {}, {0}, {0}, true},
        {"point 0 won", {{0, 300}}, {0, 1, 2}, {1, 2}, false},
        {"point 0 won with a score of 0", {{0, 0}}, {0, 1, 2}, {0, 1, 2}, false},
        {"point 14 won opens point 0 once more", {{14, 900}}, {0}, {0, 0}, false},
        {"a chain of wins", {{0, 50}, {1, 60}, {3, 70}}, {0, 1, 2, 3, 4, 5}, {2, 4, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes the story available again. Without this the later rows would show no story merely
        // because the first row had used it up, not because a point is won.
        Map::resetForTests(); // a new run
        // Replaces the whole record, so wins and scores of the row before cannot open anything
        // here.
        record() = PlayerData::fresh();
        for (auto [id, score] : c.won) {
            record().levelArr[static_cast<size_t>(id)] = true;
            record().levelScoreArr[static_cast<size_t>(id)] = score;
        }
        Map& map = showMap();
        EXPECT_EQ(openPoints(map), c.open);
        EXPECT_EQ(pulsing(map), c.pulse);
        EXPECT_EQ(storyShown(map), c.story);
        // Only open points act as buttons, so buttonMode has to agree with the lock on every
        // point, the closed ones included.
        for (size_t id = 0; id < map.pointArr.size(); ++id)
            EXPECT_EQ(map.pointArr[id]->buttonMode, c.open.count(static_cast<int>(id)) > 0) << id;
    }
    snapshot("map-progress");
}

TEST_F(MapTest, DamagedListsOpenWhatTheyCanAndNothingMore) {
    Map& map = showMap();
    // A copy of the list, so slots can be replaced below without touching the table the game
    // itself uses. The points are still shared, which is why the damaged one is a new object and
    // not a changed entry.
    const auto points = DataController::getInstance().mapData->mapDataArr;
    auto damaged = std::make_shared<MapPoint>();
    // Ids run from 0 to 14: -1 lies below, 15 is the first one past the end and 99 far outside.
    // Only 4 can open.
    damaged->network = {-1, 15, 99, 4};
    struct Case {
        const char* name;
        std::vector<bool> levels;
        std::vector<std::shared_ptr<MapPoint>> table;
        std::vector<int> scores;
        std::set<int> open;
    };
    auto withDamaged = points;
    withDamaged[0] = damaged;
    withDamaged[1] = nullptr;
    // Each row breaks one length or entry. With 40 flags the ones past point 14 have nothing to
    // act on, and scores may be shorter than the map. The short table knows only point 0, so the
    // other flags open nothing beyond 1 and 2. In the last row the missing point 1 is skipped
    // although its flag is set.
    const std::vector<Case> cases = {
        {"no flags at all", {}, points, {}, {0}},
        {"more flags than points", std::vector<bool>(40, true), points,
         std::vector<int>(3, 1), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"a short table", std::vector<bool>(15, true), {points[0]}, {}, {0, 1, 2}},
        {"ids outside the map and a missing point", {true, true}, withDamaged, std::vector<int>(15, 5), {0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same map serves all rows, so locks and pulses are put back first; openPoints() then
        // counts only what this call opens.
        for (auto& point : map.pointArr)
            point->getChildByName("lock")->visible = true;
        map.animatedIconArr.clear();
        map.initMapPoint(c.levels, c.table, c.scores);
        EXPECT_EQ(openPoints(map), c.open);
    }
    // A click on a point the short table knows nothing of still opens a dialog.
    map.initMapPoint(std::vector<bool>(15, true), {points[0]}, {});
    // The story of the fresh record is still up. Hidden first, the box can only be visible
    // afterwards because the click opened it.
    map.dialogBox->visible = false;
    clickOn(*map.pointArr[2]);
    EXPECT_TRUE(map.dialogBox->visible);
    EXPECT_EQ(map.dialogBox->titleTxt->text(), "");
}

TEST_F(MapTest, StoryShowsOnceARunWhileNothingIsWon) {
    Map& first = showMap();
    ASSERT_TRUE(storyShown(first));
    snapshot("map-story");
    // The story offers OK alone, since there is no point to turn down yet.
    EXPECT_FALSE(first.dialogBox->cancelBtn->visible);
    EXPECT_EQ(first.dialogBox->descriptionTxt->text(), Map::STORY);
    // For the story the text stands 25 higher than in a point dialog. Closing has to move it back
    // down and bring the cancel button back, because the same box serves the points afterwards.
    const double lifted = first.dialogBox->descriptionTxt->y;
    EXPECT_EQ(first.dialogBox->x, (800 - first.dialogBox->width()) / 2);
    watchRoutes();
    clickOn(*first.dialogBox->okBtn);
    EXPECT_FALSE(first.dialogBox->visible);
    EXPECT_TRUE(first.dialogBox->cancelBtn->visible);
    EXPECT_EQ(first.dialogBox->descriptionTxt->y, lifted + 25);
    EXPECT_EQ(routeCount("onChangeScreen"), 0);

    // The memory of the shown story belongs to the run and not to the map object, so a second map
    // built from the same empty record stays quiet.
    Map& second = showMap();
    EXPECT_FALSE(second.dialogBox->visible);
    Map::resetForTests(); // the application starts again
    EXPECT_TRUE(storyShown(showMap()));
}

TEST_F(MapTest, PointClickedWhileTheStoryShowsOnlyClosesTheStory) {
    Map& map = showMap();
    ASSERT_TRUE(storyShown(map));
    watchRoutes();
    clickOn(*map.pointArr[0]); // beside the dialog
    // The click does choose the point and fills in its title and score, but the box is still in
    // its story state. OK therefore closes it without a battle, and the point has to be clicked
    // again to enter.
    EXPECT_EQ(map.currentLevel, 0);
    EXPECT_EQ(routeCount("setCurrentLevel"), 1);
    EXPECT_EQ(map.dialogBox->titleTxt->text(), "Lostar Village");
    EXPECT_NE(map.dialogBox->descriptionTxt->text().find("Highest Battle Score : 0"), std::string::npos);

    clickOn(*map.dialogBox->okBtn);
    EXPECT_FALSE(map.dialogBox->visible);
    EXPECT_TRUE(map.dialogBox->cancelBtn->visible);
    EXPECT_EQ(routeCount("onChangeScreen"), 0);

    clickOn(*map.pointArr[0]);
    snapshot("map-point-dialog");
    clickOn(*map.dialogBox->okBtn);
    EXPECT_EQ(routeCount("onChangeScreen"), 1);
    EXPECT_EQ(main->mainController->screenType, ScreenType::GAME_SCREEN);
}

TEST_F(MapTest, CancelHidesTheDialogAndKeepsThePointChosen) {
    // Winning point 0 opens points 1 and 2, which the clicks below need.
    record().levelArr[0] = true;
    record().levelScoreArr[0] = 1234;
    Map& map = showMap();
    watchRoutes();
    clickOn(*map.pointArr[2]);
    EXPECT_EQ(map.dialogBox->titleTxt->text(), "Alvine");
    clickOn(*map.pointArr[0]); // a second point while the first one's dialog shows
    EXPECT_EQ(map.dialogBox->titleTxt->text(), "Lostar Village");
    EXPECT_NE(map.dialogBox->descriptionTxt->text().find("\n\nHighest Battle Score : 1234"), std::string::npos);
    clickOn(*map.dialogBox->cancelBtn);
    EXPECT_FALSE(map.dialogBox->visible);
    // Cancel only hides the box. The level stays at 0, the last point clicked, until another click
    // replaces it.
    EXPECT_EQ(DataController::getInstance().getCurrentLevel(), 0);

    clickOn(*map.pointArr[1]);
    clickOn(*map.dialogBox->okBtn);
    EXPECT_EQ(DataController::getInstance().getCurrentLevel(), 1);
    EXPECT_EQ(main->mainController->screenType, ScreenType::GAME_SCREEN);
    auto& hits = services.analytics->tracker->hits;
    EXPECT_EQ(std::count(hits.begin(), hits.end(), "event level_started 1"), 1);
}

TEST_F(MapTest, ASecondClickAfterOkIntoBattleSendsNothing) {
    record().levelArr[0] = true;
    Map& map = showMap();
    watchRoutes();
    clickOn(*map.pointArr[1]);
    // These copies keep the controls alive and reachable: leaving the map empties pointArr, so
    // map.pointArr[2] could not be read after OK.
    auto ok = map.dialogBox->okBtn;
    auto shop = map.shopBtn;
    auto point = map.pointArr[2];
    clickOn(*ok);
    ASSERT_EQ(routeCount("onChangeScreen"), 1);
    EXPECT_FALSE(map.isUpdating());
    EXPECT_TRUE(map.pointArr.empty());
    advance(20); // the tiles are still small: the map shows between them
    // The controls are of different classes, and a braced list in a range-for needs one common
    // type, hence the casts to the base.
    for (auto* control : {static_cast<pf::DisplayObject*>(ok.get()), static_cast<pf::DisplayObject*>(shop.get()),
                          static_cast<pf::DisplayObject*>(point.get()),
                          static_cast<pf::DisplayObject*>(map.achievementBtn.get())})
        clickOn(*control);
    EXPECT_EQ(routeCount("onChangeScreen"), 1);
    EXPECT_EQ(routeCount("setCurrentLevel"), 1);
    auto& hits = services.analytics->tracker->hits;
    EXPECT_EQ(std::count(hits.begin(), hits.end(), "event level_started 1"), 1);
}

TEST_F(MapTest, ControlsLeaveTheMapAndStopThePulse) {
    struct Case {
        const char* control;
        int screen;
    };
    for (const Case& c : {Case{"shopBtn", ScreenType::SHOP_SCREEN}, Case{"upgradeBtn", ScreenType::UPGRADE_SCREEN},
                          Case{"exitBtn", ScreenType::TITLE_SCREEN},
                          Case{"achievementBtn", ScreenType::ACHIEVEMENT_SCREEN}}) {
        SCOPED_TRACE(c.control);
        Map& map = showMap();
        // The story is up in the first round, since nothing is won, and would stand in the way of
        // the controls.
        map.dialogBox->visible = false;
        EXPECT_TRUE(map.isUpdating());
        watchRoutes();
        // Drops what earlier rounds recorded, so a count of 1 below speaks for this control alone.
        routes.clear();
        clickOn(*map.getChildByName(c.control));
        clickOn(*map.getChildByName(c.control)); // a double tap asks once
        EXPECT_EQ(routeCount("onChangeScreen"), 1);
        EXPECT_EQ(main->mainController->screenType, c.screen);
        EXPECT_FALSE(map.isUpdating());
        // Stops recording before the next round switches back to the map with a route of its own.
        MainController::setRouteObserver(nullptr);
        advance(800);
    }
}

TEST_F(MapTest, OpenPointsWithoutABestScoreBreathe) {
    record().levelArr[0] = true;
    record().levelScoreArr[0] = 10;
    Map& map = showMap(); // frames have run during the switch
    const double before = map.scalingCount;
    // Steps are taken from the clock's own frame count, so the check does not depend on a frame
    // rate: 60 frames add 0.1 * 60 = 6 to scalingCount.
    const std::uint64_t frames = pf::Clock::instance().frameCount();
    advance(1000);
    const double steps = double(pf::Clock::instance().frameCount() - frames);
    EXPECT_NEAR(map.scalingCount, before + 0.1 * steps, 1e-9);
    // The sine runs from -1 to 1, so the scale moves between 1.0 and 1.2 and never drops below the
    // natural size.
    const double scale = std::sin(map.scalingCount) * 0.1 + 1.1;
    EXPECT_NEAR(map.pointArr[1]->scaleX, scale, 1e-9);
    EXPECT_NEAR(map.pointArr[2]->scaleY, scale, 1e-9);
    EXPECT_EQ(map.pointArr[0]->scaleX, 1); // won with a score: it stands still
    // Point 5 is still locked, and locked points do not pulse.
    EXPECT_EQ(map.pointArr[5]->scaleX, 1);
}

TEST_F(MapTest, MoneyOf350MakesTheFourButtonsPulseOnce) {
    // The two amounts stand on either side of the limit, which is inclusive: 349 leaves the
    // buttons alone, 350 sets them off.
    for (int money : {349, 350}) {
        SCOPED_TRACE(money);
        record().money = money;
        // Not showMap(): its wait of 800 ms would run past the peak at 500 ms. The new screen is
        // already in place when sendEvent returns.
        sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::MAP_SCREEN));
        Map& map = dynamic_cast<Map&>(*main->mainController->screen);
        EXPECT_EQ(map.totalMoneyTxt->text(), "\u00c6" + std::to_string(money));
        const double peak = money >= Map::PULSE_MONEY ? 1.2 : 1;
        advance(500);
        for (const char* name : {"shopBtn", "upgradeBtn", "achievementBtn", "earnBtn"}) {
            EXPECT_NEAR(map.getChildByName(name)->scaleX, peak, 1e-9) << name;
            EXPECT_NEAR(map.getChildByName(name)->scaleY, peak, 1e-9) << name;
        }
        EXPECT_EQ(map.getChildByName("exitBtn")->scaleX, 1);
        // The pulse takes one second in all, 500 ms up to 1.2 and 500 ms back to exactly 1.
        advance(500);
        for (const char* name : {"shopBtn", "upgradeBtn", "achievementBtn", "earnBtn"})
            EXPECT_EQ(map.getChildByName(name)->scaleX, 1) << name;
        advance(1000);
        EXPECT_EQ(map.shopBtn->scaleX, 1); // once only
    }
}

// Every control of the map and every point keeps inside the canvas and clear of the others, even when
// each stands at the largest size its pulse reaches: the money pulse's 1.2 on the four bar buttons and
// the breathing points' 1.2.
TEST_F(MapTest, ControlsStayOnTheCanvasAndApartAtTheirLargestPulse) {
    record().money = Map::PULSE_MONEY;
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::MAP_SCREEN));
    Map& map = dynamic_cast<Map&>(*main->mainController->screen);
    advance(500); // the money pulse's peak
    std::vector<std::pair<std::string, pf::Rect>> boxes;
    for (const char* name : {"exitBtn", "achievementBtn", "earnBtn", "shopBtn", "upgradeBtn", "facebookLike",
                             "twitterShare", "musicBtn", "soundBtn"}) {
        pf::DisplayObject* control = map.getChildByName(name);
        ASSERT_NE(control, nullptr) << name;
        boxes.emplace_back(name, control->getBounds(main.get()));
    }
    // Stops the test if the peak was missed; the boxes would otherwise be measured at a smaller
    // size and prove nothing.
    ASSERT_NEAR(map.shopBtn->scaleX, 1.2, 1e-9);
    for (size_t id = 0; id < map.pointArr.size(); ++id) {
        auto& point = *map.pointArr[id];
        // Set by hand, since a breathing point reaches 1.2 only at some frames and a locked one
        // not at all.
        point.scaleX = point.scaleY = 1.2;
        boxes.emplace_back("point" + std::to_string(id + 1), point.getBounds(main.get()));
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto& [name, box] = boxes[i];
        EXPECT_GE(box.x, 0) << name;
        EXPECT_GE(box.y, 0) << name;
        EXPECT_LE(box.right(), 800) << name;
        EXPECT_LE(box.bottom(), 480) << name;
        // Starting at i + 1 compares each pair once: 9 controls and 15 points make 24 boxes and
        // 276 pairs.
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_TRUE(box.intersect(boxes[j].second).empty()) << name << " overlaps " << boxes[j].first;
    }
}

TEST_F(MapTest, AWatchedVideoPaysAndShowsTheNewMoney) {
    record().money = 300;
    Map& map = showMap();
    services.video->deliverPlayable();
    ASSERT_TRUE(map.earnBtn->visible);
    clickOn(*map.earnBtn);
    // A video watched to its end, 30 of 30, pays 50. Both the text on the map and the saved record
    // must follow at once.
    services.video->deliverViewed(30, 30);
    EXPECT_EQ(map.totalMoneyTxt->text(), "\u00c6" "350");
    EXPECT_EQ(RecordData::loadGameData()->money, 350);

    // Left for the shop while the next video plays: the reward is banked all the same.
    clickOn(*map.earnBtn);
    clickOn(*map.shopBtn);
    // The map is gone when the video ends, so the reward must not depend on it: 350 + 50 = 400,
    // read back from the saved record.
    advance(800);
    services.video->deliverViewed(30, 30);
    EXPECT_EQ(RecordData::loadGameData()->money, 400);
}

TEST_F(MapTest, TogglesAndTotalsOnTheMap) {
    // The total adds up the best scores of all points, whether or not they are won: 100 + 23 =
    // 123.
    record().levelScoreArr[0] = 100;
    record().levelScoreArr[7] = 23;
    Map& map = showMap();
    EXPECT_EQ(map.totalScoreTxt->text(), "123");
    watchRoutes();
    clickOn(*map.musicBtn);
    clickOn(*map.soundBtn);
    clickOn(*map.soundBtn);
    EXPECT_EQ(routes, (std::vector<Route>{{"muteMusic", {}}, {"muteSound", {}}, {"unmuteSound", {}}}));
    // Frame 2 stands for muted and frame 1 for on. The sound button, clicked twice, is back at 1.
    EXPECT_EQ(map.musicBtn->currentFrame(), 2);
    EXPECT_EQ(map.soundBtn->currentFrame(), 1);
    EXPECT_EQ(showMap().musicBtn->currentFrame(), 2); // the next map shows music muted
}

} // namespace
