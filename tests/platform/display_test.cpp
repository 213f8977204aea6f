/*
 * Tests the display tree: child order, parenting, stage events, coordinates, bounds, sizes, movie
 * clip playback, pointer hits and the text caret's blink. Most tests build a small tree from
 * sprites and named bitmaps, change it, and read the outcome back from the same objects. The state
 * they share is the process-wide clock, which the fixture resets first. Playback is driven by
 * advancing that clock by hand, so no real time passes. The caret test needs no fixture, as it
 * passes the time in as an argument.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"

namespace EventType = pf::EventType;

namespace {

// The name is what the order checks and the lookups by name use to tell one bitmap from another.
std::shared_ptr<pf::Bitmap> tile(const std::string& name, double w = 40, double h = 40) {
    auto b = std::make_shared<pf::Bitmap>(pf::Picture::solid(w, h, 0xff000000));
    b->name = name;
    return b;
}

// Lists the children from index 0 upwards, so from the bottom of the drawing order to the top.
std::vector<std::string> names(const pf::DisplayObjectContainer& c) {
    std::vector<std::string> out;
    for (auto& child : c.children())
        out.push_back(child->name);
    return out;
}

// The clock is a singleton that outlives a test, so without this reset the time of one test would
// carry over into the next.
class DisplayTest : public ::testing::Test {
  protected:
    void SetUp() override { pf::Clock::instance().reset(); }
};

TEST_F(DisplayTest, ChildOrderAddingLiftingAndIndexing) {
    auto box = std::make_shared<pf::Sprite>();
    auto a = tile("a"), b = tile("b"), c = tile("c");
    box->addChild(a);
    box->addChild(b);
    box->addChild(c);
    box->addChild(a); // re-adding lifts to the top
    EXPECT_EQ(names(*box), (std::vector<std::string>{"b", "c", "a"}));

    box->addChildAt(tile("bottom"), 0);
    box->addChildAt(tile("far"), 99); // past the end: on top
    EXPECT_EQ(names(*box), (std::vector<std::string>{"bottom", "b", "c", "a", "far"}));

    // An index is the child's final place, counted with the child itself taken out: a to 0 gives
    // a, bottom, b, c, far; then b to 4 gives a, bottom, c, far, b.
    box->setChildIndex(a.get(), 0);
    box->setChildIndex(b.get(), 4);
    EXPECT_EQ(names(*box), (std::vector<std::string>{"a", "bottom", "c", "far", "b"}));
    EXPECT_EQ(box->getChildIndex(c.get()), 2);
    EXPECT_EQ(box->getChildByName("far"), box->getChildAt(3));
    EXPECT_EQ(box->getChildByName("missing"), nullptr);
    EXPECT_EQ(box->getChildAt(-1), nullptr);
    EXPECT_EQ(box->child<pf::Bitmap>("c"), c.get());
    // The name fits but the type does not, and that yields null just like an unknown name.
    EXPECT_EQ(box->child<pf::TextField>("c"), nullptr);
}

TEST_F(DisplayTest, ChildWithAnotherParentMovesAndStageEventsFollow) {
    auto stage = std::make_shared<pf::Stage>(800, 480);
    auto onStage = std::make_shared<pf::Sprite>();
    auto offStage = std::make_shared<pf::Sprite>();
    stage->addChild(onStage);
    auto unit = std::make_shared<pf::Sprite>();
    auto part = tile("part");
    unit->addChild(part);
    std::vector<std::string> log;
    // Both listeners carry the same key, the log's address and 0, but for different event types,
    // so neither displaces the other.
    part->addEventListener(EventType::ADDED_TO_STAGE, pf::ListenerKey{&log, 0},
                           [&](pf::Event&) { log.push_back("added"); });
    part->addEventListener(EventType::REMOVED_FROM_STAGE, pf::ListenerKey{&log, 0},
                           [&](pf::Event&) { log.push_back("removed"); });

    // A move between parents needs no removal first. The first call stays off the stage and logs
    // nothing; the second brings the whole branch onto it, and part hears of that although only
    // its parent was moved.
    offStage->addChild(unit);
    onStage->addChild(unit);
    EXPECT_EQ(offStage->numChildren(), 0);
    EXPECT_EQ(unit->parent(), onStage.get());
    EXPECT_EQ(part->stage(), stage.get());
    onStage->addChild(unit); // already there and on top: nothing to announce
    offStage->addChild(unit);
    EXPECT_EQ(part->stage(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"added", "removed"}));
    EXPECT_TRUE(offStage->contains(part.get()));
    EXPECT_FALSE(onStage->contains(part.get()));
}

TEST_F(DisplayTest, ContainerRefusesItselfAndItsAncestors) {
    auto outer = std::make_shared<pf::Sprite>();
    auto inner = std::make_shared<pf::Sprite>();
    outer->addChild(inner);
    // Either of these two calls would close a loop in the tree, so both must leave it as it was.
    inner->addChild(outer);
    inner->addChild(inner);
    EXPECT_EQ(inner->numChildren(), 0);
    EXPECT_EQ(outer->parent(), nullptr);
    EXPECT_EQ(inner->parent(), outer.get());
}

TEST_F(DisplayTest, LocalToGlobalAndBackWithRotationAndMirroring) {
    auto board = std::make_shared<pf::Sprite>();
    // Scale applies first, then rotation, then position. Board point (5, 5) scales to (5, 10),
    // turns by 90 degrees to (-10, 5) and lands at (90, 55).
    board->x = 100, board->y = 50, board->rotation = 90, board->scaleY = 2;
    auto unit = std::make_shared<pf::Sprite>();
    unit->x = 10, unit->scaleX = -1; // mirrored, like a side 2 unit
    board->addChild(unit);

    struct Case {
        pf::Point local, global;
    };
    // unit (lx, ly) -> board (10 - lx, ly) -> global (100 - 2 ly, 50 + 10 - lx)
    for (const Case& c : std::vector<Case>{
             {{0, 0}, {100, 60}}, {{10, 0}, {100, 50}}, {{5, 5}, {90, 55}}, {{-20, -3}, {106, 80}}}) {
        SCOPED_TRACE(std::to_string(c.local.x) + "," + std::to_string(c.local.y));
        pf::Point g = unit->localToGlobal(c.local);
        EXPECT_NEAR(g.x, c.global.x, 1e-9);
        EXPECT_NEAR(g.y, c.global.y, 1e-9);
        // Starts from the expected global point, not from g, so that an error in one direction
        // cannot cancel out in the other.
        pf::Point back = unit->globalToLocal(c.global);
        EXPECT_NEAR(back.x, c.local.x, 1e-9);
        EXPECT_NEAR(back.y, c.local.y, 1e-9);
    }
}

TEST_F(DisplayTest, BoundsInAParentsSpaceAndInAnotherBranch) {
    auto root = std::make_shared<pf::Sprite>();
    auto arena = std::make_shared<pf::Sprite>();
    arena->x = 200, arena->y = 100;
    root->addChild(arena);
    auto unit = tile("unit", 40, 20);
    unit->x = 30, unit->y = 10, unit->rotation = 90;
    arena->addChild(unit);
    auto panel = std::make_shared<pf::Sprite>();
    panel->x = 50, panel->scaleX = 0.5;
    root->addChild(panel);

    auto near = [](pf::Rect r, pf::Rect e) {
        EXPECT_NEAR(r.x, e.x, 1e-9);
        EXPECT_NEAR(r.y, e.y, 1e-9);
        EXPECT_NEAR(r.width, e.width, 1e-9);
        EXPECT_NEAR(r.height, e.height, 1e-9);
    };
    // The 40 by 20 tile turned by 90 degrees about (30, 10) covers x from 10 to 30 and y from 10
    // to 50 in the arena.
    near(unit->getBounds(arena.get()), {10, 10, 20, 40});
    // Null asks for global space, which here only adds the arena's offset of (200, 100).
    near(unit->getBounds(nullptr), {210, 110, 20, 40});
    // The panel is in another branch, so the box goes up to the root and down again: x is (210 -
    // 50) / 0.5 = 320 and the width 20 / 0.5 = 40.
    near(unit->getBounds(panel.get()), {320, 110, 40, 40});
    near(arena->getBounds(root.get()), {210, 110, 20, 40});
    // Width and height are measured after the rotation, so the tile's own 40 by 20 comes out
    // swapped.
    EXPECT_NEAR(unit->width(), 20, 1e-9);
    EXPECT_NEAR(unit->height(), 40, 1e-9);
}

TEST_F(DisplayTest, SettingWidthRescales) {
    auto bar = tile("bar", 300, 10);
    // A size is set through the scale: 150 / 300 gives 0.5.
    bar->setWidth(150);
    EXPECT_DOUBLE_EQ(bar->scaleX, 0.5);
    EXPECT_DOUBLE_EQ(bar->width(), 150);
    bar->setHeight(30);
    EXPECT_DOUBLE_EQ(bar->scaleY, 3);

    auto unit = tile("unit", 40, 40);
    unit->scaleX = -1;
    unit->setWidth(80);
    EXPECT_DOUBLE_EQ(unit->scaleX, -2); // stays mirrored
    EXPECT_DOUBLE_EQ(unit->width(), 80);

    auto group = std::make_shared<pf::Sprite>();
    auto inside = tile("inside", 20, 20);
    inside->x = 10;
    group->addChild(inside);
    // Only the extent of the content counts, not its offset: it spans x from 10 to 30, so the
    // factor is 60 / 20 = 3.
    group->setWidth(60);
    EXPECT_DOUBLE_EQ(group->scaleX, 3);

    pf::TextField caption;
    caption.setWidth(220);
    caption.setHeight(40);
    EXPECT_DOUBLE_EQ(caption.boxWidth, 220);
    EXPECT_DOUBLE_EQ(caption.boxHeight, 40);
    EXPECT_DOUBLE_EQ(caption.scaleX, 1); // the box grows, the text keeps its size
    EXPECT_DOUBLE_EQ(caption.width(), 220);

    pf::Sprite empty;
    // With no content the width is 0 and no factor can turn that into 50, so the scale has to stay
    // at 1.
    empty.setWidth(50);
    EXPECT_DOUBLE_EQ(empty.scaleX, 1);
}

TEST_F(DisplayTest, DestroyedContainerDetachesItsChildren) {
    auto unit = tile("unit");
    auto arena = std::make_shared<pf::Sprite>();
    arena->x = 100;
    arena->addChild(unit);
    // Drops the only owner of the arena, while the test still holds unit. The parent link must be
    // cleared, or it would point at a destroyed object; the lost offset shows as x 5 instead of
    // 105.
    arena.reset();
    EXPECT_EQ(unit->parent(), nullptr);
    EXPECT_DOUBLE_EQ(unit->localToGlobal({5, 0}).x, 5);
    auto next = std::make_shared<pf::Sprite>();
    next->addChild(unit);
    EXPECT_EQ(unit->parent(), next.get());
}

// A clip with three frames, the last of them empty, plus a named child that belongs to no frame.
class MovieClipTest : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        clip->setFrames({tile("f1"), tile("f2"), nullptr});
        icon = std::make_shared<pf::MovieClip>();
        icon->name = "icon";
        clip->addChild(icon);
    }
    std::shared_ptr<pf::MovieClip> clip = std::make_shared<pf::MovieClip>();
    std::shared_ptr<pf::MovieClip> icon;
};

TEST_F(MovieClipTest, GotoAndStopClampsToItsFrames) {
    struct Case {
        int asked, shown;
    };
    // Frames count from 1, so 0 and below show the first frame and 9 shows the third.
    for (Case c : {Case{2, 2}, Case{0, 1}, Case{-4, 1}, Case{3, 3}, Case{9, 3}}) {
        SCOPED_TRACE(c.asked);
        clip->gotoAndStop(c.asked);
        EXPECT_EQ(clip->currentFrame(), c.shown);
        EXPECT_FALSE(clip->isPlaying());
    }
    EXPECT_EQ(clip->totalFrames(), 3);
}

TEST_F(MovieClipTest, PlayAdvancesOneFramePerDisplayFrameAndNamedChildrenPersist) {
    clip->play();
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        // One display frame at 30 per second. From frame 1 the clip goes to 2 and 3, then wraps to
        // 1.
        pf::Clock::instance().advance(1000.0 / 30);
        frames.push_back(clip->currentFrame());
        EXPECT_EQ(clip->getChildByName("icon"), icon.get());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 1, 2}));

    clip->gotoAndStop(1);
    // A full second would move a playing clip on by many frames; a stopped one must ignore it.
    pf::Clock::instance().advance(1000);
    EXPECT_EQ(clip->currentFrame(), 1);

    // Not looping, with a script at the last frame: it arrives, runs the script, and stops there.
    int scripts = 0;
    clip->loop = false;
    clip->addFrameScript(3, [&] { ++scripts; });
    clip->play();
    // Far more time than the two frames needed to arrive, so a script that ran again on the last
    // frame would show in the count.
    pf::Clock::instance().advance(1000);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(scripts, 1);
}

TEST_F(MovieClipTest, FrameContentTakesThePointerForTheClip) {
    auto stage = std::make_shared<pf::Stage>(800, 480);
    clip->x = 100;
    stage->addChild(clip);
    clip->gotoAndStop(1);
    // The point lies 10 by 10 inside the first frame's tile, yet the hit names the clip and not
    // the tile.
    EXPECT_EQ(stage->hitTest(110, 10), clip.get());
    clip->gotoAndStop(3); // an empty frame
    EXPECT_EQ(stage->hitTest(110, 10), nullptr);
}

} // namespace

namespace {

// The loop wakes for the caret by one rule and the renderer draws it by the other: they must agree.
TEST(TextFieldCaret, WakingWhenTheCaretChangesSeesItChange) {
    for (double now : {10000.0, 10000.25, 10333.3, 10499.999, 10500.0, 10750.0, 12999.5}) {
        SCOPED_TRACE(now);
        const double wait = pf::TextField::untilCaretChanges(now);
        // The wait must be above zero even at the very moment of a change, or a loop sleeping for
        // it would wake without getting any further.
        EXPECT_GT(wait, 0);
        EXPECT_LE(wait, pf::TextField::CARET_BLINK_MS);
        // A wait that is too long fails here, because the caret has changed before its end; one
        // that is too short fails on the next check.
        EXPECT_EQ(pf::TextField::caretShown(now + wait * 0.999), pf::TextField::caretShown(now));
        EXPECT_NE(pf::TextField::caretShown(now + wait), pf::TextField::caretShown(now));
    }
}

} // namespace
