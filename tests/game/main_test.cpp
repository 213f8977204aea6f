// The entry object: display scaling at start-up and the silence while the application is inactive.
#include "game/PostionController.h"
#include "game/controller/DataController.h"
#include "game/controller/MainController.h"
#include "game/controller/SoundController.h"
#include "game/event/SoundEvent.h"
#include "game/model/ScreenType.h"
#include "game/tarnhookAPI.h"
#include "game/util/StageReference.h"
#include "platform/library.h"
#include "support/game_fixture.h"

namespace {

// One display with the factors expected for it. Each factor is the display's side divided by the
// same side of the 800 by 480 canvas: 1280 / 800 = 1.6 and 720 / 480 = 1.5, so the two axes may
// stretch differently.
struct Size {
    double width, height, scaleX, scaleY;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the parameter as
// 1280x720; without it a failure would show the struct as raw bytes.
void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

class MainScaleTest : public GameFixture, public ::testing::WithParamInterface<Size> {
  protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the display size already stands
    // for whatever is started there.
    MainScaleTest() { stageWidth = GetParam().width, stageHeight = GetParam().height; }
};

TEST_P(MainScaleTest, StretchesTheCanvasToTheDisplay) {
    const Size& s = GetParam();
    EXPECT_DOUBLE_EQ(PostionController::scaleX, s.scaleX);
    EXPECT_DOUBLE_EQ(PostionController::scaleY, s.scaleY);
    EXPECT_DOUBLE_EQ(main->scaleX, s.scaleX);
    EXPECT_DOUBLE_EQ(main->scaleY, s.scaleY);
    // The stage stays unscaled and main alone carries the factors; with a factor on both,
    // localToGlobal would apply it twice.
    EXPECT_EQ(stage->scaleX, 1);
    EXPECT_DOUBLE_EQ(pf::Library::instance().scaleX(), s.scaleX);
    EXPECT_DOUBLE_EQ(pf::Library::instance().scaleY(), s.scaleY);
    // The far corner of the design canvas lands on the far corner of the display.
    pf::Point corner = main->localToGlobal({800, 480});
    EXPECT_DOUBLE_EQ(corner.x, s.width);
    EXPECT_DOUBLE_EQ(corner.y, s.height);
}

INSTANTIATE_TEST_SUITE_P(Displays, MainScaleTest,
                         ::testing::Values(Size{1280, 720, 1.6, 1.5}, Size{800, 480, 1, 1},
                                           Size{1024, 768, 1.28, 1.6}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sizes go through int: to_string on the double would give
                             // 1280.000000, with a dot.
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

class MainActivationTest : public GameFixture {
  protected:
    // The checks follow each call directly, with no time advanced, so they rely on the stage's
    // listeners having run before dispatchEvent returns.
    void notice(const std::string& type) {
        pf::Event e(type);
        stage->dispatchEvent(e);
    }
};

TEST_F(MainActivationTest, BackgroundMutesAllAndForegroundRestoresThePlayersSettings) {
    struct Case {
        bool musicMuted, effectsMuted;
    };
    // All four combinations are needed: a version that simply unmuted both on return would pass
    // the first row and fail the other three.
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string("music ") + (c.musicMuted ? "muted" : "on") + ", effects " +
                     (c.effectsMuted ? "muted" : "on"));
        sendEvent(SoundEvent(c.musicMuted ? SoundEvent::MUTE_MUSIC : SoundEvent::UNMUTE_MUSIC));
        sendEvent(SoundEvent(c.effectsMuted ? SoundEvent::MUTE_SOUND : SoundEvent::UNMUTE_SOUND));

        notice(pf::EventType::DEACTIVATE);
        EXPECT_FALSE(Main::canPlaySounds);
        EXPECT_TRUE(SoundController::_isMusicMute);
        EXPECT_TRUE(SoundController::_isSoundMute);
        // The player's choice is set aside before both flags are forced on. With music muted and
        // effects on, tempMusic is true and tempSound false while both mute flags read true.
        EXPECT_EQ(main->mainController->tempMusic, c.musicMuted);
        EXPECT_EQ(main->mainController->tempSound, c.effectsMuted);

        notice(pf::EventType::ACTIVATE);
        EXPECT_TRUE(Main::canPlaySounds);
        EXPECT_EQ(SoundController::_isMusicMute, c.musicMuted);
        EXPECT_EQ(SoundController::_isSoundMute, c.effectsMuted);
    }
}

class MainBeforeStartTest : public MainActivationTest {
  protected:
    // Set in the constructor so that the start is already held when SetUp runs; releaseStart()
    // lets it go.
    MainBeforeStartTest() { holdStart = true; }
};

TEST_F(MainBeforeStartTest, DeactivationDuringTheSplashOnlyClearsCanPlaySounds) {
    notice(pf::EventType::DEACTIVATE);
    EXPECT_FALSE(Main::canPlaySounds);
    EXPECT_EQ(main->mainController, nullptr);
    EXPECT_EQ(StageReference::stage, nullptr); // nothing was sent or set up

    tarnhookAPI::instance->releaseStart();
    ASSERT_NE(main->mainController, nullptr);
    EXPECT_FALSE(Main::canPlaySounds); // the title starts silent
    // The controller was built while the application was inactive, so nothing has been muted: the
    // silence rests on canPlaySounds alone, and the return has no mute to undo.
    EXPECT_FALSE(SoundController::_isMusicMute);
    EXPECT_FALSE(SoundController::_isSoundMute);

    notice(pf::EventType::ACTIVATE);
    EXPECT_TRUE(Main::canPlaySounds);
    EXPECT_FALSE(SoundController::_isMusicMute);
    EXPECT_FALSE(SoundController::_isSoundMute);
}

// The program's --screen: the asked screen comes through the router once the game has started; a battle
// is fought at map point 1, so that no tutorial holds its clock.
TEST_F(MainBeforeStartTest, AStartScreenOpensOnceTheGameHasStarted) {
    Main::startScreen = ScreenType::GAME_SCREEN;
    watchRoutes();
    // A second passes without a single route, which shows that the start waits for the release and
    // not for the clock.
    advance(1000);
    EXPECT_TRUE(routes.empty());
    tarnhookAPI::instance->releaseStart();
    // The title comes first; what the battle screen itself asks for follows the switch.
    ASSERT_GE(routes.size(), 3u);
    // Order matters here: the level is set before the switch, so the battle screen finds point 1
    // already chosen when it is built.
    EXPECT_EQ(std::vector<Route>(routes.begin(), routes.begin() + 3),
              (std::vector<Route>{{"loopSound", {"Menu"}}, {"setCurrentLevel", {"1"}}, {"onChangeScreen", {"3"}}}));
    EXPECT_EQ(DataController::getInstance().getCurrentLevel(), 1);
    EXPECT_EQ(main->mainController->screenType, ScreenType::GAME_SCREEN);
}

} // namespace
