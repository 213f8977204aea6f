#include "platform/sdl/text_engine.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/fonts.h"
#include "platform/trace.h"

namespace pf::sdl {

namespace {
// Many sizes come from tweened scales; past this the cache starts again from nothing.
constexpr size_t MAX_OPEN_FONTS = 96;
constexpr size_t MAX_MEASURED = 8192;

// The estimating engine's guesses, for when no font can be opened.
double estimateWidth(const std::string& text, const TextFormat& f) {
    return static_cast<double>(utf8Length(text)) * f.size * 0.55;
}
} // namespace

FontCache::~FontCache() {
    closeAll();
}

TTF_Font* FontCache::get(const std::string& path, int pixelSize, int outline) {
    if (path.empty() || pixelSize <= 0 || !TTF_WasInit()) return nullptr;
    auto key = std::make_tuple(path, pixelSize, std::max(0, outline));
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    // A face registered with a size scale opens larger than asked; everything measured with it and
    // drawn from it then agrees.
    const int opened = std::max(1, static_cast<int>(std::lround(pixelSize * fontSizeScale(path))));
    TTF_Font* font = TTF_OpenFont(path.c_str(), opened);
    if (!font) {
        if (!m_reported[path]) {
            m_reported[path] = true;
            trace("font " + path + " cannot be opened: " + TTF_GetError());
        }
    } else {
        // Subpixel positioning keeps advances proportional to the size, so measuring at one size and
        // drawing at another agree.
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    m_fonts.emplace(key, font);
    return font;
}

void FontCache::trim() {
    if (m_fonts.size() > MAX_OPEN_FONTS) closeAll();
}

void FontCache::closeAll() {
    // Handles are only valid while SDL_ttf is up; after TTF_Quit they are gone with it.
    if (TTF_WasInit())
        for (auto& [key, font] : m_fonts)
            if (font) TTF_CloseFont(font);
    m_fonts.clear();
}

FontCache& fonts() {
    static FontCache cache;
    return cache;
}

namespace {
int referencePixels(const TextFormat& format) {
    return std::max(1, static_cast<int>(std::lround(format.size * TtfTextEngine::REFERENCE_SCALE)));
}
} // namespace

TTF_Font* TtfTextEngine::referenceFont(const TextFormat& format) {
    return fonts().get(fontPath(format.font), referencePixels(format));
}

double TtfTextEngine::measure(const std::string& text, const TextFormat& format) {
    if (text.empty() || format.size <= 0) return 0;
    std::string path = fontPath(format.font);
    TTF_Font* font = fonts().get(path, referencePixels(format));
    if (!font) return estimateWidth(text, format);
    std::string key = path + '\x1f' + std::to_string(format.size) + '\x1f' + text;
    if (auto it = m_widths.find(key); it != m_widths.end()) return it->second;
    int w = 0, h = 0;
    double width = TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w * format.size / referencePixels(format)
                                                                 : estimateWidth(text, format);
    if (m_widths.size() >= MAX_MEASURED) m_widths.clear();
    m_widths.emplace(std::move(key), width);
    return width;
}

double TtfTextEngine::lineHeight(const TextFormat& format) {
    if (format.size <= 0) return 0;
    TTF_Font* font = referenceFont(format);
    if (!font) return format.size * 1.25;
    return TTF_FontLineSkip(font) * format.size / referencePixels(format);
}

void installTextEngine() {
    setTextEngine(std::make_shared<TtfTextEngine>());
}

} // namespace pf::sdl
