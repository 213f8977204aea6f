#include "platform/sdl/raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pf::sdl::raster {

namespace {

// round(x / 255) for 0 <= x <= 255 * 255.
inline std::uint32_t div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// One pixel laid over another with the texel's alpha `sa` (opacity applied already).
inline std::uint32_t over(std::uint32_t s, std::uint32_t d, std::uint32_t sa) {
    const std::uint32_t keep = 255 - sa;
    // Red and blue side by side in one word: each product sum stays below 65536, so neither carries
    // into the other.
    std::uint32_t rb = (s & 0xFF00FF) * sa + (d & 0xFF00FF) * keep + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    const std::uint32_t g = div255((s >> 8 & 0xFF) * sa + (d >> 8 & 0xFF) * keep);
    const std::uint32_t a = sa + div255((d >> 24) * keep);
    return a << 24 | g << 8 | rb;
}

void blendRow(const std::uint32_t* src, std::uint32_t* row, int n, std::uint32_t opacity) {
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time, the same sums in 16-bit lanes (255 * 255 + 128 fits).
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(0xFF), half = _mm_set1_epi16(128);
    const __m128i level = _mm_set1_epi16(static_cast<short>(opacity));
    // The alpha lane mixes 255 in place of the texel's alpha: round((255 sa + da keep) / 255) is
    // sa + round(da keep / 255).
    const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    auto div = [&](__m128i v) {
        v = _mm_add_epi16(v, half);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        __m128i a = _mm_srli_epi32(s, 24);
        if (opacity != 255) a = div(_mm_mullo_epi16(a, level));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i pairs = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        auto mix = [&](__m128i sv, __m128i dv, __m128i av) {
            const __m128i sm = _mm_mullo_epi16(_mm_or_si128(sv, alphaLane), av);
            const __m128i dm = _mm_mullo_epi16(dv, _mm_sub_epi16(ones, av));
            return div(_mm_add_epi16(sm, dm));
        };
        const __m128i out = _mm_packus_epi16(
            mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(pairs, pairs)),
            mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(pairs, pairs)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
    }
#endif
    for (; x < n; ++x) {
        const std::uint32_t s = src[x];
        std::uint32_t sa = s >> 24;
        if (opacity != 255) sa = div255(sa * opacity);
        if (sa == 0) continue;
        row[x] = sa == 255 ? s : over(s, row[x], sa);
    }
}

// One axis of a stretch: for each output pixel, the texel it starts from, the next one, and the next
// one's weight in 256ths.
struct Tap {
    int first, next, weight;
};

std::vector<Tap> taps(int size, int n, bool mirrored) {
    std::vector<Tap> out(static_cast<size_t>(n));
    // u = ((2k + 1) size - n) / (2n), in whole numbers.
    const std::int64_t den = 2 * static_cast<std::int64_t>(n);
    for (int i = 0; i < n; ++i) {
        const std::int64_t k = mirrored ? n - 1 - i : i;
        const std::int64_t num = std::max<std::int64_t>(0, (2 * k + 1) * size - n);
        std::int64_t first = num / den;
        int weight = static_cast<int>((num - first * den) * 256 / den);
        if (first >= size - 1) first = size - 1, weight = 0;
        const int at = static_cast<int>(first);
        out[static_cast<size_t>(i)] = Tap{at, std::min(at + 1, size - 1), weight};
    }
    return out;
}

// Blue and red of a pixel in the low halves of two 32-bit lanes, green and alpha likewise: room for the
// weighted sums of four texels.
inline std::uint64_t lowPair(std::uint32_t c) {
    return static_cast<std::uint64_t>(c >> 16 & 0xFF) << 32 | (c & 0xFF);
}
inline std::uint64_t highPair(std::uint32_t c) {
    return static_cast<std::uint64_t>(c >> 24) << 32 | (c >> 8 & 0xFF);
}

} // namespace

void lay(const std::uint32_t* texels, int width, const SDL_Rect& at, const Target& target, Uint8 opacity,
         bool copy) {
    SDL_Rect shown;
    if (!SDL_IntersectRect(&at, &target.area, &shown)) return;
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        const std::uint32_t* src = texels + static_cast<size_t>(y - at.y) * width + (shown.x - at.x);
        std::uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch + shown.x;
        if (copy)
            std::copy(src, src + shown.w, row);
        else
            blendRow(src, row, shown.w, opacity);
    }
}

void stretch(const std::uint32_t* texels, int pw, int ph, int w, int h, bool flipX, bool flipY,
             std::uint32_t* out) {
    const std::vector<Tap> columns = taps(pw, w, flipX), rows = taps(ph, h, flipY);
    constexpr std::uint64_t ROUND = std::uint64_t{32768} << 32 | 32768;
    for (int y = 0; y < h; ++y) {
        const Tap ty = rows[static_cast<size_t>(y)];
        const std::uint32_t* top = texels + static_cast<size_t>(ty.first) * pw;
        const std::uint32_t* bottom = texels + static_cast<size_t>(ty.next) * pw;
        const std::uint64_t wy = static_cast<std::uint64_t>(ty.weight), ky = 256 - wy;
        std::uint32_t* to = out + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const Tap tx = columns[static_cast<size_t>(x)];
            const std::uint64_t wx = static_cast<std::uint64_t>(tx.weight), kx = 256 - wx;
            const std::uint32_t c00 = top[tx.first], c10 = top[tx.next];
            const std::uint32_t c01 = bottom[tx.first], c11 = bottom[tx.next];
            // Each lane reaches at most 255 * 65536: no lane carries into the next.
            const std::uint64_t low = (lowPair(c00) * kx + lowPair(c10) * wx) * ky +
                                      (lowPair(c01) * kx + lowPair(c11) * wx) * wy + ROUND;
            const std::uint64_t high = (highPair(c00) * kx + highPair(c10) * wx) * ky +
                                       (highPair(c01) * kx + highPair(c11) * wx) * wy + ROUND;
            to[x] = static_cast<std::uint32_t>((high >> 48 & 0xFF) << 24 | (low >> 48 & 0xFF) << 16 |
                                               (high >> 16 & 0xFF) << 8 | (low >> 16 & 0xFF));
        }
    }
}

void turn(const std::uint32_t* texels, int pw, int ph, const Matrix& toTexel, const SDL_Rect& box,
          const Target& target, Uint8 opacity, bool copy) {
    SDL_Rect area;
    if (!SDL_IntersectRect(&box, &target.area, &area)) return;
    const int x0 = area.x, x1 = area.x + area.w;
    // Narrows [lo, hi] to the columns whose texel coordinate c0 + dc x lies in [0, size); perDc is 1 / dc,
    // or 0 when the coordinate does not change along a row. The ends are only a bound: each pixel is
    // tested on its own.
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
    constexpr double ONE = 4294967296.0; // 32.32 fixed point
    const auto du = static_cast<std::int64_t>(std::llround(toTexel.a * ONE));
    const auto dv = static_cast<std::int64_t>(std::llround(toTexel.b * ONE));
    const auto uEnd = static_cast<std::uint64_t>(pw) << 32, vEnd = static_cast<std::uint64_t>(ph) << 32;
    for (int y = area.y; y < area.y + area.h; ++y) {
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
        std::uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch;
        for (int x = from; x <= to; ++x, fu += du, fv += dv) {
            // Negative coordinates wrap to huge ones, so one unsigned test covers both edges.
            if (static_cast<std::uint64_t>(fu) >= uEnd || static_cast<std::uint64_t>(fv) >= vEnd) continue;
            const std::uint32_t s =
                texels[static_cast<size_t>(fv >> 32) * pw + static_cast<size_t>(fu >> 32)];
            std::uint32_t sa = s >> 24;
            if (opacity != 255) sa = div255(sa * opacity);
            if (copy || sa == 255)
                row[x] = s;
            else if (sa != 0)
                row[x] = over(s, row[x], sa);
        }
    }
}

} // namespace pf::sdl::raster
