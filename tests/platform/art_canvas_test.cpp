#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "art/canvas.h"
#include "art/fonts.h"

namespace {

std::uint8_t alphaOf(std::uint32_t p) {
    return p >> 24;
}
int redOf(std::uint32_t p) {
    return (p >> 16) & 0xff;
}
int greenOf(std::uint32_t p) {
    return (p >> 8) & 0xff;
}
int blueOf(std::uint32_t p) {
    return p & 0xff;
}
int brightness(std::uint32_t p) {
    return redOf(p) + greenOf(p) + blueOf(p);
}

struct InkBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

InkBox inkOf(const pf::Picture& p) {
    InkBox box;
    for (int y = 0; y < p.pixelHeight; ++y)
        for (int x = 0; x < p.pixelWidth; ++x)
            if (alphaOf(p.pixelAt(x, y)) > 0) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST(ArtCanvas, PixelSizeFollowsTheDisplayScale) {
    struct Case {
        double w, h, sx, sy;
        int pw, ph;
    };
    for (const Case& c : {Case{64, 64, 1.6, 1.5, 102, 96}, Case{800, 480, 1.6, 1.5, 1280, 720},
                          Case{64, 64, 1, 1, 64, 64}, Case{10, 3, 0.5, 0.5, 5, 2}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.sx << "x" << c.sy);
        auto p = art::paint(c.w, c.h, c.sx, c.sy, [](cairo_t*) {});
        EXPECT_EQ(p->pixelWidth, c.pw);
        EXPECT_EQ(p->pixelHeight, c.ph);
        EXPECT_DOUBLE_EQ(p->width, c.w);
        EXPECT_DOUBLE_EQ(p->height, c.h);
        EXPECT_EQ(p->pixels.size(), static_cast<size_t>(c.pw) * c.ph);
    }
}

TEST(ArtCanvas, DrawingIsInDesignUnits) {
    // The left half of a 64-unit square, at a scale that does not divide evenly.
    auto p = art::paint(64, 64, 1.6, 1.5, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 32, 64);
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_fill(cr);
    });
    EXPECT_EQ(alphaOf(p->pixelAt(0, 0)), 255);
    EXPECT_EQ(alphaOf(p->pixelAt(49, 95)), 255);
    EXPECT_EQ(alphaOf(p->pixelAt(53, 0)), 0);
    EXPECT_EQ(alphaOf(p->pixelAt(101, 95)), 0);
}

TEST(ArtCanvas, ColourIsStraightNotPremultiplied) {
    struct Case {
        double r, g, b, a;
        int wantR, wantG, wantB, wantA;
    };
    for (const Case& c : {Case{1, 0, 0, 0.5, 255, 0, 0, 128}, Case{0.5, 0.5, 0.5, 0.25, 128, 128, 128, 64},
                          Case{0, 1, 0, 1, 0, 255, 0, 255}}) {
        SCOPED_TRACE(testing::Message() << "rgba " << c.r << " " << c.g << " " << c.b << " " << c.a);
        auto p = art::paint(8, 8, 1, 1, [&](cairo_t* cr) {
            cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
            cairo_paint(cr);
        });
        std::uint32_t px = p->pixelAt(4, 4);
        EXPECT_NEAR(alphaOf(px), c.wantA, 1);
        EXPECT_NEAR(redOf(px), c.wantR, 2);
        EXPECT_NEAR(greenOf(px), c.wantG, 2);
        EXPECT_NEAR(blueOf(px), c.wantB, 2);
    }
    auto clear = art::paint(4, 4, 1, 1, [](cairo_t*) {});
    EXPECT_TRUE(
        std::all_of(clear->pixels.begin(), clear->pixels.end(), [](std::uint32_t v) { return v == 0; }));
}

TEST(ArtCanvas, DegenerateSizesGiveAnEmptyPictureWithoutDrawing) {
    for (auto [w, h, s] :
         {std::tuple{0.0, 10.0, 1.0}, std::tuple{10.0, -5.0, 1.0}, std::tuple{10.0, 10.0, 0.0}}) {
        bool drawn = false;
        auto p = art::paint(w, h, s, s, [&](cairo_t*) { drawn = true; });
        EXPECT_FALSE(drawn);
        ASSERT_EQ(p->pixels.size(), 1u);
        EXPECT_EQ(p->pixels[0], 0u);
        EXPECT_EQ(p->alphaAtUnits(1, 1), 0);
    }
}

TEST(ArtCanvas, ShadedFillHasHighlightBodyShadowAndOutline) {
    auto p = art::paint(100, 100, 1, 1, [](cairo_t* cr) {
        cairo_rectangle(cr, 10, 10, 80, 80);
        art::fillShaded(cr, art::rgb(0x4caf50));
    });
    int outline = brightness(p->pixelAt(50, 10));
    int highlight = brightness(p->pixelAt(50, 12));
    int body = brightness(p->pixelAt(50, 50));
    int shadow = brightness(p->pixelAt(50, 87));
    EXPECT_LT(outline, shadow);
    EXPECT_LT(shadow, body);
    EXPECT_LT(body, highlight);
    EXPECT_EQ(alphaOf(p->pixelAt(5, 5)), 0);
    EXPECT_GT(greenOf(p->pixelAt(50, 50)), redOf(p->pixelAt(50, 50))); // still the base colour's hue
}

TEST(ArtCanvas, TextIsCentredInItsBoxAndShrunkToFit) {
    art::initFonts();
    art::TextStyle style;
    style.size = 30;
    auto label =
        art::paint(200, 60, 1, 1, [&](cairo_t* cr) { art::drawText(cr, "PLAY", 0, 0, 200, 60, style); });
    InkBox ink = inkOf(*label);
    ASSERT_GE(ink.right, 0) << "nothing drawn";
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 3);

    style.size = 60;
    auto longText = art::paint(300, 60, 1, 1, [&](cairo_t* cr) {
        art::drawText(cr, "A LABEL FAR TOO LONG FOR ITS BOX", 100, 10, 100, 40, style);
    });
    ink = inkOf(*longText);
    ASSERT_GE(ink.right, 0) << "nothing drawn";
    EXPECT_GE(ink.left, 99);
    EXPECT_LE(ink.right, 200);
    EXPECT_GE(ink.top, 9);
    EXPECT_LE(ink.bottom, 50);
}

} // namespace
