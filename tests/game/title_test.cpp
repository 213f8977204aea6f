// The title screen: the intro fade of its controls, the two toggles, the controls that do nothing, and
// its three boxes as they behave when shown.
#include <cmath>
#include <filesystem>

#include "game/PostionController.h"
#include "game/controller/DataController.h"
#include "game/controller/MainController.h"
#include "game/controller/SoundController.h"
#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/util/AchievementManager.h"
#include "game/util/StageReference.h"
#include "game/view/Title.h"
#include "game/view/frame/ChoiceBox.h"
#include "game/view/frame/ResetDataBox.h"
#include "game/tarnhookAPI.h"
#include "support/game_fixture.h"
#include "support/store_files.h"

namespace {

class TitleTest : public GameFixture {
  protected:
    // The cast is to a reference, so it throws std::bad_cast when the current screen is not a
    // Title. The screen is looked up on each call, so a call after a change finds the new one.
    Title& title() { return dynamic_cast<Title&>(*main->mainController->screen); }
    // Clicks the middle of the control's bounds as they are at the moment of the call: one
    // spanning 100 to 160 is hit at 130.
    void clickOn(const pf::DisplayObject& control) {
        pf::Rect r = control.getBounds(main.get());
        click(r.x + r.width / 2, r.y + r.height / 2);
    }
    // A title built after start-up, as the map's exit builds one, with the switch over.
    Title& freshTitle() {
        // The change runs behind the tile transition, 400 ms of growing and 400 ms of shrinking.
        // After 800 ms the tiles are gone and no longer stop clicks.
        sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::TITLE_SCREEN));
        advance(800);
        return title();
    }
};

TEST_F(TitleTest, IntroFadesTheControlsInOneAfterAnother) {
    struct Case {
        const char* control;
        double delay; // seconds after the title was built
    };
    const Case cases[] = {{"soundBtn", 0.2}, {"musicBtn", 0.4}, {"twitterShare", 0.6}, {"facebookLike", 0.8},
                          {"playBtn", 1.4}};
    Title& t = title();
    // Each control: invisible until its delay, then up to full opacity over 0.5 s, easing out.
    auto expected = [](double delay, double s) {
        // At 0.45 s the soundBtn is halfway through its fade, (0.45 - 0.2) / 0.5 = 0.5, and sin(pi
        // / 4) gives about 0.71, while playBtn is still at 0.
        if (s < delay) return 0.0;
        if (s >= delay + 0.5) return 1.0;
        return std::sin((s - delay) / 0.5 * M_PI / 2);
    };
    double now = 0; // seconds since construction
    for (double s : {0.0, 0.15, 0.3, 0.45, 0.65, 0.75, 0.95, 1.2, 1.39, 1.5, 1.65, 1.9, 2.5}) {
        // The samples are seconds since construction but advance takes a further number of
        // milliseconds, so only the difference is passed: from 0.15 to 0.3 it is 150. The samples
        // must therefore rise. 1.39 and 1.5 lie on either side of playBtn's start at 1.4.
        advance((s - now) * 1000);
        now = s;
        for (const Case& c : cases)
            EXPECT_NEAR(t.getChildByName(c.control)->alpha, expected(c.delay, s), 0.01)
                << c.control << " at " << s << " s";
    }
    EXPECT_EQ(t.background->alpha, 1);

    // A later title does not repeat the intro. It is at most 800 ms old here, so a playBtn that
    // waited its 1.4 s again would still be at 0.
    Title& later = freshTitle();
    for (const Case& c : cases)
        EXPECT_EQ(later.getChildByName(c.control)->alpha, 1) << c.control;
}

TEST_F(TitleTest, TogglesShowTheMuteFlagsAndFlipThem) {
    struct Case {
        const char* name;
        bool musicMuted, soundMuted; // before the title is built
        const char* control;
        int frameBefore;
        const char* request;
        int frameAfter;
    };
    // Frame 1 stands for on and frame 2 for muted. In the last three rows the two flags differ, so
    // a toggle that read the other one's flag would show the wrong frame.
    const Case cases[] = {
        {"music on", false, false, "musicBtn", 1, "muteMusic", 2},
        {"music muted", true, false, "musicBtn", 2, "unmuteMusic", 1},
        {"sound on", true, false, "soundBtn", 1, "muteSound", 2},
        {"sound muted", false, true, "soundBtn", 2, "unmuteSound", 1},
    };
    advance(2000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundController::_isMusicMute = c.musicMuted;
        SoundController::_isSoundMute = c.soundMuted;
        Title& t = freshTitle();
        auto* toggle = dynamic_cast<pf::MovieClip*>(t.getChildByName(c.control));
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->currentFrame(), c.frameBefore);
        // Cleared after the title is built, so the comparison below sees only what the click
        // sends; it takes the whole list, so a second request would fail it too.
        routes.clear();
        watchRoutes();
        clickOn(*toggle);
        EXPECT_EQ(routes, (std::vector<Route>{{c.request, {}}}));
        EXPECT_EQ(toggle->currentFrame(), c.frameAfter);
        MainController::setRouteObserver(nullptr);
    }
}

TEST_F(TitleTest, BadgesDoNothingAndTheSocialControlsOpenTheirPages) {
    advance(2000);
    watchRoutes();
    clickOn(*title().facebookBtn);
    clickOn(*title().twitterBtn);
    EXPECT_TRUE(routes.empty());
    EXPECT_TRUE(services.urls->opened.empty());

    clickOn(*title().facebookLike);
    clickOn(*title().twitterShare);
    ASSERT_EQ(services.urls->opened.size(), 2u);
    EXPECT_EQ(services.urls->opened[0].first, tarnhookAPI::fanpage);
    // rfind from position 0 can match only at the start, so this asks that the address begins with
    // the endpoint and leaves the rest of it open.
    EXPECT_EQ(services.urls->opened[1].first.rfind(tarnhookAPI::tweetEndpoint, 0), 0u);
    EXPECT_TRUE(routes.empty());
}

TEST_F(TitleTest, PlayControlOpensTheMapOnceAndLeavesTheQuickFlag) {
    advance(2000);
    // Set first so that a play control that cleared the flag would be noticed, as the play box's
    // campaignBtn does clear it.
    DataController::getInstance().isQuickBattle = true;
    Title& t = title();
    watchRoutes();
    clickOn(*t.playBtn);
    clickOn(*t.playBtn); // between the tiles: the title is being left
    clickOn(*t.musicBtn);
    // Two other requests are filtered out; what is left must be exactly one screen change, so
    // neither the second click nor the musicBtn added anything.
    EXPECT_EQ(routesWithout({"initMapData", "loopSound"}),
              (std::vector<Route>{{"onChangeScreen", {std::to_string(ScreenType::MAP_SCREEN)}}}));
    EXPECT_TRUE(DataController::getInstance().isQuickBattle);
}

// Nothing shows the boxes; a test puts them on the screen to see what they would do.
TEST_F(TitleTest, PlayBoxChoicesWhenShown) {
    struct Case {
        const char* button;
        bool quick;
        int screen;
    };
    for (const Case& c : {Case{"campaignBtn", false, ScreenType::MAP_SCREEN},
                          Case{"quickBtn", true, ScreenType::GAME_SCREEN}}) {
        SCOPED_TRACE(c.button);
        Title& t = freshTitle();
        EXPECT_EQ(t.playBox->parent(), nullptr);
        EXPECT_EQ(t.highscoreBox->parent(), nullptr);
        EXPECT_EQ(t.playBox->x, (800 - t.playBox->width()) / 2);
        EXPECT_EQ(t.playBox->y, (480 - t.playBox->height()) / 2);
        EXPECT_EQ(t.highscoreBox->x, t.playBox->x);
        // Starts from the opposite value, so the check passes only if the button writes the flag.
        DataController::getInstance().isQuickBattle = !c.quick;
        // This copy of the pointer keeps the box and its button alive after the title lets go of
        // its own; the second click below still reads the button's bounds.
        auto box = t.playBox;
        t.addChild(box);
        snapshot("title-playbox");
        auto* button = box->getChildByName(c.button);
        watchRoutes();
        routes.clear();
        clickOn(*button);
        EXPECT_EQ(DataController::getInstance().isQuickBattle, c.quick);
        EXPECT_EQ(routeCount("onChangeScreen"), 1);
        EXPECT_EQ(main->mainController->screenType, c.screen);
        EXPECT_EQ(t.playBox, nullptr); // destroyed
        clickOn(*button);               // its handler is gone, and the title is being left
        EXPECT_EQ(routeCount("onChangeScreen"), 1);
        MainController::setRouteObserver(nullptr);
        advance(800);
    }
}

TEST_F(TitleTest, HighscoreChoicesLeadNowhereAndCancelTakesBothBoxesOff) {
    Title& t = freshTitle();
    t.addChild(t.highscoreBox);
    t.addChild(t.playBox);
    // The play box was added last and the two share the same x, so the highscore box is raised to
    // the top to be the one that takes the clicks.
    t.setChildIndex(t.highscoreBox.get(), t.numChildren() - 1);
    snapshot("title-highscorebox");
    watchRoutes();
    clickOn(*t.highscoreBox->campaignBtn);
    clickOn(*t.highscoreBox->quickBtn);
    EXPECT_TRUE(routes.empty());
    clickOn(*t.highscoreBox->cancelBtn);
    EXPECT_EQ(t.playBox->parent(), nullptr);
    EXPECT_EQ(t.highscoreBox->parent(), nullptr);
    EXPECT_TRUE(routes.empty());
}

// The reset box acts at the first click, without asking again: kept as the game has always had it.
TEST_F(TitleTest, ResetBoxClearsAtTheFirstClickAndCancelHidesIt) {
    Title& t = freshTitle();
    auto& data = DataController::getInstance();
    data.playerData->money = 900;
    data.playerData->levelArr[3] = true;
    data.saveData();
    AchievementManager::getInstance().unlockAchievement(AchievementManager::THREE_COMBO);
    advance(5000);

    ResetDataBox& box = *t.dialogBox;
    EXPECT_FALSE(box.visible);
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 0);
    box.visible = true;
    // With the file gone beforehand, finding it after the click proves that the reset wrote it.
    std::filesystem::remove(storefiles::path("NewVorrelin"));
    clickOn(*box.resetGameBtn);
    EXPECT_EQ(*data.playerData, PlayerData::fresh());
    EXPECT_TRUE(std::filesystem::exists(storefiles::path("NewVorrelin"))); // saved at once
    EXPECT_EQ(box.resultTxt->text(), "Game data cleared!");
    snapshot("title-resetbox");

    clickOn(*box.resetAchievementBtn);
    EXPECT_TRUE(AchievementManager::getInstance().isAchievementLocked(AchievementManager::THREE_COMBO));
    EXPECT_EQ(box.resultTxt->text(), "Achievement data cleared!");

    clickOn(*box.cancelBtn);
    EXPECT_FALSE(box.visible);
    EXPECT_EQ(box.resultTxt->text(), "");

    // Hidden, it takes no clicks: the play control beneath answers again.
    watchRoutes();
    clickOn(*t.playBtn);
    EXPECT_EQ(routeCount("onChangeScreen"), 1);
}

} // namespace
