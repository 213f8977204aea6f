#pragma once
// The frame the window shows: kept between frames so that only what changed is drawn again, and the
// way it reaches the window.
#include <SDL.h>

#include <memory>

#include "platform/display.h"

namespace pf::sdl {

class Canvas;
class Renderer;

// With the software renderer a canvas of our own (its pixels go to a streaming texture, only where
// they changed), with an accelerated one a render-target texture. Where neither can be kept (the window
// no longer at the canvas's size, targets unsupported) every changed frame is drawn whole onto the
// window, as before.
class Composer {
  public:
    Composer(SDL_Window* window, Renderer& renderer, int width, int height);
    ~Composer();
    Composer(const Composer&) = delete;
    Composer& operator=(const Composer&) = delete;

    // Everything is drawn again at the next frame (exposure, resize, focus, display state); `lost` when
    // the renderer's textures went with a reset, so the kept frame is made anew.
    void invalidate(bool lost = false) {
        m_fresh = false;
        m_lost = m_lost || lost;
    }
    // Draws what changed and presents it; false when nothing changed (nothing drawn, nothing presented).
    bool frame(Stage& stage);

  private:
    enum class Mode { Canvas, Target, Window };
    void choose();
    void release();

    SDL_Window* m_window;
    Renderer& m_renderer;
    int m_width, m_height;
    bool m_fresh = false, m_lost = true;
    int m_outW = 0, m_outH = 0; // the window's size in pixels when the kept frame was made
    Mode m_mode = Mode::Window;
    std::unique_ptr<Canvas> m_canvas;
    SDL_Texture* m_texture = nullptr;
};

// Window events after which what the window shows must be drawn whole.
bool redrawsAll(const SDL_Event& e);

} // namespace pf::sdl
