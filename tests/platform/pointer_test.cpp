/*
 * Builds small display trees on an 800 x 480 stage and checks which object a point hits, and which
 * listeners the resulting mouse events reach. Hit tests go through hitAt, which turns the object
 * found into its name so that a failure reads clearly. Event tests drive the stage with
 * pointerDown and pointerUp, and listeners write what they receive into a Recorder or a local log.
 * Names identify the objects in the expected values, so they have to be set and distinct within a
 * test. Coordinates given to the stage are display coordinates, while those given to the helpers
 * are relative to the parent.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"

namespace EventType = pf::EventType;

namespace {

// The picture is fully opaque, so a miss in these tests comes from geometry, flags or masks and
// not from transparent pixels.
std::shared_ptr<pf::Bitmap> tile(const std::string& name, double x, double y, double w = 40, double h = 40) {
    auto b = std::make_shared<pf::Bitmap>(pf::Picture::solid(w, h, 0xff202020));
    b->name = name, b->x = x, b->y = y;
    return b;
}

std::shared_ptr<pf::Sprite> sprite(const std::string& name, double x = 0, double y = 0) {
    auto s = std::make_shared<pf::Sprite>();
    s->name = name, s->x = x, s->y = y;
    return s;
}

// Keeps a missing object ("none") apart from one that nobody named ("(unnamed)"), so a hit on an
// unexpected nameless object cannot pass for a miss.
std::string nameOf(const pf::DisplayObject* o) {
    return o ? (o->name.empty() ? "(unnamed)" : o->name) : "none";
}

class PointerTest : public ::testing::Test {
  protected:
    // The clock is shared by the whole process, so it is reset here to keep time advanced by an
    // earlier test out of this one.
    void SetUp() override {
        pf::Clock::instance().reset();
        stage->name = "stage";
    }
    // Gives "none" over empty stage: hitTest does not report the stage itself, unlike the press
    // events further down.
    std::string hitAt(double x, double y) { return nameOf(stage->hitTest(x, y)); }

    std::shared_ptr<pf::Stage> stage = std::make_shared<pf::Stage>(800, 480);
};

// Records which objects an event reaches, as "current<-target".
struct Recorder {
    std::vector<std::string> seen;
    void onEvent(pf::MouseEvent& e) {
        seen.push_back(nameOf(static_cast<pf::DisplayObject*>(e.currentTarget)) + "<-" +
                       nameOf(static_cast<pf::DisplayObject*>(e.target)));
    }
    // The listener is registered under this recorder's address and the method, so two recorders on
    // one object count as two listeners, and a recorder must stay in place while events can still
    // reach it.
    void listen(pf::DisplayObject& o, const std::string& type) {
        o.addEventListener(type, this, &Recorder::onEvent);
    }
};

// Later children lie above earlier ones, so the order of the addChild calls matters as much as the
// positions.
TEST_F(PointerTest, HitTestFindsTheTopmostObjectThatTakesThePointer) {
    auto board = stage->addChild(sprite("board", 100, 100));
    auto* boardC = static_cast<pf::Sprite*>(board);
    boardC->addChild(tile("low", 0, 0, 80, 80));
    boardC->addChild(tile("high", 40, 40));
    auto ghost = tile("ghost", 0, 200);
    ghost->alpha = 0; // transparent, still catches
    stage->addChild(ghost);
    auto hidden = tile("hidden", 300, 300);
    hidden->visible = false;
    stage->addChild(hidden);
    auto overlay = tile("overlay", 90, 90, 60, 60);
    overlay->mouseEnabled = false; // lets the pointer through to what lies beneath
    stage->addChild(overlay);
    auto turned = sprite("turned", 500, 100);
    turned->rotation = 90; // its 40 x 20 tile now spans x 480-500, y 100-140
    turned->addChild(tile("turnedTile", 0, 0, 40, 20));
    stage->addChild(turned);

    struct Case {
        double x, y;
        std::string expected;
    };
    // Points are on the display. (170, 110) is (70, 10) inside the board: within low's 80 x 80 but
    // left of high, which starts at 40, 40. (181, 181) is one past the end of both tiles. (105,
    // 105) lies under the overlay and falls through to low, while (95, 95) has only the overlay
    // and so gives nothing. (490, 130) turns back to (30, 10) inside the 40 x 20 tile.
    for (const Case& c : std::vector<Case>{{110, 110, "low"},
                                           {150, 150, "high"},
                                           {170, 110, "low"},
                                           {181, 181, "none"},
                                           {10, 210, "ghost"},
                                           {310, 310, "none"},
                                           {105, 105, "low"},
                                           {95, 95, "none"},
                                           {490, 130, "turnedTile"},
                                           {510, 110, "none"}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(hitAt(c.x, c.y), c.expected);
    }
}

TEST_F(PointerTest, MasksClipHits) {
    auto panel = sprite("panel", 100, 0);
    panel->scaleX = 2;
    panel->addChild(tile("content", 0, 0, 100, 100));
    auto mask = std::make_shared<pf::Shape>(pf::Rect{0, 0, 25, 50}, 0xffffff);
    mask->name = "mask";
    // Added after the content, the mask lies above it, which decides the last expectation once it
    // stops being a mask.
    panel->addChild(mask);
    panel->setMask(mask); // covers x 100-150, y 0-50 on the display
    stage->addChild(panel);

    EXPECT_EQ(hitAt(120, 20), "content");
    // The doubled scale makes x 160 a local 30, past the mask's width of 25.
    EXPECT_EQ(hitAt(160, 20), "none"); // content, but outside the mask
    EXPECT_EQ(hitAt(120, 60), "none");
    EXPECT_EQ(hitAt(290, 90), "none");
    panel->setMask(nullptr);
    EXPECT_EQ(hitAt(290, 90), "content");
    EXPECT_EQ(hitAt(120, 20), "mask"); // no longer a mask: a shape like any other
}

TEST_F(PointerTest, MouseChildrenOffGivesTheContainerEvenOverAPassiveLabel) {
    auto button = sprite("button", 100, 100);
    button->addChild(tile("face", 0, 0, 100, 40));
    auto label = tile("label", 10, 40, 80, 20); // below the face
    label->mouseEnabled = false;
    button->addChild(label);
    stage->addChild(button);

    EXPECT_EQ(hitAt(150, 120), "face");
    EXPECT_EQ(hitAt(150, 150), "none");
    button->mouseChildren = false;
    EXPECT_EQ(hitAt(150, 120), "button");
    // The label spans y 140-160 on the display. It takes no pointer itself, yet once mouseChildren
    // is off its area counts as part of the button; y 170 is below it and still misses.
    EXPECT_EQ(hitAt(150, 150), "button");
    EXPECT_EQ(hitAt(150, 170), "none");
    button->mouseEnabled = false; // neither it nor its children: the pointer goes through
    EXPECT_EQ(hitAt(150, 120), "none");
}

TEST_F(PointerTest, PressBubblesFromTheTargetToTheRootAndStopsWhenAsked) {
    auto screen = sprite("screen", 100, 0);
    auto box = sprite("box", 0, 50);
    auto ok = tile("ok", 10, 10);
    screen->addChild(box);
    box->addChild(ok);
    stage->addChild(screen);
    Recorder rec;
    for (pf::DisplayObject* o :
         std::initializer_list<pf::DisplayObject*>{stage.get(), screen.get(), box.get(), ok.get()})
        rec.listen(*o, EventType::MOUSE_DOWN);
    // localX is measured in the space of the object whose listener runs, not of the target: box
    // starts at display x 100, so 125 gives 25, where ok would give 15.
    std::vector<double> localX;
    box->addEventListener(EventType::MOUSE_DOWN, pf::ListenerKey{&localX, 0},
                          [&](pf::Event& e) { localX.push_back(static_cast<pf::MouseEvent&>(e).localX); });

    stage->pointerDown(125, 75);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"ok<-ok", "box<-ok", "screen<-ok", "stage<-ok"}));
    EXPECT_EQ(localX, std::vector<double>{25});

    rec.seen.clear();
    // Registered after the recorder on the same box, so box is still recorded; what stops is the
    // way up to screen and stage.
    box->addEventListener(EventType::MOUSE_DOWN, pf::ListenerKey{&rec, 9},
                          [](pf::Event& e) { e.stopPropagation(); });
    stage->pointerDown(125, 75);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"ok<-ok", "box<-ok"}));

    rec.seen.clear();
    // Nothing lies at this point, so the stage itself becomes the target.
    stage->pointerDown(700, 400);
    EXPECT_EQ(rec.seen, std::vector<std::string>{"stage<-stage"});
}

TEST_F(PointerTest, ClickOnlyWhenPressAndReleaseLandOnTheSameTarget) {
    auto a = tile("a", 0, 0);
    auto b = tile("b", 100, 0);
    stage->addChild(a);
    stage->addChild(b);
    Recorder rec;
    // Listening on the stage is enough, because clicks bubble up and the recorder notes the target
    // too.
    rec.listen(*stage, EventType::CLICK);

    struct Case {
        double downX, upX;
        std::vector<std::string> clicks;
    };
    // Two different points on one tile still click, as do two on the empty stage. Pressing the
    // stage and releasing over a does not, although a is the stage's child: the targets must be
    // the same object, not merely related.
    for (const Case& c : std::vector<Case>{{10, 20, {"stage<-a"}},
                                           {10, 110, {}},
                                           {110, 10, {}},
                                           {300, 310, {"stage<-stage"}},
                                           {300, 10, {}}}) {
        SCOPED_TRACE(std::to_string(c.downX) + "->" + std::to_string(c.upX));
        rec.seen.clear();
        stage->pointerDown(c.downX, 10);
        stage->pointerUp(c.upX, 10);
        EXPECT_EQ(rec.seen, c.clicks);
    }
    // Release without a press: no click.
    rec.seen.clear();
    // The last case already released its press, so this release has none to pair with.
    stage->pointerUp(10, 10);
    EXPECT_TRUE(rec.seen.empty());
}

TEST_F(PointerTest, StageThatNoSharedPointerHoldsStillGetsClicks) {
    // A stage on the stack has no shared owner, so dispatch cannot depend on getting a shared
    // pointer to it.
    pf::Stage root(800, 480);
    int clicks = 0;
    root.addEventListener(EventType::CLICK, pf::ListenerKey{&clicks, 0}, [&](pf::Event&) { ++clicks; });
    root.pointerDown(5, 5);
    root.pointerUp(6, 6);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ListenerIdentity) {
    auto button = tile("button", 0, 0);
    stage->addChild(button);
    Recorder rec, other;
    rec.listen(*button, EventType::CLICK);
    rec.listen(*button, EventType::CLICK); // the same handler again changes nothing
    other.listen(*button, EventType::CLICK);
    EXPECT_TRUE(button->hasEventListener(EventType::CLICK));
    EXPECT_FALSE(button->hasEventListener(EventType::MOUSE_DOWN));

    button->removeEventListener(EventType::MOUSE_DOWN, &rec, &Recorder::onEvent); // absent: nothing
    stage->pointerDown(5, 5);
    stage->pointerUp(5, 5);
    // One entry, not two, shows that the repeated registration was dropped; other has the same
    // method but another owner, so it counts separately.
    EXPECT_EQ(rec.seen.size(), 1u);
    EXPECT_EQ(other.seen.size(), 1u);

    button->removeEventListener(EventType::CLICK, &rec, &Recorder::onEvent);
    // Removing it a second time must leave the other recorder's listener alone.
    button->removeEventListener(EventType::CLICK, &rec, &Recorder::onEvent);
    EXPECT_TRUE(button->hasEventListener(EventType::CLICK));
    button->removeEventListener(EventType::CLICK, &other, &Recorder::onEvent);
    EXPECT_FALSE(button->hasEventListener(EventType::CLICK));
}

TEST_F(PointerTest, ListenersChangingDuringDispatch) {
    auto button = tile("button", 0, 0);
    stage->addChild(button);
    std::vector<std::string> log;
    // One owner with different numbers makes three separate keys, so each lambda can be removed by
    // itself.
    const pf::ListenerKey self{&log, 1}, later{&log, 2}, added{&log, 3};
    button->addEventListener(EventType::MOUSE_DOWN, self, [&](pf::Event&) {
        log.push_back("self");
        // The handler goes on using its captures after this line, so its callable has to outlive
        // its own removal until it returns.
        button->removeEventListener(EventType::MOUSE_DOWN, self);
        button->removeEventListener(EventType::MOUSE_DOWN, later);
        button->addEventListener(EventType::MOUSE_DOWN, added, [&](pf::Event&) { log.push_back("added"); });
    });
    button->addEventListener(EventType::MOUSE_DOWN, later, [&](pf::Event&) { log.push_back("later"); });

    stage->pointerDown(5, 5);
    EXPECT_EQ(log, std::vector<std::string>{"self"}); // removed ones are skipped, added ones wait
    stage->pointerDown(5, 5);
    // The log is not cleared between presses: the second one adds only "added", since self and
    // later are gone.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "added"}));
}

TEST_F(PointerTest, ListenerThatRemovesItsOwnNodeDuringDispatch) {
    auto screen = sprite("screen");
    stage->addChild(screen);
    std::vector<std::string> log;
    {
        auto block = tile("block", 0, 0);
        screen->addChild(block);
        // The lambda captures a plain pointer, as a shared one would let the block own itself
        // through its listener and never die.
        pf::DisplayObject* raw = block.get();
        block->addEventListener(EventType::MOUSE_DOWN, pf::ListenerKey{&log, 0}, [&, raw](pf::Event& e) {
            screen->removeChild(raw); // the screen held the only reference
            // The target is read after its last owner let go, so dispatch has to keep it alive;
            // the event then still bubbles to the screen it was removed from.
            log.push_back("removed " + nameOf(static_cast<pf::DisplayObject*>(e.target)));
        });
    }
    screen->addEventListener(EventType::MOUSE_DOWN, pf::ListenerKey{&log, 0},
                             [&](pf::Event&) { log.push_back("screen"); });
    stage->pointerDown(5, 5);
    // The pressed block is gone by now, and the release has to cope with that.
    stage->pointerUp(5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"removed block", "screen"}));
    EXPECT_EQ(screen->numChildren(), 0);
}

TEST_F(PointerTest, ListenerOfADeadOwnerIsNotCalled) {
    auto button = tile("button", 0, 0);
    stage->addChild(button);
    struct Screen : pf::Sprite {
        int* clicks = nullptr;
        void onPlay(pf::MouseEvent&) { ++*clicks; }
    };
    // The counter lives outside the screen so that it can still be read after the screen is
    // destroyed.
    int clicks = 0;
    auto screen = std::make_shared<Screen>();
    screen->clicks = &clicks;
    button->addEventListener(EventType::CLICK, screen.get(), &Screen::onPlay);
    stage->pointerDown(5, 5);
    stage->pointerUp(5, 5);
    screen.reset(); // forgot to remove its listener
    stage->pointerDown(5, 5);
    stage->pointerUp(5, 5);
    EXPECT_EQ(clicks, 1);
}

} // namespace

// The desktop shows a hand over a control: over its face, but not over what covers it or lies beside it.
TEST_F(PointerTest, ControlUnderThePointerIsFoundThroughItsParents) {
    auto holder = sprite("okBtn", 100, 100);
    holder->addChild(tile("face", 0, 0, 100, 40));
    holder->buttonMode = true;
    stage->addChild(holder);
    stage->addChild(tile("cover", 150, 100, 60, 40)); // over the right half of the control

    // The hit is the face, which is no control itself; its parent's buttonMode makes the answer
    // true. At x 170 the cover, spanning 150-210, is hit instead and has no such parent, and y 160
    // is below the face, which ends at 140.
    EXPECT_TRUE(stage->controlAt(120, 120));
    EXPECT_FALSE(stage->controlAt(170, 120));
    EXPECT_FALSE(stage->controlAt(120, 160));
}
