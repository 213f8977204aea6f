#pragma once
// Text measured with the real fonts through SDL_ttf, so that line breaks and sizes agree with what the
// renderer draws. Fonts are opened by file path and pixel size and kept open in one shared cache.
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/text.h"

namespace pf::sdl {

// Open font handles keyed by (file, pixel size, outline width). Handles stay valid until trim() or
// closeAll(); neither runs inside get(), so a caller may hold two handles from two calls.
class FontCache {
  public:
    ~FontCache();
    // nullptr when SDL_ttf is not initialised or the file cannot be opened (reported once per file). The
    // font opens at the file's size scale (pf::fontSizeScale) times `pixelSize`.
    TTF_Font* get(const std::string& path, int pixelSize, int outline = 0);
    // Closes everything when many sizes have piled up (text whose scale is being tweened).
    void trim();
    // Before TTF_Quit.
    void closeAll();
    size_t size() const { return m_fonts.size(); }

  private:
    std::map<std::tuple<std::string, int, int>, TTF_Font*> m_fonts;
    std::map<std::string, bool> m_reported;
};

FontCache& fonts();

class TtfTextEngine : public TextEngine {
  public:
    // Fonts are measured at this multiple of the requested size, then scaled back, so that fractional
    // sizes and the device scale have little effect on where lines break.
    static constexpr int REFERENCE_SCALE = 4;

    double measure(const std::string& text, const TextFormat& format) override;
    double lineHeight(const TextFormat& format) override;

  private:
    TTF_Font* referenceFont(const TextFormat& format);
    std::unordered_map<std::string, double> m_widths;
};

// Installs a TtfTextEngine as the display tree's text engine.
void installTextEngine();

} // namespace pf::sdl
