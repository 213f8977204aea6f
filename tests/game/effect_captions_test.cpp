/*
 * Checks the battle captions and score numbers that are put together from glyph pictures in the
 * shared picture library. CaptionLayout registers plain pictures of known widths under the glyph
 * names and counts how often they are decoded, so positions can be compared exactly. CaptionArt
 * uses the game's own art at the display scale and reads pixels to judge overlap, fit and
 * outlines. Its last two tests compose sheets that are checked for not being blank, and saved when
 * VORRELIN_SNAPSHOTS names a directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "art/art.h"
#include "art/effects.h"
#include "game/util/TestHooks.h"
#include "game/view/effect/FontTextBitmap.h"
#include "platform/library.h"
#include "platform/sdl/snapshot.h"

namespace {

using Placed = std::vector<std::pair<std::string, double>>;

// The order matters: CaptionLayout derives a word's width from its index, so matchFont is 101 and
// archer2, at index 5, is 106. A name put in the middle shifts the widths after it and with them
// the expected positions.
const std::vector<std::string> WORDS = {"matchFont",  "resetFont", "maxFont1",   "maxFont2",    "archer1",
                                        "archer2",    "stunned1",  "stunned2",   "health",      "healthred1",
                                        "healthred2", "berserker1", "mage1",     "rogue",       "warrior1",
                                        "soldiers1",  "soldiers2", "hprecover",  "multiplied1", "multiplied2",
                                        "multiplied3"};
// Order matters here as well: the index of a set decides the tens of its digits' widths.
const std::vector<std::string> DIGIT_SETS = {"black", "blue", "numRed", "numGreen", "yellow"};

// Gives 71 names: 21 words and 5 sets of 10 digits.
std::vector<std::string> allGlyphNames() {
    std::vector<std::string> names = WORDS;
    for (const auto& set : DIGIT_SETS)
        for (int d = 0; d < 10; ++d)
            names.push_back(set + std::to_string(d));
    return names;
}

// What a caption or score shows: each glyph's name and x, in order.
Placed placed(const pf::Sprite& glyphs) {
    // Glyphs are recognised by the address of their picture, which works while the library still
    // hands out the same object that the caption holds. A child that matches none is reported as
    // "?", so the comparison fails instead of passing over it.
    std::map<const pf::Picture*, std::string> nameOf;
    for (const auto& name : allGlyphNames())
        nameOf[pf::Library::instance().picture(name).get()] = name;
    Placed out;
    for (const auto& child : glyphs.children()) {
        auto* bitmap = dynamic_cast<const pf::Bitmap*>(child.get());
        out.emplace_back(bitmap && nameOf.count(bitmap->picture().get()) ? nameOf[bitmap->picture().get()] : "?",
                         child->x);
    }
    return out;
}

} // namespace

// Stand-in glyphs whose widths all differ (words 101 to 121 in the order of WORDS, digits d of the sets
// 30 + d, 40 + d, 50 + d, 60 + d, 70 + d), so that a placement measured from the wrong glyph shows.
class CaptionLayout : public ::testing::Test {
  protected:
    // The game is reset first and the plain glyphs are registered after that, so the reset cannot
    // undo them.
    void SetUp() override {
        resetGameForTests();
        auto& lib = pf::Library::instance();
        for (size_t i = 0; i < WORDS.size(); ++i)
            fake(WORDS[i], 101.0 + static_cast<double>(i));
        // For example numRed5 is in set 2, so it is 30 + 20 + 5 = 55 units wide.
        for (size_t s = 0; s < DIGIT_SETS.size(); ++s)
            for (int d = 0; d < 10; ++d)
                fake(DIGIT_SETS[s] + std::to_string(d), 30.0 + 10.0 * static_cast<double>(s) + d);
        // Drops pictures decoded earlier, so that these names are decoded again through the
        // factories just registered.
        lib.clearPictures();
    }
    void TearDown() override {
        // The factories from fake() hold a pointer to this fixture, so the real art must take
        // their names back before the fixture is destroyed.
        art::registerGlyphArt();
        resetGameForTests();
    }
    // The factory runs when the library decodes the picture, not at registration, which is what
    // makes the count in decoded meaningful. It copies name and width because it outlives this
    // call.
    void fake(const std::string& name, double width) {
        pf::Library::instance().registerPicture(name, [this, name, width](double sx, double sy) {
            ++decoded[name];
            return pf::Picture::solid(width, 30, 0xFF808080, sx, sy);
        });
    }
    // Decodes per glyph name. It belongs to the fixture, so it starts empty for each test.
    std::map<std::string, int> decoded;
};

// The expected x values follow from the plain widths. Type 4 with 2 sets its glyphs edge to edge:
// archer1 is 105 wide, so black2 starts at 105; that is 32 wide, so archer2 starts at 137 and ends
// at 137 + 106 = 243, the caption's width.
TEST_F(CaptionLayout, EveryTypeLaysItsGlyphsOutByItsRules) {
    struct Case {
        int type, num, data;
        Placed glyphs;
        double width;
    };
    // Other types overlap their glyphs. In type 6 with 100, numRed1 starts at 109 - 20 = 89, each
    // further digit starts 20 before the end of the last one (89 + 51 - 20 = 120, then 150), and
    // healthred2 starts 16 before the end: 200 - 16 = 184. Types 0, 15 and 99 have no layout and
    // give an empty caption of width 0.
    const std::vector<Case> cases = {
        {1, 3, 0, {{"black3", 0}, {"matchFont", 20}}, 121},
        {2, 7, 0, {{"resetFont", 0}}, 102},
        {3, 4, 0, {{"maxFont1", 0}, {"black4", 98}, {"maxFont2", 122}}, 226},
        {4, 2, 0, {{"archer1", 0}, {"black2", 105}, {"archer2", 137}}, 243},
        {5, 4, 0, {{"stunned1", 0}, {"black4", 107}, {"stunned2", 141}}, 249},
        {6, 0, 0, {{"health", 0}, {"numRed0", 89}, {"healthred2", 123}}, 234},
        {6, 100, 0, {{"health", 0}, {"numRed1", 89}, {"numRed0", 120}, {"numRed0", 150}, {"healthred2", 184}}, 295},
        {7, 3, 0, {{"berserker1", 0}, {"black3", 112}, {"archer2", 145}}, 251},
        {8, 1, 0, {{"mage1", 0}, {"black1", 113}, {"archer2", 144}}, 250},
        {9, 3, 0, {{"rogue", 0}, {"black3", 114}, {"archer2", 147}}, 253},
        {10, 2, 0, {{"warrior1", 0}, {"black2", 115}, {"archer2", 147}}, 253},
        {11, 45, 0, {{"soldiers1", 0}, {"blue4", 101}, {"blue5", 130}, {"soldiers2", 155}}, 272},
        {12, 10, 0, {{"blue1", 0}, {"blue0", 41}, {"hprecover", 81}}, 199},
        {13, 6, 10,
         {{"multiplied1", 0}, {"blue6", 104}, {"multiplied2", 130}, {"blue1", 235}, {"blue0", 261}, {"multiplied3", 281}},
         402},
        {14, 100, 0,
         {{"healthred1", 0}, {"numRed1", 95}, {"numRed0", 131}, {"numRed0", 166}, {"healthred2", 196}}, 307},
        // Numbers longer than the single digit that these layouts were drawn for: the further digits
        // follow at w, and the glyph after them moves right by the width they add.
        {1, 12, 0, {{"black1", 0}, {"black2", 31}, {"matchFont", 52}}, 153},
        {3, 12, 0, {{"maxFont1", 0}, {"black1", 98}, {"black2", 129}, {"maxFont2", 151}}, 255},
        {10, 11, 0, {{"warrior1", 0}, {"black1", 115}, {"black1", 146}, {"archer2", 177}}, 283},
        // A minus sign has no glyph and is left out.
        {1, -3, 0, {{"black3", 0}, {"matchFont", 20}}, 121},
        {14, -5, 0, {{"healthred1", 0}, {"numRed5", 95}, {"healthred2", 130}}, 241},
        {0, 5, 0, {}, 0},
        {15, 5, 0, {}, 0},
        {99, 5, 5, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " num " + std::to_string(c.num));
        FontTextBitmap caption(c.type, c.num, c.data);
        // Exact comparison of doubles works because the widths and offsets are whole numbers.
        EXPECT_EQ(placed(caption), c.glyphs);
        EXPECT_DOUBLE_EQ(caption.width(), c.width);
        for (const auto& child : caption.children())
            EXPECT_EQ(child->y, 0);
    }
}

// A digit's x is its index in the text times 17, whatever its picture's width. In "3-4" the minus
// draws nothing but keeps its cell, so the 4 stands at 34, not 17. The prefix "blue" draws
// nothing, although glyphs of that name exist.
TEST_F(CaptionLayout, ScoreDigitsStandInSeventeenUnitCells) {
    struct Case {
        std::string prefix, text;
        Placed glyphs;
    };
    const std::vector<Case> cases = {
        {"yellow", "600", {{"yellow6", 0}, {"yellow0", 17}, {"yellow0", 34}}},
        {"numRed", "1500", {{"numRed1", 0}, {"numRed5", 17}, {"numRed0", 34}, {"numRed0", 51}}},
        {"numGreen", "3-4", {{"numGreen3", 0}, {"numGreen4", 34}}},
        {"numGreen", "", {}},
        {"blue", "42", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix + " \"" + c.text + "\"");
        ScoreBitmap score(c.prefix, c.text);
        EXPECT_EQ(placed(score), c.glyphs);
    }
}

// The plain digits are over 70 units wide and 30 high and start at x 100, 117 and 134, so both
// tested points lie on glyphs. If the score took the mouse, hitTest would find it instead of the
// shape.
TEST_F(CaptionLayout, ScoreNumberLetsPressesThroughToWhatLiesBeneath) {
    pf::Stage stage(800, 480);
    auto beneath = std::make_shared<pf::Shape>(pf::Rect{0, 0, 800, 480}, 0x336699);
    stage.addChild(beneath);
    auto score = std::make_shared<ScoreBitmap>("yellow", "250");
    score->x = 100;
    score->y = 100;
    stage.addChild(score);
    EXPECT_EQ(stage.hitTest(110, 110), beneath.get());
    EXPECT_EQ(stage.hitTest(140, 110), beneath.get());
}

TEST_F(CaptionLayout, CaptionsShareTheirPicturesAndKeepTheirOwnBitmaps) {
    pf::Sprite layer;
    auto first = std::make_shared<FontTextBitmap>(FontTextBitmap::TYPE_ARCHER, 2);
    auto second = std::make_shared<FontTextBitmap>(FontTextBitmap::TYPE_ARCHER, 2);
    layer.addChild(first);
    layer.addChild(second);
    // An ASSERT, since the loop below takes children 0 to 2 from both captions.
    ASSERT_EQ(first->numChildren(), 3);
    ASSERT_EQ(second->numChildren(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* a = dynamic_cast<pf::Bitmap*>(first->getChildAt(i));
        auto* b = dynamic_cast<pf::Bitmap*>(second->getChildAt(i));
        ASSERT_TRUE(a && b);
        // Separate bitmaps are needed because a display object has one parent, while the picture
        // they draw may be shared.
        EXPECT_NE(a, b);
        EXPECT_EQ(a->picture(), b->picture());
    }

    // The layer and the local pointer both hold the first caption, so both let go before it is
    // destroyed. The second must keep its glyphs, places and width.
    layer.removeChild(first.get());
    first.reset();
    EXPECT_EQ(placed(*second), (Placed{{"archer1", 0}, {"black2", 105}, {"archer2", 137}}));
    EXPECT_DOUBLE_EQ(second->width(), 243);
}

TEST_F(CaptionLayout, EachGlyphIsDecodedOncePerProcess) {
    // The number holds all ten digits and is passed as both num and data, so the 14 types and
    // three score prefixes together touch each glyph name. The captions are destroyed at once, so
    // no live caption keeps a picture between the passes.
    auto showEverything = [] {
        for (int type = 1; type <= 14; ++type)
            FontTextBitmap caption(type, 1234567890, 1234567890);
        for (const char* prefix : {"numGreen", "numRed", "yellow"})
            ScoreBitmap score(prefix, "1234567890");
    };
    showEverything();
    // Even when the library lets its pictures go, the captions keep theirs.
    pf::Library::instance().clearPictures();
    // The second pass must decode nothing. placed() is not used in this test, because it asks the
    // library for each picture and would itself cause decodes after the clearing.
    showEverything();
    // A count of 0 fails as well as 2, so a glyph that the passes above never reach is noticed.
    for (const auto& name : allGlyphNames())
        EXPECT_EQ(decoded[name], 1) << name;
}

// The game's own glyph art, on a display of 1280 x 720.
class CaptionArt : public ::testing::Test {
  protected:
    // The scale is the display divided by the 800 x 480 design size: 1280 / 800 = 1.6 and 720 /
    // 480 = 1.5.
    void SetUp() override {
        resetGameForTests();
        art::init();
        pf::Library::instance().setDisplayScale(1.6, 1.5);
    }
    void TearDown() override { resetGameForTests(); }

    // Columns of a glyph that hold any ink, in design units of its caption.
    static std::pair<double, double> ink(const pf::Bitmap& glyph) {
        // A pixel counts as ink when its alpha is above 40 of 255, which leaves out the faintest
        // edge. For a picture without ink the first value ends up greater than the second, so a
        // caller should not take the pair for a real span.
        const pf::Picture& p = *glyph.picture();
        int first = p.pixelWidth, last = -1;
        for (int py = 0; py < p.pixelHeight; ++py)
            for (int px = 0; px < p.pixelWidth; ++px)
                if ((p.pixelAt(px, py) >> 24) > 40) {
                    first = std::min(first, px);
                    last = std::max(last, px);
                }
        // Turns pixel columns into design units. A glyph 20 units wide in 32 pixels has 0.625
        // units per pixel, so ink in columns 4 to 27 runs from x + 2.5 to x + 17.5; the + 1 takes
        // in the full width of the last column.
        double unit = p.width / p.pixelWidth;
        return {glyph.x + first * unit, glyph.x + (last + 1) * unit};
    }

    struct Shown {
        int type, num, data;
    };
    // Every type with the numbers the battle sends, short and long.
    const std::vector<Shown> shown = {
        {1, 2, 0},   {1, 12, 0},  {2, 0, 0},  {3, 3, 0},   {3, 14, 0},  {4, 1, 0},  {4, 3, 0},
        {5, 4, 0},   {6, 0, 0},   {6, 75, 0}, {6, 100, 0}, {7, 2, 0},   {8, 3, 0},  {9, 1, 0},
        {10, 2, 0},  {11, 20, 0}, {11, 75, 0}, {12, 5, 0}, {12, 20, 0}, {13, 2, 1}, {13, 6, 10},
        {13, 24, 10}, {14, 0, 0}, {14, 100, 0},
    };
};

// Builds each listed caption with the real art and compares neighbouring glyphs by their ink, not
// by their bitmap bounds, since the layouts place bitmaps over each other on purpose.
TEST_F(CaptionArt, SideTwoCaptionsFitTheirHalfAndLettersDoNotCollide) {
    for (const auto& s : shown) {
        SCOPED_TRACE("type " + std::to_string(s.type) + " num " + std::to_string(s.num));
        FontTextBitmap caption(s.type, s.num, s.data);
        EXPECT_GT(caption.width(), 0);
        // A caption of 390 units placed at x = 10, as in the Snapshot test, ends at 400, the
        // middle of the 800 unit stage.
        EXPECT_LE(caption.width(), 390);
        // Neighbouring glyphs may touch outlines, no more: their margins take the overlapping placements.
        for (int i = 1; i < caption.numChildren(); ++i) {
            // If the ink before ends at 100, the next must start at 97.5 or later. A caption of
            // one glyph has no pair and skips this loop.
            auto before = ink(*dynamic_cast<pf::Bitmap*>(caption.getChildAt(i - 1)));
            auto after = ink(*dynamic_cast<pf::Bitmap*>(caption.getChildAt(i)));
            EXPECT_GE(after.first, before.second - 2.5) << "glyph " << i;
        }
    }
}

TEST_F(CaptionArt, ScoreDigitsFitTheirCells) {
    for (const char* prefix : {"numGreen", "numRed", "yellow"})
        for (int d = 0; d < 10; ++d) {
            // The bitmap stands at 0 and only the width of its ink is used. For a cell of 17 units
            // that width must be at most 16.5 and, except for the naturally narrow 1, at least 15.
            auto glyph = std::make_shared<pf::Bitmap>(pf::Library::instance().picture(prefix + std::to_string(d)));
            auto [left, right] = ink(*glyph);
            EXPECT_LE(right - left, ScoreBitmap::fontWidth - 0.5) << prefix << d;
            // ... and fill them, so that a number reads as one word rather than spaced-out figures.
            if (d != 1) {
                EXPECT_GE(right - left, ScoreBitmap::fontWidth - 2) << prefix << d;
            }
        }
}

// Each digit of every colour is ringed in a dark colour all round, so that no block or sky of the
// digit's own colour swallows it (the dark digits' light ring has a dark rim of its own).
TEST_F(CaptionArt, EveryDigitHasADarkRing) {
    // Walks the pixels of each digit, picks those on its contour and requires all of them to be
    // dark. Alpha is the top byte of a pixel, followed by red, green and blue.
    auto alpha = [](std::uint32_t px) { return static_cast<int>(px >> 24); };
    for (const auto& set : DIGIT_SETS)
        for (int d = 0; d < 10; ++d) {
            SCOPED_TRACE(set + std::to_string(d));
            const pf::Picture& p = *pf::Library::instance().picture(set + std::to_string(d));
            int edge = 0, light = 0;
            // The outermost rows and columns are left out, so that the four neighbours read below
            // exist.
            for (int py = 1; py + 1 < p.pixelHeight; ++py)
                for (int px = 1; px + 1 < p.pixelWidth; ++px) {
                    const std::uint32_t c = p.pixelAt(px, py);
                    // The pixels just inside the glyph's half-covered contour, in their own colour.
                    if (alpha(c) < 128) continue;
                    // On the contour means at least half covered, with one of the four direct
                    // neighbours less than half covered. The borders of holes inside a digit count
                    // too.
                    const bool outer = alpha(p.pixelAt(px - 1, py)) < 128 || alpha(p.pixelAt(px + 1, py)) < 128 ||
                                       alpha(p.pixelAt(px, py - 1)) < 128 || alpha(p.pixelAt(px, py + 1)) < 128;
                    if (!outer) continue;
                    edge++;
                    // Weighted brightness from 0 for black to 1 for white. 0x336699, for instance,
                    // gives about 0.36 and would count as light.
                    const double luma = (0.3 * ((c >> 16) & 0xff) + 0.59 * ((c >> 8) & 0xff) + 0.11 * (c & 0xff)) / 255;
                    light += luma > 0.3;
                }
            // Without a minimum, a picture with no contour at all would pass the next check with
            // zero light pixels.
            EXPECT_GT(edge, 20);
            EXPECT_EQ(light, 0);
        }
}

// Every caption as side 1 and side 2 ask for it, over a sky and a board, and a few score numbers;
// written to $VORRELIN_SNAPSHOTS/captions.png.
TEST_F(CaptionArt, Snapshot) {
    // The sheet is two screens high. Its canvas is scaled by 1.6 and 1.5, so everything below is
    // placed in design units, 800 wide and 960 high.
    auto display = std::make_shared<pf::Stage>(1280, 720 * 2);
    auto canvas = std::make_shared<pf::Sprite>();
    canvas->scaleX = 1.6;
    canvas->scaleY = 1.5;
    display->addChild(canvas);
    auto backdrop = std::make_shared<pf::Shape>();
    backdrop->fillRect({0, 0, 800, 960}, 0x7ec8f0);
    // Bands of 40 units alternate between the sky colour and brown, so that captions land on both.
    for (double y = 0; y < 960; y += 80)
        backdrop->fillRect({0, y + 40, 800, 40}, 0x5b3a24);
    backdrop->fillRect({399, 0, 2, 960}, 0xffffff);
    canvas->addChild(backdrop);

    // The 24 entries in shown take 36 units each, from 4 to 868, and the scores follow at 878. A
    // longer list has little room left before the sheet ends at 960.
    double y = 4;
    for (const auto& s : shown) {
        auto left = std::make_shared<FontTextBitmap>(s.type, s.num, s.data);
        left->x = 10;
        left->y = y;
        canvas->addChild(left);
        auto right = std::make_shared<FontTextBitmap>(s.type, s.num, s.data);
        // Set from the finished caption's width, so that its right edge meets the edge of the
        // sheet.
        right->x = 800 - right->width();
        right->y = y;
        canvas->addChild(right);
        y += 36;
    }
    double x = 20;
    for (auto [prefix, text] : std::vector<std::pair<std::string, std::string>>{
             {"numGreen", "300"}, {"numRed", "1200"}, {"yellow", "600"}, {"numGreen", "4500"}}) {
        auto score = std::make_shared<ScoreBitmap>(prefix, text);
        score->x = x;
        score->y = y + 10;
        canvas->addChild(score);
        x += 160;
    }

    // This check renders the sheet on each run; only the saving depends on the environment
    // variable, which must be set and not empty.
    EXPECT_FALSE(pf::sdl::isBlank(pf::sdl::renderPixels(*display)));
    if (const char* dir = std::getenv("VORRELIN_SNAPSHOTS"); dir && *dir) {
        EXPECT_TRUE(pf::sdl::savePng(*display, std::string(dir) + "/captions.png"));
    }
}

// Score numbers and a red caption at the smallest screen's scale, over the archer's green and the
// rogue's teal blocks, where the green digits must still read: $VORRELIN_SNAPSHOTS/captions_small.png.
TEST_F(CaptionArt, SmallSnapshotOverBlocks) {
    // Replaces the scale from SetUp before any caption is built here, so the glyphs are requested
    // at one pixel per unit.
    pf::Library::instance().setDisplayScale(1, 1);
    auto display = std::make_shared<pf::Stage>(400, 120);
    auto backdrop = std::make_shared<pf::Shape>();
    backdrop->fillRect({0, 0, 200, 120}, 0x4caf50);
    backdrop->fillRect({200, 0, 200, 120}, 0x26a69a);
    display->addChild(backdrop);
    // The same group is drawn twice, 200 units apart, once over each backdrop colour.
    for (int half = 0; half < 2; ++half) {
        double x = 8 + 200 * half;
        auto caption = std::make_shared<FontTextBitmap>(14, 73, 0);
        caption->x = x;
        caption->y = 4;
        display->addChild(caption);
        double y = 44;
        for (auto [prefix, text] : std::vector<std::pair<std::string, std::string>>{
                 {"numGreen", "600"}, {"yellow", "480"}, {"numRed", "1200"}}) {
            auto score = std::make_shared<ScoreBitmap>(prefix, text);
            // Green and red share the first row, with red 90 units to the right; yellow goes 30
            // units lower, beneath the green.
            score->x = x + (prefix == "numRed" ? 90 : 0);
            score->y = prefix == "yellow" ? y + 30 : y;
            display->addChild(score);
        }
    }
    EXPECT_FALSE(pf::sdl::isBlank(pf::sdl::renderPixels(*display)));
    if (const char* dir = std::getenv("VORRELIN_SNAPSHOTS"); dir && *dir) {
        EXPECT_TRUE(pf::sdl::savePng(*display, std::string(dir) + "/captions_small.png"));
    }
}
