#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/battle.h"
#include "art/units.h"
#include "platform/library.h"
#include "platform/sdl/snapshot.h"

namespace {

class UnitArt : public testing::Test {
  protected:
    void SetUp() override { art::init(); }
    void TearDown() override { useScale(1); }
    static pf::Library& lib() { return pf::Library::instance(); }
    static void useScale(double s) {
        lib().setDisplayScale(s, s);
        lib().clearPictures();
    }
};

std::uint32_t alpha(const pf::Picture& p, int x, int y) {
    return p.pixelAt(x, y) >> 24;
}

struct Coverage {
    long solid = 0, soft = 0; // alpha 255, alpha 1..254
    int top = -1, bottom = -1; // first and last pixel rows holding a solid pixel
    std::vector<long> solidPerRow;
};

Coverage coverage(const pf::Picture& p) {
    Coverage c;
    c.solidPerRow.assign(p.pixelHeight, 0);
    for (int y = 0; y < p.pixelHeight; ++y)
        for (int x = 0; x < p.pixelWidth; ++x) {
            std::uint32_t a = alpha(p, x, y);
            if (a == 255) {
                ++c.solid;
                ++c.solidPerRow[y];
                if (c.top < 0) c.top = y;
                c.bottom = y;
            } else if (a > 0) {
                ++c.soft;
            }
        }
    return c;
}

// The highest alpha inside a square of `units` at each corner.
std::uint32_t cornerAlpha(const pf::Picture& p, double units) {
    const int n = std::max(1, static_cast<int>(units * p.pixelWidth / p.width));
    std::uint32_t hi = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            for (auto [cx, cy] : {std::pair{x, y}, std::pair{p.pixelWidth - 1 - x, y},
                                  std::pair{x, p.pixelHeight - 1 - y},
                                  std::pair{p.pixelWidth - 1 - x, p.pixelHeight - 1 - y}})
                hi = std::max(hi, alpha(p, cx, cy));
    return hi;
}

// The highest alpha along the picture's top, left and right pixels: anything there was cut off by the
// box. (Feet stand on the bottom edge.)
std::uint32_t borderAlpha(const pf::Picture& p) {
    std::uint32_t hi = 0;
    for (int x = 0; x < p.pixelWidth; ++x)
        hi = std::max(hi, alpha(p, x, 0));
    for (int y = 0; y < p.pixelHeight; ++y)
        hi = std::max({hi, alpha(p, 0, y), alpha(p, p.pixelWidth - 1, y)});
    return hi;
}

std::vector<std::string> allNames() {
    std::vector<std::string> names;
    for (int k = 1; k <= art::UNIT_KINDS; ++k)
        for (int l = 1; l <= art::UNIT_LEVELS; ++l)
            for (int i = 1; i <= art::UNIT_PICTURES; ++i)
                names.push_back(art::unitPictureName(k, l, i));
    names.insert(names.end(), {"ARROW", "FIREBALL1", "FIREBALL2"});
    return names;
}

// At a phone's scale and at 1:1, every picture has its size, a solid body, clear corners, nothing cut
// off at its edges and only a thin soft rim: hits count solid pixels only.
TEST_F(UnitArt, EveryPictureHasASolidBodyOnAClearGround) {
    for (double scale : {1.0, 1.6}) {
        useScale(scale);
        for (const std::string& name : allNames()) {
            SCOPED_TRACE(name + " at " + std::to_string(scale));
            ASSERT_TRUE(lib().hasPicture(name));
            auto p = lib().picture(name);
            EXPECT_EQ(p->pixelWidth, std::lround(p->width * scale));
            EXPECT_EQ(p->pixelHeight, std::lround(p->height * scale));
            const bool soldier = name.find('_') != std::string::npos;
            if (soldier) {
                EXPECT_DOUBLE_EQ(p->height, art::UNIT_H);
                EXPECT_GE(p->width, 32);
                EXPECT_LE(p->width, 56);
            } else {
                EXPECT_DOUBLE_EQ(p->width, name == "ARROW" ? art::ARROW_W : art::FIREBALL_W);
                EXPECT_DOUBLE_EQ(p->height, name == "ARROW" ? art::ARROW_H : art::FIREBALL_H);
            }
            Coverage c = coverage(*p);
            const long area = long{p->pixelWidth} * p->pixelHeight;
            EXPECT_GT(c.solid, area / (soldier ? 6 : 40));
            EXPECT_LT(c.soft, c.solid / 4);
            EXPECT_EQ(cornerAlpha(*p, 2), 0u);
            EXPECT_EQ(borderAlpha(*p), 0u);
        }
    }
}

// Units stand at the top of their box and their feet must meet the road; each level stands taller
// than the one below; the three walking pictures of a kind and level differ, at one width.
TEST_F(UnitArt, SoldiersStandOnTheRoadGrowWithTheirLevelAndStep) {
    const double scale = 1.6;
    useScale(scale);
    const int road = static_cast<int>(art::UNIT_H * scale);
    for (int k = 1; k <= art::UNIT_KINDS; ++k) {
        int previousTop = road;
        for (int l = 1; l <= art::UNIT_LEVELS; ++l) {
            SCOPED_TRACE(art::unitPictureName(k, l, 1));
            std::shared_ptr<const pf::Picture> pics[art::UNIT_PICTURES];
            int highest = road;
            for (int i = 0; i < art::UNIT_PICTURES; ++i) {
                pics[i] = lib().picture(art::unitPictureName(k, l, i + 1));
                Coverage c = coverage(*pics[i]);
                EXPECT_GE(c.bottom, road - 4) << "picture " << i + 1 << " floats above the road";
                highest = std::min(highest, c.top);
            }
            EXPECT_LT(highest, previousTop - 2);
            previousTop = highest;
            for (int i = 0; i < art::UNIT_PICTURES; ++i)
                for (int j = i + 1; j < art::UNIT_PICTURES; ++j) {
                    EXPECT_DOUBLE_EQ(pics[i]->width, pics[j]->width);
                    EXPECT_NE(pics[i]->pixels(), pics[j]->pixels())
                        << "pictures " << i + 1 << " and " << j + 1;
                }
        }
    }
}

// Projectiles start at their shooter's y, the top of a soldier's box: the rows where they are solid
// must cross the bodies of every enemy, however small, or they would fly over it untouched.
TEST_F(UnitArt, ProjectilesFlyThroughEverySoldiersBody) {
    useScale(1);
    for (const char* shot : {"ARROW", "FIREBALL1", "FIREBALL2"}) {
        Coverage s = coverage(*lib().picture(shot));
        ASSERT_GE(s.top, 0);
        for (int k = 1; k <= art::UNIT_KINDS; ++k)
            for (int i = 1; i <= art::UNIT_PICTURES; ++i) {
                const std::string name = art::unitPictureName(k, 1, i);
                SCOPED_TRACE(std::string(shot) + " against " + name);
                Coverage u = coverage(*lib().picture(name));
                long crossed = 0;
                for (int y = s.top; y <= s.bottom && y < static_cast<int>(u.solidPerRow.size()); ++y)
                    if (s.solidPerRow[y] > 0) crossed = std::max(crossed, u.solidPerRow[y]);
                EXPECT_GE(crossed, 8);
            }
    }
    EXPECT_NE(lib().picture("FIREBALL1")->pixels(), lib().picture("FIREBALL2")->pixels());
}

// Contact sheets on the lane, at 1:1, 2x and a 4x close-up in two halves:
// $VORRELIN_SNAPSHOTS/units_<scale>x.png. Rows: walking pictures 1, 2 and 3 of all fifteen kinds and
// levels, then side 2 (mirrored) over a night backdrop, then arrows and fireballs in flight.
TEST_F(UnitArt, ContactSheetOnTheLane) {
    const char* dir = std::getenv("VORRELIN_SNAPSHOTS");
    pf::sdl::initForTests();
    for (double scale : {1.0, 2.0, 4.0}) {
        useScale(scale);
        auto sheet = std::make_shared<pf::Sprite>();
        for (int row = 0; row < 5; ++row) {
            auto arena = lib().symbolAs<pf::Sprite>("Arena");
            ASSERT_NE(arena, nullptr);
            auto* back = dynamic_cast<pf::MovieClip*>(arena->getChildByName("background"));
            auto* front = dynamic_cast<pf::MovieClip*>(arena->getChildByName("foreground"));
            ASSERT_TRUE(back && front);
            back->gotoAndStop(row < 3 ? 1 : 3);
            front->gotoAndStop(row < 3 ? 2 : 8);
            arena->y = row * art::ARENA_H;
            auto place = [&](const std::string& name, double x, bool mirrored) {
                auto b = std::make_shared<pf::Bitmap>(lib().picture(name));
                b->x = mirrored ? x + b->picture()->width : x;
                b->scaleX = mirrored ? -1 : 1;
                b->y = art::UNIT_Y;
                arena->addChild(b);
            };
            if (row < 4) {
                for (int k = 1; k <= art::UNIT_KINDS; ++k)
                    for (int l = 1; l <= art::UNIT_LEVELS; ++l) {
                        const double x = 8 + ((k - 1) * 3 + (l - 1)) * 52.5;
                        place(art::unitPictureName(k, l, row < 3 ? row + 1 : 2), x, row == 3);
                    }
            } else {
                // A skirmish: archers and mages of both sides shooting across the gap.
                place("Archer3_1", 90, false);
                place("Mage2_2", 150, false);
                place("ARROW", 200, false);
                place("FIREBALL1", 290, false);
                place("ARROW", 330, false);
                place("FIREBALL2", 440, true);
                place("ARROW", 520, true);
                place("Mage3_3", 600, true);
                place("Archer1_2", 660, true);
            }
            sheet->addChild(arena);
        }
        sheet->scaleX = sheet->scaleY = scale;
        const int halves = scale > 2 ? 2 : 1;
        for (int h = 0; h < halves; ++h) {
            auto stage = std::make_shared<pf::Stage>(static_cast<int>(art::ARENA_W * scale / halves),
                                                     static_cast<int>(5 * art::ARENA_H * scale));
            sheet->x = -h * art::ARENA_W * scale / halves;
            stage->addChild(sheet);
            EXPECT_FALSE(pf::sdl::isBlank(pf::sdl::renderPixels(*stage)));
            if (dir && *dir) {
                std::string file = std::string(dir) + "/units_" + std::to_string(static_cast<int>(scale)) + "x" +
                                   (halves > 1 ? "_" + std::to_string(h + 1) : "") + ".png";
                EXPECT_TRUE(pf::sdl::savePng(*stage, file));
            }
            stage->removeChild(sheet.get());
        }
    }
}

} // namespace
