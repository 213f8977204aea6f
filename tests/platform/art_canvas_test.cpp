/*
 * Checks the painting helpers by painting small pictures and reading their pixels back. The tests
 * cover the rounding of sizes, the conversion from cairo's premultiplied colour to straight
 * colour, gradients, painting in bands, shading and the placing of text. Where a helper has a
 * slower or plainer equivalent, both are painted and compared by their largest visible difference,
 * and elsewhere chosen pixels or the bounds of the ink are tested. Tests that draw text call
 * art::initFonts first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <vector>

#include "art/canvas.h"
#include "art/fonts.h"

namespace {

// Pixels are packed as 0xAARRGGBB, so the shift leaves alpha alone in the low byte.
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
// Runs from 0 to 765 and ignores alpha, so it is meaningful only for pixels known to be opaque.
int brightness(std::uint32_t p) {
    return redOf(p) + greenOf(p) + blueOf(p);
}

// Bounds in pixels, with right and bottom inclusive. They start inside out, so the first inked
// pixel sets all four, and right stays -1 when there is no ink at all.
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
    // Sizes round to the nearest pixel: 64 x 1.6 = 102.4 gives 102, and 3 x 0.5 = 1.5 goes up to
    // 2.
    for (const Case& c : {Case{64, 64, 1.6, 1.5, 102, 96}, Case{800, 480, 1.6, 1.5, 1280, 720},
                          Case{64, 64, 1, 1, 64, 64}, Case{10, 3, 0.5, 0.5, 5, 2}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.sx << "x" << c.sy);
        auto p = art::paint(c.w, c.h, c.sx, c.sy, [](cairo_t*) {});
        EXPECT_EQ(p->pixelWidth, c.pw);
        EXPECT_EQ(p->pixelHeight, c.ph);
        EXPECT_DOUBLE_EQ(p->width, c.w);
        EXPECT_DOUBLE_EQ(p->height, c.h);
        EXPECT_EQ(p->pixels().size(), static_cast<size_t>(c.pw) * c.ph);
    }
}

TEST(ArtCanvas, DrawingIsInDesignUnits) {
    // The left half of a 64-unit square, at a scale that does not divide evenly.
    auto p = art::paint(64, 64, 1.6, 1.5, [](cairo_t* cr) {
        // The edge at 32 units falls at 51.2 pixels, inside column 51. The samples at columns 49
        // and 53 keep clear of that half-covered column.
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
    // Cairo stores the first case with red already multiplied, at about 128; reading 255 back
    // proves the division by alpha. The second case is stored as about 32 at alpha 64 and must
    // come back near 128, which is why the channels get a tolerance of 2.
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
    // An untouched picture has to be zero in its colour bits as well, not just in alpha.
    auto clear = art::paint(4, 4, 1, 1, [](cairo_t*) {});
    EXPECT_TRUE(
        std::all_of(clear->pixels().begin(), clear->pixels().end(), [](std::uint32_t v) { return v == 0; }));
}

TEST(ArtCanvas, StraightColourIsExactForEveryAlpha) {
    // Every premultiplied (alpha, channel) pair cairo can hold, written straight onto the picture: row a,
    // column c holds red c, green a - c and blue c / 2 at alpha a.
    auto p = art::paint(256, 256, 1, 1, [](cairo_t* cr) {
        cairo_surface_t* s = cairo_get_target(cr);
        // Cairo wants its pending drawing flushed before the bytes are touched directly, and has
        // to be told afterwards that they changed, hence the mark_dirty at the end.
        cairo_surface_flush(s);
        unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        for (std::uint32_t a = 0; a < 256; ++a)
            for (std::uint32_t c = 0; c <= a; ++c)
                reinterpret_cast<std::uint32_t*>(data + a * stride)[c] =
                    a << 24 | c << 16 | (a - c) << 8 | c / 2;
        cairo_surface_mark_dirty(s);
    });
    auto straight = [](std::uint32_t c, std::uint32_t a) {
        // Adding a / 2 rounds to nearest instead of down: for c = 1 and a = 2 it gives (255 + 1) /
        // 2 = 128. It divides by a, so the loop below starts at alpha 1 and row 0 is checked on
        // its own.
        return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
    };
    int wrong = 0;
    for (std::uint32_t a = 1; a < 256; ++a)
        for (std::uint32_t c = 0; c <= a; ++c) {
            std::uint32_t want =
                a << 24 | straight(c, a) << 16 | straight(a - c, a) << 8 | straight(c / 2, a);
            // The counter goes up only on a mismatch, and only the first five are printed; the
            // loop compares 32895 pairs, so a broken conversion would otherwise flood the log. The
            // total is still checked afterwards.
            if (p->pixelAt(static_cast<int>(c), static_cast<int>(a)) != want && ++wrong <= 5)
                ADD_FAILURE() << "alpha " << a << " channel " << c << ": " << std::hex << p->pixelAt(c, a)
                              << " instead of " << want;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(p->pixelAt(0, 0), 0u);
}

// Largest difference of two same-sized pictures, channel by channel, weighed by alpha: what shows of a
// colour, not what a nearly clear pixel would show if it were opaque.
int largestDifference(const pf::Picture& a, const pf::Picture& b) {
    int most = 0;
    // Both pictures are indexed by the size of the first, so callers must pass two of equal size.
    for (size_t i = 0; i < a.pixels().size(); ++i) {
        std::uint32_t p = a.pixels()[i], q = b.pixels()[i];
        int pa = alphaOf(p), qa = alphaOf(q);
        most = std::max(most, std::abs(pa - qa));
        for (int shift : {16, 8, 0}) {
            // Weighing example: red 200 against 100 at alpha 10 becomes 7 against 3, a difference
            // of 4 instead of 100.
            int pc = ((p >> shift) & 0xff) * pa / 255, qc = ((q >> shift) & 0xff) * qa / 255;
            most = std::max(most, std::abs(pc - qc));
        }
    }
    return most;
}

TEST(ArtCanvas, QuickGradientsLookLikeCairosOwn) {
    const art::Rgb warm = art::rgb(0xfff4c2), shade{0.1, 0.05, 0.15};
    auto base = [](cairo_t* cr) {
        art::setColor(cr, art::rgb(0x3a6ea5));
        cairo_paint(cr);
    };
    auto radial = [](cairo_t* cr, double cx, double cy, double r0, double r1,
                     const std::vector<art::Stop>& stops) {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
        for (const art::Stop& s : stops)
            cairo_pattern_add_color_stop_rgba(g, s.at, s.color.r, s.color.g, s.color.b, s.alpha);
        cairo_set_source(cr, g);
        // The context holds its own reference to the pattern once it is the source, so this one
        // can be dropped before anything is painted.
        cairo_pattern_destroy(g);
    };
    auto wedges = [](cairo_t* cr) {
        // Two thin triangles meet at (100, 60), the centre of the gradient they are used with. The
        // path is only laid down here; the fill is up to the caller.
        cairo_move_to(cr, 100, 60);
        cairo_line_to(cr, 190, 20);
        cairo_line_to(cr, 195, 40);
        cairo_close_path(cr);
        cairo_move_to(cr, 100, 60);
        cairo_line_to(cr, 10, 110);
        cairo_line_to(cr, 0, 90);
        cairo_close_path(cr);
    };
    const std::vector<art::Stop> vignette = {{0, shade, 0}, {1, shade, 0.6}};
    const std::vector<art::Stop> glow = {{0, warm, 0.9}, {0.45, warm, 0.4}, {1, warm, 0}};
    const std::vector<art::Stop> rays = {{0, warm, 0.5}, {1, warm, 0}};
    // The middle stop is half clear, so the blue base shows through it and blending is tested
    // along with colour.
    const std::vector<art::Stop> sky = {
        {0, art::rgb(0x2b86e0)}, {0.5, art::rgb(0xffffff), 0.5}, {1, art::rgb(0xffe6a6)}};
    // Each case paints the same thing twice, with the helper and with plain cairo. The tolerance
    // is per channel out of 255: 2 where the helper may do its own arithmetic, 0 where the pixels
    // must be identical.
    struct Case {
        const char* name;
        std::function<void(cairo_t*)> quick, cairo;
        int tolerance;
    };
    for (const Case& c : {
             // Nothing is added within radius 30, and the last stop holds from 90 outwards. The
             // corners lie about 117 units from the centre, so that held part is in the picture.
             Case{"radial, clear inside",
                  [&](cairo_t* cr) { base(cr), art::paintRadial(cr, 100, 60, 30, 90, vignette); },
                  [&](cairo_t* cr) { base(cr), radial(cr, 100, 60, 30, 90, vignette), cairo_paint(cr); }, 2},
             Case{"radial, clear outside",
                  [&](cairo_t* cr) { base(cr), art::paintRadial(cr, 70, 50, 0, 60, glow); },
                  [&](cairo_t* cr) { base(cr), radial(cr, 70, 50, 0, 60, glow), cairo_paint(cr); }, 2},
             Case{"radial, within a shape",
                  [&](cairo_t* cr) { base(cr), art::paintRadial(cr, 100, 60, 5, 120, rays, wedges); },
                  [&](cairo_t* cr) {
                      base(cr), radial(cr, 100, 60, 5, 120, rays), wedges(cr), cairo_fill(cr);
                  },
                  2},
             Case{"radial, over nothing", [&](cairo_t* cr) { art::paintRadial(cr, 70, 50, 0, 60, glow); },
                  [&](cairo_t* cr) { radial(cr, 70, 50, 0, 60, glow), cairo_paint(cr); }, 2},
             Case{"vertical, held past both ends",
                  [&](cairo_t* cr) { base(cr), art::paintVertical(cr, 30, 90, sky); },
                  [&](cairo_t* cr) {
                      base(cr);
                      cairo_pattern_t* g = cairo_pattern_create_linear(0, 30, 0, 90);
                      for (const art::Stop& s : sky)
                          cairo_pattern_add_color_stop_rgba(g, s.at, s.color.r, s.color.g, s.color.b,
                                                            s.alpha);
                      cairo_set_source(cr, g);
                      cairo_pattern_destroy(g);
                      cairo_paint(cr);
                  },
                  2},
             // Clipped or in a group, the helpers leave the work to cairo: the very same pixels.
             Case{"clipped",
                  [&](cairo_t* cr) {
                      base(cr);
                      // An end angle of 7 is past a full turn of about 6.28, so the arc closes
                      // into a whole circle.
                      cairo_arc(cr, 90, 60, 40, 0, 7);
                      cairo_clip(cr);
                      art::paintRadial(cr, 70, 50, 0, 60, glow);
                  },
                  [&](cairo_t* cr) {
                      base(cr);
                      cairo_arc(cr, 90, 60, 40, 0, 7);
                      cairo_clip(cr);
                      radial(cr, 70, 50, 0, 60, glow);
                      cairo_paint(cr);
                  },
                  0},
             Case{"in a group",
                  [&](cairo_t* cr) {
                      base(cr);
                      // Until the pop, cairo draws to a temporary surface, while cairo_get_target
                      // still names the picture itself. Pixels written straight to that target
                      // would miss the half-strength paint that follows.
                      cairo_push_group(cr);
                      art::paintRadial(cr, 70, 50, 0, 60, glow);
                      cairo_pop_group_to_source(cr);
                      cairo_paint_with_alpha(cr, 0.5);
                  },
                  [&](cairo_t* cr) {
                      base(cr);
                      cairo_push_group(cr);
                      radial(cr, 70, 50, 0, 60, glow);
                      cairo_paint(cr);
                      cairo_pop_group_to_source(cr);
                      cairo_paint_with_alpha(cr, 0.5);
                  },
                  0},
         }) {
        SCOPED_TRACE(c.name);
        auto quick = art::paint(200, 120, 1.6, 1.5, c.quick), slow = art::paint(200, 120, 1.6, 1.5, c.cairo);
        EXPECT_LE(largestDifference(*quick, *slow), c.tolerance);
        // Two blank or evenly coloured pictures would also agree, so the helper's picture must
        // hold at least two different pixel values.
        EXPECT_FALSE(std::all_of(quick->pixels().begin(), quick->pixels().end(), [&](std::uint32_t v) {
            return v == quick->pixels().front();
        })) << "nothing of the gradient shows";
    }
}

TEST(ArtCanvas, BandsAddUpToThePicturePaintedWhole) {
    art::initFonts();
    // Shapes, strokes, text and gradients that cross the bands' edges, at a scale that divides nothing.
    auto draw = [](cairo_t* cr) {
        art::paintVertical(cr, 0, 300, {{0, art::rgb(0x2b86e0)}, {1, art::rgb(0xffe6a6)}});
        art::paintRadial(cr, 100, 120, 10, 200, {{0, art::rgb(0xffffff), 0.4}, {1, art::rgb(0xffffff), 0}},
                         [](cairo_t* c) {
                             cairo_move_to(c, 100, 120);
                             cairo_line_to(c, 200, 0);
                             cairo_line_to(c, 200, 60);
                             cairo_close_path(c);
                         });
        for (int i = 0; i < 6; ++i) {
            // The centres step from (20, 40) to (185, 265), so the circles spread over nearly the
            // whole height.
            art::circle(cr, 20 + i * 33, 40 + i * 45, 18);
            art::fillShaded(cr, art::rgb(0x4caf50));
        }
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 150, 80, 30, 200, 200, 300);
        art::strokeOutline(cr, 3);
        // Drops whatever path the curve may have left, so that it cannot join the drawing of the
        // text.
        cairo_new_path(cr);
        art::TextStyle text;
        text.size = 60;
        text.shadowOffset = 4;
        text.gloss = 0.3;
        art::drawText(cr, "Band", 10, 100, 180, 110, text);
        art::paintRadial(cr, 100, 150, 60, 160, {{0, art::rgb(0x1a0d26), 0}, {1, art::rgb(0x1a0d26), 0.3}});
    };
    auto whole = art::paint(200, 300, 1.6, 1.3, draw);
    auto bands = art::paintInBands(200, 300, 1.6, 1.3, draw);
    // The sizes are asserted first because the comparison below indexes both pictures with one
    // count.
    ASSERT_EQ(bands->pixelWidth, whole->pixelWidth);
    ASSERT_EQ(bands->pixelHeight, whole->pixelHeight);
    // Cairo's own gradients may round a pixel one step apart, started from another band's edge.
    EXPECT_LE(largestDifference(*bands, *whole), 1);
}

TEST(ArtCanvas, DegenerateSizesGiveAnEmptyPictureWithoutDrawing) {
    // A zero width, a negative height and a zero scale must each skip the callback.
    for (auto [w, h, s] :
         {std::tuple{0.0, 10.0, 1.0}, std::tuple{10.0, -5.0, 1.0}, std::tuple{10.0, 10.0, 0.0}}) {
        bool drawn = false;
        auto p = art::paint(w, h, s, s, [&](cairo_t*) { drawn = true; });
        EXPECT_FALSE(drawn);
        // One clear pixel stands in for the missing picture, so reading the first pixel or asking
        // for the alpha at a point still has an answer.
        ASSERT_EQ(p->pixels().size(), 1u);
        EXPECT_EQ(p->pixels()[0], 0u);
        EXPECT_EQ(p->alphaAtUnits(1, 1), 0);
    }
}

TEST(ArtCanvas, ShadedFillHasHighlightBodyShadowAndOutline) {
    auto p = art::paint(100, 100, 1, 1, [](cairo_t* cr) {
        cairo_rectangle(cr, 10, 10, 80, 80);
        art::fillShaded(cr, art::rgb(0x4caf50));
    });
    // Four samples down the middle column of a square that spans 10 to 90: its first row, just
    // below that, the centre, and near the bottom. Ordering them by brightness pins the shading
    // without fixing exact colours.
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
    // The box is 200 by 60 at scale 1, so its centre is (100, 30). The 3 pixels allow for ink that
    // is not even about the middle of the text.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 3);

    style.size = 60;
    auto longText = art::paint(300, 60, 1, 1, [&](cairo_t* cr) {
        art::drawText(cr, "A LABEL FAR TOO LONG FOR ITS BOX", 100, 10, 100, 40, style);
    });
    ink = inkOf(*longText);
    // Needed before the bounds: with no ink, left is 1 << 30 and right is -1, and all four checks
    // below would pass.
    ASSERT_GE(ink.right, 0) << "nothing drawn";
    // The box covers pixels 100 to 199 across and 10 to 49 down; the limits allow one more pixel
    // on each side for soft edges.
    EXPECT_GE(ink.left, 99);
    EXPECT_LE(ink.right, 200);
    EXPECT_GE(ink.top, 9);
    EXPECT_LE(ink.bottom, 50);
}

// Single lines laid side by side in boxes of one height stand on one baseline, whatever their letters:
// "Mage" and "Rogue" (descenders) beside "Archer" (none), in every family at two sizes, and the credits'
// bold names beside their regular studios.
TEST(ArtCanvas, LabelsInARowShareOneBaseline) {
    art::initFonts();
    const std::vector<const char*> labels = {"Archer", "Berserker", "Mage",          "Rogue", "Potion",
                                             "Programming", "Brackwell studio", "Art and sound", "Enter"};
    const double boxW = 200, boxY = 6, boxH = 30, scale = 2;
    for (const char* family : {"body", "bodyBold", "ui"}) {
        SCOPED_TRACE(family);
        for (double size : {14.0, 20.0}) {
            std::vector<double> baselines;
            auto row = art::paint(boxW * double(labels.size()), 44, scale, scale, [&](cairo_t* cr) {
                for (size_t i = 0; i < labels.size(); ++i) {
                    art::TextStyle style;
                    // Without an outline, the lowest strong ink of a capital is the baseline
                    // itself, not the rim around it.
                    style.family = family, style.size = size, style.outlineWidth = 0;
                    art::drawText(cr, labels[i], boxW * double(i), boxY, boxW, boxH, style);
                }
            });
            // Each label's baseline: the lowest ink under its first letter, a capital standing on it.
            for (size_t i = 0; i < labels.size(); ++i) {
                SCOPED_TRACE(labels[i]);
                // Each label has its own strip of 200 units, or 400 pixels: label 1 is searched
                // from column 400 up to 800.
                const int from = int(boxW * double(i) * scale), to = int(boxW * double(i + 1) * scale);
                int first = -1;
                // The break leaves only the inner loop; the test on first in this condition is
                // what ends the search at the leftmost inked column.
                for (int x = from; x < to && first < 0; ++x)
                    for (int y = 0; y < row->pixelHeight; ++y)
                        if (alphaOf(row->pixelAt(x, y)) > 128) {
                            first = x;
                            break;
                        }
                ASSERT_GE(first, 0) << "nothing drawn";
                int bottom = -1;
                // Three columns, 1.5 units, stay on the left edge of the capital, so the descender
                // of a later letter such as the g in "Mage" cannot lower the result.
                for (int x = first; x < first + 3; ++x)
                    for (int y = 0; y < row->pixelHeight; ++y)
                        if (alphaOf(row->pixelAt(x, y)) > 128) bottom = std::max(bottom, y);
                baselines.push_back(bottom / scale);
            }
            for (size_t i = 1; i < labels.size(); ++i)
                EXPECT_NEAR(baselines[i], baselines[0], 0.6) << labels[i] << " at size " << size;
        }
    }
    // Families of one weight and another, in one row, share it too.
    std::vector<double> credits;
    for (const char* family : {"bodyBold", "body"}) {
        auto row = art::paint(200, 44, scale, scale, [&](cairo_t* cr) {
            art::TextStyle style;
            style.family = family, style.size = 20, style.outlineWidth = 0;
            art::drawText(cr, "Programming", 0, boxY, 200, boxH, style);
        });
        int bottom = -1;
        for (int x = 0; x < row->pixelWidth; ++x)
            for (int y = 0; y < row->pixelHeight; ++y)
                if (alphaOf(row->pixelAt(x, y)) > 128 && x < 24) bottom = std::max(bottom, y);
        credits.push_back(bottom / scale);
    }
    EXPECT_NEAR(credits[0], credits[1], 0.6);
}

} // namespace
