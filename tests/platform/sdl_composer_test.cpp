// How the window's renderer is chosen, and what the window shows of the frame kept for it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/sdl/composer.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/snapshot.h"
#include "platform/trace.h"

using namespace pf;
using sdl::RendererChoice;
using sdl::RendererFacts;

namespace {

TEST(RendererChoice, SoftwareOpenGlGivesWayToTheSoftwareRendererAndTheUserAlwaysRules) {
    using Pick = RendererChoice::Pick;
    struct Case {
        const char* name;
        const char* userDriver;
        std::optional<RendererFacts> facts;
        Pick pick;
    };
    const Case cases[] = {
        {"llvmpipe", nullptr, RendererFacts{"opengl", true, "llvmpipe (LLVM 15.0.6, 256 bits)"},
         Pick::Software},
        {"softpipe on GLES", nullptr, RendererFacts{"opengles2", true, "softpipe"}, Pick::Software},
        {"swrast", nullptr, RendererFacts{"opengl", true, "Mesa X11 swrast"}, Pick::Software},
        {"a software rasteriser by name", nullptr,
         RendererFacts{"opengl", true, "Generic Software Rasterizer"}, Pick::Software},
        {"not accelerated, says SDL", nullptr, RendererFacts{"opengles2", false, "Mali-G52"}, Pick::Software},
        {"no accelerated renderer", nullptr, RendererFacts{"", false, ""}, Pick::Software},
        {"a real GPU", nullptr, RendererFacts{"opengl", true, "AMD Radeon RX 6600 (radeonsi, navi23)"},
         Pick::Accelerated},
        {"another real GPU", nullptr,
         RendererFacts{"opengl", true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}, Pick::Accelerated},
        {"not OpenGL, whatever it calls itself", nullptr, RendererFacts{"vulkan", true, "llvmpipe"},
         Pick::Accelerated},
        {"OpenGL that would not say", nullptr, RendererFacts{"opengl", true, ""}, Pick::Accelerated},
        {"nobody could ask", nullptr, std::nullopt, Pick::Accelerated},
        {"the user's OpenGL on llvmpipe", "opengl", RendererFacts{"opengl", true, "llvmpipe"}, Pick::AsAsked},
        {"the user's software renderer", "software", std::nullopt, Pick::AsAsked},
        {"an empty SDL_RENDER_DRIVER is no choice", "", RendererFacts{"opengl", true, "llvmpipe"},
         Pick::Software},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RendererChoice choice = sdl::chooseRenderer(c.userDriver, c.facts);
        EXPECT_EQ(choice.pick, c.pick);
        EXPECT_FALSE(choice.why.empty());
        // The trace names the rasteriser that was passed over.
        if (c.pick == Pick::Software && c.facts && c.facts->accelerated) {
            EXPECT_NE(choice.why.find(c.facts->glRenderer), std::string::npos) << choice.why;
        }
    }
}

// The child's answer comes back whole; the tests' dummy video has no accelerated renderer to offer: SDL 2
// makes none, SDL 3 under sdl2-compat hands back its software renderer and says it is not accelerated.
TEST(RendererChoice, TheProbeAnswersFromItsChild) {
    sdl::RendererProbe probe = sdl::RendererProbe::start();
    std::optional<RendererFacts> facts = probe.result();
    ASSERT_TRUE(facts.has_value());
    EXPECT_TRUE(facts->name.empty() || !facts->accelerated) << facts->name;
    EXPECT_EQ(sdl::chooseRenderer(nullptr, facts).pick, RendererChoice::Pick::Software);
    EXPECT_TRUE(probe.result().has_value()) << "asked once, kept";
    EXPECT_FALSE(sdl::RendererProbe().result().has_value()) << "a probe never started knows nothing";
}

// A child that ends without a whole answer (a broken OpenGL ends it through an X error) means there is
// no accelerated renderer to be had here: the software one is chosen rather than made to fail in the game.
TEST(RendererChoice, AProbeThatDiesWithoutAnAnswerMeansNoAcceleratedRenderer) {
    struct Case {
        const char* name;
        sdl::RendererProbe::Ask ask;
        const char* told;
    };
    const Case cases[] = {
        {"exits", [](int) { _exit(1); }, "exited with status 1"},
        // SDL, started by an earlier test of this process, turns SIGTERM into a quit event: not in the child.
        {"is killed", [](int) { signal(SIGTERM, SIG_DFL), raise(SIGTERM); }, "died of signal 15"},
        {"half an answer", [](int out) { (void)!write(out, "opengl\n1\nllvm", 14); }, "exited with status 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trace::startCapture();
        std::optional<RendererFacts> facts = sdl::RendererProbe::start(c.ask).result();
        const std::vector<std::string> lines = Trace::stopCapture();
        ASSERT_TRUE(facts.has_value());
        EXPECT_EQ(sdl::chooseRenderer(nullptr, facts).pick, RendererChoice::Pick::Software);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.told), std::string::npos) << lines[0];
    }
}

// A software renderer's window, as the shell makes it; the dummy video driver gives it a surface that
// can be read back.
class ComposerWindow : public ::testing::Test {
  protected:
    static constexpr int W = 160, H = 120;

    void SetUp() override {
        Clock::instance().reset();
        sdl::initForTests();
        window = SDL_CreateWindow("", 0, 0, W, H, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(r, nullptr) << SDL_GetError();
        SDL_RenderSetLogicalSize(r, W, H);
        renderer = std::make_unique<sdl::Renderer>(r);
        composer = std::make_unique<sdl::Composer>(window, *renderer, W, H);
        stage = std::make_shared<Stage>(W, H);
        stage->addChild(std::make_shared<Bitmap>(Picture::solid(W, H, 0xFF203040)));
        mover = std::make_shared<Bitmap>(Picture::solid(30, 20, 0xFFE0C020));
        stage->addChild(mover);
        auto veil = std::make_shared<Shape>(Rect{0, 0, 50, 30}, 0x40A0FF, 0.5);
        veil->x = 70, veil->y = 50;
        stage->addChild(veil);
    }
    void TearDown() override {
        stage.reset();
        composer.reset();
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        Clock::instance().reset();
    }

    // What the window shows, and what a full redraw of the stage gives, without the byte neither uses.
    std::vector<std::uint32_t> shown() {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        std::vector<std::uint32_t> out(static_cast<size_t>(W) * H);
        if (!s || s->format->BytesPerPixel != 4) return out;
        for (int y = 0; y < H; ++y)
            std::memcpy(&out[static_cast<size_t>(y) * W], static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                        W * 4);
        for (std::uint32_t& p : out)
            p &= 0xFFFFFF;
        return out;
    }
    std::vector<std::uint32_t> full() {
        std::vector<std::uint32_t> out = sdl::renderPixels(*stage);
        for (std::uint32_t& p : out)
            p &= 0xFFFFFF;
        return out;
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<sdl::Renderer> renderer;
    std::unique_ptr<sdl::Composer> composer;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Bitmap> mover;
};

TEST_F(ComposerWindow, TheWindowShowsTheWholeFrameWhereOnlyChangesWereCopied) {
    Trace::startCapture();
    ASSERT_TRUE(composer->frame(*stage));
    for (const std::string& line : Trace::stopCapture())
        EXPECT_EQ(line.find("drawn whole"), std::string::npos)
            << "the kept canvas, not the window drawn whole";
    EXPECT_EQ(shown(), full()) << "the first frame";
    EXPECT_FALSE(composer->frame(*stage)) << "a still frame is neither drawn nor shown";
    for (int i = 0; i < 6; ++i) {
        mover->x += 17, mover->y += 9.5;
        ASSERT_TRUE(composer->frame(*stage));
        ASSERT_EQ(shown(), full()) << "step " << i;
    }
    // Exposed: the window lost what it showed, and the whole frame comes back.
    SDL_Surface* s = SDL_GetWindowSurface(window);
    SDL_FillRect(s, nullptr, 0);
    composer->invalidate();
    ASSERT_TRUE(composer->frame(*stage));
    EXPECT_EQ(shown(), full()) << "after an exposure";
}

// A window at another size than the canvas is drawn whole through the renderer; back at the canvas's
// size it gets a new surface, which is given the whole kept frame, not just what changed.
TEST_F(ComposerWindow, AWindowResizedAndBackShowsTheWholeFrameAgain) {
    ASSERT_TRUE(composer->frame(*stage));
    SDL_SetWindowSize(window, W * 2, H * 2);
    composer->invalidate();
    mover->x = 40;
    EXPECT_TRUE(composer->frame(*stage)) << "drawn whole at the new size";
    SDL_SetWindowSize(window, W, H);
    composer->invalidate();
    mover->x = 90;
    ASSERT_TRUE(composer->frame(*stage));
    EXPECT_EQ(shown(), full());
    mover->y = 60;
    ASSERT_TRUE(composer->frame(*stage));
    EXPECT_EQ(shown(), full());
}

} // namespace
