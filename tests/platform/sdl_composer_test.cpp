// How the window's renderer is chosen.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/sdl/composer.h"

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

// The child's answer comes back whole; the tests' dummy video has no accelerated renderer to offer.
TEST(RendererChoice, TheProbeAnswersFromItsChild) {
    sdl::RendererProbe probe = sdl::RendererProbe::start();
    std::optional<RendererFacts> facts = probe.result();
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(facts->name, "");
    EXPECT_EQ(sdl::chooseRenderer(nullptr, facts).pick, RendererChoice::Pick::Software);
    EXPECT_TRUE(probe.result().has_value()) << "asked once, kept";
    EXPECT_FALSE(sdl::RendererProbe().result().has_value()) << "a probe never started knows nothing";
}

} // namespace
