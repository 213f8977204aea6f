// The SDL_ttf text engine: measures with the real font, wraps at the box, and agrees with the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/fonts.h"
#include "platform/sdl/snapshot.h"
#include "platform/sdl/text_engine.h"
#include "platform/text.h"

using namespace pf;

namespace {

class TtfText : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::instance().reset();
        sdl::initForTests();
        // A family of its own, at the face's natural size: what earlier tests in the same process
        // registered as "body" (a face with a size scale, say) must not change what is measured here.
        ASSERT_FALSE(fontPath("body").empty()) << "no body font on this system";
        registerFont("ttfTest", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        format.font = "ttfTest";
        format.size = 16;
    }
    void TearDown() override { setTextEngine(nullptr); }
    TextFormat format;
};

TEST_F(TtfText, MeasuresWithTheFont) {
    TextEngine& e = textEngine();
    // A proportional face: same number of letters, very different widths.
    EXPECT_GT(e.measure("WWWW", format), 1.8 * e.measure("iiii", format));
    EXPECT_GT(e.measure("Æ", format), e.measure("A", format));
    EXPECT_EQ(e.measure("", format), 0);
    TextFormat big = format;
    big.size = 32;
    EXPECT_NEAR(e.measure("Score : 1200", big), 2 * e.measure("Score : 1200", format), 0.5);
    EXPECT_GT(e.lineHeight(format), format.size);
    EXPECT_NEAR(e.lineHeight(big), 2 * e.lineHeight(format), 0.5);
}

TEST_F(TtfText, WrapsAtTheBoxWidth) {
    auto field = std::make_shared<TextField>();
    field->setFormat(format);
    field->setText("the quick brown fox jumps over the lazy dog");
    field->boxWidth = 120;
    EXPECT_EQ(field->lines().size(), 1u) << "no wrapping unless asked";
    field->wordWrap = true;
    auto lines = field->lines();
    ASSERT_GE(lines.size(), 3u);
    for (auto& line : lines)
        EXPECT_LE(textEngine().measure(line, format), 120) << line;
    EXPECT_NEAR(field->textHeight(), lines.size() * textEngine().lineHeight(format), 1e-9);
}

TEST_F(TtfText, DrawnWidthMatchesTheMeasuredWidth) {
    auto stage = std::make_shared<Stage>(400, 100);
    auto main = std::make_shared<Sprite>();
    main->scaleX = main->scaleY = 1.6; // the default window's scale
    stage->addChild(main);
    auto field = std::make_shared<TextField>();
    TextFormat f = format;
    f.color = 0xFFFFFF;
    field->setFormat(f);
    field->setText("Money Æ : 4500");
    field->boxWidth = 240;
    main->addChild(field);
    auto px = sdl::renderPixels(*stage);
    int l = 400, r = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            if (px[static_cast<size_t>(y) * 400 + x] & 0xFFFFFF) l = std::min(l, x), r = std::max(r, x);
    ASSERT_LE(l, r);
    EXPECT_NEAR(r - l + 1, field->textWidth() * 1.6, 4);
}

TEST_F(TtfText, UnreadableFontFallsBackToTheEstimate) {
    registerFont("broken", "/nonexistent/font.ttf");
    TextFormat f = format;
    f.font = "broken";
    EXPECT_NEAR(textEngine().measure("abcd", f), 4 * 16 * 0.55, 1e-9);
    auto stage = std::make_shared<Stage>(100, 50);
    auto field = std::make_shared<TextField>();
    field->setFormat(f);
    field->setText("abcd");
    stage->addChild(field);
    EXPECT_TRUE(sdl::isBlank(sdl::renderPixels(*stage)));
}

} // namespace
