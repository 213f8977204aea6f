#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "art/canvas.h"
#include "art/effects.h"
#include "platform/library.h"

namespace art {

namespace {

constexpr double PI = std::numbers::pi;

// A soft round glow fading out from `core` at the centre to nothing at `r`.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb core, double alpha, Rgb rim, double rimAlpha = 0) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, core.r, core.g, core.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.45, rim.r, rim.g, rim.b, alpha * 0.55 + rimAlpha);
    cairo_pattern_add_color_stop_rgba(g, 1, rim.r, rim.g, rim.b, 0);
    cairo_set_source(cr, g);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A thin four-pointed twinkle: two crossed diamonds, long on the axes.
void twinkle(cairo_t* cr, double cx, double cy, double len, double waist, Rgb color, double alpha,
             double turn = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    for (int axis = 0; axis < 2; ++axis) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, -len);
        cairo_line_to(cr, waist, 0);
        cairo_line_to(cr, 0, len);
        cairo_line_to(cr, -waist, 0);
        cairo_close_path(cr);
        cairo_rotate(cr, PI / 2);
    }
    setColor(cr, color, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Kinds 1 and 2 are one ember at two sizes: a halo, a twinkle or two over it and a white-hot core.
struct Ember {
    const char* picture;
    double size;
    Rgb core, rim;
    double alpha, rimAlpha;
    struct Twinkle {
        double len, waist;
        Rgb color;
        double alpha, turn;
    };
    std::vector<Twinkle> twinkles;
    double coreRadius;
};

// Kind 1: a small warm ember. Kind 2: larger and whiter, with a brighter twinkle.
const Ember EMBERS[] = {
    {"Light", 12, rgb(0xffd54f), rgb(0xff8f00), 0.9, 0, {{5, 1.1, rgb(0xfff3c4), 0.85, 0}}, 2.2},
    {"Light2", 16, rgb(0xfff59d), rgb(0xffb300), 0.95, 0.1,
     {{7.5, 1.5, rgb(0xffffff), 0.9, 0}, {4, 1, rgb(0xfff8e1), 0.7, PI / 4}}, 3},
};

void paintEmber(cairo_t* cr, const Ember& e) {
    const double c = e.size / 2;
    glow(cr, c, c, c, e.core, e.alpha, e.rim, e.rimAlpha);
    for (const auto& t : e.twinkles)
        twinkle(cr, c, c, t.len, t.waist, t.color, t.alpha, t.turn);
    circle(cr, c, c, e.coreRadius);
    setColor(cr, rgb(0xffffff));
    cairo_fill(cr);
}

// Kind 3: the biggest, a gold star in a hot halo.
void paintLight3(cairo_t* cr) {
    const double c = 10;
    glow(cr, c, c, 10, rgb(0xffffff), 0.9, rgb(0xff6f00), 0.15);
    star(cr, c, c + 0.5, 8.5, 3.6, 5);
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, 8.5);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.92);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 1, 0.88, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.62, 0.1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, rgb(0xb34700), 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    circle(cr, c, c, 2.2);
    setColor(cr, rgb(0xffffff));
    cairo_fill(cr);
}

constexpr double BOLT_W = 36, BOLT_H = 100;

// The bolt's outline from the top, down its right edge to the tip on the bottom edge, and up its left edge.
void boltPath(cairo_t* cr) {
    static const double pts[][2] = {{21, 4},  {32, 4},  {24, 32}, {31, 32}, {18, 63}, {25, 63},
                                    {12, 100}, {13, 71}, {7, 71},  {14, 43}, {6, 43},  {13, 4}};
    cairo_new_sub_path(cr);
    for (auto& p : pts) cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
}

void paintLightning(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The glow: the outline stroked wide and faint, then narrower and stronger.
    for (auto [width, alpha] : {std::pair{8.0, 0.14}, {5.5, 0.2}, {3.0, 0.35}}) {
        boltPath(cr);
        setColor(cr, rgb(0x42a5f5), alpha);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    boltPath(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, BOLT_H);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.82, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.86, 0.95, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 1, 1, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, rgb(0x1565c0), 0.95);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // A white-hot seam through the middle of each stroke of the bolt.
    static const double seam[][2] = {{24, 7}, {17, 39}, {25, 36}, {16, 67}, {20, 66}, {12.5, 97}};
    for (auto& p : seam) cairo_line_to(cr, p[0], p[1]);
    setColor(cr, rgb(0xffffff));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // Where it strikes: a small splash at the tip.
    glow(cr, 12, BOLT_H, 8, rgb(0xffffff), 0.9, rgb(0x64b5f6));
}

constexpr int CLASH_FRAMES = 10;
constexpr double CLASH_SIZE = 56;
// The clash is centred here, relative to the clip's origin.
constexpr double CLASH_CX = 24, CLASH_CY = 24;

// Two short blades crossing at the centre, bright steel edged in dark.
void blades(cairo_t* cr, double c, double len, double alpha) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double turn : {PI / 4, -PI / 4}) {
        const double dx = std::cos(turn) * len, dy = std::sin(turn) * len;
        cairo_move_to(cr, c - dx, c - dy);
        cairo_line_to(cr, c + dx, c + dy);
        setColor(cr, rgb(0x546e7a), alpha * 0.8);
        cairo_set_line_width(cr, 4.6);
        cairo_stroke_preserve(cr);
        setColor(cr, rgb(0xeceff1), alpha);
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
    }
}

// Frame f of the clash: a white-hot flash at the impact that dies within a few frames, a shock ring and
// rays that race outwards and thin, sparks thrown clear, and the crossed blades at the moment of impact.
void paintClash(cairo_t* cr, int f) {
    const double t = f / double(CLASH_FRAMES - 1); // 0 .. 1
    const double c = CLASH_SIZE / 2;
    const double fade = 1 - t * t;

    if (f < 5) {
        const double r = 19 + 2 * f, a = 1 - f / 5.0;
        cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, a);
        cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 0.98, 0.75, a * 0.95);
        cairo_pattern_add_color_stop_rgba(g, 0.75, 1, 0.78, 0.2, a * 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.6, 0.1, 0);
        cairo_set_source(cr, g);
        circle(cr, c, c, r);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }

    if (f > 0) {
        circle(cr, c, c, 6 + 20 * t);
        setColor(cr, rgb(0xfff3c4), 0.8 * fade);
        cairo_set_line_width(cr, 0.6 + 2.4 * (1 - t));
        cairo_stroke(cr);
    }

    const int rays = 12;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < rays; ++i) {
        const double a = i * 2 * PI / rays + (i % 2) * 0.12;
        const double reach = (i % 2 ? 0.75 : 1.0) * (10 + 17 * std::sqrt(t));
        const double inner = 2 + 16 * t;
        if (reach <= inner + 1) continue;
        const double width = 3.4 - 2.6 * t;
        cairo_move_to(cr, c + inner * std::cos(a), c + inner * std::sin(a));
        cairo_line_to(cr, c + reach * std::cos(a), c + reach * std::sin(a));
        setColor(cr, rgb(0xff8f00), 0.75 * fade);
        cairo_set_line_width(cr, width + 1.6);
        cairo_stroke_preserve(cr);
        setColor(cr, rgb(0xfffde7), fade);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }

    Scatter scatter(97);
    for (int i = 0; i < 8; ++i) {
        const double a = scatter.next(0, 2 * PI), speed = scatter.next(0.6, 1.0);
        const double r = 6 + 20 * t * speed;
        circle(cr, c + r * std::cos(a), c + r * std::sin(a) + 5 * t * t, 1.7 * (1 - 0.6 * t));
        setColor(cr, rgb(0xffe082), fade);
        cairo_fill(cr);
    }

    if (f < 4) blades(cr, c, 12 + 2 * f, 1 - f / 4.5);
    if (f < 2) twinkle(cr, c, c, 18 - 4 * f, 2.6, rgb(0xffffff), 1 - f / 2.5);
}

} // namespace

void registerSparkArt() {
    auto& lib = pf::Library::instance();
    for (const Ember& e : EMBERS)
        lib.registerPicture(e.picture, [&e](double sx, double sy) {
            return paint(e.size, e.size, sx, sy, [&e](cairo_t* cr) { paintEmber(cr, e); });
        });
    lib.registerPicture("Light3", [](double sx, double sy) { return paint(20, 20, sx, sy, paintLight3); });
    lib.registerPicture("Lightning",
                        [](double sx, double sy) { return paint(BOLT_W, BOLT_H, sx, sy, paintLightning); });
    for (int f = 0; f < CLASH_FRAMES; ++f)
        lib.registerPicture("ClashFrame" + std::to_string(f + 1), [f](double sx, double sy) {
            return paint(CLASH_SIZE, CLASH_SIZE, sx, sy, [f](cairo_t* cr) { paintClash(cr, f); });
        });
    lib.registerSymbol("CLASH", [] {
        auto clip = std::make_shared<pf::MovieClip>();
        std::vector<pf::DisplayObjectPtr> frames;
        for (int f = 1; f <= CLASH_FRAMES; ++f) {
            auto frame = std::make_shared<pf::Bitmap>(pf::Library::instance().picture("ClashFrame" + std::to_string(f)));
            frame->x = CLASH_CX - CLASH_SIZE / 2;
            frame->y = CLASH_CY - CLASH_SIZE / 2;
            frames.push_back(std::move(frame));
        }
        clip->setFrames(std::move(frames));
        clip->loop = false;
        return clip;
    });
}

} // namespace art
