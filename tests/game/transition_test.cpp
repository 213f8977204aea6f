// The tile transition: timing of its callback and of the canvas, restarts, input blocking and scale.
#include <cstdint>
#include <utility>

#include "game/PostionController.h"
#include "game/controller/MainController.h"
#include "game/util/Transition.h"
#include "game/view/Screen.h"
#include "platform/sdl/snapshot.h"
#include "support/game_fixture.h"

namespace {

class TransitionTest : public GameFixture {
  protected:
    bool canvasShown() const { return Transition::_canvas->parent() == stage.get(); }
    bool allTilesAtFullSize() const {
        for (const auto& tile : Transition::_blockArr)
            if (tile->alpha != 1 || tile->scaleX != 1 || tile->scaleY != 1 || tile->rotation != 0)
                return false;
        return true;
    }
};

TEST_F(TransitionTest, CallsBackWhenCoveredAndLeavesAfterTheShrink) {
    int calls = 0;
    bool coveredAtCall = false;
    Transition::fadeIn([&] {
        ++calls;
        coveredAtCall = allTilesAtFullSize();
    });
    EXPECT_TRUE(canvasShown());
    EXPECT_EQ(Transition::_blockArr.at(0, 0)->alpha, 0); // start values show at once
    advance(399);
    EXPECT_EQ(calls, 0);
    advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(coveredAtCall);
    advance(399);
    EXPECT_TRUE(canvasShown());
    advance(1);
    EXPECT_FALSE(canvasShown());
    EXPECT_EQ(calls, 1);
}

TEST_F(TransitionTest, RestartDuringGrowInCallsBackOnceForTheLatest) {
    int first = 0, second = 0;
    Transition::fadeIn([&] { ++first; });
    advance(200);
    Transition::fadeIn([&] { ++second; });
    EXPECT_EQ(Transition::_blockArr.at(19, 11)->scaleX, 0.1); // snapped back to the start
    advance(399);
    EXPECT_EQ(second, 0);
    advance(1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(allTilesAtFullSize());
    advance(2000);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(canvasShown());
}

TEST_F(TransitionTest, RestartDuringShrinkKeepsTheCanvasUntilTheNewShrinkEnds) {
    int calls = 0;
    Transition::fadeIn([&] { ++calls; });
    advance(500);
    Transition::fadeIn([&] { ++calls; });
    advance(300); // the first shrink would have ended here
    EXPECT_TRUE(canvasShown());
    advance(100);
    EXPECT_EQ(calls, 2);
    advance(399);
    EXPECT_TRUE(canvasShown());
    advance(1);
    EXPECT_FALSE(canvasShown());
}

TEST_F(TransitionTest, TilesStopInputWhereTheyLie) {
    watchRoutes();
    advance(2000); // the title's controls have faded in
    auto* play = main->mainController->screen->getChildByName("playBtn");
    pf::Rect r = play->getBounds(main.get());
    // The middle of a tile cell inside the play control.
    const double cx = (int(r.x / 40) + 1) * 40 + 20, cy = (int(r.y / 40) + 1) * 40 + 20;
    ASSERT_TRUE(r.contains(cx, cy));

    Transition::fadeIn([] {});
    advance(400); // every tile at full size
    click(cx, cy);
    EXPECT_EQ(routeCount("onChangeScreen"), 0);

    Transition::fadeIn([] {});
    advance(20); // the tiles are small again: the control shows between them
    click(cx, cy);
    EXPECT_EQ(routeCount("onChangeScreen"), 1);
}

TEST_F(TransitionTest, CanvasIsScaledLikeTheGame) {
    EXPECT_EQ(Transition::_canvas->scaleX, 1.6);
    EXPECT_EQ(Transition::_canvas->scaleY, 1.5);
    pf::Rect tile = Transition::_blockArr.at(3, 2)->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(tile.x, 192);
    EXPECT_DOUBLE_EQ(tile.y, 120);
    EXPECT_DOUBLE_EQ(tile.width, 64);
    EXPECT_DOUBLE_EQ(tile.height, 60);
    // One picture, drawn at the display's density, serves every tile.
    auto picture = Transition::_blockArr.at(0, 0)->picture();
    EXPECT_EQ(picture->pixelWidth, 64);
    EXPECT_EQ(picture->pixelHeight, 60);
    EXPECT_EQ(picture->pixelAt(10, 10), 0xFF000000u);
    for (const auto& t : Transition::_blockArr)
        EXPECT_EQ(t->picture(), picture);
}

// When the grow-in calls back, the tiles meet edge to edge: the display is black in every pixel at any
// window size, whole or fractional factors alike. (Before that, a tile at scale s turned about its corner
// leaves 1 - s squared of its cell open, and the screen beneath shows there.)
TEST_F(TransitionTest, GrownInTilesLeaveNoSeamAtAnyWindowSize) {
    pf::sdl::initForTests();
    const double keptX = PostionController::scaleX, keptY = PostionController::scaleY;
    for (auto [w, h] : {std::pair{800, 480}, {1280, 768}, {1366, 768}, {1023, 611}, {1001, 599}, {1920, 1080},
                        {2560, 1440}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        PostionController::scaleX = w / 800.0;
        PostionController::scaleY = h / 480.0;
        Transition::init(stage.get());
        size_t seams = 0;
        bool called = false;
        Transition::fadeIn([&] {
            called = true;
            // A white ground under the tiles, so that any gap between them shows.
            auto ground = std::make_shared<pf::Shape>();
            ground->fillRect({0, 0, 800, 480}, 0xffffff);
            Transition::_canvas->addChildAt(ground, 0);
            for (std::uint32_t argb : pf::sdl::renderPixels(*Transition::_canvas, w, h))
                if (argb != 0xFF000000u) ++seams;
            Transition::_canvas->removeChild(ground.get());
        });
        advance(400);
        EXPECT_TRUE(called);
        EXPECT_EQ(seams, 0u);
        advance(400);
    }
    PostionController::scaleX = keptX;
    PostionController::scaleY = keptY;
    Transition::init(stage.get());
}

} // namespace
