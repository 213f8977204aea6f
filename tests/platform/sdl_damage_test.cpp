// Drawing only what changed: after every change the kept canvas must hold exactly the pixels a full
// redraw of the same tree gives, and a tree that did not change draws nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/snapshot.h"
#include "platform/text.h"

using namespace pf;

namespace {

constexpr int W = 160, H = 120;

// A picture whose every texel differs from its neighbours, so that a texel taken from one place too far
// shows; `alphaEdge` gives it soft, half-transparent borders.
std::shared_ptr<Picture> pattern(int w, int h, bool alphaEdge = false, double scale = 1) {
    auto p = std::make_shared<Picture>(w, h, w / scale, h / scale);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t a = alphaEdge && (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) ? 0x80 : 0xFF;
            p->editPixels()[static_cast<size_t>(y) * w + x] =
                a << 24 | static_cast<std::uint32_t>(x * 37 % 256) << 16 |
                static_cast<std::uint32_t>(y * 53 % 256) << 8 | static_cast<std::uint32_t>((x * y) % 256);
        }
    return p;
}

class SdlDamage : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::instance().reset();
        sdl::initForTests();
        stage = std::make_shared<Stage>(W, H);
        tracked = std::make_unique<sdl::Canvas>(W, H);
        full = std::make_unique<sdl::Canvas>(W, H);
    }
    void TearDown() override {
        tracked.reset();
        full.reset();
        setTextEngine(nullptr);
        Clock::instance().reset();
    }

    // Draws the changes and compares with a full redraw; returns whether anything was drawn.
    bool frame(const std::string& what) {
        bool drawn = tracked->drawChanged(*stage);
        full->draw(*stage);
        std::vector<std::uint32_t> a = tracked->pixels(), b = full->pixels();
        size_t bad = 0, first = 0;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && bad++ == 0) first = i;
        EXPECT_EQ(bad, 0u) << what << ": first at " << first % W << "," << first / W;
        return drawn;
    }

    std::shared_ptr<TextField> label(const std::string& s) {
        auto t = std::make_shared<TextField>();
        TextFormat f;
        f.font = "body";
        f.size = 14;
        f.color = 0xFFFFFF;
        f.outlineColor = 0x203040;
        f.outlineWidth = 1;
        t->setFormat(f);
        t->boxWidth = 90;
        t->boxHeight = 20;
        t->setText(s);
        return t;
    }

    std::shared_ptr<Stage> stage;
    std::unique_ptr<sdl::Canvas> tracked, full;
};

TEST_F(SdlDamage, StillTreeDrawsNothingAndAnyChangeIsDrawnAgain) {
    stage->addChild(std::make_shared<Bitmap>(pattern(W, H)));
    auto a = std::make_shared<Bitmap>(pattern(30, 20, true));
    a->x = 10, a->y = 10;
    stage->addChild(a);
    auto b = std::make_shared<Bitmap>(pattern(24, 24, true, 2)); // drawn at half its pixels
    b->x = 60, b->y = 40;
    stage->addChild(b);
    auto t = label("Score 150");
    t->x = 40, t->y = 80;
    stage->addChild(t);
    auto bar = std::make_shared<Shape>(Rect{0, 0, 50, 6}, 0x30C060, 0.7);
    bar->x = 90, bar->y = 100;
    stage->addChild(bar);

    EXPECT_TRUE(frame("first"));
    EXPECT_FALSE(frame("still"));
    EXPECT_FALSE(frame("still again"));

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"moved by a fraction", [&] { a->x += 0.4; }},
        {"moved", [&] { a->x += 7, a->y += 3; }},
        {"scaled", [&] { b->scaleX = 1.3, b->scaleY = 0.8; }},
        {"mirrored", [&] { a->scaleX = -1, a->x += 30; }},
        {"turned", [&] { b->rotation = 33; }},
        {"turned further and moved", [&] { b->rotation = 71, b->x = 20; }},
        {"faded", [&] { a->alpha = 0.5; }},
        {"hidden", [&] { b->visible = false; }},
        {"shown", [&] { b->visible = true; }},
        {"text changed", [&] { t->setText("Score 1500"); }},
        {"text recoloured", [&] {
             TextFormat f = t->format();
             f.color = 0xFFD040;
             t->setFormat(f);
         }},
        {"text moved", [&] { t->x = 5.5; }},
        {"fill changed", [&] {
             bar->clear();
             bar->fillRect(Rect{0, 0, 20, 6}, 0x30C060, 0.7);
         }},
        {"raised to the top", [&] { stage->setChildIndex(a.get(), stage->numChildren() - 1); }},
        {"sent to the back", [&] { stage->setChildIndex(t.get(), 1); }},
        {"picture changed in place", [&] {
             auto& px = const_cast<Picture&>(*a->picture());
             px.editPixels()[5] = 0xFF0000FF;
             ++px.version;
         }},
        {"picture replaced", [&] { a->setPicture(pattern(12, 12)); }},
        {"removed", [&] { stage->removeChild(bar.get()); }},
        {"added", [&] { stage->addChild(bar); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_TRUE(frame(what)) << what;
        EXPECT_FALSE(frame(what + ", then still")) << what;
    }
}

// The cases that break first: what a mask clips, moving masks, alpha on its way to 0, and a child that
// moves and leaves in one frame.
TEST_F(SdlDamage, ClipsAlphaAndRemovalsDrawLikeAFullRedraw) {
    stage->addChild(std::make_shared<Bitmap>(pattern(W, H)));
    auto holder = std::make_shared<Sprite>();
    stage->addChild(holder);
    auto mask = std::make_shared<Shape>(Rect{0, 0, 50, 40}, 0xFFFFFF);
    mask->x = 30.5, mask->y = 20.25;
    stage->addChild(mask);
    holder->setMask(mask);
    auto inner = std::make_shared<Bitmap>(pattern(20, 20, true));
    inner->x = 40, inner->y = 30;
    holder->addChild(inner);
    auto turned = std::make_shared<Bitmap>(pattern(16, 16, true));
    turned->x = 60, turned->y = 35, turned->rotation = 20;
    holder->addChild(turned);
    auto fading = std::make_shared<Bitmap>(pattern(20, 10, true));
    fading->x = 100, fading->y = 80;
    stage->addChild(fading);
    auto leaving = std::make_shared<Bitmap>(pattern(14, 14, true));
    leaving->x = 120, leaving->y = 10;
    stage->addChild(leaving);
    frame("first");

    for (int i = 0; i < 8; ++i) {
        inner->x += 6; // out through the mask's right edge
        turned->rotation += 17, turned->y += 1.5;
        EXPECT_TRUE(frame("moving out of the clip " + std::to_string(i)));
    }
    for (int i = 0; i < 6; ++i) {
        mask->x += 7.3, mask->y -= 2.1; // the clip itself moves over still content
        EXPECT_TRUE(frame("mask moving " + std::to_string(i)));
    }
    for (double a : {0.6, 0.2, 0.001, 0.0}) {
        fading->alpha = a;
        frame("alpha " + std::to_string(a));
    }
    EXPECT_FALSE(frame("alpha stays 0"));
    fading->alpha = 1;
    EXPECT_TRUE(frame("alpha back"));

    leaving->x += 9, leaving->y += 5;
    stage->removeChild(leaving.get());
    EXPECT_TRUE(frame("moved and removed"));
    inner->x = 35;
    holder->removeChild(turned.get());
    holder->setMask(nullptr);
    EXPECT_TRUE(frame("mask dropped with a child gone"));
}

TEST_F(SdlDamage, FullRedrawAndNewSizeStartAfresh) {
    auto a = std::make_shared<Bitmap>(pattern(30, 20));
    stage->addChild(a);
    frame("first");
    // A full draw on the tracked canvas leaves it as a full redraw; tracking starts again from it.
    a->x = 50;
    tracked->draw(*stage);
    EXPECT_TRUE(frame("after a full draw"));
    EXPECT_FALSE(frame("still"));
}

} // namespace
