#pragma once
// The frame the window shows: the renderer that draws it, the frame kept between frames so that only
// what changed is drawn again, and the way it reaches the window.
#include <SDL.h>
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/display.h"

namespace pf::sdl {

class Canvas;
class Renderer;

// What SDL's accelerated renderer is on this machine.
struct RendererFacts {
    std::string name;         // SDL's name for it ("opengl", "opengles2"); empty when none can be made
    bool accelerated = false; // as SDL reports it
    std::string glRenderer;   // GL_RENDERER, for an OpenGL or GLES renderer
};

// True when GL_RENDERER names a rasteriser that runs on the processor (Mesa's llvmpipe, softpipe and
// swrast, or another "Software Rasterizer").
bool softwareRasteriser(const std::string& glRenderer);

struct RendererChoice {
    enum class Pick { AsAsked, Accelerated, Software } pick = Pick::Accelerated;
    std::string why; // for the trace
};
// The renderer by what it costs: OpenGL in software does what SDL's software renderer does on our own
// canvas, at many times the processor time and memory. `userDriver` is SDL_RENDER_DRIVER (null or
// empty when unset), which always rules; `facts` is empty when nobody could find out.
RendererChoice chooseRenderer(const char* userDriver, const std::optional<RendererFacts>& facts);

// Finds out what the accelerated renderer would be in a short-lived child process, forked before SDL
// starts here: on a software rasteriser, loading OpenGL and making a context would cost the game itself
// some 80 MB and a quarter of a second, to be thrown away. Meanwhile the window opens. A child that dies
// or hangs without an answer shows that making the accelerated renderer would do the same here (a
// broken OpenGL ends the process through an X error): its answer is then that there is none.
class RendererProbe {
  public:
    // What the child does: writes its answer to `out` as "name\naccelerated (1 or 0)\nGL_RENDERER\n",
    // then ends with _exit.
    using Ask = void (*)(int out);
    static void askSdl(int out);

    RendererProbe() = default; // asks nothing
    static RendererProbe start(Ask ask = askSdl);
    ~RendererProbe();
    RendererProbe(RendererProbe&& other) noexcept;
    RendererProbe& operator=(RendererProbe&& other) noexcept;

    // The child's answer, waited for once (a few seconds at most): no renderer's name when it gave
    // none, and empty when no child was started.
    std::optional<RendererFacts> result();

  private:
    int end(); // the child's wait status
    pid_t m_child = -1;
    int m_pipe = -1;
    std::optional<RendererFacts> m_result;
};

// The window's renderer as chooseRenderer decides, said in the trace; null (with SDL's error) when no
// renderer at all can be made. `probe` may have been started or not.
SDL_Renderer* makeRenderer(SDL_Window* window, RendererProbe& probe);

// With the software renderer a canvas of our own, whose changed rectangles alone are copied to the
// window's surface and shown; with an accelerated one a render-target texture. Where neither can be
// kept (the window no longer at the canvas's size, targets unsupported) every changed frame is drawn
// whole onto the window.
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
    void showChanged();

    SDL_Window* m_window;
    Renderer& m_renderer;
    int m_width, m_height;
    bool m_fresh = false, m_lost = true;
    int m_outW = 0, m_outH = 0; // the window's size in pixels when the kept frame was made
    Mode m_mode = Mode::Window;
    std::unique_ptr<Canvas> m_canvas;
    SDL_Texture* m_texture = nullptr;
    SDL_Surface* m_shown = nullptr; // the window's surface the frame was last shown on
};

// Window events after which what the window shows must be drawn whole.
bool redrawsAll(const SDL_Event& e);

} // namespace pf::sdl
