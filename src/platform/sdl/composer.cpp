#include "platform/sdl/composer.h"

#include <string>

#include "platform/sdl/renderer.h"
#include "platform/sdl/snapshot.h"
#include "platform/trace.h"

namespace pf::sdl {

Composer::Composer(SDL_Window* window, Renderer& renderer, int width, int height)
    : m_window(window), m_renderer(renderer), m_width(width), m_height(height) {}

Composer::~Composer() {
    release();
}

void Composer::release() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_canvas.reset();
}

void Composer::choose() {
    release();
    m_mode = Mode::Window;
    SDL_Renderer* r = m_renderer.sdl();
    int outW = 0, outH = 0;
    SDL_RendererInfo info;
    // The kept frame is the canvas's size; a window drawn at another size keeps drawing itself whole, so
    // that it looks as it did.
    if (SDL_GetRendererOutputSize(r, &outW, &outH) != 0 || outW != m_width || outH != m_height ||
        SDL_GetRendererInfo(r, &info) != 0)
        return;
    if (info.flags & SDL_RENDERER_SOFTWARE) {
        m_canvas = std::make_unique<Canvas>(m_width, m_height);
        // In the window's own format the copy to it is a plain one; the canvas's pixels load into either
        // 32-bit layout as they are (an X in place of the alpha byte reads nothing).
        Uint32 format = SDL_GetWindowPixelFormat(m_window);
        if (format != SDL_PIXELFORMAT_RGB888) format = SDL_PIXELFORMAT_ARGB8888;
        m_texture = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
        if (m_canvas->ok() && m_texture) {
            SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
            m_mode = Mode::Canvas;
            return;
        }
    } else if (SDL_RenderTargetSupported(r)) {
        m_texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
        if (m_texture) {
            SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
            m_mode = Mode::Target;
            return;
        }
    }
    trace(std::string("the frame is drawn whole: ") + SDL_GetError());
    release();
}

bool Composer::frame(Stage& stage) {
    SDL_Renderer* r = m_renderer.sdl();
    if (!m_fresh) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        if (m_lost || w != m_outW || h != m_outH) choose();
        m_outW = w, m_outH = h;
        m_lost = false;
        m_renderer.invalidate();
        if (m_canvas) m_canvas->renderer().invalidate();
        m_fresh = true;
    }
    bool drawn = false;
    switch (m_mode) {
    case Mode::Canvas:
        drawn = m_canvas->drawChanged(stage);
        for (const SDL_Rect& d : m_canvas->renderer().damage())
            SDL_UpdateTexture(m_texture, &d, m_canvas->data() + static_cast<size_t>(d.y) * m_width + d.x,
                              m_width * 4);
        break;
    case Mode::Target:
        SDL_SetRenderTarget(r, m_texture);
        drawn = m_renderer.drawChanged(stage, m_width, m_height);
        SDL_SetRenderTarget(r, nullptr);
        break;
    case Mode::Window:
        drawn = m_renderer.drawChanged(stage, m_width, m_height, 0x000000, Matrix{}, true);
        break;
    }
    if (!drawn) return false;
    if (m_mode != Mode::Window) {
        // The back buffer holds nothing worth keeping after a present: the whole kept frame goes to it.
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderCopy(r, m_texture, nullptr, nullptr);
    }
    SDL_RenderPresent(r);
    return true;
}

bool redrawsAll(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        return true;
    default:
        return false;
    }
}


} // namespace pf::sdl
