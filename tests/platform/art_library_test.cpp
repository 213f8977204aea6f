/*
 * Checks how the shared library hands out art: a picture is made once and then reused, a button
 * symbol is built anew per request, and a picture made on demand matches the one painted at once.
 * The tests set a display scale that differs by axis, and the fixture puts it back to 1 because
 * the library outlives them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/art.h"
#include "art/button.h"
#include "platform/library.h"

namespace {

class ArtLibrary : public testing::Test {
  protected:
    void SetUp() override {
        art::init();
        art::init(); // a second call changes nothing
    }
    void TearDown() override { pf::Library::instance().setDisplayScale(1, 1); }
};

TEST_F(ArtLibrary, EachPictureIsMadeOnceAtTheDisplayScaleAndShowsSomething) {
    struct Case {
        const char* name;
        double w, h;
        bool opaque; // a backdrop covers the whole screen
    };
    auto& lib = pf::Library::instance();
    // Different factors expose swapped axes: 800 x 480 must become 1280 x 720 pixels.
    lib.setDisplayScale(1.6, 1.5);
    for (const Case& c : {Case{"TitleBackground", 800, 480, true}, Case{"GameLogo", 420, 130, false},
                          Case{"MenuBackground", 800, 480, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(lib.hasPicture(c.name));
        auto first = lib.picture(c.name);
        // Compares pointers, not pixels: a second request must return the very same picture.
        EXPECT_EQ(lib.picture(c.name), first);
        EXPECT_DOUBLE_EQ(first->width, c.w);
        EXPECT_DOUBLE_EQ(first->height, c.h);
        EXPECT_EQ(first->pixelWidth, std::lround(c.w * 1.6));
        EXPECT_EQ(first->pixelHeight, std::lround(c.h * 1.5));
        const auto& px = first->pixels();
        long shown = std::count_if(px.begin(), px.end(), [](std::uint32_t v) { return (v >> 24) > 0; });
        EXPECT_GT(shown, static_cast<long>(px.size() / 4));
        if (c.opaque) {
            EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](std::uint32_t v) { return (v >> 24) == 255; }));
        }
    }
}

TEST_F(ArtLibrary, ButtonSymbolsAreFreshButtonsWithTheirLabels) {
    struct Case {
        const char* name;
        const char* label;
        double w, h;
    };
    auto& lib = pf::Library::instance();
    for (const Case& c : {Case{"PlayButton", "PLAY", 200, 70}, Case{"BackButton", "BACK", 140, 50}}) {
        SCOPED_TRACE(c.name);
        auto button = lib.symbolAs<art::Button>(c.name);
        ASSERT_NE(button, nullptr);
        // Buttons carry their own state, so two requests must not share one object.
        EXPECT_NE(lib.symbolAs<art::Button>(c.name), button);
        EXPECT_EQ(button->label(), c.label);
        EXPECT_TRUE(button->buttonMode);
        EXPECT_DOUBLE_EQ(button->width(), c.w);
        EXPECT_DOUBLE_EQ(button->height(), c.h);
    }
}

// Art made on demand must be the art made at once: the same size before it is painted (the layout is
// built from it), and the same pixels once painted.
TEST_F(ArtLibrary, EveryPictureMadeOnDemandIsThePicturePaintedAtOnce) {
    auto& lib = pf::Library::instance();
    lib.setDisplayScale(1.6, 1.5);
    int deferred = 0;
    for (const std::string& name : lib.pictureClasses()) {
        SCOPED_TRACE(name);
        // Starts from an empty store, so the request below cannot be answered with a picture
        // already painted.
        lib.clearPictures();
        auto later = lib.pictureOnDemand(name);
        ASSERT_NE(later, nullptr);
        if (!later->hasPixels()) ++deferred;
        // Read before ensurePixels, since layouts rely on the size while the pixels are still
        // missing.
        const int pw = later->pixelWidth, ph = later->pixelHeight;
        const double w = later->width, h = later->height;
        later->ensurePixels();
        std::vector<std::uint32_t> painted(later->pixels().begin(), later->pixels().end());
        // Without this second clearing the library could return the picture just painted, and it
        // would be compared with itself.
        lib.clearPictures();
        auto now = lib.picture(name);
        EXPECT_EQ(now->pixelWidth, pw);
        EXPECT_EQ(now->pixelHeight, ph);
        EXPECT_DOUBLE_EQ(now->width, w);
        EXPECT_DOUBLE_EQ(now->height, h);
        EXPECT_TRUE(std::equal(painted.begin(), painted.end(), now->pixels().begin(), now->pixels().end()));
    }
    lib.clearPictures();
    // Guards the loop above, which would also pass if every picture were painted straight away.
    EXPECT_GT(deferred, 100) << "most art waits until it is shown";
}

} // namespace
