#include "art/canvas.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <map>
#include <mutex>
#include <new>
#include <numbers>
#include <optional>
#include <system_error>
#include <thread>

#include "art/fonts.h"
#include "platform/fonts.h"
#include "platform/trace.h"

namespace art {

Rgb rgb(std::uint32_t hex) {
    return Rgb{((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

namespace {

// Cairo's own limit on an image surface's side.
constexpr int MAX_PIXELS_PER_SIDE = 32767;

std::shared_ptr<pf::Picture> blank(double w, double h) {
    return std::make_shared<pf::Picture>(1, 1, std::max(0.0, w), std::max(0.0, h));
}

// Cairo keeps colour premultiplied by alpha; pictures hold it straight. Opaque and empty pixels, most of
// any picture, pass untouched; the rest divide by multiplying with a reciprocal, exact for every alpha and
// channel (the numerators stay below 2^16).
void unpremultiply(std::uint32_t* pixels, size_t count) {
    static const auto reciprocal = [] {
        std::array<std::uint64_t, 256> r{};
        for (std::uint64_t a = 1; a < 256; ++a)
            r[a] = ((std::uint64_t{1} << 32) + a - 1) / a;
        return r;
    }();
    for (size_t i = 0; i < count; ++i) {
        std::uint32_t p = pixels[i];
        std::uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            if (p) pixels[i] = 0;
            continue;
        }
        auto channel = [&, r = reciprocal[a]](int shift) {
            std::uint64_t c = (p >> shift) & 0xff;
            auto straight = static_cast<std::uint32_t>(((c * 255 + a / 2) * r) >> 32);
            return std::min<std::uint32_t>(255, straight) << shift;
        };
        pixels[i] = (a << 24) | channel(16) | channel(8) | channel(0);
    }
}

// Large pictures are painted in this many bands at most, each at least this many rows high.
constexpr int MAX_BANDS = 12;
constexpr int MIN_BAND_ROWS = 48;

// Paints rows [top, bottom) of the picture and turns them straight: cairo draws on those rows only, at
// their place in the whole, so that bands painted apart add up to the picture painted at once.
bool paintRows(pf::Picture& picture, int top, int bottom, const std::function<void(cairo_t*)>& draw) {
    const int pw = picture.pixelWidth;
    std::uint32_t* rows = picture.editPixels().data() + static_cast<size_t>(top) * pw;
    // Cairo draws straight into the picture's own pixels (its ARGB32 rows are exactly 4 bytes a pixel):
    // a large picture never exists twice.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(rows), CAIRO_FORMAT_ARGB32, pw, bottom - top, pw * 4);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        cairo_surface_set_device_offset(surface, 0, -top);
        cairo_t* cr = cairo_create(surface);
        // Map the design box exactly onto the whole pixels, so nothing is cut off by rounding.
        cairo_scale(cr, pw / picture.width, picture.pixelHeight / picture.height);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        if (draw) draw(cr);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
    }
    cairo_surface_destroy(surface);
    unpremultiply(rows, static_cast<size_t>(bottom - top) * pw);
    return ok;
}

// Paints the bands, taken in turn by the calling thread and up to MAX_BANDS - 1 helpers.
bool paintBands(pf::Picture& picture, int bands, const std::function<void(cairo_t*)>& draw) {
    const int ph = picture.pixelHeight;
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    std::mutex failure;
    std::exception_ptr error;
    auto work = [&] {
        for (int b = next++; b < bands; b = next++) {
            try {
                if (!paintRows(picture, ph * b / bands, ph * (b + 1) / bands, draw)) ok = false;
            } catch (...) {
                std::lock_guard<std::mutex> lock(failure);
                if (!error) error = std::current_exception();
            }
        }
    };
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    try {
        for (unsigned i = 1; i < std::min<unsigned>(cores, bands); ++i)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer helpers; the bands are the same.
    }
    work();
    for (std::thread& t : helpers)
        t.join();
    if (error) std::rethrow_exception(error);
    return ok;
}

std::shared_ptr<pf::Picture> paintPicture(double w, double h, double scaleX, double scaleY,
                                          const std::function<void(cairo_t*)>& draw, bool inBands) {
    if (!(w > 0 && h > 0 && scaleX > 0 && scaleY > 0)) return blank(w, h);
    double wantW = std::round(w * scaleX), wantH = std::round(h * scaleY);
    if (wantW > MAX_PIXELS_PER_SIDE || wantH > MAX_PIXELS_PER_SIDE) {
        pf::trace("picture too large to paint: " + std::to_string(wantW) + "x" + std::to_string(wantH));
        return blank(w, h);
    }
    int pw = std::max(1, static_cast<int>(wantW));
    int ph = std::max(1, static_cast<int>(wantH));
    // Only the size is wanted: the picture is painted later, when it is shown.
    if (pf::MeasuringPictures::active()) throw pf::PictureSize{pw, ph, w, h};
    std::shared_ptr<pf::Picture> picture;
    try {
        picture = std::make_shared<pf::Picture>(pw, ph, w, h);
    } catch (const std::bad_alloc&) {
        pf::trace("no memory to paint a picture of " + std::to_string(pw) + "x" + std::to_string(ph));
        return blank(w, h);
    }
    // The bands depend on the picture's size alone, never on the machine, so the pixels do too.
    int bands = inBands ? std::clamp(ph / MIN_BAND_ROWS, 1, MAX_BANDS) : 1;
    bool ok = bands > 1 ? paintBands(*picture, bands, draw) : paintRows(*picture, 0, ph, draw);
    if (!ok) {
        pf::trace("picture cannot be painted: " + std::to_string(pw) + "x" + std::to_string(ph));
        return blank(w, h);
    }
    return picture;
}

} // namespace

std::shared_ptr<pf::Picture> paint(double w, double h, double scaleX, double scaleY,
                                   const std::function<void(cairo_t*)>& draw) {
    return paintPicture(w, h, scaleX, scaleY, draw, false);
}

std::shared_ptr<pf::Picture> paintInBands(double w, double h, double scaleX, double scaleY,
                                          const std::function<void(cairo_t*)>& draw) {
    return paintPicture(w, h, scaleX, scaleY, draw, true);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
    const double q = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -q, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, q);
    cairo_arc(cr, x + r, y + h - r, r, q, 2 * q);
    cairo_arc(cr, x + r, y + r, r, 2 * q, 3 * q);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    if (points < 2) return;
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

namespace {

// Gradient colours at this many evenly spaced points: finer than a pixel over any backdrop's gradient.
constexpr int GRADIENT_STEPS = 1024;

// Premultiplied 0xAARRGGBB along the gradient, colour and alpha blended straight between stops as pixman
// blends them, and held past the first and last stop.
std::vector<std::uint32_t> gradientTable(std::vector<Stop> stops) {
    std::vector<std::uint32_t> table(GRADIENT_STEPS, 0);
    if (stops.empty()) return table;
    for (Stop& s : stops)
        s.at = std::clamp(s.at, 0.0, 1.0); // as cairo takes them
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.at < b.at; });
    size_t k = 0;
    for (int i = 0; i < GRADIENT_STEPS; ++i) {
        double t = static_cast<double>(i) / (GRADIENT_STEPS - 1);
        while (k + 1 < stops.size() && stops[k + 1].at <= t)
            ++k;
        const Stop& lo = stops[k];
        const Stop& hi = k + 1 < stops.size() ? stops[k + 1] : lo;
        double f = hi.at > lo.at ? std::clamp((t - lo.at) / (hi.at - lo.at), 0.0, 1.0) : 0.0;
        auto lerp = [f](double a, double b) { return std::clamp(a + (b - a) * f, 0.0, 1.0); };
        double alpha = lerp(lo.alpha, hi.alpha) * 255;
        auto byte = [](double v) { return static_cast<std::uint32_t>(v + 0.5); };
        table[i] = byte(alpha) << 24 | byte(alpha * lerp(lo.color.r, hi.color.r)) << 16 |
                   byte(alpha * lerp(lo.color.g, hi.color.g)) << 8 |
                   byte(alpha * lerp(lo.color.b, hi.color.b));
    }
    return table;
}

// The table steps of a run of pixels, from their squared distances from the centre along x and the
// row's along y: (distance - r0) * scale, held within the table. Four at a time where SSE is there; both
// ways give the same steps.
void radialSteps(const float* dx2, float dy2, float r0, float scale, int n, std::int32_t* out) {
    constexpr float last = GRADIENT_STEPS - 1;
    int k = 0;
#if defined(__SSE2__)
    const __m128 y2 = _mm_set1_ps(dy2), from = _mm_set1_ps(r0), by = _mm_set1_ps(scale);
    const __m128 lo = _mm_setzero_ps(), hi = _mm_set1_ps(last), half = _mm_set1_ps(0.5f);
    for (; k + 4 <= n; k += 4) {
        __m128 d = _mm_sqrt_ps(_mm_add_ps(_mm_loadu_ps(dx2 + k), y2));
        __m128 step = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_sub_ps(d, from), by), lo), hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_cvttps_epi32(_mm_add_ps(step, half)));
    }
#endif
    for (; k < n; ++k) {
        float step = std::min(std::max((std::sqrt(dx2[k] + dy2) - r0) * scale, 0.0f), last);
        out[k] = static_cast<std::int32_t>(step + 0.5f);
    }
}

std::uint32_t tableAt(const std::vector<std::uint32_t>& table, double t) {
    double i = std::clamp(t, 0.0, 1.0) * (GRADIENT_STEPS - 1) + 0.5;
    return table[static_cast<size_t>(i)];
}

// A pixel index from a position, held within [lo, hi] (and lo for nonsense).
int pixelWithin(double v, int lo, int hi) {
    if (!(v >= lo)) return lo;
    return v >= hi ? hi : static_cast<int>(v);
}

// Each channel of a premultiplied pixel times m / 255, rounded as pixman rounds.
inline std::uint32_t times(std::uint32_t p, std::uint32_t m) {
    std::uint32_t rb = (p & 0x00ff00ff) * m + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
    std::uint32_t ag = ((p >> 8) & 0x00ff00ff) * m + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00ff00ff)) & 0xff00ff00;
    return rb | ag;
}

// Premultiplied source over destination.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    std::uint32_t a = s >> 24;
    if (a == 255) return s;
    if (s == 0) return d;
    return s + times(d, 255 - a);
}

// The pixels a context draws on, when they can be written directly: an ARGB32 image, drawn over, neither
// clipped nor in a group, with user space only scaled and moved. Pixel px of a row has its centre at
// user x = (px + 0.5 - tx) / sx.
struct DirectTarget {
    cairo_surface_t* surface = nullptr;
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    size_t stride = 0; // in pixels
    double sx = 1, sy = 1, tx = 0, ty = 0;
    double userX(int px) const { return (px + 0.5 - tx) / sx; }
    double userY(int py) const { return (py + 0.5 - ty) / sy; }
    std::uint32_t* row(int py) const { return pixels + static_cast<size_t>(py) * stride; }
};

std::optional<DirectTarget> directTarget(cairo_t* cr) {
    cairo_surface_t* s = cairo_get_target(cr);
    if (cairo_get_group_target(cr) != s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32 ||
        cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
        return std::nullopt;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0)) return std::nullopt;
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(s, &ox, &oy);
    DirectTarget t;
    t.surface = s;
    t.width = cairo_image_surface_get_width(s), t.height = cairo_image_surface_get_height(s);
    t.sx = m.xx, t.sy = m.yy, t.tx = m.x0 + ox, t.ty = m.y0 + oy;
    // Unclipped, cairo reports the whole surface as the one clip rectangle.
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    bool whole = clip->status == CAIRO_STATUS_SUCCESS && clip->num_rectangles == 1;
    if (whole) {
        const cairo_rectangle_t& r = clip->rectangles[0];
        const double eps = 1e-6;
        whole = r.x * t.sx + t.tx <= eps && r.y * t.sy + t.ty <= eps &&
                (r.x + r.width) * t.sx + t.tx >= t.width - eps &&
                (r.y + r.height) * t.sy + t.ty >= t.height - eps;
    }
    cairo_rectangle_list_destroy(clip);
    if (!whole) return std::nullopt;
    cairo_surface_flush(s);
    t.pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
    t.stride = static_cast<size_t>(cairo_image_surface_get_stride(s)) / 4;
    if (!t.pixels) return std::nullopt;
    return t;
}

void addStops(cairo_pattern_t* g, const std::vector<Stop>& stops) {
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(g, s.at, s.color.r, s.color.g, s.color.b, s.alpha);
}

// Coverage of a path on the target's pixels, as cairo would fill it there: A8 rows of the target's size.
struct Coverage {
    cairo_surface_t* surface = nullptr;
    ~Coverage() {
        if (surface) cairo_surface_destroy(surface);
    }
    const unsigned char* row(int py) const {
        return cairo_image_surface_get_data(surface) +
               static_cast<size_t>(py) * cairo_image_surface_get_stride(surface);
    }
    int left = 0, top = 0, right = 0, bottom = 0; // pixels that may be covered
};

bool cover(cairo_t* cr, const DirectTarget& t, const std::function<void(cairo_t*)>& shape, Coverage& out) {
    out.surface = cairo_image_surface_create(CAIRO_FORMAT_A8, t.width, t.height);
    if (cairo_surface_status(out.surface) != CAIRO_STATUS_SUCCESS) return false;
    cairo_t* mc = cairo_create(out.surface);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The same pixels as the target's, whatever the target's device offset.
    m.x0 = t.tx, m.y0 = t.ty;
    cairo_set_matrix(mc, &m);
    cairo_set_antialias(mc, cairo_get_antialias(cr));
    cairo_set_tolerance(mc, cairo_get_tolerance(cr));
    cairo_set_fill_rule(mc, cairo_get_fill_rule(cr));
    shape(mc);
    double x0, y0, x1, y1;
    cairo_fill_extents(mc, &x0, &y0, &x1, &y1);
    cairo_user_to_device(mc, &x0, &y0);
    cairo_user_to_device(mc, &x1, &y1);
    out.left = pixelWithin(std::floor(x0) - 1, 0, t.width);
    out.top = pixelWithin(std::floor(y0) - 1, 0, t.height);
    out.right = pixelWithin(std::ceil(x1) + 1, 0, t.width);
    out.bottom = pixelWithin(std::ceil(y1) + 1, 0, t.height);
    cairo_fill(mc);
    bool ok = cairo_status(mc) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(mc);
    cairo_surface_flush(out.surface);
    return ok;
}

} // namespace

void paintVertical(cairo_t* cr, double y0, double y1, const std::vector<Stop>& stops) {
    cairo_new_path(cr);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS || stops.empty()) return;
    std::optional<DirectTarget> t = y1 != y0 ? directTarget(cr) : std::nullopt;
    if (!t) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
        addStops(g, stops);
        cairo_save(cr);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(g);
        return;
    }
    std::vector<std::uint32_t> table = gradientTable(stops);
    for (int py = 0; py < t->height; ++py) {
        std::uint32_t s = tableAt(table, (t->userY(py) - y0) / (y1 - y0));
        std::uint32_t* row = t->row(py);
        if (s >> 24 == 255)
            std::fill(row, row + t->width, s);
        else if (s != 0)
            for (int px = 0; px < t->width; ++px)
                row[px] = over(s, row[px]);
    }
    cairo_surface_mark_dirty(t->surface);
}

void paintRadial(cairo_t* cr, double cx, double cy, double r0, double r1, const std::vector<Stop>& stops,
                 const std::function<void(cairo_t*)>& shape) {
    cairo_new_path(cr);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS || stops.empty()) return;
    std::optional<DirectTarget> t = r1 > r0 && r0 >= 0 ? directTarget(cr) : std::nullopt;
    Coverage coverage;
    if (t && shape && !cover(cr, *t, shape, coverage)) t.reset();
    if (!t) {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
        addStops(g, stops);
        cairo_save(cr);
        cairo_set_source(cr, g);
        if (shape) {
            shape(cr);
            cairo_fill(cr);
        } else {
            cairo_paint(cr);
        }
        cairo_restore(cr);
        cairo_pattern_destroy(g);
        return;
    }
    std::vector<std::uint32_t> table = gradientTable(stops);
    // Where the gradient is clear, past either end, nothing changes, so those pixels are not visited.
    const bool clearInside = table.front() == 0, clearOutside = table.back() == 0;
    int left = 0, top = 0, right = t->width, bottom = t->height;
    if (shape) left = coverage.left, top = coverage.top, right = coverage.right, bottom = coverage.bottom;
    const double cxPixel = cx * t->sx + t->tx;
    const double scale = (GRADIENT_STEPS - 1) / (r1 - r0);
    const auto fr0 = static_cast<float>(r0), fscale = static_cast<float>(scale);
    std::vector<float> dx2(static_cast<size_t>(std::max(0, right - left)));
    std::vector<std::int32_t> steps(dx2.size());
    for (int px = left; px < right; ++px) {
        double dx = t->userX(px) - cx;
        dx2[px - left] = static_cast<float>(dx * dx);
    }
    for (int py = top; py < bottom; ++py) {
        double dy = t->userY(py) - cy, dy2 = dy * dy;
        int from = left, to = right;
        if (clearOutside) {
            if (dy2 >= r1 * r1) continue;
            double half = std::sqrt(r1 * r1 - dy2) * t->sx + 1;
            from = pixelWithin(std::floor(cxPixel - half), from, to);
            to = pixelWithin(std::ceil(cxPixel + half), from, to);
        }
        if (from >= to) continue;
        // Pixels well inside r0 are skipped when the gradient starts clear.
        int skipFrom = to, skipTo = to;
        if (clearInside && dy2 < r0 * r0) {
            double half = std::sqrt(r0 * r0 - dy2) * t->sx - 1;
            if (half > 0) {
                skipFrom = pixelWithin(std::ceil(cxPixel - half), from, to);
                skipTo = pixelWithin(std::floor(cxPixel + half), skipFrom, to);
            }
        }
        std::uint32_t* row = t->row(py);
        const unsigned char* mask = shape ? coverage.row(py) : nullptr;
        const auto fdy2 = static_cast<float>(dy2);
        auto run = [&](int a, int b) {
            if (a >= b) return;
            radialSteps(dx2.data() + (a - left), fdy2, fr0, fscale, b - a, steps.data());
            for (int px = a; px < b; ++px) {
                std::uint32_t m = mask ? mask[px] : 255;
                if (m == 0) continue;
                std::uint32_t s = table[static_cast<size_t>(steps[px - a])];
                if (m != 255) s = times(s, m);
                row[px] = over(s, row[px]);
            }
        };
        run(from, skipFrom);
        run(skipTo, to);
    }
    cairo_surface_mark_dirty(t->surface);
}

void strokeOutline(cairo_t* cr, double width, Rgb color) {
    cairo_save(cr);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
}

void fillShaded(cairo_t* cr, Rgb base, const Shading& s) {
    cairo_path_t* path = cairo_copy_path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    auto appendShifted = [&](double dy) {
        cairo_save(cr);
        cairo_translate(cr, 0, dy);
        cairo_append_path(cr, path);
        cairo_restore(cr);
    };

    // Inside the shape: the highlight tone shows in a band along the top edge, the shadow tone along
    // the bottom, and the gradient body between them.
    cairo_save(cr);
    cairo_clip(cr);
    setColor(cr, lighten(base, 0.45));
    cairo_paint(cr);
    appendShifted(s.highlight);
    setColor(cr, darken(base, 0.28));
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    appendShifted(-s.shadow);
    fillVertical(cr, lighten(base, 0.14), darken(base, 0.06), y0, y1);
    cairo_new_path(cr);
    cairo_restore(cr);

    if (s.outline > 0) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        strokeOutline(cr, s.outline, s.outlineColor);
    }
    cairo_new_path(cr);
    cairo_path_destroy(path);
}

namespace {

// One Cairo face per font file, kept for the process (Cairo caches glyphs on them) and let go at exit,
// before fontconfig shuts down. The map itself is never destroyed, so the exit handler can still use it.
std::map<std::string, cairo_font_face_t*>& fontFaces() {
    static auto* faces = [] {
        releaseAtExit([] {
            for (auto& [file, face] : fontFaces())
                if (face) cairo_font_face_destroy(face);
            fontFaces().clear();
            cairo_debug_reset_static_data();
        });
        return new std::map<std::string, cairo_font_face_t*>();
    }();
    return *faces;
}

// Bands of one picture may ask for the same face at once.
std::mutex& facesLock() {
    static std::mutex lock;
    return lock;
}

cairo_font_face_t* faceForFile(const std::string& file) {
    std::lock_guard<std::mutex> lock(facesLock());
    auto& faces = fontFaces();
    if (auto it = faces.find(file); it != faces.end()) return it->second;
    cairo_font_face_t* face = nullptr;
    if (!file.empty() && initFontconfig()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file.c_str()));
        FcPatternAddInteger(pattern, FC_INDEX, 0);
        face = cairo_ft_font_face_create_for_pattern(pattern);
        FcPatternDestroy(pattern);
        if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
            pf::trace("cannot open font file: " + file);
            cairo_font_face_destroy(face);
            face = nullptr;
        }
    }
    faces[file] = face;
    return face;
}

} // namespace

bool selectFont(cairo_t* cr, const std::string& family, double size) {
    const std::string file = pf::fontPath(family);
    cairo_font_face_t* face = faceForFile(file);
    if (!face) return false;
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size * pf::fontSizeScale(file));
    // Unhinted metrics: lettering keeps its proportions at every display scale.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    return true;
}

void drawText(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
              const TextStyle& style) {
    if (text.empty() || style.size <= 0) return;
    cairo_save(cr);
    if (!selectFont(cr, style.family, style.size)) {
        cairo_restore(cr);
        return;
    }
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    double margin = 2 * style.outlineWidth;
    double fit = 1;
    if (ext.width > 0) fit = std::min(fit, std::max(1.0, w - margin) / ext.width);
    if (ext.height > 0) fit = std::min(fit, std::max(1.0, h - margin - style.shadowOffset) / ext.height);
    if (fit < 1) {
        selectFont(cr, style.family, style.size * fit);
        cairo_text_extents(cr, text.c_str(), &ext);
    }
    // Across, centred on the ink. Down, on a baseline: the capitals stand centred in the box and the
    // descenders hang below, so that labels side by side ("Archer", "Mage", "Rogue") share one line
    // whatever letters they hold. Only a label that would leave its box that way is moved back in.
    double tx = x + (w - ext.width) / 2 - ext.x_bearing;
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    double ty = y + (h - style.shadowOffset - cap.height) / 2 + cap.height;
    const double inkTop = ty + ext.y_bearing, inkBottom = inkTop + ext.height + style.shadowOffset;
    if (inkBottom > y + h) ty -= std::min(inkBottom - (y + h), std::max(0.0, inkTop - y));
    else if (inkTop < y) ty += std::min(y - inkTop, std::max(0.0, y + h - inkBottom));
    cairo_move_to(cr, tx, ty);
    cairo_text_path(cr, text.c_str());
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);

    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2 * style.outlineWidth);
    setColor(cr, style.outline);
    if (style.shadowOffset > 0) {
        cairo_save(cr);
        cairo_translate(cr, 0, style.shadowOffset);
        cairo_append_path(cr, path);
        cairo_restore(cr);
        if (style.outlineWidth > 0) cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_append_path(cr, path);
    if (style.outlineWidth > 0) cairo_stroke_preserve(cr);
    double top = ty + ext.y_bearing;
    fillVertical(cr, style.top, style.bottom, top, top + ext.height);
    if (style.gloss > 0) {
        cairo_save(cr);
        cairo_clip(cr);
        ellipse(cr, tx + ext.x_bearing + ext.width / 2, top, ext.width * 0.62, ext.height * 0.46);
        setColor(cr, Rgb{1, 1, 1}, style.gloss);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_path_destroy(path);
    cairo_restore(cr);
}

} // namespace art
