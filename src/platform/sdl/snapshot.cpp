#include "platform/sdl/snapshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/fonts.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/text_engine.h"
#include "platform/trace.h"

namespace pf::sdl {

namespace {
constexpr const char* FALLBACK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

void Canvas::SurfaceDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

Canvas::Canvas(int width, int height) : m_width(std::max(1, width)), m_height(std::max(1, height)) {
    m_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!m_surface) {
        trace(std::string("canvas cannot be made: ") + SDL_GetError());
        return;
    }
    if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(m_surface.get()))
        m_renderer = std::make_unique<Renderer>(r);
    else
        trace(std::string("software renderer cannot be made: ") + SDL_GetError());
}

// The renderer draws into the surface, so it goes first.
Canvas::~Canvas() {
    m_renderer.reset();
}

void Canvas::draw(DisplayObject& root) {
    if (!m_renderer) return;
    m_renderer->drawFrame(root);
    SDL_RenderFlush(m_renderer->sdl());
}

std::vector<std::uint32_t> Canvas::pixels() {
    std::vector<std::uint32_t> out(static_cast<size_t>(m_width) * m_height, 0u);
    if (!m_surface) return out;
    if (m_renderer) SDL_RenderFlush(m_renderer->sdl());
    SDL_LockSurface(m_surface.get());
    auto* base = static_cast<const Uint8*>(m_surface->pixels);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * m_width], base + static_cast<size_t>(y) * m_surface->pitch,
                    static_cast<size_t>(m_width) * 4);
    SDL_UnlockSurface(m_surface.get());
    return out;
}

bool Canvas::savePng(const std::string& path) {
    if (!m_surface) return false;
    if (m_renderer) SDL_RenderFlush(m_renderer->sdl());
    if (IMG_SavePNG(m_surface.get(), path.c_str()) != 0) {
        trace("screenshot " + path + " cannot be written: " + IMG_GetError());
        return false;
    }
    return true;
}

std::vector<std::uint32_t> renderPixels(DisplayObject& root, int width, int height) {
    Canvas canvas(width, height);
    canvas.draw(root);
    return canvas.pixels();
}

std::vector<std::uint32_t> renderPixels(Stage& stage) {
    return renderPixels(stage, static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight()));
}

bool savePng(Stage& stage, const std::string& path) {
    Canvas canvas(static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight()));
    if (!canvas.ok()) return false;
    canvas.draw(stage);
    return canvas.savePng(path);
}

bool isBlank(const std::vector<std::uint32_t>& pixels) {
    for (std::uint32_t p : pixels)
        if (p != pixels.front()) return false;
    return true;
}

void initForTests() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        std::fprintf(stderr, "SDL video (dummy) cannot start: %s\n", SDL_GetError());
    if (!TTF_WasInit() && TTF_Init() != 0) std::fprintf(stderr, "SDL_ttf cannot start: %s\n", TTF_GetError());
    static bool images = IMG_Init(IMG_INIT_PNG) != 0;
    (void)images;
    if (fontPath("body").empty() && access(FALLBACK_FONT, R_OK) == 0) registerFont("body", FALLBACK_FONT);
    installTextEngine();
}

} // namespace pf::sdl
