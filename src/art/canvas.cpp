#include "art/canvas.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>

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

std::shared_ptr<pf::Picture> blank(double w, double h) {
    return std::make_shared<pf::Picture>(1, 1, std::max(0.0, w), std::max(0.0, h));
}

// Cairo keeps colour premultiplied by alpha; pictures hold it straight.
std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    auto channel = [&](int shift) {
        std::uint32_t c = (p >> shift) & 0xff;
        return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) << shift;
    };
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

} // namespace

std::shared_ptr<pf::Picture> paint(double w, double h, double scaleX, double scaleY,
                                   const std::function<void(cairo_t*)>& draw) {
    if (!(w > 0 && h > 0 && scaleX > 0 && scaleY > 0)) return blank(w, h);
    int pw = std::max(1, static_cast<int>(std::lround(w * scaleX)));
    int ph = std::max(1, static_cast<int>(std::lround(h * scaleY)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        pf::trace("picture too large to paint: " + std::to_string(pw) + "x" + std::to_string(ph));
        cairo_surface_destroy(surface);
        return blank(w, h);
    }
    cairo_t* cr = cairo_create(surface);
    // Map the design box exactly onto the whole pixels, so nothing is cut off by rounding.
    cairo_scale(cr, pw / w, ph / h);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (draw) draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    auto picture = std::make_shared<pf::Picture>(pw, ph, w, h);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int py = 0; py < ph; ++py) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(py) * stride);
        std::uint32_t* out = picture->pixels.data() + static_cast<size_t>(py) * pw;
        for (int px = 0; px < pw; ++px)
            out[px] = unpremultiply(row[px]);
    }
    cairo_surface_destroy(surface);
    return picture;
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
        initFontconfig();
        std::atexit([] {
            for (auto& [file, face] : fontFaces())
                if (face) cairo_font_face_destroy(face);
            fontFaces().clear();
            cairo_debug_reset_static_data();
        });
        return new std::map<std::string, cairo_font_face_t*>();
    }();
    return *faces;
}

cairo_font_face_t* faceForFile(const std::string& file) {
    auto& faces = fontFaces();
    if (auto it = faces.find(file); it != faces.end()) return it->second;
    cairo_font_face_t* face = nullptr;
    if (!file.empty()) {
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
    cairo_font_face_t* face = faceForFile(pf::fontPath(family));
    if (!face) return false;
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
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
    // Centred on the ink, which is what the eye reads as the middle of a label.
    double tx = x + (w - ext.width) / 2 - ext.x_bearing;
    double ty = y + (h - ext.height - style.shadowOffset) / 2 - ext.y_bearing;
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
