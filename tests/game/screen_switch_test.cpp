// Start-up and screen switching: the title at start without a transition, the switch behind the tiles,
// and quick successive switches leaving only the newest screen.
#include "game/PostionController.h"
#include "game/controller/MainController.h"
#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/tarnhookAPI.h"
#include "game/util/StageReference.h"
#include "game/util/Transition.h"
#include "game/view/Screen.h"
#include "game/view/ScreenContainer.h"
#include "platform/trace.h"
#include "support/game_fixture.h"

namespace {

// Checks which screens the container holds while one replaces another. A switch is started by a
// request event or a click, time is moved on with advance(), and the state is read back through
// screens() and tilesShown(). The new screen goes in beneath the old ones at once while the tiles
// go on top of the stage; the old screens are dropped after 400 ms and the tiles leave 400 ms
// after that. The advance() values add up to these two spans, so a change to the transition's
// length means changing them too.
class ScreenSwitchTest : public GameFixture {
  protected:
    // The screens in the container, bottom to top.
    std::vector<std::string> screens() const {
        // Only direct children that are Screen objects count, so the mask and the achievement
        // panel in the same container are left out. The order is the drawing order, which makes
        // back() the screen on top.
        std::vector<std::string> names;
        for (auto& child : main->screenContainer->children())
            if (dynamic_cast<Screen*>(child.get())) names.push_back(child->name);
        return names;
    }
    // A canvas that exists but is off the stage counts as hidden, so the parent is checked as well
    // as the pointer.
    bool tilesShown() const { return Transition::_canvas && Transition::_canvas->parent() == stage.get(); }
    // The centre of a named control of the current screen, in design units.
    pf::Point centreOf(const std::string& control) const {
        auto* object = main->mainController->screen->getChildByName(control);
        EXPECT_NE(object, nullptr) << control;
        // EXPECT_NE lets the test run on, so a missing control has to return here before it is
        // dereferenced.
        if (!object) return {};
        pf::Rect r = object->getBounds(main.get());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void clickControl(const std::string& control) {
        pf::Point p = centreOf(control);
        click(p.x, p.y);
    }
    // Takes a plain int so that numbers without a screen can be sent as well.
    void requestScreen(int type) { sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, type)); }
};

TEST_F(ScreenSwitchTest, StartUpShowsTheTitleWithoutTransitionAndFadesItsControlsIn) {
    auto& container = *main->screenContainer;
    // An ASSERT, since the lines below index into the children.
    ASSERT_EQ(container.numChildren(), 3);
    EXPECT_EQ(container.getChildAt(0)->name, "mask");
    EXPECT_TRUE(container.getChildAt(0)->isMask());
    EXPECT_EQ(container.getChildAt(1), ScreenContainer::achievementUnlocked.get());
    EXPECT_EQ(ScreenContainer::achievementUnlocked->x, 240);
    // A y of minus its own height puts the panel just above the top edge, out of view.
    EXPECT_EQ(ScreenContainer::achievementUnlocked->y, -ScreenContainer::achievementUnlocked->height());
    EXPECT_EQ(screens(), (std::vector<std::string>{"Title"}));
    EXPECT_FALSE(tilesShown());

    auto* title = main->mainController->screen.get();
    EXPECT_EQ(title->getChildByName("playBtn")->alpha, 0);
    EXPECT_EQ(title->getChildByName("soundBtn")->alpha, 0);
    advance(2000);
    EXPECT_EQ(title->getChildByName("playBtn")->alpha, 1);
    EXPECT_EQ(title->getChildByName("soundBtn")->alpha, 1);
}

TEST_F(ScreenSwitchTest, PlayControlSwitchesToTheMapBehindTheTiles) {
    pf::Trace::startCapture();
    // Held weakly so that the test itself does not keep the old screen alive; with a shared_ptr
    // the expired() check below could not pass.
    std::weak_ptr<Screen> title = main->mainController->screen;
    advance(2000); // the intro fade is over
    clickControl("playBtn");

    // No time has passed since the click: the map is already built and lies under the title, which
    // still hides it.
    EXPECT_EQ(screens(), (std::vector<std::string>{"Map", "Title"}));
    EXPECT_EQ(main->mainController->screen->name, "Map");
    // Despite its name, nextScreen holds the outgoing screen until the tiles have closed.
    EXPECT_EQ(main->mainController->nextScreen, title.lock());
    EXPECT_EQ(main->mainController->screenType, ScreenType::MAP_SCREEN);
    EXPECT_EQ(stage->focus(), stage.get());
    ASSERT_TRUE(tilesShown());
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), Transition::_canvas.get());

    // 390 ms and then 10 ms bracket the swap at 400 ms: both screens are there just before it, and
    // only the map after it. The trace line "2" marks the same moment.
    advance(390);
    EXPECT_EQ(screens(), (std::vector<std::string>{"Map", "Title"}));
    EXPECT_FALSE(pf::Trace::contains("2"));
    advance(10);
    EXPECT_EQ(screens(), (std::vector<std::string>{"Map"}));
    EXPECT_TRUE(pf::Trace::contains("2"));
    EXPECT_TRUE(title.expired());
    EXPECT_EQ(main->mainController->nextScreen, nullptr);
    EXPECT_TRUE(tilesShown());
    // The tiles need another 400 ms to go: still shown at 399, gone one step later, 800 ms after
    // the click.
    advance(399);
    EXPECT_TRUE(tilesShown());
    advance(1);
    EXPECT_FALSE(tilesShown());
    pf::Trace::stopCapture();
}

TEST_F(ScreenSwitchTest, TwoQuickRequestsLeaveOnlyTheNewestScreen) {
    std::weak_ptr<Screen> title = main->mainController->screen;
    requestScreen(ScreenType::SHOP_SCREEN);
    std::weak_ptr<Screen> shop = main->mainController->screen;
    ASSERT_EQ(shop.lock()->name, "Shop"); // built, constructor run
    advance(100);
    requestScreen(ScreenType::UPGRADE_SCREEN);
    // The second request also goes in at the bottom, so two outgoing screens are stacked above the
    // newest one.
    EXPECT_EQ(screens(), (std::vector<std::string>{"Upgrade", "Shop", "Title"}));

    // The first grow-in would have ended here; the restarted one runs 0.4 s from the second request.
    advance(300);
    EXPECT_EQ(screens(), (std::vector<std::string>{"Upgrade", "Shop", "Title"}));
    // Now 499 ms after the first request and 399 ms after the second. The swap comes with the next
    // millisecond, at 100 + 400 = 500, and clears both older screens together.
    advance(99);
    EXPECT_EQ(screens().back(), "Title"); // the shop never came to the top
    advance(1);
    EXPECT_EQ(screens(), (std::vector<std::string>{"Upgrade"}));
    EXPECT_TRUE(shop.expired());
    EXPECT_TRUE(title.expired());
    advance(400);
    EXPECT_FALSE(tilesShown());
}

TEST_F(ScreenSwitchTest, RequestForTheShowingScreenBuildsAFreshOne) {
    requestScreen(ScreenType::MAP_SCREEN);
    // 800 ms covers both halves of the transition, so the second request starts from a settled
    // map.
    advance(800);
    std::weak_ptr<Screen> first = main->mainController->screen;
    requestScreen(ScreenType::MAP_SCREEN);
    EXPECT_NE(main->mainController->screen, first.lock());
    advance(400);
    EXPECT_EQ(screens(), (std::vector<std::string>{"Map"}));
    EXPECT_TRUE(first.expired());
}

TEST_F(ScreenSwitchTest, UnknownScreenNumberChangesNothing) {
    // A strong reference this time: the title cannot be freed, so an equal pointer really means
    // the same object.
    auto title = main->mainController->screen;
    for (int n : {0, 11, -1}) {
        requestScreen(n);
        EXPECT_EQ(main->mainController->screen, title);
        EXPECT_FALSE(tilesShown());
    }
    EXPECT_EQ(screens(), (std::vector<std::string>{"Title"}));
}

TEST_F(ScreenSwitchTest, ReplacedScreenAsksForNoSecondSwitch) {
    watchRoutes();
    advance(2000);
    clickControl("playBtn");
    advance(20); // early in the grow-in the control still shows between the tiles
    // The title is now the outgoing screen, so its control is reached through nextScreen and not
    // through screen.
    auto* title = main->mainController->nextScreen.get();
    ASSERT_NE(title, nullptr);
    pf::Rect r = title->getChildByName("playBtn")->getBounds(main.get());
    click(r.x + 40, r.y + 40); // the middle of tile cell (8, 8), clear of the small tiles
    // The count still includes the click that started the switch, so 1 means the second click
    // added nothing.
    EXPECT_EQ(routeCount("onChangeScreen"), 1);
    // 20 + 380 = 400 ms, the moment of the swap.
    advance(380);
    EXPECT_EQ(screens(), (std::vector<std::string>{"Map"}));
}

TEST_F(ScreenSwitchTest, BackControlOfAMenuScreenReturnsToAPlainTitle) {
    requestScreen(ScreenType::CREDIT_SCREEN);
    advance(800);
    clickControl("exitBtn");
    advance(400);
    EXPECT_EQ(screens(), (std::vector<std::string>{"Title"}));
    // At start-up the same control begins at alpha 0; coming back, it is fully visible at the
    // swap.
    EXPECT_EQ(main->mainController->screen->getChildByName("playBtn")->alpha, 1); // no intro fade
}

// Main is placed on the display, but the services object has not called back yet.
class HeldStartTest : public ScreenSwitchTest {
  protected:
    // Set in the constructor because googletest runs SetUp only after it.
    HeldStartTest() { holdStart = true; }
};

TEST_F(HeldStartTest, TitleAsksForTheMenuLoopWhileItIsBuilt) {
    ASSERT_EQ(main->mainController, nullptr);
    EXPECT_EQ(StageReference::stage, nullptr);
    // Has to come before releaseStart(), as the sound is requested while the title is being built.
    watchRoutes();
    tarnhookAPI::instance->releaseStart();
    EXPECT_EQ(routes, (std::vector<Route>{{"loopSound", {"Menu"}}}));
    EXPECT_EQ(screens(), (std::vector<std::string>{"Title"}));
    EXPECT_EQ(StageReference::stage, stage.get());
}

} // namespace
