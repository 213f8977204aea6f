#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/sdl/text_engine.h"
#include "platform/text.h"
#include "platform/trace.h"

namespace pf::sdl {

// What a renderer keeps of a picture in the picture's cache slot: its texture, made when first needed
// (never, for a picture only ever blitted straight from its pixels), and whether it is fully opaque.
struct PictureTexture {
    // The picture as drawn at another size or mirrored, made once for the software canvas: exactly the
    // pixels SDL's own stretch and mirror give for that size, so a blit of them is the textured draw.
    struct Variant {
        SDL_Rect from{}; // the part of the picture stretched
        int width = 0, height = 0;
        bool flipX = false, flipY = false;
        std::vector<std::uint32_t> pixels;
        std::uint64_t lastFrame = 0;
    };
    std::weak_ptr<char> owner;
    std::uint64_t version = 0;
    SDL_Texture* texture = nullptr;
    bool textureTried = false;
    bool opaque = false;
    std::uint64_t lastFrame = 0; // last drawn
    std::vector<Variant> variants;
    PictureTexture() = default;
    PictureTexture(const PictureTexture&) = delete;
    PictureTexture& operator=(const PictureTexture&) = delete;
    ~PictureTexture() {
        // A texture dies with its renderer; only a live renderer's textures are ours to destroy.
        if (texture && !owner.expired()) SDL_DestroyTexture(texture);
    }
};

namespace {

// A picture keeps this many sizes and mirrorings of itself, and lets one go after this many frames unused.
constexpr size_t MAX_VARIANTS = 4;
constexpr std::uint64_t VARIANT_IDLE_FRAMES = 120;
// Text not drawn for this many frames gives its texture back.
constexpr std::uint64_t TEXT_IDLE_FRAMES = 120;
// Larger glyphs than this come from a scale gone wild; drawing them would only eat memory.
constexpr int MAX_TEXT_PIXELS = 1024;
constexpr int MAX_TEXT_TEXTURE = 8192;

bool sameOwner(const std::weak_ptr<char>& a, const std::shared_ptr<char>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

Uint8 alphaByte(double alpha) {
    return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

SDL_Color colorOf(std::uint32_t rgb, Uint8 a) {
    return SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), a};
}

bool axisAligned(const Matrix& m) {
    return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9;
}

// Corners in order top-left, top-right, bottom-right, bottom-left of the local rectangle. Axis-aligned
// quads land on whole device pixels, so that neighbouring tiles meet without seams and edges stay sharp.
void corners(const Matrix& m, const Rect& r, SDL_FPoint out[4]) {
    Point p[4] = {m.apply(r.x, r.y), m.apply(r.right(), r.y), m.apply(r.right(), r.bottom()),
                  m.apply(r.x, r.bottom())};
    bool snap = axisAligned(m);
    for (int i = 0; i < 4; ++i) {
        double x = snap ? std::round(p[i].x) : p[i].x;
        double y = snap ? std::round(p[i].y) : p[i].y;
        out[i] = SDL_FPoint{static_cast<float>(x), static_cast<float>(y)};
    }
}

void drawQuad(SDL_Renderer* r, SDL_Texture* texture, const SDL_FPoint p[4], SDL_Color color) {
    static const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{p[i], color, uv[i]};
    SDL_RenderGeometry(r, texture, v, 4, indices, 6);
}

// Straight-alpha "over" of one rendered line onto the text buffer.
void blendOnto(std::vector<std::uint32_t>& dst, int dstWidth, int dstHeight, SDL_Surface* src, int atX,
               int atY) {
    for (int y = 0; y < src->h; ++y) {
        int dy = atY + y;
        if (dy < 0 || dy >= dstHeight) continue;
        auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < src->w; ++x) {
            int dx = atX + x;
            if (dx < 0 || dx >= dstWidth) continue;
            std::uint32_t s = row[x];
            std::uint32_t sa = s >> 24;
            if (sa == 0) continue;
            std::uint32_t& d = dst[static_cast<size_t>(dy) * dstWidth + dx];
            std::uint32_t da = d >> 24;
            if (sa == 255 || da == 0) {
                d = s;
                continue;
            }
            // outA = sa + da (1 - sa); each channel is the alpha-weighted mix, divided back by outA.
            std::uint32_t dw = da * (255 - sa);
            std::uint32_t outA255 = sa * 255 + dw;
            auto mix = [&](int shift) {
                std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                return ((sc * sa * 255 + dc * dw + outA255 / 2) / outA255) << shift;
            };
            std::uint32_t outA = (outA255 + 127) / 255;
            d = (outA << 24) | mix(16) | mix(8) | mix(0);
        }
    }
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr renderLine(TTF_Font* font, const std::string& text, std::uint32_t rgb) {
    SurfacePtr s(TTF_RenderUTF8_Blended(font, text.c_str(), colorOf(rgb, 255)));
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888)
        s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return s;
}

double alignOffset(TextAlign align, double box, double width) {
    switch (align) {
    case TextAlign::Center:
        return (box - width) / 2;
    case TextAlign::Right:
        return box - width;
    case TextAlign::Left:
        break;
    }
    return 0;
}

} // namespace

Renderer::Renderer(SDL_Renderer* renderer) : m_renderer(renderer), m_life(std::make_shared<char>(0)) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // A graphics card clips each pixel on its own; SDL's software renderer clips a scaled copy by
    // shifting its source, which can take other texels at the clip's edge.
    SDL_RendererInfo info;
    m_exactClip = SDL_GetRendererInfo(m_renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

Renderer::~Renderer() {
    m_text.clear();
    m_life.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
}

void Renderer::drawFrame(DisplayObject& root, std::uint32_t background, const Matrix& base) {
    ++m_frame;
    invalidate();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipOn = false;
    SDL_Color bg = colorOf(background, 255);
    SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    renderTree(root, *this, base);
    dropUnusedText();
    fonts().trim();
}

bool clipBox(const Rect& clip, SDL_Rect& out) {
    int l = static_cast<int>(std::floor(clip.x)), t = static_cast<int>(std::floor(clip.y));
    int r = static_cast<int>(std::ceil(clip.right())), b = static_cast<int>(std::ceil(clip.bottom()));
    out = SDL_Rect{l, t, r - l, b - t};
    return r > l && b > t;
}

bool Renderer::setClip(const Rect* clip) {
    if (!clip) {
        if (m_clipOn) SDL_RenderSetClipRect(m_renderer, nullptr);
        m_clipOn = false;
        return true;
    }
    SDL_Rect rect;
    // SDL reads an empty clip rectangle as "no clip"; an empty clip here means nothing shows.
    if (!clipBox(*clip, rect)) return false;
    if (!m_clipOn || !SDL_RectEquals(&rect, &m_clipRect)) SDL_RenderSetClipRect(m_renderer, &rect);
    m_clipOn = true;
    m_clipRect = rect;
    return true;
}

PictureTexture& Renderer::pictureCache(const Picture& picture) {
    auto* cached = static_cast<PictureTexture*>(picture.gpuCache.get());
    if (cached && cached->version == picture.version && sameOwner(cached->owner, m_life)) return *cached;
    auto made = std::make_shared<PictureTexture>();
    made->owner = m_life;
    made->version = picture.version;
    size_t expected = static_cast<size_t>(std::max(0, picture.pixelWidth)) * std::max(0, picture.pixelHeight);
    made->opaque =
        expected > 0 && picture.pixels.size() >= expected &&
        std::all_of(picture.pixels.begin(), picture.pixels.begin() + static_cast<std::ptrdiff_t>(expected),
                    [](std::uint32_t p) { return p >> 24 == 0xFF; });
    picture.gpuCache = made;
    return *made;
}

// SDL draws a mirrored quad as two textured triangles, each taking the nearest texel its own way (a
// column or row apart from a plain mirror in places). Those triangles are drawn once, as a copy, into the
// variant: moved by whole pixels they choose the same texels, so the variant holds exactly the texels the
// textured draw would take at any place.
namespace {

bool mirrorThroughTriangles(const Picture& picture, int w, int h, bool flipX, bool flipY,
                            std::vector<std::uint32_t>& out) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormatFrom(out.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return false;
    bool ok = false;
    if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(target)) {
        if (SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                               picture.pixelWidth, picture.pixelHeight)) {
            SDL_UpdateTexture(t, nullptr, picture.pixels.data(), picture.pixelWidth * 4);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            const float l = flipX ? static_cast<float>(w) : 0, rt = flipX ? 0 : static_cast<float>(w);
            const float top = flipY ? static_cast<float>(h) : 0, bottom = flipY ? 0 : static_cast<float>(h);
            const SDL_FPoint p[4] = {{l, top}, {rt, top}, {rt, bottom}, {l, bottom}};
            drawQuad(r, t, p, SDL_Color{255, 255, 255, 255});
            ok = SDL_RenderFlush(r) == 0;
            SDL_DestroyTexture(t);
        }
        SDL_DestroyRenderer(r);
    }
    SDL_FreeSurface(target);
    return ok;
}

// How a picture's pixels go onto the canvas, each exactly as SDL's blitter for that case computes it.
enum class Over {
    Copy,      // opaque at full opacity: the pixels as they are
    Blend,     // SDL's fast blend of pixel alpha, products shifted down by 8 (fully clear and fully opaque
               // pixels kept and copied as they are)
    Modulated, // SDL's generic blend (translucent blits, and textured triangles): straight alpha times the
               // opacity, each product divided by 255 and cut
};

void blendRow(const std::uint32_t* src, std::uint32_t* row, int n, Uint8 alpha, Over over) {
    int x = 0;
    if (over == Over::Copy) {
        std::copy(src, src + n, row);
        return;
    }
    if (over == Over::Blend) {
#if defined(__SSE2__)
        // Four pixels at a time, in the same 16-bit products as the one-pixel loop below.
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
        const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
        const __m128i invert = _mm_set1_epi16(0xFF);
        for (; x + 4 <= n; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
            const __m128i a = _mm_srli_epi32(s, 24);
            const __m128i none = _mm_cmpeq_epi32(a, zero), all = _mm_cmpeq_epi32(a, full);
            if (_mm_movemask_epi8(none) == 0xFFFF) continue;
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i pairs = _mm_or_si128(a, _mm_slli_epi32(a, 16));
            const __m128i aLo = _mm_unpacklo_epi32(pairs, pairs), aHi = _mm_unpackhi_epi32(pairs, pairs);
            auto half = [&](__m128i sv, __m128i dv, __m128i av) {
                __m128i sm = _mm_srli_epi16(_mm_mullo_epi16(sv, _mm_or_si128(av, alphaLane)), 8);
                __m128i dm = _mm_srli_epi16(_mm_mullo_epi16(dv, _mm_xor_si128(av, invert)), 8);
                return _mm_add_epi16(sm, dm);
            };
            __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aLo),
                                           half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aHi));
            out = _mm_or_si128(_mm_and_si128(all, s), _mm_andnot_si128(all, out));
            out = _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, out));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
        }
#endif
        for (; x < n; ++x) {
            const std::uint32_t s = src[x], a = s >> 24;
            if (a == 0) continue;
            if (a == 255) {
                row[x] = s;
                continue;
            }
            const std::uint32_t d = row[x], keep = 255 - a;
            auto mix = [&](int shift, std::uint32_t by) {
                return std::min<std::uint32_t>(255, ((s >> shift & 0xFF) * by >> 8) + ((d >> shift & 0xFF) * keep >> 8))
                       << shift;
            };
            row[x] = mix(24, 255) | mix(16, a) | mix(8, a) | mix(0, a);
        }
        return;
    }
#if defined(__SSE2__)
    {
        // x / 255, cut, for any 16-bit x: (x * 0x8081) >> 23.
        auto div255 = [](__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(short(0x8081))), 7); };
        const __m128i zero = _mm_setzero_si128(), opacity = _mm_set1_epi16(alpha), ones = _mm_set1_epi16(0xFF);
        // The alpha lane takes 255 in place of its own value, so that its product is the alpha itself.
        const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
        for (; x + 4 <= n; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i a = _mm_srli_epi32(s, 24);
            const __m128i pairs = _mm_or_si128(a, _mm_slli_epi32(a, 16));
            auto half = [&](__m128i sv, __m128i dv, __m128i av) {
                if (alpha != 255) av = div255(_mm_mullo_epi16(av, opacity));
                __m128i sm = div255(_mm_mullo_epi16(_mm_or_si128(sv, alphaLane), av));
                __m128i dm = div255(_mm_mullo_epi16(dv, _mm_sub_epi16(ones, av)));
                return _mm_add_epi16(sm, dm);
            };
            const __m128i out =
                _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero),
                                      _mm_unpacklo_epi32(pairs, pairs)),
                                 half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero),
                                      _mm_unpackhi_epi32(pairs, pairs)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
        }
    }
#endif
    for (; x < n; ++x) {
        const std::uint32_t s = src[x];
        std::uint32_t sa = s >> 24;
        if (alpha != 255) sa = sa * alpha / 255;
        std::uint32_t sr = s >> 16 & 0xFF, sg = s >> 8 & 0xFF, sb = s & 0xFF;
        if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
        const std::uint32_t d = row[x], keep = 255 - sa;
        const std::uint32_t dr = sr + keep * (d >> 16 & 0xFF) / 255, dg = sg + keep * (d >> 8 & 0xFF) / 255;
        const std::uint32_t db = sb + keep * (d & 0xFF) / 255, da = sa + keep * (d >> 24) / 255;
        row[x] = da << 24 | dr << 16 | dg << 8 | db;
    }
}

// Lays `width`-wide pixels placed at `at` onto the part `area` of the target (inside both).
void blendOnto(const std::uint32_t* from, int width, const SDL_Rect& at, const SDL_Rect& area, SDL_Surface* target,
               Uint8 alpha, Over over) {
    auto* base = static_cast<Uint8*>(target->pixels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        const std::uint32_t* src = from + static_cast<size_t>(y - at.y) * width + (area.x - at.x);
        auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<size_t>(y) * target->pitch) + area.x;
        blendRow(src, row, area.w, alpha, over);
    }
}

// Where a stretched blit of the whole picture (pw x ph) onto `to` lands inside `area`, and which part of the
// picture it takes there, reckoned as SDL's scaled blit does; false when nothing shows.
bool shownPart(const SDL_Rect& to, const SDL_Rect& area, int pw, int ph, SDL_Rect& from, SDL_Rect& shown) {
    const double scaleW = static_cast<double>(to.w) / pw, scaleH = static_cast<double>(to.h) / ph;
    double sx0 = 0, sy0 = 0, sx1 = pw, sy1 = ph;
    double dx0 = to.x - area.x, dy0 = to.y - area.y;
    double dx1 = dx0 + to.w, dy1 = dy0 + to.h;
    if (dx0 < 0) sx0 -= dx0 / scaleW, dx0 = 0;
    if (dx1 > area.w) sx1 -= (dx1 - area.w) / scaleW, dx1 = area.w;
    if (dy0 < 0) sy0 -= dy0 / scaleH, dy0 = 0;
    if (dy1 > area.h) sy1 -= (dy1 - area.h) / scaleH, dy1 = area.h;
    dx0 += area.x, dx1 += area.x, dy0 += area.y, dy1 += area.y;
    from = SDL_Rect{static_cast<int>(std::round(sx0)), static_cast<int>(std::round(sy0)),
                    static_cast<int>(std::round(sx1 - sx0)), static_cast<int>(std::round(sy1 - sy0))};
    shown = SDL_Rect{static_cast<int>(std::round(dx0)), static_cast<int>(std::round(dy0)),
                     static_cast<int>(std::round(dx1 - dx0)), static_cast<int>(std::round(dy1 - dy0))};
    SDL_IntersectRect(&shown, &area, &shown);
    return shown.w > 0 && shown.h > 0 && from.w > 0 && from.h > 0;
}

} // namespace

std::vector<std::uint32_t>* Renderer::variantPixels(const Picture& picture, PictureTexture& cache,
                                                   const SDL_Rect& from, int w, int h, bool flipX, bool flipY) {
    for (auto& v : cache.variants)
        if (SDL_RectEquals(&v.from, &from) && v.width == w && v.height == h && v.flipX == flipX &&
            v.flipY == flipY) {
            v.lastFrame = m_frame;
            return &v.pixels;
        }
    const int pw = picture.pixelWidth, ph = picture.pixelHeight;
    PictureTexture::Variant made;
    made.from = from;
    made.width = w, made.height = h, made.flipX = flipX, made.flipY = flipY, made.lastFrame = m_frame;
    made.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
    if (flipX || flipY) {
        if (!mirrorThroughTriangles(picture, w, h, flipX, flipY, made.pixels)) return nullptr;
    } else if (w == pw && h == ph) {
        std::copy(picture.pixels.begin(), picture.pixels.begin() + static_cast<std::ptrdiff_t>(made.pixels.size()),
                  made.pixels.begin());
    } else {
        // The textured draw stretches with SDL's linear filter; the same call gives the same pixels.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.pixels.data()),
                                                               pw, ph, 32, pw * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(made.pixels.data(), w, h, 32, w * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
        bool ok = source && to && SDL_SoftStretchLinear(source, &from, to, nullptr) == 0;
        SDL_FreeSurface(source);
        SDL_FreeSurface(to);
        if (!ok) return nullptr;
    }
    // Sizes a picture no longer takes go first, then the least recently drawn.
    auto& list = cache.variants;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const auto& v) { return v.lastFrame + VARIANT_IDLE_FRAMES < m_frame; }),
               list.end());
    if (list.size() >= MAX_VARIANTS)
        list.erase(std::min_element(list.begin(), list.end(),
                                    [](const auto& a, const auto& b) { return a.lastFrame < b.lastFrame; }));
    list.push_back(std::move(made));
    return &list.back().pixels;
}

// Textures of pictures that can be painted again follow the same budget as pictures' own pixels: those not
// drawn in this frame or the last go, least recently drawn first, and their pictures are painted anew when
// shown.
void Renderer::makeRoomForTexture(size_t incoming) {
    const size_t budget = repaintBudget();
    auto gone = [](const RepaintableTexture& t) { return t.cache.expired(); };
    for (auto& t : m_repaintable)
        if (t.cache.expired()) m_repaintableBytes -= std::min(m_repaintableBytes, t.bytes);
    m_repaintable.erase(std::remove_if(m_repaintable.begin(), m_repaintable.end(), gone), m_repaintable.end());
    if (m_repaintableBytes + incoming <= budget) return;
    std::vector<std::pair<std::uint64_t, size_t>> byAge;
    for (size_t i = 0; i < m_repaintable.size(); ++i)
        byAge.emplace_back(m_repaintable[i].cache.lock()->lastFrame, i);
    std::stable_sort(byAge.begin(), byAge.end());
    std::vector<bool> drop(m_repaintable.size(), false);
    for (const auto& [frame, i] : byAge) {
        // What the last frame drew is likely to be drawn in this one too, later on.
        if (m_repaintableBytes + incoming <= budget || frame + 1 >= m_frame) break;
        auto cache = m_repaintable[i].cache.lock();
        if (cache->texture && sameOwner(cache->owner, m_life)) SDL_DestroyTexture(cache->texture);
        cache->texture = nullptr;
        cache->textureTried = false;
        m_repaintableBytes -= std::min(m_repaintableBytes, m_repaintable[i].bytes);
        drop[i] = true;
    }
    size_t kept = 0;
    for (size_t i = 0; i < m_repaintable.size(); ++i)
        if (!drop[i]) {
            // Never moved onto itself: a weak_ptr moved onto itself comes out empty.
            if (kept != i) m_repaintable[kept] = std::move(m_repaintable[i]);
            ++kept;
        }
    m_repaintable.resize(kept);
}

SDL_Texture* Renderer::pictureTexture(const Picture& picture, PictureTexture& cache) {
    // Kept even when it failed, so a picture that cannot be shown is not retried every frame.
    if (cache.textureTried) return cache.texture;
    cache.textureTried = true;
    size_t expected = static_cast<size_t>(picture.pixelWidth) * static_cast<size_t>(picture.pixelHeight);
    if (picture.pixelWidth <= 0 || picture.pixelHeight <= 0 || picture.pixels.size() < expected)
        return nullptr;
    const bool repaintable = !m_direct && picture.repaintable();
    if (repaintable) makeRoomForTexture(expected * 4);
    cache.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      picture.pixelWidth, picture.pixelHeight);
    if (cache.texture) {
        SDL_UpdateTexture(cache.texture, nullptr, picture.pixels.data(), picture.pixelWidth * 4);
        SDL_SetTextureScaleMode(cache.texture, SDL_ScaleModeLinear);
        // One copy of the pixels is enough: a picture that can be painted again gives its own up, unless
        // it is drawn straight from them too.
        if (repaintable && picture.releasePixels()) {
            m_repaintable.push_back({std::weak_ptr<PictureTexture>(
                                         std::static_pointer_cast<PictureTexture>(picture.gpuCache)),
                                     expected * 4});
            m_repaintableBytes += expected * 4;
        }
    } else {
        trace("picture " + std::to_string(picture.pixelWidth) + "x" + std::to_string(picture.pixelHeight) +
              " cannot be made a texture: " + SDL_GetError());
    }
    return cache.texture;
}

void Renderer::setDirectTarget(SDL_Surface* target) {
    m_direct = target;
}

bool Renderer::layStraight(const std::uint32_t* pixels, int width, const SDL_Rect& to, Uint8 alpha, bool opaque,
                           bool likeTriangles) {
    if (!m_direct || SDL_MUSTLOCK(m_direct) || m_direct->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_Rect area{0, 0, m_direct->w, m_direct->h};
    if (m_clipOn) SDL_IntersectRect(&area, &m_clipRect, &area);
    SDL_Rect shown;
    if (!SDL_IntersectRect(&to, &area, &shown)) return true;
    // What is queued is drawn first.
    SDL_RenderFlush(m_renderer);
    const Over over = opaque && alpha == 255 ? Over::Copy
                      : alpha == 255 && !likeTriangles ? Over::Blend
                                                       : Over::Modulated;
    blendOnto(pixels, width, to, shown, m_direct, alpha, over);
    return true;
}

bool Renderer::blitDirect(const Picture& picture, const Matrix& m, Uint8 alpha, bool opaque) {
    if (!m_direct || !axisAligned(m) || m.a <= 0 || m.d <= 0) return false;
    SDL_FPoint p[4];
    corners(m, Rect{0, 0, picture.width, picture.height}, p);
    int x = static_cast<int>(p[0].x), y = static_cast<int>(p[0].y);
    if (static_cast<int>(p[2].x) - x != picture.pixelWidth ||
        static_cast<int>(p[2].y) - y != picture.pixelHeight)
        return false;
    size_t expected = static_cast<size_t>(picture.pixelWidth) * static_cast<size_t>(picture.pixelHeight);
    if (picture.pixels.size() < expected) return false;
    SDL_Rect at{x, y, picture.pixelWidth, picture.pixelHeight};
    if (layStraight(picture.pixels.data(), picture.pixelWidth, at, alpha, opaque, false)) return true;
    // The surface only borrows the pixels; SDL does not write through a blit's source.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(picture.pixels.data()), picture.pixelWidth, picture.pixelHeight, 32,
        picture.pixelWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return false;
    // What is queued is drawn first, and the renderer's own clip on the target is left as it was.
    SDL_RenderFlush(m_renderer);
    SDL_SetSurfaceBlendMode(source, opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(source, alpha);
    SDL_Rect kept;
    SDL_GetClipRect(m_direct, &kept);
    SDL_SetClipRect(m_direct, m_clipOn ? &m_clipRect : nullptr);
    SDL_Rect to{x, y, picture.pixelWidth, picture.pixelHeight};
    SDL_BlitSurface(source, nullptr, m_direct, &to);
    SDL_SetClipRect(m_direct, &kept);
    SDL_FreeSurface(source);
    return true;
}

// Axis-aligned pictures not at one texel a pixel (a rounding apart, or scaled) or mirrored: SDL's software
// renderer draws such a quad by stretching the picture linearly to the size shown, mirroring it, and
// blitting that, every frame. The stretched, mirrored copy is kept instead, and only the blit is left.
bool Renderer::scaleDirect(const Picture& picture, const Matrix& m, Uint8 alpha, PictureTexture& cache) {
    if (!m_direct || !axisAligned(m) || m_direct->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    const int pw = picture.pixelWidth, ph = picture.pixelHeight;
    if (pw <= 0 || ph <= 0 || picture.pixels.size() < static_cast<size_t>(pw) * static_cast<size_t>(ph))
        return false;
    SDL_FPoint p[4];
    corners(m, Rect{0, 0, picture.width, picture.height}, p);
    constexpr float FAR = 1 << 24;
    for (const auto& q : p)
        if (!(std::abs(q.x) < FAR && std::abs(q.y) < FAR)) return false;
    const int x0 = static_cast<int>(p[0].x), y0 = static_cast<int>(p[0].y);
    const int x1 = static_cast<int>(p[2].x), y1 = static_cast<int>(p[2].y);
    const bool flipX = x1 < x0, flipY = y1 < y0;
    const int w = std::abs(x1 - x0), h = std::abs(y1 - y0);
    if (w == 0 || h == 0) return true;
    if (w > 4 * std::max(pw, 256) || h > 4 * std::max(ph, 256)) return false; // a zoom is left to SDL
    SDL_Rect to{std::min(x0, x1), std::min(y0, y1), w, h};
    SDL_Rect area{0, 0, m_direct->w, m_direct->h};
    if (m_clipOn) SDL_IntersectRect(&area, &m_clipRect, &area);
    SDL_Rect shown;
    if (!SDL_IntersectRect(&to, &area, &shown)) return true;
    SDL_Rect from{0, 0, pw, ph};
    const bool inside = to.x >= 0 && to.y >= 0 && to.x + w <= m_direct->w && to.y + h <= m_direct->h;
    if ((w != pw || h != ph) && !flipX && !flipY && inside && !SDL_RectEquals(&shown, &to)) {
        // Cut short by the clip (not by the canvas edge: then SDL stretches the whole picture, as here),
        // SDL stretches only the part that shows, from a part of the picture found in doubles and rounded;
        // the same reckoning picks the same part.
        SDL_Rect part;
        if (!shownPart(to, area, pw, ph, from, part)) return true;
        to = part;
    }
    std::vector<std::uint32_t>* pixels = variantPixels(picture, cache, from, to.w, to.h, flipX, flipY);
    if (!pixels) return false;
    // Mirrored one way only, SDL's triangles blend too; turned right round (both ways), its blitter does.
    if (layStraight(pixels->data(), to.w, to, alpha, cache.opaque, flipX != flipY)) return true;
    if (flipX != flipY) return false; // SDL's blitter would not blend as its triangles do
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels->data(), to.w, to.h, 32, to.w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return false;
    SDL_RenderFlush(m_renderer);
    SDL_SetSurfaceBlendMode(source, cache.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(source, alpha);
    SDL_Rect kept;
    SDL_GetClipRect(m_direct, &kept);
    SDL_SetClipRect(m_direct, m_clipOn ? &m_clipRect : nullptr);
    SDL_BlitSurface(source, nullptr, m_direct, &to);
    SDL_SetClipRect(m_direct, &kept);
    SDL_FreeSurface(source);
    return true;
}

// The software renderer's textured triangles cost about 10 us each even for a small picture, and a busy
// battle turns a few hundred particles every frame. Straight onto the surface instead: every pixel
// whose centre falls inside the turned picture takes its nearest texel.
bool Renderer::turnDirect(const Picture& picture, const Matrix& m, Uint8 alpha, bool opaque) {
    if (!m_direct || axisAligned(m) || SDL_MUSTLOCK(m_direct) ||
        m_direct->format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    const int pw = picture.pixelWidth, ph = picture.pixelHeight;
    if (pw <= 0 || ph <= 0 || picture.pixels.size() < static_cast<size_t>(pw) * static_cast<size_t>(ph))
        return false;
    const Matrix toDevice = m * Matrix{picture.width / pw, 0, 0, picture.height / ph, 0, 0};
    if (!toDevice.invertible() || alpha == 0) return true;
    const Matrix toTexel = toDevice.inverted();

    SDL_FPoint p[4];
    corners(m, Rect{0, 0, picture.width, picture.height}, p);
    float l = p[0].x, t = p[0].y, r = p[0].x, b = p[0].y;
    for (const auto& q : p)
        l = std::min(l, q.x), t = std::min(t, q.y), r = std::max(r, q.x), b = std::max(b, q.y);
    // Wild transforms (far off, not a number, or a picture shrunk below a pixel) are left to SDL.
    constexpr double FAR = 1e7;
    if (!(l > -FAR && r < FAR && t > -FAR && b < FAR) ||
        !(std::abs(toTexel.a) < 1e6 && std::abs(toTexel.b) < 1e6))
        return false;
    SDL_Rect area{0, 0, m_direct->w, m_direct->h};
    if (m_clipOn) SDL_IntersectRect(&area, &m_clipRect, &area);
    const int x0 = std::max(area.x, static_cast<int>(std::floor(l)));
    const int x1 = std::min(area.x + area.w, static_cast<int>(std::ceil(r)));
    const int y0 = std::max(area.y, static_cast<int>(std::floor(t)));
    const int y1 = std::min(area.y + area.h, static_cast<int>(std::ceil(b)));
    if (x0 >= x1 || y0 >= y1) return true;

    SDL_RenderFlush(m_renderer);
    const std::uint32_t* src = picture.pixels.data();
    auto* base = static_cast<Uint8*>(m_direct->pixels);
    // Narrows [lo, hi] to the columns whose texel coordinate c0 + dc x lies in [0, size); perDc is 1 / dc,
    // or 0 when the coordinate does not change along a row.
    auto span = [](double c0, double perDc, int size, double& lo, double& hi) {
        if (perDc == 0) {
            if (c0 < 0 || c0 >= size) hi = lo - 1;
            return;
        }
        double a = -c0 * perDc, e = (size - c0) * perDc;
        if (a > e) std::swap(a, e);
        lo = std::max(lo, a), hi = std::min(hi, e);
    };
    const double perDu = std::abs(toTexel.a) < 1e-12 ? 0 : 1 / toTexel.a;
    const double perDv = std::abs(toTexel.b) < 1e-12 ? 0 : 1 / toTexel.b;
    // Texel coordinates step along a row in 16.16 fixed point; the last bits of error over a row are far
    // below a texel.
    constexpr double ONE = 65536;
    const auto du = static_cast<std::int64_t>(std::llround(toTexel.a * ONE));
    const auto dv = static_cast<std::int64_t>(std::llround(toTexel.b * ONE));
    const bool copy = opaque && alpha == 255;
    const auto uEnd = static_cast<std::uint64_t>(pw) << 16, vEnd = static_cast<std::uint64_t>(ph) << 16;
    for (int y = y0; y < y1; ++y) {
        const double cy = y + 0.5;
        const double u0 = toTexel.a * 0.5 + toTexel.c * cy + toTexel.tx;
        const double v0 = toTexel.b * 0.5 + toTexel.d * cy + toTexel.ty;
        double lo = x0, hi = x1 - 1;
        span(u0, perDu, pw, lo, hi);
        span(v0, perDv, ph, lo, hi);
        if (lo > hi) continue;
        const int from = std::max(x0, static_cast<int>(std::floor(lo)));
        const int to = std::min(x1 - 1, static_cast<int>(std::ceil(hi)));
        auto fu = static_cast<std::int64_t>(std::floor((u0 + toTexel.a * from) * ONE));
        auto fv = static_cast<std::int64_t>(std::floor((v0 + toTexel.b * from) * ONE));
        auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<size_t>(y) * m_direct->pitch);
        for (int x = from; x <= to; ++x, fu += du, fv += dv) {
            // Negative coordinates wrap to huge ones, so one unsigned test covers both edges.
            if (static_cast<std::uint64_t>(fu) >= uEnd || static_cast<std::uint64_t>(fv) >= vEnd) continue;
            const std::uint32_t s = src[static_cast<size_t>(fv >> 16) * pw + static_cast<size_t>(fu >> 16)];
            std::uint32_t& d = row[x];
            std::uint32_t sa = s >> 24;
            if (alpha != 255) sa = (sa * alpha + 127) / 255;
            if (sa == 255 || copy) {
                d = s;
                continue;
            }
            if (sa == 0) continue;
            // Straight-alpha "over", red and blue side by side in one word; x / 255 rounded is
            // (t + (t >> 8)) >> 8 with t = x + 128.
            const std::uint32_t keep = 255 - sa;
            std::uint32_t rb = (s & 0xFF00FF) * sa + (d & 0xFF00FF) * keep + 0x800080;
            rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
            std::uint32_t g = (s >> 8 & 0xFF) * sa + (d >> 8 & 0xFF) * keep + 128;
            g = (g + (g >> 8)) >> 8;
            std::uint32_t a = (d >> 24) * keep + 128;
            a = sa + ((a + (a >> 8)) >> 8);
            d = a << 24 | g << 8 | rb;
        }
    }
    return true;
}

void Renderer::drawPicture(const Picture& picture, const Matrix& m, double alpha, const Rect* clip) {
    if (m_recording) {
        if (picture.width <= 0 || picture.height <= 0) return;
        Draw d;
        d.kind = Draw::Kind::Picture;
        d.source = &picture;
        d.id = picture.id;
        d.version = picture.version;
        d.m = m, d.alpha = alpha;
        SDL_FPoint p[4];
        corners(m, Rect{0, 0, picture.width, picture.height}, p);
        // Only a picture copied one texel per pixel may be drawn in parts.
        d.whole = !(axisAligned(m) && m.a > 0 && m.d > 0 &&
                    static_cast<int>(p[2].x) - static_cast<int>(p[0].x) == picture.pixelWidth &&
                    static_cast<int>(p[2].y) - static_cast<int>(p[0].y) == picture.pixelHeight);
        record(std::move(d), p, clip);
        return;
    }
    if (picture.width <= 0 || picture.height <= 0 || !setClip(clip)) return;
    // A picture painted on demand is painted now; one whose texture is made already needs no pixels.
    auto* held = static_cast<PictureTexture*>(picture.gpuCache.get());
    bool textured = held && held->texture && held->version == picture.version && sameOwner(held->owner, m_life);
    if (m_direct || !textured) picture.ensurePixels();
    PictureTexture& cache = pictureCache(picture);
    cache.lastFrame = m_frame;
    Uint8 a = alphaByte(alpha);
    if (blitDirect(picture, m, a, cache.opaque)) return;
    if (scaleDirect(picture, m, a, cache)) return;
    if (turnDirect(picture, m, a, cache.opaque)) return;
    SDL_Texture* texture = pictureTexture(picture, cache);
    if (!texture) return;
    // Opaque pictures at full opacity are copied, not blended: the same pixels, for much less work.
    SDL_SetTextureBlendMode(texture, cache.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FPoint p[4];
    corners(m, Rect{0, 0, picture.width, picture.height}, p);
    drawQuad(m_renderer, texture, p, SDL_Color{255, 255, 255, a});
}

void Renderer::fillRect(const Rect& r, std::uint32_t rgb, const Matrix& m, double alpha, const Rect* clip) {
    if (r.empty()) return;
    SDL_FPoint p[4];
    corners(m, r, p);
    if (m_recording) {
        Draw d;
        d.rect = r, d.rgb = rgb, d.m = m, d.alpha = alpha;
        d.whole = !axisAligned(m);
        record(std::move(d), p, clip);
        return;
    }
    if (!setClip(clip)) return;
    drawQuad(m_renderer, nullptr, p, colorOf(rgb, alphaByte(alpha)));
}

void Renderer::drawText(const TextField& field, const Matrix& m, double alpha, const Rect* clip) {
    double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    if (scale <= 0) return;
    if (m_recording) {
        // Text is rendered when first shown, not when clipped away.
        if (clip) {
            SDL_Rect box;
            if (!clipBox(*clip, box)) return;
        }
    } else if (!setClip(clip)) {
        return;
    }
    if (TextEntry* entry = field.text().empty() ? nullptr : textEntry(field, scale);
        entry && entry->texture) {
        Rect local{entry->originX / scale, entry->originY / scale, entry->width / scale,
                   entry->height / scale};
        SDL_FPoint p[4];
        bool ownSize = true;
        if (axisAligned(m) && m.a > 0 && m.d > 0 && std::abs(m.a - m.d) < 1e-6 * m.a) {
            // Drawn at its own size: one texel per pixel, on whole pixels.
            float x = static_cast<float>(std::round(m.tx) + entry->originX);
            float y = static_cast<float>(std::round(m.ty) + entry->originY);
            float w = static_cast<float>(entry->width), h = static_cast<float>(entry->height);
            p[0] = {x, y}, p[1] = {x + w, y}, p[2] = {x + w, y + h}, p[3] = {x, y + h};
        } else {
            corners(m, local, p);
            ownSize = false;
        }
        if (m_recording) {
            Draw d;
            d.kind = Draw::Kind::Text;
            d.source = &field;
            d.version = entry->generation;
            d.m = m, d.alpha = alpha;
            d.whole = !ownSize;
            record(std::move(d), p, clip);
        } else {
            drawQuad(m_renderer, entry->texture.get(), p, SDL_Color{255, 255, 255, alphaByte(alpha)});
        }
    }
    // While a recorded frame is drawn again the caret is a fill of its own.
    if (!m_replaying && field.input && field.stage() && field.stage()->focus() == &field)
        drawCaret(field, m, alpha, clip);
}

Renderer::TextEntry* Renderer::textEntry(const TextField& field, double scale) {
    const TextFormat& f = field.format();
    int pixelSize = static_cast<int>(std::lround(f.size * scale));
    if (pixelSize < 1 || pixelSize > MAX_TEXT_PIXELS) return nullptr;
    int outline = f.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(f.outlineWidth * scale))) : 0;
    std::string file = fontPath(f.font);
    const void* engine = &textEngine();

    TextEntry& e = m_text[&field];
    // A field that died and left its address to a new one shows up as an expired token.
    bool same = !e.alive.expired() && e.revision == field.revision() && e.fontFile == file &&
                e.boxWidth == field.boxWidth && e.wordWrap == field.wordWrap && e.pixelSize == pixelSize &&
                e.outline == outline && e.engine == engine;
    e.lastFrame = m_frame;
    if (same) return &e;
    e.alive = field.aliveToken();
    e.revision = field.revision();
    e.fontFile = file;
    e.boxWidth = field.boxWidth;
    e.wordWrap = field.wordWrap;
    e.pixelSize = pixelSize;
    e.outline = outline;
    e.engine = engine;
    e.texture.reset();
    renderText(field, scale, e);
    return &e;
}

void Renderer::renderText(const TextField& field, double scale, TextEntry& e) {
    TTF_Font* fill = fonts().get(e.fontFile, e.pixelSize);
    TTF_Font* edge = e.outline > 0 ? fonts().get(e.fontFile, e.pixelSize, e.outline) : nullptr;
    if (!fill) return;
    const TextFormat& f = field.format();
    TextLayout layout = textEngine().layout(field.text(), f, field.wordWrap ? field.boxWidth : 0);

    struct Line {
        SurfacePtr fill, edge;
        int x, y;
    };
    std::vector<Line> lines;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    auto grow = [&](int l, int t, int r, int b) {
        if (!any)
            left = l, top = t, right = r, bottom = b, any = true;
        else
            left = std::min(left, l), top = std::min(top, t), right = std::max(right, r),
            bottom = std::max(bottom, b);
    };
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& text = layout.lines[i];
        if (text.empty()) continue;
        Line line{renderLine(fill, text, f.color), edge ? renderLine(edge, text, f.outlineColor) : nullptr, 0,
                  0};
        if (!line.fill) continue;
        line.x = static_cast<int>(std::lround(alignOffset(f.align, field.boxWidth * scale, line.fill->w)));
        line.y = static_cast<int>(std::lround(static_cast<double>(i) * layout.lineHeight * scale));
        grow(line.x, line.y, line.x + line.fill->w, line.y + line.fill->h);
        // The outlined glyphs are the filled ones grown by the outline on every side.
        if (line.edge)
            grow(line.x - e.outline, line.y - e.outline, line.x - e.outline + line.edge->w,
                 line.y - e.outline + line.edge->h);
        lines.push_back(std::move(line));
    }
    int width = right - left, height = bottom - top;
    if (!any || width <= 0 || height <= 0) return;
    if (width > MAX_TEXT_TEXTURE || height > MAX_TEXT_TEXTURE) {
        trace("text too large to draw: " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height, 0u);
    for (const Line& line : lines)
        if (line.edge)
            blendOnto(pixels, width, height, line.edge.get(), line.x - e.outline - left,
                      line.y - e.outline - top);
    for (const Line& line : lines)
        blendOnto(pixels, width, height, line.fill.get(), line.x - left, line.y - top);

    TexturePtr texture(
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!texture) {
        trace(std::string("text cannot be made a texture: ") + SDL_GetError());
        return;
    }
    SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    e.texture = std::move(texture);
    e.originX = left, e.originY = top;
    e.width = width, e.height = height;
    e.generation = ++m_textGeneration;
}

void Renderer::drawCaret(const TextField& field, const Matrix& m, double alpha, const Rect* clip) {
    if (!TextField::caretShown(Clock::instance().now())) return;
    const TextFormat& f = field.format();
    TextLayout layout = textEngine().layout(field.text(), f, field.wordWrap ? field.boxWidth : 0);
    double lastWidth = layout.widths.empty() ? 0 : layout.widths.back();
    size_t lastLine = layout.lines.empty() ? 0 : layout.lines.size() - 1;
    double x = alignOffset(f.align, field.boxWidth, lastWidth) + lastWidth + 1;
    double y = static_cast<double>(lastLine) * layout.lineHeight;
    double width = std::max(1.0, f.size / 12);
    fillRect(Rect{x, y, width, layout.lineHeight}, f.color, m, alpha, clip);
}

void Renderer::dropUnusedText() {
    for (auto it = m_text.begin(); it != m_text.end();) {
        if (it->second.alive.expired() || it->second.lastFrame + TEXT_IDLE_FRAMES < m_frame)
            it = m_text.erase(it);
        else
            ++it;
    }
}

} // namespace pf::sdl
