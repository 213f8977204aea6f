#pragma once
// Drawing without a window: SDL's software renderer into a surface of pixels. The headless shell, the
// tests and the benchmarks all draw this way, so what they see is what a headless screenshot shows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

struct SDL_Surface;

namespace pf::sdl {

class Renderer;

// A software canvas of a fixed size in device pixels (ARGB8888).
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ok() const { return m_renderer != nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Renderer& renderer() { return *m_renderer; }

    // Clears to black and draws the tree (its root's parent transforms apply, as on the display).
    void draw(DisplayObject& root);
    // Draws again only what changed since the last drawChanged (everything the first time, or after
    // draw): the canvas keeps its pixels. Returns whether anything was drawn.
    bool drawChanged(DisplayObject& root);
    // The canvas's own pixels, rows of width() (valid while the canvas lives).
    const std::uint32_t* data() const { return m_pixels.data(); }
    // 0xAARRGGBB, row-major, what has been drawn so far.
    std::vector<std::uint32_t> pixels();
    // Writes what has been drawn as an RGB PNG, replacing the file whole (a device or a FIFO is written
    // to as it is); false, with SDL's error set and a trace line, when it cannot.
    bool savePng(const std::string& path);

  private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const;
    };
    int m_width, m_height;
    PixelBuffer m_pixels; // the surface's, in memory that faults in fast
    std::unique_ptr<SDL_Surface, SurfaceDeleter> m_surface;
    std::unique_ptr<Renderer> m_renderer;
};

// The stage as it looks now, at its own size.
std::vector<std::uint32_t> renderPixels(Stage& stage);
// Any display object drawn on a canvas of the given size.
std::vector<std::uint32_t> renderPixels(DisplayObject& root, int width, int height);
// Writes the stage as a PNG; false (with a trace line) when the file cannot be written.
bool savePng(Stage& stage, const std::string& path);
// True when every pixel has the same colour (nothing was drawn, or only a flat fill).
bool isBlank(const std::vector<std::uint32_t>& pixels);

// For tests: dummy video and audio drivers, SDL video and SDL_ttf up, the TTF text engine installed,
// and a body font registered (DejaVu Sans) when the art layer has registered none.
void initForTests();

} // namespace pf::sdl
