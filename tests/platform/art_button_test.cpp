/*
 * Drives a button with pointer events on a stage and checks which of its two pictures it shows,
 * when a click counts and whether it lets go of the stage. The fixture asks for the same style and
 * label as the button it builds, so the tests can compare picture pointers instead of pixels. A
 * press puts the button into a state that ends with a release anywhere or with leaving the stage.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "art/button.h"
#include "art/fonts.h"
#include "platform/library.h"

namespace {

// Averages red + green + blue, so the result runs from 0 to 765. Alpha is not weighed in.
double meanBrightness(const pf::Picture& p) {
    double sum = 0;
    for (std::uint32_t v : p.pixels())
        sum += ((v >> 16) & 0xff) + ((v >> 8) & 0xff) + (v & 0xff);
    return sum / static_cast<double>(p.pixels().size());
}

class ArtButton : public testing::Test {
  protected:
    void SetUp() override {
        art::initFonts();
        button = std::make_shared<art::Button>("GO", art::ButtonStyle::blue(120, 40));
        // The button covers x 100 to 220 and y 100 to 140, which decides whether the pointer
        // positions below hit it.
        button->x = 100, button->y = 100;
        stage.addChild(button);
        button->addEventListener(pf::EventType::CLICK, pf::ListenerKey{this, 1},
                                 [this](pf::Event&) { ++clicks; });
        up = art::Button::picture(art::ButtonStyle::blue(120, 40), "GO", false);
        pressed = art::Button::picture(art::ButtonStyle::blue(120, 40), "GO", true);
    }

    pf::Stage stage{800, 480};
    std::shared_ptr<art::Button> button;
    std::shared_ptr<const pf::Picture> up, pressed;
    int clicks = 0;
};

TEST_F(ArtButton, LooksPressedFromItsMouseDownUntilTheReleaseAnywhere) {
    EXPECT_EQ(button->shownPicture(), up);
    stage.pointerDown(160, 120);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->shownPicture(), pressed);
    stage.pointerMove(600, 400);
    EXPECT_EQ(button->shownPicture(), pressed);
    // Released outside, so the press ends without a click.
    stage.pointerUp(600, 400);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->shownPicture(), up);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(stage.hasEventListener(pf::EventType::MOUSE_UP));

    // Press and release at different points still click, as both lie inside the button.
    stage.pointerDown(110, 105);
    stage.pointerUp(210, 135);
    EXPECT_EQ(button->shownPicture(), up);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ArtButton, APressElsewhereLeavesItAlone) {
    stage.pointerDown(50, 50);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->shownPicture(), up);
}

TEST_F(ArtButton, PicturesAreSharedPerStyleSizeAndLabelAndPressedIsDarker) {
    auto twin = std::make_shared<art::Button>("GO", art::ButtonStyle::blue(120, 40));
    EXPECT_EQ(twin->shownPicture(), button->shownPicture());
    EXPECT_TRUE(pf::Library::instance().hasPicture("Button:blue:120x40:GO"));
    EXPECT_TRUE(pf::Library::instance().hasPicture("Button:blue:120x40:GO:pressed"));
    // Each of these three differs from the fixture's button in one thing only: label, colour, then
    // width.
    EXPECT_NE(art::Button("STOP", art::ButtonStyle::blue(120, 40)).shownPicture(), up);
    EXPECT_NE(art::Button("GO", art::ButtonStyle::red(120, 40)).shownPicture(), up);
    EXPECT_NE(art::Button("GO", art::ButtonStyle::blue(121, 40)).shownPicture(), up);
    EXPECT_NE(pressed, up);
    EXPECT_LT(meanBrightness(*pressed), meanBrightness(*up));
}

TEST_F(ArtButton, LeavingTheStageWhilePressedLetsGoOfTheStage) {
    stage.pointerDown(160, 120);
    ASSERT_TRUE(button->isPressed());
    stage.removeChild(button.get());
    // The fixture's own pointer keeps the removed button alive, so its state can still be read.
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->shownPicture(), up);
    EXPECT_FALSE(stage.hasEventListener(pf::EventType::MOUSE_UP));

    stage.addChild(button);
    stage.pointerDown(160, 120);
    stage.removeChild(button.get());
    button.reset(); // the button is gone for good; the release must not reach it
    stage.pointerUp(160, 120);
    EXPECT_EQ(clicks, 0);
}

} // namespace
