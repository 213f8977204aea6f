/*
 * Paints the title screen, the game logo and the menu background as vector scenes through cairo.
 * The three paint functions hand a drawing callback to paintInBands; the two backgrounds work from
 * sky to foreground, so later shapes hide the feet and open sides of earlier ones, and the order
 * of calls is part of the picture. Small helpers draw one kind of thing each from a position, a
 * size and often a colour. They share the cairo context with its current path, colour, line width
 * and clip, so a helper that clips or transforms does so between a save and a restore. The
 * placement is fixed by constants and seeds, not by outside state.
 */
#include "art/title.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <ranges>
#include <vector>

#include "art/canvas.h"
#include "art/layout_kit.h"

namespace art {

namespace {

// The two backgrounds are laid out in these units, with y growing downwards. hill and vignette
// rely on them as well, so those helpers suit only a canvas of this size; the logo has its own 420
// by 130 space.
constexpr double W = 800, H = 480;
constexpr double PI = std::numbers::pi;

struct Bump {
    double x, y, r;
};

// A soft shape made of overlapping circles (clouds, bushes, tree crowns): outlined as one, with a shadow
// band under each bump.
void blob(cairo_t* cr, const std::vector<Bump>& bumps, Rgb base, Rgb shadow, Rgb outline, double outlineWidth,
          double shadowDepth) {
    // A positive dy moves the whole group of circles down, a negative one up. The circles form one
    // path, so a single clip or fill treats their union as one shape.
    auto path = [&](double dy) {
        for (const Bump& b : bumps)
            circle(cr, b.x, b.y + dy, b.r);
    };
    // The outline is a set of larger discs laid underneath. With a radius of 15 and a width of 2
    // the disc has radius 17, and the later paint inside the bumps leaves just the outer 2 units
    // showing, so no lines appear where bumps overlap.
    if (outlineWidth > 0) {
        setColor(cr, outline);
        for (const Bump& b : bumps) {
            circle(cr, b.x, b.y, b.r + outlineWidth);
            cairo_fill(cr);
        }
    }
    // Inside the clip the shadow colour covers the whole shape, then the same shape in the base
    // colour is laid over it, shifted up by shadowDepth. What stays uncovered along the lower
    // edges is the shadow band. The clip also stops the shifted copy from spilling out at the top.
    cairo_save(cr);
    path(0);
    cairo_clip(cr);
    setColor(cr, shadow);
    cairo_paint(cr);
    path(-shadowDepth);
    setColor(cr, base);
    cairo_fill(cr);
    // A touch of light on the upper left of each bump.
    for (const Bump& b : bumps)
        circle(cr, b.x - b.r * 0.3, b.y - b.r * 0.35, b.r * 0.45);
    // The highlights are filled as one path, so where two of them overlap the 0.35 opacity is
    // applied once and no brighter patch appears.
    setColor(cr, lighten(base, 0.35), 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The size s scales the bumps, their spacing and the shadow, but not the outline: at 0.55 the
// shadow is 3.3 units deep while the outline stays 1.6 wide.
void cloud(cairo_t* cr, double x, double y, double s) {
    std::vector<Bump> bumps = {{x - 38 * s, y + 6 * s, 20 * s},
                               {x - 14 * s, y - 8 * s, 27 * s},
                               {x + 18 * s, y - 4 * s, 24 * s},
                               {x + 42 * s, y + 8 * s, 17 * s},
                               {x, y + 12 * s, 22 * s}};
    blob(cr, bumps, rgb(0xffffff), rgb(0xd3e9f8), rgb(0x8fbfe3), 1.6, 6 * s);
}

// `ground` is the y of the trunk's foot. The trunk comes first because the crown has to cover its
// top: the trunk ends at ground - 22 * s, while the middle bump reaches down to ground - 21 * s
// and the side bumps lower still.
void roundTree(cairo_t* cr, double x, double ground, double s, Rgb leaves) {
    roundedRect(cr, x - 3.5 * s, ground - 22 * s, 7 * s, 22 * s, 2 * s);
    fillShaded(cr, rgb(0x8a5a34), Shading{0, 1.5 * s, 2});
    blob(cr,
         {{x, ground - 36 * s, 15 * s},
          {x - 10 * s, ground - 26 * s, 11 * s},
          {x + 10 * s, ground - 27 * s, 11 * s}},
         leaves, darken(leaves, 0.25), rgb(OUTLINE), 2, 5 * s);
}

void pineTree(cairo_t* cr, double x, double ground, double s, Rgb leaves) {
    roundedRect(cr, x - 3 * s, ground - 12 * s, 6 * s, 12 * s, 1.5 * s);
    fillShaded(cr, rgb(0x7a4e2e), Shading{0, 1, 2});
    // The tiers go from the bottom up, so each overlaps the tip of the one below. Each is 24 * s
    // tall but sits only 13 * s higher than the last, which hides 11 * s of it; the half widths
    // shrink from 17 to 13 to 9, and the top ends at ground - 58 * s.
    for (int i = 0; i < 3; ++i) {
        double base = ground - 8 * s - i * 13 * s, half = (17 - i * 4) * s;
        cairo_move_to(cr, x - half, base);
        cairo_curve_to(cr, x - half * 0.5, base - 6 * s, x - 4 * s, base - 20 * s, x, base - 24 * s);
        cairo_curve_to(cr, x + 4 * s, base - 20 * s, x + half * 0.5, base - 6 * s, x + half, base);
        cairo_close_path(cr);
        fillShaded(cr, leaves, Shading{1.5, 3, 2});
    }
}

void flower(cairo_t* cr, double x, double y, double r, Rgb petals) {
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * PI / 5;
        circle(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75);
    }
    setColor(cr, rgb(OUTLINE));
    cairo_set_line_width(cr, 1);
    // The stroke keeps the path so that the same petals can be filled over it. The fill hides the
    // inner half of the line and the parts where petals overlap, leaving a thin rim around the
    // whole flower.
    cairo_stroke_preserve(cr);
    setColor(cr, petals);
    cairo_fill(cr);
    circle(cr, x, y, r * 0.55);
    setColor(cr, rgb(0xffc933));
    cairo_fill(cr);
}

void grassTuft(cairo_t* cr, double x, double y, double s, Rgb color) {
    setColor(cr, color);
    cairo_set_line_width(cr, 1.6);
    // The blades fan out from a narrow foot: with s = 1 the right one starts at x + 2 and ends at
    // x + 5.2. The middle blade is 10 high, the outer ones 7.
    for (double dx : {-4.0, 0.0, 4.0}) {
        cairo_move_to(cr, x + dx * s * 0.5, y);
        cairo_curve_to(cr, x + dx * s * 0.6, y - 4 * s, x + dx * s, y - 7 * s, x + dx * s * 1.3,
                       y - (dx == 0 ? 10 : 7) * s);
    }
    cairo_stroke(cr);
}

// A hill: its top runs through the given points (smoothed), then down to the bottom of the canvas.
// Soft patches of sunlight lie on it when `patches` > 0 (their opacity).
void hill(cairo_t* cr, const std::vector<std::pair<double, double>>& top, Rgb base, double highlight = 4,
          Rgb outline = rgb(OUTLINE), double patches = 0) {
    // `top` must hold at least one point and run from left to right. The shape closes 10 units
    // below the canvas so that the outline along its bottom edge is never seen.
    cairo_move_to(cr, top.front().first, H + 10);
    cairo_line_to(cr, top.front().first, top.front().second);
    for (size_t i = 1; i < top.size(); ++i) {
        auto [x0, y0] = top[i - 1];
        auto [x1, y1] = top[i];
        // Both control points sit halfway across, at the heights of the two ends. The curve is
        // therefore level at every given point, which makes neighbouring pieces join without a
        // kink and keeps the line between the two heights.
        double mx = (x0 + x1) / 2;
        cairo_curve_to(cr, mx, y0, mx, y1, x1, y1);
    }
    cairo_line_to(cr, top.back().first, H + 10);
    cairo_close_path(cr);
    // The outline is kept because it is needed again for the patch clip and the final stroke,
    // after other drawing has replaced the current path. The copy belongs to this function and is
    // freed at the end.
    cairo_path_t* p = cairo_copy_path(cr);
    fillShaded(cr, base, Shading{highlight, 0, 0});
    if (patches > 0) {
        cairo_save(cr);
        cairo_append_path(cr, p);
        cairo_clip(cr);
        for (size_t i = 1; i < top.size(); ++i) {
            auto [x0, y0] = top[i - 1];
            auto [x1, y1] = top[i];
            // One patch lies under each stretch of the top, 26 units below its lower end: between
            // (150, 280) and (330, 310) it is centred on (240, 336). The clip cuts off whatever
            // would reach past the hill.
            ellipse(cr, (x0 + x1) / 2, std::max(y0, y1) + 26, std::abs(x1 - x0) * 0.42, 11);
        }
        setColor(cr, lighten(base, 0.5), patches);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_append_path(cr, p);
    strokeOutline(cr, OUTLINE_WIDTH, outline);
    cairo_new_path(cr);
    cairo_path_destroy(p);
}

void sunRays(cairo_t* cr, double cx, double cy, int count, double alpha) {
    paintRadial(cr, cx, cy, 20, 520, {{0, Rgb{1, 1, 0.9}, alpha}, {1, Rgb{1, 1, 0.9}, 0}}, [=](cairo_t* c) {
        for (int i = 0; i < count; ++i) {
            // Each ray fills 45% of its share of the circle. With 18 rays they stand 20 degrees
            // apart and are 9 degrees wide. Their length of 1000 runs well past the radius of 520
            // where the light has faded to nothing.
            double a = i * 2 * PI / count, half = PI / count * 0.45;
            cairo_move_to(c, cx, cy);
            cairo_line_to(c, cx + std::cos(a - half) * 1000, cy + std::sin(a - half) * 1000);
            cairo_line_to(c, cx + std::cos(a + half) * 1000, cy + std::sin(a + half) * 1000);
            cairo_close_path(c);
        }
    });
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb color, double alpha) {
    // The middle stop makes the light drop faster near the centre than a straight fade would: with
    // an alpha of 0.95 it is down to about 0.43 at 45% of the radius, where a straight fade would
    // still have 0.52.
    paintRadial(cr, cx, cy, 0, r, {{0, color, alpha}, {0.45, color, alpha * 0.45}, {1, color, 0}});
}

void vignette(cairo_t* cr, double strength) {
    const Rgb shade{0.1, 0.05, 0.15};
    // Nothing is darkened within 250 units of the centre, which includes the middle of the top and
    // bottom edges at 240. A corner is about 466 away, so it gets roughly 80% of the strength:
    // 0.22 for 0.28.
    paintRadial(cr, W / 2, H / 2, 250, 520, {{0, shade, 0}, {1, shade, strength}});
}

void skyGradient(cairo_t* cr, double bottom, const std::vector<std::pair<double, std::uint32_t>>& stops) {
    std::vector<Stop> colours;
    for (auto [at, hex] : stops)
        colours.push_back({at, rgb(hex)});
    paintVertical(cr, 0, bottom, colours);
}

// `peaks` lists summits and valleys from left to right and must not be empty. The sides drop
// straight down to `base` at the first and last points, so those edges need to lie off the canvas
// or behind something drawn later.
void mountains(cairo_t* cr, const std::vector<std::pair<double, double>>& peaks, double base, Rgb color,
               bool snow) {
    cairo_move_to(cr, peaks.front().first, base);
    for (auto [x, y] : peaks)
        cairo_line_to(cr, x, y);
    cairo_line_to(cr, peaks.back().first, base);
    cairo_close_path(cr);
    cairo_path_t* range = cairo_copy_path(cr);
    fillVertical(cr, lighten(color, 0.1), lighten(color, 0.35), 150, base);
    cairo_new_path(cr);
    if (snow) {
        cairo_save(cr);
        cairo_append_path(cr, range);
        cairo_clip(cr);
        // The first and last points get no snow, as they lack a neighbour on one side. Writing the
        // test as i + 1 < size also avoids an unsigned wrap-around for short lists.
        for (size_t i = 1; i + 1 < peaks.size(); ++i) {
            auto [x, y] = peaks[i];
            // A smaller y is higher up, so a point is skipped when either neighbour stands above
            // it. In 250, 196, 232, 172, 238 the points at 196 and 172 get a cap and the one at
            // 232 does not.
            if (y > peaks[i - 1].second || y > peaks[i + 1].second) continue; // only the summits
            double d = 22;
            // The cap has a fixed size with a ragged lower edge and ignores the slope. On a steep
            // peak it is wider than the mountain, and the clip trims it to the rock.
            cairo_move_to(cr, x - d * 1.3, y + d);
            cairo_line_to(cr, x - d * 0.6, y + d * 0.7);
            cairo_line_to(cr, x - d * 0.2, y + d * 1.05);
            cairo_line_to(cr, x + d * 0.3, y + d * 0.65);
            cairo_line_to(cr, x + d * 0.8, y + d * 0.95);
            cairo_line_to(cr, x + d * 1.4, y + d);
            cairo_line_to(cr, x, y - 2);
            cairo_close_path(cr);
        }
        setColor(cr, rgb(0xffffff), 0.92);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_append_path(cr, range);
    strokeOutline(cr, 1.5, darken(color, 0.2));
    cairo_new_path(cr);
    cairo_path_destroy(range);
}

// ---- the castle ----

const Rgb STONE = rgb(0xe6d6bf);
const Rgb BLUE = rgb(0x1e6fe0);
const Rgb RED = rgb(0xd8302c);
const Rgb GOLD = rgb(0xf5c133);

// A wall block; with merlons along its top when `merlon` > 0 (their height).
void stoneBlock(cairo_t* cr, double x, double y, double w, double h, double merlon) {
    wallPath(cr, x, y, w, h, merlon * 0.8, merlon * 1.6);
    fillShaded(cr, STONE, Shading{2.5, 0});
}

void stones(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed) {
    mortarLines(cr, x, y, w, h, STONE, seed,
                {.areaPerLine = 500, .left = 4, .right = 14, .top = 6, .bottom = 6, .minLength = 6, .maxLength = 11,
                 .width = 1.1, .alpha = 0.45});
}

void window(cairo_t* cr, double cx, double top, double w, double h) {
    archPath(cr, cx, top, w, h);
    fillShaded(cr, rgb(0x4a3560), Shading{0, 2, 1.5});
}

void roof(cairo_t* cr, double cx, double base, double half, double apex, Rgb color) {
    coneRoofPath(cr, cx, base, half, apex, ConeShape{.shoulder = 0.55, .rise = 8, .tip = 20, .sag = 5});
    cairo_path_t* p = cairo_copy_path(cr);
    fillShaded(cr, color, Shading{2.5, 3});
    // Lit on the left: a soft sheen down that side.
    cairo_save(cr);
    cairo_append_path(cr, p);
    cairo_clip(cr);
    // A thin triangle from the left part of the base to just beside the tip. The clip to the
    // copied roof path keeps it within the curved sides.
    cairo_move_to(cr, cx - half * 0.6, base);
    cairo_line_to(cr, cx - 2, apex);
    cairo_line_to(cr, cx - half * 0.15, base);
    cairo_close_path(cr);
    setColor(cr, Rgb{1, 1, 1}, 0.2);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_path_destroy(p);
}

// A long banner hanging from a bar, with a gold trim and a star.
void banner(cairo_t* cr, double cx, double top, double w, double h, Rgb color) {
    cairo_move_to(cr, cx - w / 2, top);
    cairo_line_to(cr, cx + w / 2, top);
    cairo_line_to(cr, cx + w / 2, top + h);
    // The notch rises 0.45 of the width above the two tails: a banner 22 wide and 48 long has its
    // tails at top + 48 and the notch at about top + 38.
    cairo_line_to(cr, cx, top + h - w * 0.45);
    cairo_line_to(cr, cx - w / 2, top + h);
    cairo_close_path(cr);
    fillShaded(cr, color, Shading{0, 3, 2});
    // The trim lines stop 5 units above the tails because the lower edge slants up towards the
    // notch. On the banner of 22 by 48 the cloth ends near top + 44.9 at the trim, and the line at
    // top + 43.
    cairo_move_to(cr, cx - w / 2 + 3.5, top + 2);
    cairo_line_to(cr, cx - w / 2 + 3.5, top + h - 5);
    cairo_move_to(cr, cx + w / 2 - 3.5, top + 2);
    cairo_line_to(cr, cx + w / 2 - 3.5, top + h - 5);
    setColor(cr, GOLD);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    star(cr, cx, top + h * 0.4, w * 0.3, w * 0.13);
    fillShaded(cr, GOLD, Shading{0.8, 0.8, 1.4});
    roundedRect(cr, cx - w / 2 - 4, top - 3, w + 8, 5, 2);
    fillShaded(cr, rgb(0x9a6a3a), Shading{0, 0, 1.6});
}

void tower(cairo_t* cr, double cx, double top, double bottom, double w, Rgb roofColor, std::uint32_t seed) {
    stoneBlock(cr, cx - w / 2, top, w, bottom - top, 0);
    cairo_new_path(cr);
    stones(cr, cx - w / 2, top, w, bottom - top, seed);
    // Round towers: shade towards the right edge, light on the left.
    cairo_rectangle(cr, cx + w * 0.18, top + 2, w * 0.32 - 1.5, bottom - top - 2);
    setColor(cr, darken(STONE, 0.3), 0.35);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - w / 2 + 1.5, top + 2, w * 0.14, bottom - top - 2);
    setColor(cr, Rgb{1, 1, 1}, 0.35);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - w / 2, top, w, bottom - top);
    strokeOutline(cr);
    cairo_new_path(cr);
    window(cr, cx, top + 22, 9, 16);
    // Kept short, so that the points stay clear of the hilts of the logo's swords above them.
    roof(cr, cx, top + 2, w / 2 + 7, top - 50, roofColor);
}

// The castle stands in the gap the title's controls leave it: under the logo (which ends at y 166,
// its shield reaching lowest in the middle) and above the play button (from y 300), so that neither
// hides the keep or the gate. It is drawn at full size about its gate and set down to fit.
constexpr double CASTLE_GROUND = 296, CASTLE_SCALE = 0.78;

void castle(cairo_t* cr) {
    const double cx = 400, ground = 302;
    cairo_save(cr);
    // Cairo applies the latest transform to the coordinates first, so this reads from the bottom
    // up: the gate's foot moves to the origin, is scaled there, then goes to (400, 296). A tower's
    // roof point at y 138 lands at 296 - 164 * 0.78, about 168, just under the logo's end at 166.
    cairo_translate(cr, cx, CASTLE_GROUND);
    cairo_scale(cr, CASTLE_SCALE, CASTLE_SCALE);
    cairo_translate(cr, -cx, -ground);
    // The keep, behind the walls.
    stoneBlock(cr, cx - 52, 168, 104, ground - 168, 11);
    cairo_new_path(cr);
    stones(cr, cx - 52, 168, 104, ground - 168, 7);
    window(cr, cx - 28, 182, 10, 18);
    window(cr, cx + 28, 182, 10, 18);
    window(cr, cx, 178, 12, 22);

    // Curtain wall and gate.
    stoneBlock(cr, cx - 100, 226, 200, ground - 226, 12);
    cairo_new_path(cr);
    stones(cr, cx - 100, 226, 200, ground - 226, 3);
    cairo_move_to(cr, cx - 21, ground);
    cairo_line_to(cr, cx - 21, 266);
    // With y pointing down, the angles from PI to 2 PI pass over the top, so this is the gate's
    // round arch, highest at y 245. The plank lines below stop at 252, which stays inside the arch
    // even for the outermost ones.
    cairo_arc(cr, cx, 266, 21, PI, 2 * PI);
    cairo_line_to(cr, cx + 21, ground);
    cairo_close_path(cr);
    fillShaded(cr, rgb(0x8a5a34), Shading{0, 3});
    setColor(cr, rgb(OUTLINE), 0.55);
    cairo_set_line_width(cr, 1.6);
    for (double gx = cx - 12; gx <= cx + 12; gx += 8) {
        cairo_move_to(cr, gx, ground);
        cairo_line_to(cr, gx, 252);
    }
    cairo_move_to(cr, cx - 20, 276);
    cairo_line_to(cr, cx + 20, 276);
    cairo_stroke(cr);
    // Keystone arch.
    cairo_arc(cr, cx, 266, 25, PI, 2 * PI);
    // The same arc is stroked twice, wide in the outline colour and then narrower in stone, which
    // leaves a dark edge of 1.75 units on both sides of the arch.
    strokeOutline(cr, 7);
    cairo_new_path(cr);
    cairo_arc(cr, cx, 266, 25, PI, 2 * PI);
    strokeOutline(cr, 3.5, darken(STONE, 0.12));
    cairo_new_path(cr);

    banner(cr, cx - 62, 236, 22, 48, BLUE);
    banner(cr, cx + 62, 236, 22, 48, RED);

    // Corner towers: blue side on the left, red on the right.
    tower(cr, cx - 112, 188, ground, 48, BLUE, 5);
    tower(cr, cx + 112, 188, ground, 48, RED, 9);
    banner(cr, cx - 112, 236, 20, 44, BLUE);
    banner(cr, cx + 112, 236, 20, 44, RED);
    cairo_restore(cr);
}

// The road from the gate down to the viewer, as a strip around a curved centre line.
void road(cairo_t* cr) {
    // A cubic Bezier curve from the gate's foot at t = 0 to just below the canvas at t = 1,
    // swinging right and then left on the way. Halfway it is at about (381, 380).
    auto centre = [](double t) {
        auto bez = [t](double a, double b, double c, double d) {
            double u = 1 - t;
            return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
        };
        return std::pair{bez(400, 470, 280, 400), bez(CASTLE_GROUND, 350, 400, 492)};
    };
    // The square makes the road widen slowly at first and quickly near the viewer, which gives the
    // perspective: 18 at the gate, 45.5 halfway and 128 at the end, to each side.
    auto halfWidth = [](double t) { return 18 + 110 * t * t; };
    const int n = 48;
    std::vector<std::pair<double, double>> left, right;
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        auto [x, y] = centre(t);
        left.emplace_back(x - halfWidth(t), y);
        right.emplace_back(x + halfWidth(t), y);
    }
    cairo_move_to(cr, left[0].first, left[0].second);
    for (auto& p : left)
        cairo_line_to(cr, p.first, p.second);
    // The right side is walked backwards so that the two sides form one closed loop; in the same
    // direction the outline would cross itself.
    for (auto& q : right | std::views::reverse)
        cairo_line_to(cr, q.first, q.second);
    cairo_close_path(cr);
    cairo_path_t* p = cairo_copy_path(cr);
    fillVertical(cr, rgb(0xf7dc9a), rgb(0xe9b768), 300, 480);
    cairo_new_path(cr);
    // Worn middle and pebbles.
    cairo_save(cr);
    cairo_append_path(cr, p);
    cairo_clip(cr);
    Scatter s(42);
    for (int i = 0; i < 70; ++i) {
        // The position along the road also sets the pebble's size, so pebbles grow towards the
        // viewer. The sideways offset stays within 85% of the half width there, off the road's
        // edges.
        double t = s.next(0.05, 1);
        auto [x, y] = centre(t);
        double off = s.next(-0.85, 0.85) * halfWidth(t);
        ellipse(cr, x + off, y, 1 + 3.5 * t, 0.6 + 2 * t);
    }
    setColor(cr, rgb(0xc98f4e), 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, p);
    strokeOutline(cr, 2.2, rgb(0x8a5a34));
    cairo_new_path(cr);
    cairo_path_destroy(p);
}

void birds(cairo_t* cr, const std::vector<std::pair<double, double>>& at) {
    setColor(cr, rgb(0x3a3350), 0.8);
    cairo_set_line_width(cr, 1.8);
    for (auto [x, y] : at) {
        // The point given is where the wings meet; their tips are 7 out and 2 up. Starting each
        // bird with a move keeps the birds unconnected within the one stroke.
        cairo_move_to(cr, x - 7, y - 2);
        cairo_curve_to(cr, x - 4, y - 5, x - 1, y - 3, x, y);
        cairo_curve_to(cr, x + 1, y - 3, x + 4, y - 5, x + 7, y - 2);
    }
    cairo_stroke(cr);
}

// Tufts and flowers draw on one random sequence, so changing the number of tufts also moves the
// flowers. The 12 flowers go through the four petal colours three times.
void meadowDetails(cairo_t* cr, std::uint32_t seed, double x0, double x1, double y0, double y1) {
    Scatter s(seed);
    const std::array<Rgb, 4> petals = {rgb(0xffffff), rgb(0xff7eb6), rgb(0xffe14d), rgb(0xb38cff)};
    for (int i = 0; i < 16; ++i)
        grassTuft(cr, s.next(x0, x1), s.next(y0, y1), s.next(0.8, 1.3), rgb(0x2f7d2c));
    for (int i = 0; i < 12; ++i)
        flower(cr, s.next(x0, x1), s.next(y0, y1), s.next(2.2, 3.4), petals[i % 4]);
}

} // namespace

std::shared_ptr<pf::Picture> paintTitleBackground(double sx, double sy) {
    return paintInBands(W, H, sx, sy, [](cairo_t* cr) {
        skyGradient(cr, 330, {{0, 0x2b86e0}, {0.5, 0x6fc6f7}, {0.85, 0xc9ecf9}, {1, 0xffe6a6}});
        sunRays(cr, 400, 200, 18, 0.22);
        glow(cr, 400, 200, 280, rgb(0xfff4c2), 0.95);
        circle(cr, 400, 200, 44);
        setColor(cr, rgb(0xfffbe0));
        cairo_fill(cr);

        cloud(cr, 105, 78, 1.15);
        cloud(cr, 690, 62, 1.0);
        cloud(cr, 610, 150, 0.6);
        cloud(cr, 205, 165, 0.55);
        birds(cr, {{560, 96}, {578, 86}, {592, 100}});

        // The two ranges leave a gap for the sun and the castle. Their straight sides at x 300 and
        // 500 disappear behind the corner towers, which cover x 294 to 331 and 469 to 506 from y
        // 207 down.
        mountains(cr, {{-10, 250}, {50, 196}, {110, 232}, {175, 172}, {250, 238}, {300, 224}}, 320,
                  rgb(0x86a8e0), true);
        mountains(cr, {{500, 226}, {560, 240}, {630, 176}, {700, 228}, {750, 194}, {810, 244}}, 320,
                  rgb(0x86a8e0), true);

        hill(cr, {{-10, 286}, {120, 262}, {260, 296}, {400, 300}, {540, 294}, {680, 258}, {810, 280}},
             rgb(0x9fd46a));
        pineTree(cr, 70, 272, 0.8, rgb(0x3f9a5c));
        pineTree(cr, 95, 268, 0.95, rgb(0x3f9a5c));
        pineTree(cr, 700, 266, 0.9, rgb(0x3f9a5c));
        pineTree(cr, 728, 270, 0.75, rgb(0x3f9a5c));

        castle(cr);

        // The crest at (400, 296) matches CASTLE_GROUND and the start of the road, so these have
        // to move together. The hill's own straight sides at x 170 and 630 are covered by the next
        // two hills, which pass a little above y 340 there.
        hill(cr, {{170, 340}, {290, 304}, {400, 296}, {510, 304}, {630, 340}}, rgb(0x86cc4c));
        road(cr);

        hill(cr, {{-10, 318}, {90, 306}, {230, 352}, {330, 440}, {360, 490}}, rgb(0x64b83e));
        hill(cr, {{440, 490}, {480, 430}, {580, 350}, {710, 304}, {810, 312}}, rgb(0x64b83e));
        roundTree(cr, 150, 338, 1.25, rgb(0x4fa83a));
        roundTree(cr, 60, 330, 1.0, rgb(0x4fa83a));
        roundTree(cr, 650, 336, 1.3, rgb(0x4fa83a));
        roundTree(cr, 745, 328, 1.0, rgb(0x4fa83a));

        hill(cr, {{-10, 410}, {80, 400}, {190, 436}, {260, 490}}, rgb(0x4a9e36));
        hill(cr, {{540, 490}, {620, 432}, {720, 398}, {810, 404}}, rgb(0x4a9e36));
        blob(cr, {{24, 430, 26}, {58, 446, 22}, {6, 458, 24}, {44, 472, 24}}, rgb(0x3f9a3a), rgb(0x2f7a2c),
             rgb(OUTLINE), 2, 6);
        blob(cr, {{776, 430, 26}, {742, 446, 22}, {794, 458, 24}, {756, 472, 24}}, rgb(0x3f9a3a),
             rgb(0x2f7a2c), rgb(OUTLINE), 2, 6);
        meadowDetails(cr, 5, 70, 220, 412, 470);
        meadowDetails(cr, 9, 590, 730, 412, 470);
        meadowDetails(cr, 13, 20, 300, 330, 380);
        meadowDetails(cr, 17, 520, 780, 330, 380);

        vignette(cr, 0.28);
    });
}

namespace {

// A sword with its hilt at (x, y), pointing up, turned by `angle` radians.
void sword(cairo_t* cr, double x, double y, double angle, double length) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // Sizes follow from the length: at 225 the blade's edges end 175.5 from the hilt, its half
    // width is 6.75 and the point lies about 190 away. The drawn sword is thus shorter than
    // `length`.
    const double blade = length * 0.78, bw = length * 0.03;
    cairo_move_to(cr, -bw, -length * 0.15);
    cairo_line_to(cr, -bw, -blade);
    cairo_line_to(cr, 0, -blade - bw * 2.2);
    cairo_line_to(cr, bw, -blade);
    cairo_line_to(cr, bw, -length * 0.15);
    cairo_close_path(cr);
    fillShaded(cr, rgb(0xd7e1ec), Shading{0, 0, 3});
    cairo_move_to(cr, 0, -length * 0.19);
    cairo_line_to(cr, 0, -blade);
    setColor(cr, rgb(0x8c9bb0));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_move_to(cr, -bw * 0.55, -length * 0.19);
    cairo_line_to(cr, -bw * 0.55, -blade + 4);
    setColor(cr, rgb(0xffffff), 0.9);
    cairo_stroke(cr);
    const double grip = length * 0.14;
    roundedRect(cr, -bw * 0.8, -grip, bw * 1.6, grip, bw * 0.5);
    fillShaded(cr, rgb(0x8a4b2a), Shading{1, 1, 3});
    // The guard is drawn over the blade and grip to hide their joint. At length 225 it spans 31.5
    // to 42.3 from the hilt, covering the blade's root at 33.75; the lines on the blade begin just
    // beyond it, at 42.75.
    roundedRect(cr, -length * 0.1, -grip - bw * 1.6, length * 0.2, bw * 1.6, bw * 0.7);
    fillShaded(cr, GOLD, Shading{1.5, 1.5, 3});
    circle(cr, 0, 0, bw * 1.3);
    fillShaded(cr, GOLD, Shading{1.2, 1.2, 3});
    cairo_restore(cr);
}

} // namespace

// A shield split in the two sides' colours, with a gold rim.
void shield(cairo_t* cr, double cx, double top, double w, double h) {
    // The inset moves the sides and top in equally but the bottom by 1.4 times as much, so the rim
    // is thicker at the point: an inset of 7 lifts it by 9.8.
    auto outline = [&](double inset) {
        double x0 = cx - w / 2 + inset, x1 = cx + w / 2 - inset, t = top + inset, b = top + h - inset * 1.4;
        cairo_move_to(cr, x0, t + 6);
        cairo_curve_to(cr, cx - w * 0.2, t - 2, cx + w * 0.2, t - 2, x1, t + 6);
        cairo_curve_to(cr, x1, t + h * 0.45, x1 - w * 0.1, b - h * 0.2, cx, b);
        cairo_curve_to(cr, x0 + w * 0.1, b - h * 0.2, x0, t + h * 0.45, x0, t + 6);
        cairo_close_path(cr);
    };
    outline(0);
    fillShaded(cr, GOLD, Shading{2, 3, 3});
    outline(7);
    cairo_path_t* inner = cairo_copy_path(cr);
    cairo_new_path(cr);
    // Each half fills the whole inner shape through a clip on its own side of cx, so the colours
    // meet in a straight line. The outline is stroked once afterwards, without either clip.
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        cairo_rectangle(cr, side == 0 ? cx - w : cx, top, w, h);
        cairo_clip(cr);
        cairo_append_path(cr, inner);
        fillShaded(cr, side == 0 ? BLUE : RED, Shading{3, 5, 0});
        cairo_restore(cr);
    }
    cairo_append_path(cr, inner);
    strokeOutline(cr, 2);
    cairo_new_path(cr);
    cairo_path_destroy(inner);
}

std::shared_ptr<pf::Picture> paintGameLogo(double sx, double sy) {
    return paintInBands(420, 130, sx, sy, [](cairo_t* cr) {
        // The emblem behind the word: crossed swords over a shield, their points and hilts peeking out.
        const double tilt = 0.96, reach = 225;
        // Places the hilts so that both swords cross at (210, 62), 44.5% of their length from the
        // hilt. The tilt is about 55 degrees, which puts the hilts near (128, 119) and (292, 119)
        // and the points near y 10. The shield then covers the crossing.
        const double ox = std::sin(tilt) * reach * 0.445, oy = std::cos(tilt) * reach * 0.445;
        sword(cr, 210 - ox, 62 + oy, tilt, reach);
        sword(cr, 210 + ox, 62 + oy, -tilt, reach);
        shield(cr, 210, 2, 118, 126);

        TextStyle text;
        text.family = "ui";
        text.size = 104;
        text.top = rgb(0xfff6a8);
        text.bottom = rgb(0xf59a1b);
        text.outline = rgb(OUTLINE);
        text.outlineWidth = 5;
        text.shadowOffset = 6;
        text.gloss = 0.35;
        drawText(cr, "Vorrelin", 14, 20, 392, 96, text);
    });
}

std::shared_ptr<pf::Picture> paintMenuBackground(double sx, double sy) {
    return paintInBands(W, H, sx, sy, [](cairo_t* cr) {
        skyGradient(cr, 360, {{0, 0x4fa8ea}, {0.6, 0x9fd8f6}, {1, 0xf4f1d0}});
        glow(cr, 620, 120, 300, rgb(0xfff7d6), 0.7);
        sunRays(cr, 620, 120, 14, 0.1);
        cloud(cr, 130, 90, 0.9);
        cloud(cr, 520, 60, 0.7);
        cloud(cr, 720, 180, 0.55);

        mountains(cr,
                  {{-10, 270},
                   {90, 214},
                   {180, 256},
                   {290, 200},
                   {380, 250},
                   {470, 222},
                   {570, 262},
                   {680, 208},
                   {810, 258}},
                  340, rgb(0x9cb8e4), true);
        const Rgb far = rgb(0xa9da74), mid = rgb(0x8fcf5c), near = rgb(0x74bd48);
        // The hills here are outlined in a darker shade of their own green instead of the common
        // outline colour, and carry sunlight patches, which makes for a quieter scene than the
        // title.
        hill(cr, {{-10, 300}, {150, 280}, {330, 310}, {520, 286}, {700, 306}, {810, 290}}, far, 3,
             darken(far, 0.4), 0.25);
        for (double x : {40.0, 62.0, 86.0, 430.0, 452.0, 600.0, 624.0, 760.0})
            pineTree(cr, x, 298 + std::sin(x) * 5, 0.62 + 0.1 * std::cos(x), rgb(0x4f9e62));
        hill(cr, {{-10, 350}, {180, 330}, {400, 364}, {620, 334}, {810, 352}}, mid, 3, darken(mid, 0.45),
             0.25);
        roundTree(cr, 120, 344, 0.9, rgb(0x5fb043));
        roundTree(cr, 160, 338, 0.7, rgb(0x5fb043));
        roundTree(cr, 690, 346, 1.0, rgb(0x5fb043));
        hill(cr, {{-10, 420}, {200, 400}, {420, 430}, {640, 404}, {810, 420}}, near, 3, darken(near, 0.5),
             0.22);
        blob(cr, {{30, 446, 22}, {62, 458, 18}, {8, 468, 20}}, rgb(0x4fa83a), rgb(0x3b8a2e), rgb(OUTLINE), 2,
             5);
        blob(cr, {{770, 444, 22}, {738, 458, 18}, {794, 468, 20}}, rgb(0x4fa83a), rgb(0x3b8a2e), rgb(OUTLINE),
             2, 5);
        meadowDetails(cr, 21, 90, 710, 440, 474);
        meadowDetails(cr, 23, 40, 760, 366, 396);

        // Soften everything a little so panels laid over it stand out.
        setColor(cr, rgb(0xfff8e8), 0.12);
        // The wash covers the whole picture drawn so far. The vignette follows it so that the
        // darkened edges are not paled in turn.
        cairo_paint(cr);
        vignette(cr, 0.22);
    });
}

} // namespace art
