/*
 * Reads the painted lane art back pixel by pixel to check its sizes, its clear and solid areas and
 * the two sides' colours. The fixture gives the shared library one display scale and drops its
 * pictures before each test, so nothing painted at another scale is measured. Areas are named in
 * design units and reduced to their lowest and highest alpha. The last test puts the pictures
 * together on a stage, where the only demand is that something shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "art/art.h"
#include "art/battle.h"
#include "art/canvas.h"
#include "platform/library.h"
#include "platform/sdl/snapshot.h"

namespace {

// Not a whole number, so sizes need rounding and design-unit edges can fall inside a pixel: 64
// units make 102.4 pixels, stored as 102.
constexpr double SCALE = 1.6;

class ArenaArt : public testing::Test {
  protected:
    void SetUp() override {
        art::init();
        lib().setDisplayScale(SCALE, SCALE);
        // Clearing must leave the names known: the tests ask for the pictures by name straight
        // afterwards.
        lib().clearPictures();
    }
    void TearDown() override {
        // The library is one instance for the whole process, so a scale left at 1.6 would reach
        // later tests.
        lib().setDisplayScale(1, 1);
        lib().clearPictures();
    }
    static pf::Library& lib() { return pf::Library::instance(); }

    static std::string background(int n) { return "ArenaBackground" + std::to_string(n); }
    static std::string foreground(int n) { return "ArenaForeground" + std::to_string(n); }
};

std::uint32_t alphaAt(const pf::Picture& p, int x, int y) {
    return p.pixels()[static_cast<size_t>(y) * p.pixelWidth + x] >> 24;
}

// Alpha over the design-unit box [x0, x1) x [y0, y1): the lowest and the highest.
std::pair<std::uint32_t, std::uint32_t> alphaRange(const pf::Picture& p, double x0, double y0, double x1,
                                                   double y1) {
    // Taken from the picture itself, so the rounding of its size is included: 102 pixels for 64
    // units give 1.59375, not 1.6.
    const double sx = p.pixelWidth / p.width, sy = p.pixelHeight / p.height;
    // The bounds start reversed so that the first pixel replaces both. A box without area would
    // return {255, 0}, so pass one that covers pixels.
    std::uint32_t lo = 255, hi = 0;
    // Rounded outwards, so pixels the box only partly covers count too: at 1.6, units 0 to 12 end
    // at 19.2 and rows 0 to 19 are read.
    for (int y = static_cast<int>(std::floor(y0 * sy)); y < static_cast<int>(std::ceil(y1 * sy)); ++y)
        for (int x = static_cast<int>(std::floor(x0 * sx)); x < static_cast<int>(std::ceil(x1 * sx)); ++x) {
            std::uint32_t a = alphaAt(p, x, y);
            lo = std::min(lo, a);
            hi = std::max(hi, a);
        }
    // A lowest alpha of 255 proves the whole box solid, and a highest of 0 proves it clear; a
    // single stray pixel breaks either.
    return {lo, hi};
}

TEST_F(ArenaArt, EveryLanePictureHasItsSizeAndCoversWhatItMust) {
    struct Case {
        std::string name;
        double w, h;
    };
    std::vector<Case> cases;
    for (int n = 1; n <= art::ARENA_BACKGROUNDS; ++n)
        cases.push_back({background(n), art::ARENA_W, art::ARENA_H});
    for (int n = 1; n <= art::ARENA_FOREGROUNDS; ++n)
        cases.push_back({foreground(n), art::ARENA_W, art::ARENA_H});
    cases.push_back({"Headquarters1", art::HQ_W, art::HQ_H});
    cases.push_back({"Headquarters2", art::HQ_W, art::HQ_H});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(lib().hasPicture(c.name));
        auto p = lib().picture(c.name);
        EXPECT_DOUBLE_EQ(p->width, c.w);
        EXPECT_DOUBLE_EQ(p->height, c.h);
        EXPECT_EQ(p->pixelWidth, std::lround(c.w * SCALE));
        EXPECT_EQ(p->pixelHeight, std::lround(c.h * SCALE));
    }
}

TEST_F(ArenaArt, BackgroundsAreOpaqueAndForegroundsLeaveTheSkyOpenOverSolidGround) {
    for (int n = 1; n <= art::ARENA_BACKGROUNDS; ++n) {
        SCOPED_TRACE(background(n));
        auto p = lib().picture(background(n));
        EXPECT_EQ(alphaRange(*p, 0, 0, art::ARENA_W, art::ARENA_H).first, 255u);
    }
    for (int n = 1; n <= art::ARENA_FOREGROUNDS; ++n) {
        SCOPED_TRACE(foreground(n));
        auto p = lib().picture(foreground(n));
        // Open sky over the middle of the lane: scenery stays under the heads of the soldiers walking there.
        EXPECT_EQ(alphaRange(*p, 160, 0, 640, 12).second, 0u);
        // Solid from the back of the road to the bottom edge, end to end.
        EXPECT_EQ(alphaRange(*p, 0, 70, art::ARENA_W, art::ARENA_H).first, 255u);
    }
}

// Each keep stands on its base with the sky around its roof, and flies its own side's colour.
TEST_F(ArenaArt, HeadquartersStandOnTheirBaseInTheirSidesColours) {
    struct Case {
        const char* name;
        bool blue;
    };
    for (const Case& c : {Case{"Headquarters1", true}, Case{"Headquarters2", false}}) {
        SCOPED_TRACE(c.name);
        auto p = lib().picture(c.name);
        EXPECT_EQ(alphaRange(*p, 0, 0, 4, 20).second, 0u) << "top corner";
        EXPECT_EQ(alphaRange(*p, 60, 0, 64, 20).second, 0u) << "top corner";
        EXPECT_EQ(alphaRange(*p, 8, 86, 56, 94).first, 255u) << "base";
        long blue = 0, red = 0;
        for (std::uint32_t v : p->pixels()) {
            // Half-clear edge pixels are left out; only fully opaque ones vote on the colour.
            if ((v >> 24) < 255) continue;
            // Strong hues only: the wood and torchlight are warm but not red.
            int r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
            blue += b > r + 80 && b > g + 40;
            red += r > g + 100 && r > b + 100;
        }
        // The added 100 demands a real patch of colour even when the other side has none; with 5
        // pixels of the other, more than 150 are needed.
        EXPECT_GT(c.blue ? blue : red, 10 * (c.blue ? red : blue) + 100);
    }
}

// A soldier-sized stand-in (40 x 61, feet at the bottom) in a side's colour, to judge the lane by.
std::shared_ptr<pf::Picture> standIn(std::uint32_t tunic) {
    return art::paint(40, 61, SCALE, SCALE, [tunic](cairo_t* cr) {
        art::ellipse(cr, 20, 59, 12, 2.5);
        art::setColor(cr, art::rgb(0x000000), 0.25);
        cairo_fill(cr);
        art::roundedRect(cr, 13, 44, 5, 15, 2);
        art::roundedRect(cr, 22, 44, 5, 15, 2);
        art::fillShaded(cr, art::rgb(0x5a4030));
        art::roundedRect(cr, 10, 24, 20, 24, 6);
        art::fillShaded(cr, art::rgb(tunic));
        art::circle(cr, 20, 16, 8);
        art::fillShaded(cr, art::rgb(0xf2c29b));
        art::roundedRect(cr, 11, 6, 18, 7, 3);
        art::fillShaded(cr, art::rgb(0xb0bec5));
        // The only part off the centre line x = 20, so it shows which way a mirrored figure faces.
        art::roundedRect(cr, 30, 8, 3, 44, 1.5);
        art::fillShaded(cr, art::rgb(0x9a6a3a));
    });
}

// The arena as the battle screen lays it out, over each backdrop with a few foregrounds, both keeps and
// some soldiers on the road: $VORRELIN_SNAPSHOTS/arena_b<n>_f<m>.png.
TEST_F(ArenaArt, SheetOfBackdropAndForegroundPairs) {
    const char* dir = std::getenv("VORRELIN_SNAPSHOTS");
    pf::sdl::initForTests();
    auto blue = standIn(0x1e88e5), red = standIn(0xe53935);
    for (int b = 1; b <= art::ARENA_BACKGROUNDS; ++b) {
        for (int k = 0; k < 3; ++k) {
            // Each backdrop takes the next three foregrounds: 1 to 3, then 4 to 6, wrapping at the
            // end. The count of foregrounds has to be a multiple of three for f to stay in range;
            // with 9, the fourth backdrop starts again at 1.
            const int f = (b - 1) * 3 % art::ARENA_FOREGROUNDS + k + 1;
            SCOPED_TRACE(background(b) + " " + foreground(f));
            auto arena = lib().symbolAs<pf::Sprite>("Arena");
            ASSERT_NE(arena, nullptr);
            auto* back = dynamic_cast<pf::MovieClip*>(arena->getChildByName("background"));
            auto* front = dynamic_cast<pf::MovieClip*>(arena->getChildByName("foreground"));
            ASSERT_TRUE(back && front);
            back->gotoAndStop(b);
            front->gotoAndStop(f);
            for (double x : {90.0, 250.0, 370.0}) {
                auto s = std::make_shared<pf::Bitmap>(blue);
                s->x = x;
                // The 61-unit figure ends at 74, just below the line at 70 from which the
                // foregrounds are solid.
                s->y = 13;
                arena->addChild(s);
            }
            for (double x : {470.0, 600.0, 720.0}) {
                auto s = std::make_shared<pf::Bitmap>(red);
                // Mirroring turns the bitmap about its own left edge, so it is moved by its width
                // of 40: at 510 it covers 470 to 510.
                s->x = x + 40;
                s->scaleX = -1;
                s->y = 13;
                arena->addChild(s);
            }
            auto stage = std::make_shared<pf::Stage>(1280, 200);
            arena->scaleX = arena->scaleY = SCALE;
            stage->addChild(arena);
            EXPECT_FALSE(pf::sdl::isBlank(pf::sdl::renderPixels(*stage)));
            if (dir && *dir) {
                EXPECT_TRUE(pf::sdl::savePng(*stage, std::string(dir) + "/arena_b" + std::to_string(b) +
                                                         "_f" + std::to_string(f) + ".png"));
            }
        }
    }
}

} // namespace
