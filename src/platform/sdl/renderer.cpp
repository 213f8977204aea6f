#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/sdl/raster.h"
#include "platform/sdl/text_engine.h"
#include "platform/text.h"
#include "platform/trace.h"

namespace pf::sdl {

// What a renderer keeps of a picture in the picture's cache slot: its texture, made when first needed
// (never, for a picture only ever blitted straight from its pixels), and whether it is fully opaque.
struct PictureTexture {
    // The picture stretched to another size or mirrored (raster::stretch), made once for the software
    // canvas and laid one texel a pixel from then on.
    struct Variant {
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

// Unturned, unmirrored, and its corners (as corners() gives them) as many pixels apart as it has texels.
bool atOwnSize(const Picture& picture, const Matrix& m, const SDL_FPoint p[4]) {
    return axisAligned(m) && m.a > 0 && m.d > 0 &&
           wholePixel(p[2].x) - wholePixel(p[0].x) == picture.pixelWidth &&
           wholePixel(p[2].y) - wholePixel(p[0].y) == picture.pixelHeight;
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

int wholePixel(double v) {
    constexpr double LIMIT = 1e9;
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -LIMIT, LIMIT));
}

bool clipBox(const Rect& clip, SDL_Rect& out) {
    int l = wholePixel(std::floor(clip.x)), t = wholePixel(std::floor(clip.y));
    int r = wholePixel(std::ceil(clip.right())), b = wholePixel(std::ceil(clip.bottom()));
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
    const PixelBuffer& pixels = picture.pixels();
    made->opaque = !pixels.empty() &&
                   std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p >> 24 == 0xFF; });
    picture.gpuCache = made;
    return *made;
}

std::vector<std::uint32_t>& Renderer::variantPixels(const Picture& picture, PictureTexture& cache, int w,
                                                    int h, bool flipX, bool flipY) {
    for (auto& v : cache.variants)
        if (v.width == w && v.height == h && v.flipX == flipX && v.flipY == flipY) {
            v.lastFrame = m_frame;
            return v.pixels;
        }
    PictureTexture::Variant made;
    made.width = w, made.height = h, made.flipX = flipX, made.flipY = flipY, made.lastFrame = m_frame;
    made.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    raster::stretch(picture.pixels().data(), picture.pixelWidth, picture.pixelHeight, w, h, flipX, flipY,
                    made.pixels.data());
    // Sizes a picture no longer takes go first, then the least recently drawn.
    auto& list = cache.variants;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const auto& v) { return v.lastFrame + VARIANT_IDLE_FRAMES < m_frame; }),
               list.end());
    if (list.size() >= MAX_VARIANTS)
        list.erase(std::min_element(list.begin(), list.end(),
                                    [](const auto& a, const auto& b) { return a.lastFrame < b.lastFrame; }));
    list.push_back(std::move(made));
    return list.back().pixels;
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
    if (picture.pixelWidth <= 0 || picture.pixelHeight <= 0) return nullptr;
    const bool repaintable = !m_direct && picture.repaintable();
    if (repaintable) makeRoomForTexture(expected * 4);
    cache.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      picture.pixelWidth, picture.pixelHeight);
    if (cache.texture) {
        SDL_UpdateTexture(cache.texture, nullptr, picture.pixels().data(), picture.pixelWidth * 4);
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
    // Only a plain ARGB surface in memory is drawn on by the rasteriser; on any other, SDL draws.
    const bool plain = target && !SDL_MUSTLOCK(target) &&
                       target->format->format == SDL_PIXELFORMAT_ARGB8888 && target->pitch % 4 == 0;
    m_direct = plain ? target : nullptr;
}

raster::Target Renderer::directTarget() const {
    raster::Target t;
    t.pixels = static_cast<std::uint32_t*>(m_direct->pixels);
    t.pitch = m_direct->pitch / 4;
    t.area = SDL_Rect{0, 0, m_direct->w, m_direct->h};
    if (m_clipOn) SDL_IntersectRect(&t.area, &m_clipRect, &t.area);
    return t;
}

void Renderer::layStraight(const std::uint32_t* pixels, int width, const SDL_Rect& to, Uint8 alpha,
                           bool opaque) {
    // What is queued is drawn first.
    SDL_RenderFlush(m_renderer);
    raster::lay(pixels, width, to, directTarget(), alpha, opaque && alpha == 255);
}

// Unturned, unmirrored, one texel a pixel.
bool Renderer::blitDirect(const Picture& picture, const Matrix& m, Uint8 alpha, bool opaque) {
    if (!m_direct) return false;
    SDL_FPoint p[4];
    corners(m, Rect{0, 0, picture.width, picture.height}, p);
    if (!atOwnSize(picture, m, p)) return false;
    const int pw = picture.pixelWidth, ph = picture.pixelHeight;
    layStraight(picture.pixels().data(), pw, SDL_Rect{wholePixel(p[0].x), wholePixel(p[0].y), pw, ph}, alpha,
                opaque);
    return true;
}

// Unturned, at another size or mirrored: the stretched, mirrored copy is made once, kept among the
// picture's variants, and laid one pixel a texel.
bool Renderer::scaleDirect(const Picture& picture, const Matrix& m, Uint8 alpha, PictureTexture& cache) {
    if (!m_direct || !axisAligned(m)) return false;
    const int pw = picture.pixelWidth, ph = picture.pixelHeight;
    if (pw <= 0 || ph <= 0) return false;
    SDL_FPoint p[4];
    corners(m, Rect{0, 0, picture.width, picture.height}, p);
    // Beyond this the corners are no longer whole numbers (nor numbers at all, for a scale gone wild).
    constexpr float FAR = 1 << 24;
    for (const auto& q : p)
        if (!(std::abs(q.x) < FAR && std::abs(q.y) < FAR)) return false;
    const int x0 = wholePixel(p[0].x), y0 = wholePixel(p[0].y);
    const int x1 = wholePixel(p[2].x), y1 = wholePixel(p[2].y);
    const bool flipX = x1 < x0, flipY = y1 < y0;
    const int w = std::abs(x1 - x0), h = std::abs(y1 - y0);
    if (w == 0 || h == 0) return true;
    if (w > 4 * std::max(pw, 256) || h > 4 * std::max(ph, 256)) return false; // a zoom is left to SDL
    const SDL_Rect to{std::min(x0, x1), std::min(y0, y1), w, h};
    const raster::Target target = directTarget();
    if (!SDL_HasIntersection(&to, &target.area)) return true;
    const std::vector<std::uint32_t>& pixels = variantPixels(picture, cache, w, h, flipX, flipY);
    layStraight(pixels.data(), w, to, alpha, cache.opaque);
    return true;
}

// The software renderer's textured triangles cost about 10 us each even for a small picture, and a busy
// battle turns a few hundred particles every frame.
bool Renderer::turnDirect(const Picture& picture, const Matrix& m, Uint8 alpha, bool opaque) {
    if (!m_direct || axisAligned(m)) return false;
    const int pw = picture.pixelWidth, ph = picture.pixelHeight;
    if (pw <= 0 || ph <= 0) return false;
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
    const int left = wholePixel(std::floor(l)), top = wholePixel(std::floor(t));
    const SDL_Rect box{left, top, wholePixel(std::ceil(r)) - left, wholePixel(std::ceil(b)) - top};
    SDL_RenderFlush(m_renderer);
    raster::turn(picture.pixels().data(), pw, ph, toTexel, box, directTarget(), alpha,
                 opaque && alpha == 255);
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
        d.whole = !atOwnSize(picture, m, p);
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
        line.x = wholePixel(std::round(alignOffset(f.align, field.boxWidth * scale, line.fill->w)));
        line.y = wholePixel(std::round(static_cast<double>(i) * layout.lineHeight * scale));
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
