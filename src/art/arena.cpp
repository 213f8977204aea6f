/*
 * Draws the scenery of the battle lane and its two headquarters with cairo and hands the painters
 * to the picture library. registerArenaArt ties numbered names to painter functions. A painter
 * runs through paintLane or paint with the display's scale, so it works in fixed lane units
 * itself. Within a painter the order of calls is the depth: a far layer goes from sky to ridges, a
 * near layer from scenery through haze to ground. Small helpers build a cairo path and fill it,
 * and they rely on the path being empty again afterwards. Scattered details come from Scatter
 * objects with constant seeds, so no state passes between paintings.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "art/battle.h"
#include "art/canvas.h"
#include "art/layout_kit.h"
#include "platform/library.h"

// The lane is a thin strip (800 x 110) seen from the side: a far layer (sky or cave wall) and a near
// layer (scenery along the back, then the ground the units walk on). Units stand at GROUND_Y and are
// drawn over the near layer, so the scenery behind them keeps to soft, hazy tones and the band where
// their feet fall stays plain.
namespace art {

namespace {

constexpr double W = ARENA_W, H = ARENA_H;
constexpr double PI = std::numbers::pi;

using Pt = std::pair<double, double>;

const Rgb INK = rgb(OUTLINE);

// A closed shape whose top runs smoothly through `top` and whose sides drop to `bottom`.
void ridgePath(cairo_t* cr, const std::vector<Pt>& top, double bottom) {
    // `top` must hold at least one point, since front() and back() are read unchecked, and its
    // points should run from left to right. The left side is drawn upwards first, and the right
    // side comes down after the curve.
    cairo_move_to(cr, top.front().first, bottom);
    cairo_line_to(cr, top.front().first, top.front().second);
    for (size_t i = 1; i < top.size(); ++i) {
        auto [x0, y0] = top[i - 1];
        auto [x1, y1] = top[i];
        // Both control points sit at the middle x, each at the height of its own end, so the curve
        // leaves and meets every point level and the joins show no kink. From (0, 10) to (40, 20)
        // the controls are (20, 10) and (20, 20), and the curve never goes above or below the two
        // heights.
        double mx = (x0 + x1) / 2;
        cairo_curve_to(cr, mx, y0, mx, y1, x1, y1);
    }
    cairo_line_to(cr, top.back().first, bottom);
    cairo_close_path(cr);
}

// A wavy line across the whole lane: `n` points around `y`, `amp` up or down.
std::vector<Pt> wavy(double y, double amp, int n, std::uint32_t seed) {
    // The generator is local, so the same arguments give the same line again. Change a seed and
    // that edge takes another shape, while the other edges stay as they are.
    Scatter s(seed);
    std::vector<Pt> pts;
    // The loop includes `n`, so it yields n + 1 points from x -12 to x 812. With n = 9 they lie
    // about 91.6 apart. The ends hang outside the lane so that the upright sides of the finished
    // shape are out of view. `n` must be positive, because 0 would divide zero by zero.
    for (int i = 0; i <= n; ++i)
        pts.emplace_back(-12 + (W + 24) * i / n, y + s.next(-amp, amp));
    return pts;
}

// A far ridge: a flat tone with a thin darker rim and a lighter crest band.
void farRidge(cairo_t* cr, const std::vector<Pt>& top, Rgb color, double rim = 1.2) {
    // The foot is put 10 units below the lane's lower edge, so the closing line and its rim are
    // never seen.
    ridgePath(cr, top, H + 10);
    fillShaded(cr, color, Shading{2, 0, rim, darken(color, 0.22)});
}

// Sharp peaks for far mountains, snow on the summits when `snow`.
void peaks(cairo_t* cr, const std::vector<Pt>& pts, Rgb color, Rgb snowColor, bool snow) {
    // The outline is needed for the fill, the clip and the final stroke. cairo_clip uses the path
    // up and cairo_save does not store it, so the lambda builds it afresh. Straight segments keep
    // the summits sharp where ridgePath would round them.
    auto path = [&] {
        cairo_move_to(cr, pts.front().first, H + 10);
        for (auto [x, y] : pts)
            cairo_line_to(cr, x, y);
        cairo_line_to(cr, pts.back().first, H + 10);
        cairo_close_path(cr);
    };
    path();
    fillVertical(cr, color, lighten(color, 0.25), 20, 80);
    cairo_new_path(cr);
    if (snow) {
        // The caps are drawn wider than the summits and cut to the mountain's flanks by this clip.
        // The clip has to be lifted by the restore before the outline is stroked, or the outer
        // half of that line would be lost.
        cairo_save(cr);
        path();
        cairo_clip(cr);
        // The first and last points have a neighbour on one side only and are passed over. Writing
        // i + 1 < size() rather than i < size() - 1 also keeps the unsigned count from wrapping on
        // an empty list.
        for (size_t i = 1; i + 1 < pts.size(); ++i) {
            auto [x, y] = pts[i];
            // y grows downwards, so a summit is a point whose y is not larger than either
            // neighbour's. In morning the 44 between 62 and 58 gets a cap, while the 58 between 44
            // and 38 is skipped. Points level with a neighbour can still count as summits.
            if (y > pts[i - 1].second || y > pts[i + 1].second) continue;
            // The cap has a fixed size whatever the mountain's. With 9 it reaches 14.4 to the left
            // and 15.3 to the right, and its ragged lower edge lies 6.75 to 10.35 below the
            // summit. The tip goes 2 units above the summit, which leaves the upper edge to the
            // clip.
            double d = 9;
            cairo_move_to(cr, x - d * 1.6, y + d * 1.1);
            cairo_line_to(cr, x - d * 0.7, y + d * 0.8);
            cairo_line_to(cr, x - d * 0.2, y + d * 1.15);
            cairo_line_to(cr, x + d * 0.4, y + d * 0.75);
            cairo_line_to(cr, x + d * 0.9, y + d * 1.05);
            cairo_line_to(cr, x + d * 1.7, y + d * 1.1);
            cairo_line_to(cr, x, y - 2);
            cairo_close_path(cr);
        }
        // The caps gathered by the loop are filled in one go, so caps that overlap do not turn
        // more opaque there. Without a summit the path is empty and nothing is painted.
        setColor(cr, snowColor, 0.95);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    path();
    strokeOutline(cr, 1.1, darken(color, 0.25));
    cairo_new_path(cr);
}

// In blob these are a circle's centre and radius. Elsewhere the struct merely carries three
// numbers: x, scale and lean for the palms, x, width and height for the stalagmites. The names in
// the structured binding at the loop tell what they mean there.
struct Bump {
    double x, y, r;
};

// Overlapping circles outlined as one (clouds, bushes, crowns), with a shadow under each bump and a touch
// of light on its upper left.
void blob(cairo_t* cr, const std::vector<Bump>& bumps, Rgb base, Rgb shadow, Rgb outline, double outlineWidth,
          double shadowDepth, double sheen = 0.3) {
    // The outline is a set of larger discs filled beneath the shape. Stroking the circles would
    // also draw their arcs inside the cloud or bush. A width of 0 leaves the outline out.
    if (outlineWidth > 0) {
        setColor(cr, outline);
        for (const Bump& b : bumps)
            circle(cr, b.x, b.y, b.r + outlineWidth);
        cairo_fill(cr);
    }
    cairo_save(cr);
    for (const Bump& b : bumps)
        circle(cr, b.x, b.y, b.r);
    cairo_clip(cr);
    // The clipped shape is flooded with the shadow colour, then the same circles are filled in the
    // base colour, moved up by `shadowDepth`. What stays dark is a crescent along the lower edge:
    // a bump of radius 13 with a depth of 5 keeps 5 units of shadow at its foot, unless another
    // bump covers it.
    setColor(cr, shadow);
    cairo_paint(cr);
    for (const Bump& b : bumps)
        circle(cr, b.x, b.y - shadowDepth, b.r);
    setColor(cr, base);
    cairo_fill(cr);
    // The highlights share one fill, so their transparency does not add up where they overlap.
    // They stay inside the clip, and a sheen of 0 skips them.
    if (sheen > 0) {
        for (const Bump& b : bumps)
            circle(cr, b.x - b.r * 0.3, b.y - b.r * 0.4, b.r * 0.42);
        setColor(cr, lighten(base, 0.4), sheen);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// `s` scales the offsets, the radii and the shadow, but the outline stays 1.2 wide so that small
// clouds keep the same line. The bumps reach from 43 s left of x to 41 s right of it: at x 120
// with s 0.75 that is about 88 to 151. The last bump closes the gap below the others.
void cloud(cairo_t* cr, double x, double y, double s, Rgb base, Rgb shadow, Rgb rim) {
    blob(cr,
         {{x - 30 * s, y + 4 * s, 13 * s},
          {x - 12 * s, y - 5 * s, 17 * s},
          {x + 12 * s, y - 3 * s, 15 * s},
          {x + 30 * s, y + 5 * s, 11 * s},
          {x, y + 7 * s, 14 * s}},
         base, shadow, rim, 1.2, 5 * s, 0.25);
}

// The alpha drops to 45 percent at two fifths of the radius and to nothing at the rim. This is a
// quicker fall than a straight fade, which leaves a bright core and no visible edge.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb color, double alpha) {
    paintRadial(cr, cx, cy, 0, r, {{0, color, alpha}, {0.4, color, alpha * 0.45}, {1, color, 0}});
}

// The first number of a stop is a share of the lane's height, 0 at the top and 1 at the bottom. A
// stop at 0.5 therefore lies at y 55. The stops are listed from top to bottom.
void sky(cairo_t* cr, const std::vector<std::pair<double, std::uint32_t>>& stops) {
    std::vector<Stop> colours;
    for (auto [at, hex] : stops)
        colours.push_back({at, rgb(hex)});
    paintVertical(cr, 0, H, colours);
}

// ---- the far layers ----

void morning(cairo_t* cr) {
    sky(cr, {{0, 0x3f9be6}, {0.5, 0x8fd0f5}, {0.8, 0xd4f0f8}, {1, 0xfff1c9}});
    // The halo goes on before the disc so that the sun keeps a crisp edge. The clouds come next
    // and the mountains after them, which lets either pass in front of the sun.
    glow(cr, 612, 30, 120, rgb(0xfff6c8), 0.85);
    circle(cr, 612, 30, 13);
    setColor(cr, rgb(0xfffbe4));
    cairo_fill(cr);
    const Rgb white = rgb(0xffffff), shade = rgb(0xd6ebf8), rim = rgb(0x9cc8e8);
    cloud(cr, 120, 22, 0.75, white, shade, rim);
    cloud(cr, 360, 14, 0.55, white, shade, rim);
    cloud(cr, 520, 40, 0.45, white, shade, rim);
    cloud(cr, 730, 18, 0.65, white, shade, rim);
    // The points must go from left to right. The first and last lie outside 0 to 800, which hides
    // the upright sides of the shape and their outline.
    peaks(cr,
          {{-10, 62},
           {40, 44},
           {95, 58},
           {150, 38},
           {215, 56},
           {270, 50},
           {330, 64},
           {420, 52},
           {480, 60},
           {560, 40},
           {630, 56},
           {700, 42},
           {760, 58},
           {810, 50}},
          rgb(0x7197d6), rgb(0xffffff), true);
    farRidge(cr, wavy(64, 4, 9, 11), rgb(0x9ccf7e));
}

void evening(cairo_t* cr) {
    sky(cr, {{0, 0x33336e}, {0.35, 0x8a4f8f}, {0.65, 0xe57d62}, {0.9, 0xffc36b}, {1, 0xffdf8e}});
    glow(cr, 540, 60, 170, rgb(0xffd27a), 0.8);
    // The sun is centred at y 60 with a radius of 19, so it begins at y 41. The mountain line
    // painted later runs from 54 at x 470 to 62 at x 640, about 57 in front of the sun. Roughly
    // the upper half stays visible, as if it were setting.
    circle(cr, 540, 60, 19);
    setColor(cr, rgb(0xffe9a6));
    cairo_fill(cr);
    const Rgb base = rgb(0xf2a3a6), shade = rgb(0xb86a8e), rim = rgb(0x7c4a7a);
    cloud(cr, 110, 20, 0.7, base, shade, rim);
    cloud(cr, 330, 30, 0.5, base, shade, rim);
    cloud(cr, 700, 16, 0.7, base, shade, rim);
    peaks(cr,
          {{-10, 58},
           {60, 42},
           {120, 56},
           {190, 40},
           {260, 60},
           {340, 46},
           {410, 62},
           {470, 54},
           {640, 62},
           {700, 44},
           {760, 56},
           {810, 48}},
          rgb(0x6d4f8f), rgb(0xf0b9c8), true);
    farRidge(cr, wavy(64, 4, 9, 21), rgb(0x8b5e88));
}

void night(cairo_t* cr) {
    sky(cr, {{0, 0x0b1230}, {0.55, 0x1b2a5a}, {1, 0x35497f}});
    Scatter s(31);
    for (int i = 0; i < 110; ++i) {
        // The three draws are separate declarators, which C++ evaluates from left to right, so the
        // order in which numbers leave the generator is fixed. Stars may fall as low as y 62, and
        // those below the mountain line are painted over by peaks.
        double x = s.next(0, W), y = s.next(0, 62), r = s.next(0.35, 0.95);
        circle(cr, x, y, r);
        setColor(cr, rgb(0xfff8e0), s.next(0.45, 1));
        cairo_fill(cr);
    }
    for (auto [x, y] : {Pt{90, 16}, Pt{300, 10}, Pt{470, 30}, Pt{690, 12}}) {
        star(cr, x, y, 3.2, 0.8, 4);
        setColor(cr, rgb(0xfffbe8));
        cairo_fill(cr);
    }
    glow(cr, 180, 26, 70, rgb(0xcfdcff), 0.55);
    circle(cr, 180, 26, 12);
    fillShaded(cr, rgb(0xf4f1dc), Shading{0, 2.5, 0});
    // The spots need no clip because they lie well inside the moon's radius of 12. The first is
    // about 5.7 from the centre and has a radius of 2.6, so it ends at about 8.3. Keep that sum
    // under 12 when moving one.
    for (auto [x, y, r] : {Bump{176, 22, 2.6}, Bump{185, 30, 2}, Bump{182, 20, 1.3}}) {
        circle(cr, x, y, r);
        setColor(cr, rgb(0xd6d2bb), 0.8);
        cairo_fill(cr);
    }
    // Thin wisps of cloud, lit by the moon.
    for (auto [x, y, w] : {Bump{420, 22, 46}, Bump{452, 27, 30}, Bump{640, 40, 38}, Bump{300, 44, 26}}) {
        ellipse(cr, x, y, w, 3.2);
        setColor(cr, rgb(0x8fa2d8), 0.32);
        cairo_fill(cr);
    }
    peaks(cr,
          {{-10, 60},
           {70, 46},
           {140, 58},
           {220, 42},
           {300, 60},
           {380, 50},
           {460, 62},
           {540, 46},
           {620, 58},
           {700, 44},
           {810, 56}},
          rgb(0x24305c), rgb(0xb9c6ea), true);
    farRidge(cr, wavy(65, 4, 9, 33), rgb(0x2b3c6b));
}

void snowyEvening(cairo_t* cr) {
    sky(cr, {{0, 0x464b7c}, {0.45, 0x8a82b0}, {0.8, 0xdcb2c4}, {1, 0xf4d2c4}});
    glow(cr, 250, 64, 150, rgb(0xffd6c2), 0.6);
    const Rgb base = rgb(0xc6bdd8), shade = rgb(0x9d93bd), rim = rgb(0x6f6894);
    cloud(cr, 90, 14, 0.8, base, shade, rim);
    cloud(cr, 430, 10, 0.7, base, shade, rim);
    cloud(cr, 700, 20, 0.75, base, shade, rim);
    peaks(cr,
          {{-10, 56},
           {50, 36},
           {120, 54},
           {200, 34},
           {270, 56},
           {350, 42},
           {430, 60},
           {520, 40},
           {600, 56},
           {680, 36},
           {750, 52},
           {810, 44}},
          rgb(0x9a97c6), rgb(0xf6f4ff), true);
    farRidge(cr, wavy(63, 4, 9, 41), rgb(0xe6e6f4));
    // The flakes are drawn after the mountains and the ridge so that the snow falls in front of
    // them. Each flake is filled by itself because its opacity differs from the next one's.
    Scatter s(43);
    for (int i = 0; i < 150; ++i) {
        circle(cr, s.next(0, W), s.next(0, H), s.next(0.6, 1.7));
        setColor(cr, rgb(0xffffff), s.next(0.55, 0.95));
        cairo_fill(cr);
    }
}

// A jagged bolt from (x, y) downwards, with a soft halo.
void bolt(cairo_t* cr, double x, double y, double length, std::uint32_t seed, double width) {
    Scatter s(seed);
    std::vector<Pt> pts{{x, y}};
    // `d` is the depth below the start, while `x` wanders on from the last point. The test comes
    // before the step, so the bolt is at least `length` long and overshoots it by less than one
    // step. A length of 44 takes 5 to 8 segments.
    for (double d = 0; d < length;) {
        d += s.next(6, 10);
        x += s.next(-7, 7);
        pts.emplace_back(x, y + d);
    }
    // The same line is stroked from wide and faint to narrow and white, which makes the halo. For
    // a width of 1.6 the strokes are 6.4, 3.2 and 1.28 wide. cairo_stroke clears the path, so each
    // pass has to build it again.
    for (int pass = 0; pass < 3; ++pass) {
        cairo_move_to(cr, pts[0].first, pts[0].second);
        for (auto [px, py] : pts)
            cairo_line_to(cr, px, py);
        const double widths[] = {width * 4, width * 2, width * 0.8};
        const double alphas[] = {0.18, 0.5, 1};
        setColor(cr, pass == 2 ? rgb(0xffffff) : rgb(0xc9e4ff), alphas[pass]);
        cairo_set_line_width(cr, widths[pass]);
        cairo_stroke(cr);
    }
}

void storm(cairo_t* cr) {
    sky(cr, {{0, 0x22273a}, {0.5, 0x434c63}, {1, 0x6b7488}});
    glow(cr, 520, 18, 150, rgb(0xbcd8ff), 0.55);
    // The bolts go on before the mountains and the cloud bank. Their upper ends vanish in the
    // clouds, and the long one, which goes down to at least y 60, strikes behind the peaks.
    bolt(cr, 522, 16, 44, 7, 1.6);
    bolt(cr, 180, 20, 30, 13, 1);
    peaks(cr,
          {{-10, 60},
           {60, 48},
           {130, 58},
           {210, 44},
           {290, 60},
           {370, 50},
           {450, 62},
           {530, 48},
           {610, 60},
           {690, 46},
           {810, 58}},
          rgb(0x3c4559), rgb(0x9aa6bd), false);
    farRidge(cr, wavy(65, 4, 9, 51), rgb(0x4d5a6a));
    // The cloud bank hangs low and heavy, lit from within where the lightning is.
    const Rgb base = rgb(0x4f586d), shade = rgb(0x353c4d), rim = rgb(0x252a36);
    // Seven clouds stand 135 apart from x -20 to 790, so the bank covers both ends of the lane.
    // Height alternates between 4 and 10 and the scale cycles through 1.05, 1.2 and 1.35. The two
    // cycles differ in length, which hides the repetition.
    for (int i = 0; i < 7; ++i)
        cloud(cr, -20 + i * 135, 4 + (i % 2) * 6, 1.05 + 0.15 * (i % 3), base, shade, rim);
    glow(cr, 520, 12, 60, rgb(0xe4f0ff), 0.45);
    Scatter s(53);
    setColor(cr, rgb(0xc8d4e8), 0.3);
    cairo_set_line_width(cr, 0.9);
    // The streaks are collected in one path and stroked once, so crossing streaks do not grow
    // brighter. The sideways shift is 0.35 of the length, so long and short streaks stay parallel.
    for (int i = 0; i < 140; ++i) {
        double x = s.next(-20, W), y = s.next(10, H), len = s.next(6, 11);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - len * 0.35, y + len);
    }
    cairo_stroke(cr);
}

// A pointed crystal leaning by `tilt` radians, standing at (x, y).
void crystal(cairo_t* cr, double x, double y, double h, double w, double tilt, Rgb color) {
    // The shape is drawn around its foot at the origin and then turned, which keeps the foot at
    // (x, y) for any tilt. A positive tilt leans to the right, since cairo turns clockwise when y
    // points down. With h 20 the shoulders are 14 up and the tip 20.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    cairo_move_to(cr, -w / 2, 0);
    cairo_line_to(cr, -w / 2, -h * 0.7);
    cairo_line_to(cr, 0, -h);
    cairo_line_to(cr, w / 2, -h * 0.7);
    cairo_line_to(cr, w / 2, 0);
    cairo_close_path(cr);
    fillShaded(cr, color, Shading{0, 0, 1.3, darken(color, 0.55)});
    cairo_move_to(cr, -w * 0.15, -h * 0.08);
    cairo_line_to(cr, -w * 0.15, -h * 0.72);
    cairo_line_to(cr, 0, -h * 0.92);
    setColor(cr, rgb(0xffffff), 0.55);
    cairo_set_line_width(cr, w * 0.18);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void crystalCluster(cairo_t* cr, double x, double y, double s, Rgb color) {
    // The light goes behind the crystals, and the tall middle one comes last so that it covers the
    // inner sides of the leaning pair. With s 0.9 at y 40 its tip reaches about y 22.
    glow(cr, x, y - 8 * s, 34 * s, color, 0.5);
    crystal(cr, x - 6 * s, y, 12 * s, 5 * s, -0.45, color);
    crystal(cr, x + 6 * s, y, 14 * s, 5 * s, 0.4, color);
    crystal(cr, x, y, 20 * s, 6.5 * s, 0.02, lighten(color, 0.15));
}

void caveWall(cairo_t* cr) {
    sky(cr, {{0, 0x171220}, {0.5, 0x2e2334}, {1, 0x45343d}});
    // Layers of rock, each a shade lighter towards the floor.
    const std::uint32_t tones[] = {0x30253a, 0x3c2f45, 0x4a3a4f, 0x574555};
    // The ridges lie around y 14, 29, 44 and 59, painted from the back to the front. Each one
    // reaches down past the lower edge, so the next covers all but a strip about 15 units deep.
    // The seeds 61 to 64 keep their crests from matching.
    for (int i = 0; i < 4; ++i)
        farRidge(cr, wavy(14 + i * 15, 5, 12, 61 + i), rgb(tones[i]), 1);
    Scatter s(67);
    for (int i = 0; i < 24; ++i) {
        double x = s.next(0, W), y = s.next(18, 70);
        ellipse(cr, x, y, s.next(5, 12), s.next(2, 4));
        setColor(cr, rgb(0x5a4654), 0.35);
        cairo_fill(cr);
    }
    // Small stalactites from the ceiling, far back.
    for (int i = 0; i < 22; ++i) {
        // The root is put at y -1, just outside the picture, so the outline along the ceiling is
        // hidden. The right-hand curve mirrors the left one around x.
        double x = s.next(0, W), w = s.next(4, 9), h = s.next(7, 18);
        cairo_move_to(cr, x - w / 2, -1);
        cairo_curve_to(cr, x - w / 3, h * 0.5, x - 1, h * 0.8, x, h);
        cairo_curve_to(cr, x + 1, h * 0.8, x + w / 3, h * 0.5, x + w / 2, -1);
        cairo_close_path(cr);
        fillShaded(cr, rgb(0x3a2d40), Shading{0, 1.5, 1, rgb(0x1a131f)});
    }
    const Rgb cyan = rgb(0x58e0e6), violet = rgb(0xb683ff);
    crystalCluster(cr, 150, 40, 0.9, cyan);
    crystalCluster(cr, 330, 30, 0.65, violet);
    crystalCluster(cr, 505, 42, 0.85, violet);
    crystalCluster(cr, 660, 33, 0.75, cyan);
    crystalCluster(cr, 250, 48, 0.5, cyan);
    crystalCluster(cr, 40, 28, 0.55, violet);
    crystalCluster(cr, 770, 46, 0.6, violet);
    // Motes of light drifting near the crystals.
    for (int i = 0; i < 40; ++i) {
        circle(cr, s.next(0, W), s.next(10, 80), s.next(0.5, 1.2));
        setColor(cr, i % 2 ? cyan : violet, s.next(0.3, 0.8));
        cairo_fill(cr);
    }
}

// ---- the near layers: scenery ----

// Tints what has been drawn so far (and only that) towards the haze of distance.
void haze(cairo_t* cr, Rgb color, double alpha) {
    // The ATOP operator colours only where something has been painted and leaves the transparency
    // as it is, so the far layer still shows between the trees. Painters therefore call this after
    // the scenery and before the ground, which keeps its full colour. The restore matters: a
    // leftover operator would make the ground vanish wherever the picture is still empty.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    setColor(cr, color, alpha);
    cairo_paint(cr);
    cairo_restore(cr);
}

// `ground` is the y of the foot, and sizes scale with `s`. The trunk is 16 s tall while the middle
// bump of the crown comes down to 15 s above the ground, so the crown, painted second, hides the
// trunk's upper edge.
void roundTree(cairo_t* cr, double x, double ground, double s, Rgb leaves) {
    roundedRect(cr, x - 2.5 * s, ground - 16 * s, 5 * s, 16 * s, 1.5 * s);
    fillShaded(cr, rgb(0x7d5233), Shading{0, 1, 1.5});
    blob(cr,
         {{x, ground - 26 * s, 11 * s},
          {x - 8 * s, ground - 18 * s, 8 * s},
          {x + 8 * s, ground - 19 * s, 8 * s}},
         leaves, darken(leaves, 0.22), INK, 1.5, 3.5 * s);
}

void pine(cairo_t* cr, double x, double ground, double s, Rgb leaves, bool snow) {
    roundedRect(cr, x - 2 * s, ground - 8 * s, 4 * s, 8 * s, 1);
    fillShaded(cr, rgb(0x6e4a2e), Shading{0, 1, 1.4});
    for (int i = 0; i < 3; ++i) {
        // Tiers go from the lowest to the highest. They start 9 s apart but are 17 s tall, so each
        // covers the tip of the one below by 8 s. The half widths are 12, 9 and 6 times s, and the
        // top ends 40 s above the ground.
        double base = ground - 5 * s - i * 9 * s, half = (12 - i * 3) * s;
        auto tier = [&] {
            cairo_move_to(cr, x - half, base);
            cairo_curve_to(cr, x - half * 0.5, base - 4 * s, x - 3 * s, base - 14 * s, x, base - 17 * s);
            cairo_curve_to(cr, x + 3 * s, base - 14 * s, x + half * 0.5, base - 4 * s, x + half, base);
            cairo_close_path(cr);
        };
        tier();
        fillShaded(cr, leaves, Shading{1, 2, 1.4});
        // The snow is a wavy line closed far above the tier's tip, at 30 s against 17 s, and cut
        // to the tier by the clip. Only the part above the wave turns white. The clip is undone
        // before the next tier, which would otherwise be cut off.
        if (snow) {
            cairo_save(cr);
            tier();
            cairo_clip(cr);
            cairo_move_to(cr, x - half, base - 3 * s);
            cairo_curve_to(cr, x - half * 0.3, base - 9 * s, x + half * 0.3, base - 5 * s, x + half,
                           base - 7 * s);
            cairo_line_to(cr, x + half, base - 30 * s);
            cairo_line_to(cr, x - half, base - 30 * s);
            cairo_close_path(cr);
            setColor(cr, rgb(0xf4f8ff));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
}

// A palm: a bent trunk of segments and a crown of drooping fronds.
void palm(cairo_t* cr, double x, double ground, double s, double lean) {
    // A positive `lean` bends the palm to the right. At x 28 with scale 1.15 and lean 0.6,
    // standing at y 68, the crown sits at about (36.3, 22).
    const double topX = x + lean * 12 * s, topY = ground - 40 * s;
    cairo_move_to(cr, x, ground);
    cairo_curve_to(cr, x, ground - 20 * s, topX - lean * 2 * s, topY + 14 * s, topX, topY);
    // This call leaves the curve in place, so the same path is stroked again in the wood colour.
    // The second stroke is 2.4 narrower and leaves 1.2 of dark edge on either side.
    strokeOutline(cr, 6 * s + 2.4);
    setColor(cr, rgb(0x9a6a3e));
    cairo_set_line_width(cr, 6 * s);
    cairo_stroke(cr);
    // The rings follow the bend by growing sideways with the square of t: halfway up, the shift is
    // a quarter of the whole. The divisor is 6.0 because an integer division would give 0 each
    // time.
    for (int i = 1; i < 6; ++i) {
        double t = i / 6.0;
        double px = x + (topX - x) * t * t, py = ground - 40 * s * t;
        cairo_move_to(cr, px - 3 * s, py + 1.5 * s);
        cairo_line_to(cr, px + 3 * s, py - 0.5 * s);
    }
    setColor(cr, rgb(0x6b4526), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const Rgb frond = rgb(0x3f9a48);
    // Angles are in radians with y pointing down, so negative ones point upwards, from far left at
    // -2.7 to the right at 0. The tip lies 8 s lower than its place on the ellipse, which makes
    // the frond droop. The second curve leads back below the first and closes the leaf.
    for (double a : {-2.7, -2.2, -1.6, -1.0, -0.45, 0.0}) {
        double ex = topX + std::cos(a) * 22 * s, ey = topY + std::sin(a) * 10 * s + 8 * s;
        double mx = topX + std::cos(a) * 12 * s, my = topY + std::sin(a) * 12 * s - 4 * s;
        cairo_move_to(cr, topX, topY);
        cairo_curve_to(cr, mx, my - 4 * s, ex, ey - 4 * s, ex, ey);
        cairo_curve_to(cr, ex - std::cos(a) * 6 * s, ey - 1 * s, mx, my + 3 * s, topX, topY);
        cairo_close_path(cr);
        fillShaded(cr, frond, Shading{1, 1.5, 1.4});
    }
    circle(cr, topX, topY + 1, 3 * s);
    fillShaded(cr, rgb(0x7a5230), Shading{0.6, 0.6, 1.2});
}

// A broad-leaved jungle plant: leaves fanning out of the ground.
void fern(cairo_t* cr, double x, double ground, double s, Rgb color) {
    for (double a : {-2.5, -2.0, -1.57, -1.14, -0.64}) {
        double ex = x + std::cos(a) * 18 * s, ey = ground + std::sin(a) * 16 * s;
        // This is the unit vector across the leaf's direction. The way out adds it and the way
        // back subtracts it, so the leaf swells equally to both sides of the rib drawn afterwards.
        double nx = -std::sin(a), ny = std::cos(a);
        cairo_move_to(cr, x, ground);
        cairo_curve_to(cr, x + (ex - x) * 0.3 + nx * 6 * s, ground + (ey - ground) * 0.3 + ny * 6 * s,
                       ex + nx * 3 * s, ey + ny * 3 * s, ex, ey);
        cairo_curve_to(cr, ex - nx * 3 * s, ey - ny * 3 * s, x + (ex - x) * 0.3 - nx * 6 * s,
                       ground + (ey - ground) * 0.3 - ny * 6 * s, x, ground);
        cairo_close_path(cr);
        fillShaded(cr, color, Shading{1, 1.5, 1.3});
        cairo_move_to(cr, x, ground);
        cairo_line_to(cr, x + (ex - x) * 0.85, ground + (ey - ground) * 0.85);
        setColor(cr, darken(color, 0.3), 0.7);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

void bush(cairo_t* cr, double x, double ground, double w, Rgb color) {
    // The bumps together reach 2.3 r to either side, so the bush is a little wider than `w`: for
    // 26, r is 6.5 and the width 29.9. The outer bumps go 0.3 r below `ground`, a part that the
    // ground painted later covers.
    const double r = w / 4;
    blob(cr,
         {{x - r * 1.3, ground - r * 0.7, r},
          {x, ground - r * 1.2, r * 1.25},
          {x + r * 1.3, ground - r * 0.7, r}},
         color, darken(color, 0.22), INK, 1.4, r * 0.4);
}

// A stone wall block with merlons along its top when `merlon` > 0 (their height).
void wallBlock(cairo_t* cr, double x, double y, double w, double h, double merlon, Rgb stone) {
    wallPath(cr, x, y, w, h, merlon, merlon * 1.7);
    fillShaded(cr, stone, Shading{1.5, 0, 1.5});
}

// Short mortar lines, a brick pattern that stays quiet.
void bricks(cairo_t* cr, double x, double y, double w, double h, Rgb stone, std::uint32_t seed) {
    mortarLines(cr, x, y, w, h, stone, seed,
                {.areaPerLine = 90, .left = 2, .right = 8, .top = 3, .bottom = 2, .minLength = 4, .maxLength = 7,
                 .width = 0.8, .alpha = 0.4});
}

void archWindow(cairo_t* cr, double cx, double top, double w, double h, Rgb color) {
    archPath(cr, cx, top, w, h);
    fillShaded(cr, color, Shading{0, 1.2, 1.1});
}

// A cone roof over a tower of half-width `half`, its eaves at `base`.
void coneRoof(cairo_t* cr, double cx, double base, double half, double apex, Rgb color) {
    coneRoofPath(cr, cx, base, half, apex, ConeShape{.shoulder = 0.5, .rise = 3, .tip = 6, .sag = 0});
    fillShaded(cr, color, Shading{1.2, 1.8, 1.4});
}

void tower(cairo_t* cr, double cx, double top, double bottom, double w, Rgb stone, Rgb roofColor,
           double merlon) {
    // `merlon` chooses between two kinds of tower. Above 0 it gives battlements and `roofColor`
    // goes unused; at 0 the wall top is plain and a cone roof covers it. The brick seed is taken
    // from `cx`, which gives towers at different places different patterns. `cx` must not be
    // negative, as the cast to an unsigned number would be undefined.
    wallBlock(cr, cx - w / 2, top, w, bottom - top, merlon, stone);
    bricks(cr, cx - w / 2, top, w, bottom - top, stone, static_cast<std::uint32_t>(cx));
    // The shaded strip covers the right-hand three tenths of the wall and stops 0.8 short of its
    // side, so the outline keeps its colour.
    cairo_rectangle(cr, cx + w * 0.2, top + 1, w * 0.3 - 0.8, bottom - top - 1);
    setColor(cr, darken(stone, 0.35), 0.3);
    cairo_fill(cr);
    archWindow(cr, cx, top + 5, w * 0.22, w * 0.38, rgb(0x3b2e4a));
    if (merlon <= 0) coneRoof(cr, cx, top + 1, w / 2 + 3, top - w * 0.9, roofColor);
}

void pennant(cairo_t* cr, double x, double top, Rgb color) {
    cairo_move_to(cr, x, top + 8);
    cairo_line_to(cr, x, top - 2);
    strokeOutline(cr, 1.4);
    // strokeOutline leaves its path behind. Without this line the pole would still be in the path
    // when the cloth is filled and outlined.
    cairo_new_path(cr);
    cairo_move_to(cr, x, top - 2);
    cairo_curve_to(cr, x + 4, top - 3, x + 7, top, x + 11, top);
    cairo_line_to(cr, x, top + 4);
    cairo_close_path(cr);
    fillShaded(cr, color, Shading{0.6, 0.8, 1});
}

void house(cairo_t* cr, double x, double ground, double w, double h, Rgb wall, Rgb roofColor, bool timber,
           bool chimney) {
    const double roofH = w * 0.45;
    // The chimney comes before the roof, which then hides its foot. For a house 40 wide the roof
    // is 18 high and the chimney runs from 3.6 to 14.4 above the eaves, while the roof covers
    // about 10 there.
    if (chimney) {
        cairo_rectangle(cr, x + w * 0.68, ground - h - roofH * 0.8, w * 0.12, roofH * 0.6);
        fillShaded(cr, rgb(0xa8604a), Shading{0.8, 0, 1.2});
    }
    cairo_rectangle(cr, x, ground - h, w, h);
    fillShaded(cr, wall, Shading{0, 1.5, 1.4});
    // The beams are one path stroked once, so crossings do not darken at 0.85 opacity. They come
    // before the window and the door, which lie over them.
    if (timber) {
        setColor(cr, rgb(0x6b4529), 0.85);
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, x, ground - h * 0.5);
        cairo_line_to(cr, x + w, ground - h * 0.5);
        cairo_move_to(cr, x + w * 0.5, ground - h);
        cairo_line_to(cr, x + w * 0.5, ground);
        cairo_move_to(cr, x, ground - h);
        cairo_line_to(cr, x + w * 0.5, ground - h * 0.5);
        cairo_line_to(cr, x + w, ground - h);
        cairo_stroke(cr);
    }
    roundedRect(cr, x + w * 0.16, ground - h * 0.42, w * 0.2, h * 0.26, 1);
    fillShaded(cr, rgb(0xffd77a), Shading{0, 1, 1});
    roundedRect(cr, x + w * 0.6, ground - h * 0.5, w * 0.22, h * 0.5, 1.5);
    fillShaded(cr, rgb(0x8a5a34), Shading{0, 1, 1.2});
    cairo_move_to(cr, x - 3, ground - h + 0.5);
    cairo_line_to(cr, x + w / 2, ground - h - roofH);
    cairo_line_to(cr, x + w + 3, ground - h + 0.5);
    cairo_close_path(cr);
    fillShaded(cr, roofColor, Shading{1.2, 1.5, 1.4});
}

// A cottage under a rounded thatch.
void cottage(cairo_t* cr, double x, double ground, double w, double h, Rgb wall) {
    cairo_rectangle(cr, x, ground - h, w, h);
    fillShaded(cr, wall, Shading{0, 1.5, 1.4});
    roundedRect(cr, x + w * 0.58, ground - h * 0.6, w * 0.24, h * 0.6, 2);
    fillShaded(cr, rgb(0x8a5a34), Shading{0, 1, 1.2});
    circle(cr, x + w * 0.28, ground - h * 0.5, h * 0.16);
    fillShaded(cr, rgb(0xffd77a), Shading{0, 0.8, 1});
    const Rgb thatch = rgb(0xd9a94e);
    cairo_move_to(cr, x - 5, ground - h + 2);
    cairo_curve_to(cr, x - 2, ground - h - w * 0.5, x + w + 2, ground - h - w * 0.5, x + w + 5,
                   ground - h + 2);
    cairo_close_path(cr);
    fillShaded(cr, thatch, Shading{1.5, 2, 1.4});
    setColor(cr, darken(thatch, 0.25), 0.6);
    cairo_set_line_width(cr, 0.8);
    // Six straws, from t 0.15 to 0.85. Their upper ends are drawn towards the middle by a factor
    // of 0.6, so the one at 0.15 ends at 0.29 and the lines fan out towards the eaves.
    for (double t = 0.15; t < 0.9; t += 0.14) {
        cairo_move_to(cr, x - 2 + (w + 4) * t, ground - h + 1);
        cairo_line_to(cr, x - 2 + (w + 4) * (0.5 + (t - 0.5) * 0.6), ground - h - w * 0.28);
    }
    cairo_stroke(cr);
}

void fence(cairo_t* cr, double x0, double x1, double ground) {
    const Rgb wood = rgb(0xb88452);
    roundedRect(cr, x0, ground - 7, x1 - x0, 2, 1);
    fillShaded(cr, wood, Shading{0, 0, 1});
    // Posts stand every 7 units, beginning 2 inside the left end and staying left of `x1`. From
    // 470 to 510 they are at 472, 479, 486, 493, 500 and 507. They are painted over the rail.
    for (double x = x0 + 2; x < x1; x += 7) {
        roundedRect(cr, x - 1.2, ground - 10, 2.4, 10, 1);
        fillShaded(cr, wood, Shading{0, 0, 1});
    }
}

void windmill(cairo_t* cr, double x, double ground) {
    cairo_move_to(cr, x - 9, ground);
    cairo_line_to(cr, x - 6, ground - 30);
    cairo_line_to(cr, x + 6, ground - 30);
    cairo_line_to(cr, x + 9, ground);
    cairo_close_path(cr);
    fillShaded(cr, rgb(0xeadcc0), Shading{0, 1.5, 1.4});
    coneRoof(cr, x, ground - 29, 8, ground - 40, rgb(0xb5563e));
    roundedRect(cr, x - 2.5, ground - 9, 5, 9, 2);
    fillShaded(cr, rgb(0x8a5a34), Shading{0, 1, 1});
    const double hx = x, hy = ground - 31;
    for (int i = 0; i < 4; ++i) {
        // Each sail is drawn along the x axis of a frame turned around the hub, a quarter turn
        // after the last. The extra 0.5 sets the cross askew. A sail reaches 21 from the hub, so
        // for a mill standing at y 58 it stays between y 6 and 48.
        double a = 0.5 + i * PI / 2;
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, 3, -2.5, 18, 5);
        fillShaded(cr, rgb(0xf6efe0), Shading{0, 0, 1.1});
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 21, 0);
        strokeOutline(cr, 1.1, rgb(0x8a5a34));
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    circle(cr, hx, hy, 2);
    fillShaded(cr, rgb(0x8a5a34), Shading{0, 0, 1});
}

void haystack(cairo_t* cr, double x, double ground, double s) {
    cairo_move_to(cr, x - 9 * s, ground);
    cairo_curve_to(cr, x - 9 * s, ground - 12 * s, x + 9 * s, ground - 12 * s, x + 9 * s, ground);
    cairo_close_path(cr);
    fillShaded(cr, rgb(0xe6bd5c), Shading{1.2, 1.5, 1.3});
}

// A broken column: a shaft with a jagged top, fluted, on a plinth.
void column(cairo_t* cr, double x, double ground, double h, double w, Rgb stone, std::uint32_t seed) {
    Scatter s(seed);
    roundedRect(cr, x - w / 2 - 2, ground - 4, w + 4, 4, 1);
    fillShaded(cr, stone, Shading{0.8, 0, 1.3});
    // `h` is the shaft's height above the 4-unit plinth, so the whole column is h + 4 tall. The
    // break dips at most 6 below `top`, which is why the grooves end at top + 7.
    const double top = ground - 4 - h;
    cairo_move_to(cr, x - w / 2, ground - 4);
    cairo_line_to(cr, x - w / 2, top + s.next(0, 3));
    cairo_line_to(cr, x - w / 6, top + s.next(2, 5));
    cairo_line_to(cr, x + w / 8, top - s.next(0, 2));
    cairo_line_to(cr, x + w / 2, top + s.next(3, 6));
    cairo_line_to(cr, x + w / 2, ground - 4);
    cairo_close_path(cr);
    fillShaded(cr, stone, Shading{1, 0, 1.3});
    setColor(cr, darken(stone, 0.25), 0.5);
    cairo_set_line_width(cr, 0.8);
    // Three grooves, at a quarter of the width to the left, in the middle and to the right. The
    // 0.01 keeps a rounding error from dropping the last one. `w` must be positive, because a step
    // of 0 would never end.
    for (double fx = x - w / 4; fx <= x + w / 4 + 0.01; fx += w / 4) {
        cairo_move_to(cr, fx, ground - 5);
        cairo_line_to(cr, fx, top + 7);
    }
    cairo_stroke(cr);
}

void vines(cairo_t* cr, double x, double top, double length, Rgb color) {
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x + 3, top + length * 0.3, x - 3, top + length * 0.6, x + 1, top + length);
    setColor(cr, darken(color, 0.2));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    // Leaves sit at 0.2, 0.45, 0.7 and 0.95 of the length. The first two go to the right and the
    // others to the left, following the stem as it swings.
    for (double t = 0.2; t < 1; t += 0.25) {
        ellipse(cr, x + (t < 0.5 ? 2 : -1.5), top + length * t, 2, 1.3);
        setColor(cr, color);
        cairo_fill(cr);
    }
}

void stalactite(cairo_t* cr, double x, double top, double w, double h, Rgb rock) {
    cairo_move_to(cr, x - w / 2, top);
    cairo_curve_to(cr, x - w * 0.35, top + h * 0.5, x - 1, top + h * 0.85, x, top + h);
    cairo_curve_to(cr, x + 1, top + h * 0.85, x + w * 0.35, top + h * 0.5, x + w / 2, top);
    cairo_close_path(cr);
    fillShaded(cr, rock, Shading{0, 2, 1.4});
}

void stalagmite(cairo_t* cr, double x, double ground, double w, double h, Rgb rock) {
    cairo_move_to(cr, x - w / 2, ground);
    cairo_curve_to(cr, x - w * 0.35, ground - h * 0.5, x - 1.5, ground - h * 0.9, x, ground - h);
    cairo_curve_to(cr, x + 1.5, ground - h * 0.9, x + w * 0.35, ground - h * 0.5, x + w / 2, ground);
    cairo_close_path(cr);
    fillShaded(cr, rock, Shading{1.2, 0, 1.4});
}

// ---- the near layers: the ground ----

enum class Edge { Grass, Snow, Rock };

// The looks below are filled in by position, so the order of these members matters. `edge` chooses
// the details on the strips beside the road, and `paved` chooses stone joints in place of pebbles
// and ruts.
struct GroundLook {
    Rgb lip;  // the strip at the back of the lane
    Rgb path; // the road the units walk on
    Rgb bank; // the front bank
    Rgb soil; // the cut at the bottom edge
    Edge edge;
    bool paved;
};

void tufts(cairo_t* cr, double y, Rgb color, std::uint32_t seed, int count) {
    Scatter s(seed);
    setColor(cr, color);
    cairo_set_line_width(cr, 1.2);
    // Each tuft is three blades that start close together, 0.8 either side of the middle, and
    // spread to 2.6 at the tips. They share one stroke since colour and width are the same.
    for (int i = 0; i < count; ++i) {
        double x = s.next(0, W), h = s.next(3, 5.5);
        for (double dx : {-2.0, 0.0, 2.0}) {
            cairo_move_to(cr, x + dx * 0.4, y);
            cairo_curve_to(cr, x + dx * 0.5, y - h * 0.4, x + dx, y - h * 0.7, x + dx * 1.3, y - h);
        }
    }
    cairo_stroke(cr);
}

// The same ground under every foreground: the back strip ends by y 70, the road runs about 71 to 88
// (units' feet at 74, just inside its back edge), then the front bank and the cut below it.
void ground(cairo_t* cr, const GroundLook& g, std::uint32_t seed) {
    // Back strip.
    ridgePath(cr, wavy(66.5, 1.6, 16, seed), H + 10);
    // Strip, road, bank and cut are painted from back to front, each covering the lower part of
    // what came before. The parts take their own seeds, from seed up to seed + 7, so that no two
    // edges run in the same wave.
    fillShaded(cr, g.lip, Shading{1.8, 0, 1.8});
    // Road: quiet where the feet fall, its texture kept to the lower half.
    std::vector<Pt> top = wavy(71.5, 0.6, 10, seed + 1), bottom = wavy(88, 1.2, 12, seed + 2);
    // The road is a band between two wavy lines: along the back edge to the right, then along the
    // front edge to the left. wavy gives both edges the same end positions, so the two sides are
    // upright and lie outside the lane. The path is used for the fill, the clip and the outline.
    auto road = [&] {
        cairo_move_to(cr, top.front().first, top.front().second);
        for (size_t i = 1; i < top.size(); ++i) {
            auto [x0, y0] = top[i - 1];
            auto [x1, y1] = top[i];
            double mx = (x0 + x1) / 2;
            cairo_curve_to(cr, mx, y0, mx, y1, x1, y1);
        }
        cairo_line_to(cr, bottom.back().first, bottom.back().second);
        // The test compares before it decrements, so the body runs from size() - 2 down to 0
        // without the unsigned index wrapping inside it. With 13 points in `bottom` it draws 12
        // curves.
        for (size_t i = bottom.size() - 1; i-- > 0;) {
            auto [x0, y0] = bottom[i + 1];
            auto [x1, y1] = bottom[i];
            double mx = (x0 + x1) / 2;
            cairo_curve_to(cr, mx, y0, mx, y1, x1, y1);
        }
        cairo_close_path(cr);
    };
    road();
    fillVertical(cr, lighten(g.path, 0.1), darken(g.path, 0.06), 71, 89);
    cairo_new_path(cr);
    cairo_save(cr);
    road();
    cairo_clip(cr);
    // This generator also places the stones in the cut and the details of snow and rock further
    // down. Drawing one number more or fewer here moves everything taken from it later.
    Scatter s(seed + 3);
    const Rgb mark = darken(g.path, 0.16);
    if (g.paved) {
        setColor(cr, mark, 0.55);
        cairo_set_line_width(cr, 0.9);
        for (int row = 0; row < 3; ++row) {
            // Rows begin at y 75, 80 and 85, and the joints are 5 high. Odd rows shift by 6, half
            // of a stone's average length of 12, so the joints are staggered. The last row would
            // reach y 90, but the clip ends it at the road's front edge.
            double y = 75 + row * 5;
            cairo_move_to(cr, -10, y);
            cairo_line_to(cr, W + 10, y);
            for (double x = (row % 2) * 6 - 10 + s.next(0, 3); x < W + 10; x += 12 + s.next(-1, 1)) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + 5);
            }
        }
        cairo_stroke(cr);
    } else {
        for (int i = 0; i < 60; ++i) {
            ellipse(cr, s.next(0, W), s.next(79, 87), s.next(0.8, 2), s.next(0.5, 1.1));
            setColor(cr, i % 3 ? mark : lighten(g.path, 0.25), 0.7);
            cairo_fill(cr);
        }
        // Two faint ruts along the road.
        setColor(cr, mark, 0.3);
        cairo_set_line_width(cr, 1.4);
        for (double y : {80.5, 85.0}) {
            cairo_move_to(cr, -10, y);
            cairo_curve_to(cr, 250, y - 1, 550, y + 1, W + 10, y);
        }
        cairo_stroke(cr);
    }
    // The back strip's shadow falls on the road's back edge.
    cairo_rectangle(cr, -10, 70, W + 20, 2.2);
    // The rectangle covers y 70 to 72.2, while the road's back edge wavers between 70.9 and 72.1.
    // The clip leaves a shadow 0.1 to 1.3 deep that follows the edge.
    setColor(cr, darken(g.path, 0.3), 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    // The outline is stroked after the restore, since the clip would have cut away its outer half.
    road();
    strokeOutline(cr, 1, darken(g.path, 0.35));
    cairo_new_path(cr);

    // Front bank and the cut under it.
    std::vector<Pt> bankTop = wavy(90.5, 1.4, 16, seed + 4);
    ridgePath(cr, bankTop, H + 10);
    fillShaded(cr, g.bank, Shading{2, 0, 2});
    std::vector<Pt> cutTop = wavy(101, 1.5, 18, seed + 5);
    ridgePath(cr, cutTop, H + 10);
    // The copy belongs to this function and is freed by cairo_path_destroy below. It must be taken
    // while the path is still there, and it serves twice: as the clip for the stones and for the
    // outline over them. The drawing scale must not change in between, because the copied points
    // are in user units.
    cairo_path_t* cut = cairo_copy_path(cr);
    fillVertical(cr, g.soil, darken(g.soil, 0.35), 100, H);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_append_path(cr, cut);
    cairo_clip(cr);
    for (int i = 0; i < 28; ++i) {
        ellipse(cr, s.next(0, W), s.next(103, 109), s.next(2, 4.5), s.next(1.2, 2.2));
        setColor(cr, lighten(g.soil, 0.22), 0.8);
        // Filling with preserve keeps the ellipse so that the same path can be stroked as the
        // stone's rim. The stroke then clears it for the next stone. Stones lying low are cut off
        // by the clip and the lane's lower edge.
        cairo_fill_preserve(cr);
        setColor(cr, darken(g.soil, 0.4), 0.8);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_append_path(cr, cut);
    strokeOutline(cr, 1.6);
    cairo_new_path(cr);
    cairo_path_destroy(cut);

    switch (g.edge) {
    case Edge::Grass:
        tufts(cr, 68, darken(g.lip, 0.25), seed + 6, 26);
        tufts(cr, 91, darken(g.bank, 0.3), seed + 7, 40);
        break;
    case Edge::Snow:
        for (int i = 0; i < 30; ++i) {
            ellipse(cr, s.next(0, W), s.next(91, 97), s.next(3, 7), s.next(1, 2));
            setColor(cr, rgb(0xc9d8f0), 0.7);
            cairo_fill(cr);
        }
        break;
    case Edge::Rock:
        for (int i = 0; i < 22; ++i) {
            double x = s.next(0, W), y = s.next(92, 98);
            ellipse(cr, x, y, s.next(2.5, 5), s.next(1.5, 2.5));
            fillShaded(cr, lighten(g.bank, 0.12), Shading{0.8, 0.8, 1});
        }
        break;
    }
}

const GroundLook MEADOW{rgb(0x7cc24e), rgb(0xe6c487), rgb(0x62b040), rgb(0x8a5a34), Edge::Grass, false};
const GroundLook JUNGLE{rgb(0x5aa844), rgb(0xd5b078), rgb(0x4a9a3a), rgb(0x7a4e2e), Edge::Grass, false};
const GroundLook SNOW{rgb(0xf4f8ff), rgb(0xc3cee2), rgb(0xeef3fc), rgb(0x6a6f8a), Edge::Snow, false};
// The same as MEADOW but for the road's colour and the paving, so a change to the grass in one is
// usually wanted in both.
const GroundLook COBBLES{rgb(0x7cc24e), rgb(0xcdbfa8), rgb(0x62b040), rgb(0x8a5a34), Edge::Grass, true};
const GroundLook RUINS{rgb(0x94b85a), rgb(0xd9c49a), rgb(0x7fa64c), rgb(0x8a5f3a), Edge::Grass, false};
const GroundLook CAVERN{rgb(0x6a5566), rgb(0xb7a58e), rgb(0x5c4858), rgb(0x3e2f3c), Edge::Rock, false};

// ---- the near layers, one per place ----

const Rgb LEAF = rgb(0x4e9e45), LEAF_DARK = rgb(0x3d8a3e), LEAF_LIGHT = rgb(0x6cb84f);

void jungle(cairo_t* cr) {
    // A back row of canopy, low, tall only towards the ends.
    for (int i = 0; i < 15; ++i) {
        // `end` is the distance to the nearer end of the lane and turns negative outside it. From
        // 110 inwards the canopy stays at y 56. Towards the ends it rises, up to y 37.8 for the
        // tree at x -20, which frames the lane and leaves the middle low.
        double x = -20 + i * 60, end = std::min(x, W - x);
        double y = 56 - std::max(0.0, 110 - end) * 0.14;
        blob(cr, {{x - 14, y + 4, 13}, {x + 6, y - 2, 16}, {x + 24, y + 5, 12}}, LEAF_DARK,
             darken(LEAF_DARK, 0.2), INK, 1.4, 4);
    }
    // Each entry is x, scale and lean. The palms nearest the ends are the largest and bend
    // inwards: the one at 28 to the right, the one at 772 to the left.
    for (auto [x, s, lean] : {Bump{28, 1.15, 0.6}, Bump{110, 0.8, -0.4}, Bump{300, 0.7, 0.5},
                              Bump{520, 0.72, -0.5}, Bump{690, 0.85, 0.4}, Bump{772, 1.15, -0.6}})
        palm(cr, x, 68, s, lean);
    // The sine of x is just a repeatable way to vary the size. The scale stays between 0.8 and 1,
    // and the same fern gets the same size in each painting.
    for (double x : {60.0, 180.0, 250.0, 400.0, 460.0, 600.0, 740.0})
        fern(cr, x, 68, 0.9 + 0.1 * std::sin(x), LEAF_LIGHT);
    for (double x : {140.0, 350.0, 570.0, 650.0})
        bush(cr, x, 68, 26, LEAF);
    for (double x : {88.0, 215.0, 430.0, 610.0, 720.0})
        vines(cr, x, 50 + 3 * std::sin(x), 12, LEAF_LIGHT);
    // Bright blossoms in the bushes.
    Scatter s(103);
    for (int i = 0; i < 14; ++i) {
        double x = s.next(20, W - 20), y = s.next(52, 64);
        // 1.2566 radians is a fifth of a full turn, so the five petals stand evenly around the
        // centre. They are filled together, and the yellow heart goes over them.
        for (int k = 0; k < 5; ++k)
            circle(cr, x + std::cos(k * 1.2566) * 1.6, y + std::sin(k * 1.2566) * 1.6, 1.3);
        setColor(cr, i % 2 ? rgb(0xff6f91) : rgb(0xffb347));
        cairo_fill(cr);
        circle(cr, x, y, 0.8);
        setColor(cr, rgb(0xfff3b0));
        cairo_fill(cr);
    }
    haze(cr, rgb(0xd8f0d0), 0.18);
    // The ground has to come last. Its back strip begins between y 64.9 and 68.1 and covers the
    // feet of plants standing at 68, so they seem to grow out of it.
    ground(cr, JUNGLE, 101);
}

// Depth comes from the order of painting together with lower and lower feet: the round trees stand
// at y 38 to 56, the palms at 60, the bushes at 66 and the ferns at 68. A new plant belongs in the
// row that matches its foot.
void jungleHills(cairo_t* cr) {
    farRidge(cr, {{-10, 42}, {110, 34}, {240, 48}, {400, 50}, {560, 46}, {680, 34}, {810, 40}}, rgb(0x79b860),
             1.6);
    for (auto [x, y, s] : {Bump{40, 40, 0.85}, Bump{100, 36, 0.9}, Bump{700, 36, 0.9}, Bump{765, 40, 0.85},
                           Bump{250, 52, 0.6}, Bump{330, 54, 0.55}, Bump{480, 53, 0.6}, Bump{560, 50, 0.65}})
        roundTree(cr, x, y + 2, s, rgb(0x5fae4a));
    farRidge(cr, {{-10, 52}, {150, 48}, {300, 58}, {450, 56}, {600, 58}, {810, 48}}, rgb(0x63a94c), 1.6);
    for (auto [x, s, lean] : {Bump{40, 0.9, 0.5}, Bump{200, 0.6, -0.4}, Bump{420, 0.55, 0.4},
                              Bump{620, 0.6, -0.4}, Bump{760, 0.9, -0.5}})
        palm(cr, x, 60, s, lean);
    for (double x : {100.0, 300.0, 510.0, 690.0})
        bush(cr, x, 66, 24, LEAF);
    for (double x : {150.0, 370.0, 560.0})
        fern(cr, x, 68, 0.8, LEAF_LIGHT);
    vines(cr, 270, 56, 10, LEAF_LIGHT);
    haze(cr, rgb(0xdff2d6), 0.18);
    ground(cr, JUNGLE, 201);
}

void snowMountains(cairo_t* cr) {
    const Rgb rock = rgb(0x6f82b2);
    peaks(cr,
          {{-10, 44},
           {40, 16},
           {95, 42},
           {150, 26},
           {220, 50},
           {300, 36},
           {380, 54},
           {450, 40},
           {530, 52},
           {600, 30},
           {660, 46},
           {730, 18},
           {810, 44}},
          rock, rgb(0xffffff), true);
    farRidge(cr, wavy(58, 3, 8, 301), rgb(0xdde7f6), 1.4);
    for (auto [x, s] : {Pt{30, 1.0}, Pt{52, 0.8}, Pt{150, 0.7}, Pt{168, 0.55}, Pt{330, 0.65}, Pt{470, 0.7},
                        Pt{640, 0.7}, Pt{750, 0.85}, Pt{776, 1.0}})
        pine(cr, x, 67, s, rgb(0x3f7e6a), true);
    for (auto [x, w] : {Pt{250, 14}, Pt{410, 10}, Pt{560, 16}}) {
        // The boulder is centred at y 66, so its lower part sinks into the back strip painted
        // afterwards. The smaller white ellipse on top is its snow cap, moved a little to the
        // left.
        ellipse(cr, x, 66, w / 2, 4);
        fillShaded(cr, rgb(0x8c9abd), Shading{1, 0, 1.3});
        ellipse(cr, x - 1, 63.5, w * 0.4, 2);
        setColor(cr, rgb(0xffffff));
        cairo_fill(cr);
    }
    haze(cr, rgb(0xe8eef9), 0.15);
    ground(cr, SNOW, 301);
}

void ruins(cairo_t* cr) {
    const Rgb stone = rgb(0xd9cbb0);
    farRidge(cr, wavy(58, 3, 8, 401), rgb(0xa9c97a), 1.4);
    // A broken wall far back in the middle, an arcade at each side, single columns between.
    cairo_move_to(cr, 300, 68);
    cairo_line_to(cr, 300, 46);
    cairo_line_to(cr, 318, 44);
    cairo_line_to(cr, 330, 50);
    cairo_line_to(cr, 352, 40);
    cairo_line_to(cr, 372, 48);
    cairo_line_to(cr, 395, 45);
    cairo_line_to(cr, 410, 56);
    cairo_line_to(cr, 430, 60);
    cairo_line_to(cr, 430, 68);
    cairo_close_path(cr);
    fillShaded(cr, darken(stone, 0.08), Shading{1, 0, 1.3});
    bricks(cr, 300, 48, 128, 20, darken(stone, 0.08), 402);
    archWindow(cr, 338, 54, 13, 14, rgb(0x6c7a58));
    archWindow(cr, 382, 54, 13, 14, rgb(0x6c7a58));
    // Each arcade has columns 34 apart with shafts of 40, 30 and 32. The beam lies between y 30
    // and 35 and breaks off 10 units past the second column, so the third stands alone. Seeds
    // built from x0 and i give the six columns different breaks.
    for (double x0 : {30.0, 610.0}) {
        for (int i = 0; i < 3; ++i)
            column(cr, x0 + i * 34, 68, i == 1 ? 30 : 40 - i * 4, 9, stone,
                   static_cast<std::uint32_t>(x0) + i);
        cairo_move_to(cr, x0 - 5, 30);
        cairo_line_to(cr, x0 + 40, 30);
        cairo_line_to(cr, x0 + 44, 34);
        cairo_line_to(cr, x0 - 5, 35);
        cairo_close_path(cr);
        fillShaded(cr, stone, Shading{1, 0.8, 1.3});
    }
    column(cr, 230, 68, 20, 9, stone, 9);
    column(cr, 470, 68, 16, 9, stone, 10);
    column(cr, 540, 68, 26, 9, stone, 11);
    for (auto [x, w, h] : {Bump{190, 12, 6}, Bump{270, 16, 7}, Bump{440, 10, 5}, Bump{570, 14, 6}}) {
        roundedRect(cr, x, 68 - h, w, h, 1.5);
        fillShaded(cr, stone, Shading{1, 0.8, 1.3});
    }
    vines(cr, 64, 32, 18, LEAF_LIGHT);
    vines(cr, 646, 32, 22, LEAF_LIGHT);
    vines(cr, 352, 41, 14, LEAF_LIGHT);
    for (double x : {150.0, 290.0, 505.0, 720.0})
        bush(cr, x, 68, 22, rgb(0x6aa845));
    haze(cr, rgb(0xf2ead8), 0.18);
    ground(cr, RUINS, 401);
}

void fortress(cairo_t* cr) {
    const Rgb stone = rgb(0xaaa396);
    wallBlock(cr, -10, 48, W + 20, 22, 6, stone);
    bricks(cr, -10, 48, W + 20, 22, stone, 501);
    // The walkway's shadow under the battlements.
    cairo_rectangle(cr, -10, 48.5, W + 20, 2.5);
    setColor(cr, darken(stone, 0.4), 0.4);
    cairo_fill(cr);
    for (double x : {130.0, 400.0, 670.0}) {
        // The wall colour is passed as the roof colour as well because this tower has merlons and
        // therefore no roof.
        tower(cr, x, 28, 68, 32, stone, stone, 5);
        cairo_move_to(cr, x, 23);
        cairo_line_to(cr, x, 15);
        strokeOutline(cr, 1.2);
        cairo_new_path(cr);
        pennant(cr, x, 16, rgb(0xe0b33a));
    }
    for (double x : {265.0, 535.0}) {
        // A gate with its portcullis half down.
        archWindow(cr, x, 54, 18, 16, rgb(0x3b2e2a));
        setColor(cr, rgb(0x8a8f99), 0.9);
        cairo_set_line_width(cr, 1);
        // Four bars, 4 apart. The positions are whole numbers, so the last one at x + 6 is met
        // exactly. The opening runs from y 54 to 70 and the bars end at 62, which leaves the lower
        // half open.
        for (double gx = x - 6; gx <= x + 6; gx += 4) {
            cairo_move_to(cr, gx, 55);
            cairo_line_to(cr, gx, 62);
        }
        cairo_move_to(cr, x - 8, 59);
        cairo_line_to(cr, x + 8, 59);
        cairo_stroke(cr);
    }
    for (double x : {200.0, 330.0, 470.0, 600.0}) {
        cairo_move_to(cr, x - 5, 51);
        cairo_line_to(cr, x + 5, 51);
        cairo_line_to(cr, x + 5, 63);
        cairo_line_to(cr, x, 60);
        cairo_line_to(cr, x - 5, 63);
        cairo_close_path(cr);
        fillShaded(cr, rgb(0xc9a23a), Shading{0, 1.2, 1.1});
    }
    haze(cr, rgb(0xe8e6ee), 0.18);
    ground(cr, COBBLES, 501);
}

void castle(cairo_t* cr) {
    const Rgb stone = rgb(0xe3d5bd), roofColor = rgb(0x7a6bb8);
    farRidge(cr, wavy(56, 3, 8, 601), rgb(0x9fd06e), 1.4);
    // The castle sits far back, in the middle, kept low: its keep, two towers and the wall between.
    wallBlock(cr, 290, 48, 220, 18, 5, stone);
    bricks(cr, 290, 48, 220, 18, stone, 602);
    wallBlock(cr, 358, 32, 84, 18, 5, stone);
    bricks(cr, 358, 32, 84, 18, stone, 603);
    archWindow(cr, 380, 35, 7, 10, rgb(0x3b2e4a));
    archWindow(cr, 420, 35, 7, 10, rgb(0x3b2e4a));
    // The wall runs from x 290 to 510. These towers, 22 wide around 300 and 500, are painted later
    // and cover its ends. Their merlon height of 0 brings the cone roofs.
    tower(cr, 300, 36, 66, 22, stone, roofColor, 0);
    tower(cr, 500, 36, 66, 22, stone, roofColor, 0);
    cairo_move_to(cr, 389, 66);
    cairo_line_to(cr, 389, 58);
    // With y pointing down, the angles from PI to 2 PI pass over the top. The arc begins at (389,
    // 58), where the line before it ended, and so joins on without a gap.
    cairo_arc(cr, 400, 58, 11, PI, 2 * PI);
    cairo_line_to(cr, 411, 66);
    cairo_close_path(cr);
    fillShaded(cr, rgb(0x8a5a34), Shading{0, 1.5, 1.3});
    for (double x : {342.0, 458.0}) {
        cairo_move_to(cr, x - 5, 50);
        cairo_line_to(cr, x + 5, 50);
        cairo_line_to(cr, x + 5, 62);
        cairo_line_to(cr, x, 59);
        cairo_line_to(cr, x - 5, 62);
        cairo_close_path(cr);
        fillShaded(cr, roofColor, Shading{0, 1.2, 1.1});
    }
    for (double x : {40.0, 90.0, 160.0, 230.0, 570.0, 640.0, 710.0, 770.0})
        roundTree(cr, x, 67, 0.75 + 0.1 * std::sin(x), LEAF);
    for (double x : {200.0, 600.0})
        bush(cr, x, 68, 24, LEAF_LIGHT);
    haze(cr, rgb(0xeef4ff), 0.18);
    ground(cr, COBBLES, 601);
}

void town(cairo_t* cr) {
    struct Home {
        double x, w, h;
        std::uint32_t wall, roof;
        bool timber;
    };
    // x is the left wall and the feet stand at y 68. The chimney is not in the table: a house
    // wider than 38 gets one, which here makes six of the twelve. No house stands between x 284
    // and 500, where the church and the trees are.
    const Home homes[] = {{10, 40, 26, 0xf3e2c0, 0xc0583e, true},   {60, 34, 22, 0xe9d3b0, 0x5a77b5, false},
                          {102, 44, 30, 0xf6ead2, 0xb84a3a, true},  {156, 30, 20, 0xe2c9a2, 0x7c5aa8, false},
                          {196, 40, 24, 0xf3e2c0, 0xc27a38, true},  {250, 34, 18, 0xe9d3b0, 0x5a8d6a, false},
                          {500, 36, 20, 0xf6ead2, 0xb84a3a, true},  {546, 40, 26, 0xe2c9a2, 0x5a77b5, false},
                          {596, 32, 22, 0xf3e2c0, 0xc27a38, true},  {638, 44, 30, 0xe9d3b0, 0xc0583e, true},
                          {692, 36, 22, 0xf6ead2, 0x7c5aa8, false}, {738, 50, 26, 0xf3e2c0, 0xb84a3a, true}};
    // A church tower in the distance, the town's middle left open.
    wallBlock(cr, 392, 36, 18, 32, 0, rgb(0xd8ccb6));
    coneRoof(cr, 401, 37, 12, 18, rgb(0x5a77b5));
    archWindow(cr, 401, 42, 6, 10, rgb(0x3b2e4a));
    for (double x : {300.0, 350.0, 450.0})
        roundTree(cr, x, 67, 0.7, LEAF);
    for (const Home& h : homes)
        house(cr, h.x, 68, h.w, h.h, rgb(h.wall), rgb(h.roof), h.timber, h.w > 38);
    haze(cr, rgb(0xfdf3e6), 0.2);
    ground(cr, COBBLES, 701);
}

void village(cairo_t* cr) {
    farRidge(cr, wavy(58, 3, 8, 801), rgb(0xa5d374), 1.4);
    // The windmill stands at y 58 on the far ridge, higher up than the rest. It follows the ridge
    // directly so that the nearer trees and cottages can overlap it.
    windmill(cr, 700, 58);
    for (double x : {60.0, 250.0, 470.0, 610.0, 770.0})
        roundTree(cr, x, 66, 0.8 + 0.12 * std::cos(x), LEAF);
    cottage(cr, 90, 68, 34, 18, rgb(0xf0dfc0));
    cottage(cr, 160, 68, 28, 15, rgb(0xe8d2ad));
    cottage(cr, 530, 68, 32, 17, rgb(0xf0dfc0));
    cottage(cr, 430, 68, 28, 15, rgb(0xe8d2ad));
    haystack(cr, 330, 68, 1.4);
    haystack(cr, 357, 68, 1.1);
    for (double x : {235.0, 385.0, 640.0})
        bush(cr, x, 68, 20, LEAF_LIGHT);
    fence(cr, 200, 300, 68);
    fence(cr, 470, 510, 68);
    fence(cr, 580, 660, 68);
    haze(cr, rgb(0xfff6e2), 0.18);
    ground(cr, MEADOW, 801);
}

void stalactites(cairo_t* cr) {
    const Rgb rock = rgb(0x6d5a72), dark = rgb(0x584660);
    // Rock spurs at both ends reach the ceiling and drip stalactites; the middle stays open.
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        // The right end is the left one mirrored: the shift by W followed by the flip turns x into
        // 800 - x, so the spur's tip at 158 lands at 642. The restore at the end of the round
        // removes the flip before the stalagmites are drawn.
        if (side == 1) {
            cairo_translate(cr, W, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_move_to(cr, -10, -2);
        cairo_line_to(cr, 158, -2);
        cairo_curve_to(cr, 130, 8, 96, 9, 74, 14);
        cairo_curve_to(cr, 50, 22, 36, 46, 40, 70);
        cairo_line_to(cr, -10, 70);
        cairo_close_path(cr);
        fillShaded(cr, dark, Shading{0, 0, 1.8});
        // Four values are needed here, one more than Bump holds. The literals must be doubles
        // throughout, because std::array deduces one element type from them. The roots lie at y 0
        // to 9, behind or on the spur's sloping lower edge.
        for (auto [x, top, w, h] : {std::array{146.0, 0.0, 8.0, 14.0}, std::array{124.0, 3.0, 10.0, 24.0},
                                    std::array{102.0, 6.0, 8.0, 16.0}, std::array{86.0, 9.0, 7.0, 12.0}})
            stalactite(cr, x, top, w, h, dark);
        // A column where a stalactite met the floor.
        cairo_move_to(cr, 58, 24);
        cairo_curve_to(cr, 64, 40, 58, 52, 62, 68);
        cairo_line_to(cr, 74, 68);
        cairo_curve_to(cr, 70, 52, 66, 40, 70, 18);
        cairo_close_path(cr);
        fillShaded(cr, rock, Shading{0, 0, 1.4});
        cairo_restore(cr);
    }
    for (auto [x, w, h] : {Bump{200, 14, 26}, Bump{222, 9, 14}, Bump{300, 8, 12}, Bump{380, 12, 20},
                           Bump{400, 7, 10}, Bump{520, 16, 30}, Bump{545, 10, 16}, Bump{640, 12, 22}})
        stalagmite(cr, x, 68, w, h, rock);
    for (auto [x, w] : {Pt{170, 16}, Pt{270, 22}, Pt{450, 18}, Pt{600, 20}, Pt{690, 16}}) {
        ellipse(cr, x, 66, w / 2, 5);
        fillShaded(cr, rock, Shading{1, 0, 1.4});
    }
    crystalCluster(cr, 330, 67, 0.6, rgb(0x58e0e6));
    crystalCluster(cr, 470, 67, 0.45, rgb(0xb683ff));
    crystalCluster(cr, 585, 67, 0.55, rgb(0xb683ff));
    crystalCluster(cr, 95, 67, 0.5, rgb(0x58e0e6));
    crystalCluster(cr, 705, 67, 0.5, rgb(0x58e0e6));
    haze(cr, rgb(0xcfc2e0), 0.1);
    ground(cr, CAVERN, 901);
}

// ---- the headquarters ----

const Rgb HQ_STONE = rgb(0xe2d4bd);
const Rgb GOLD = rgb(0xf5c133);

// Side 1's keep, its door and flag turned towards the lane on its right; side 2's is the mirror image.
void headquarters(cairo_t* cr, Rgb trim) {
    // Foundation on the ground band.
    cairo_move_to(cr, 2, 96);
    // The keep is laid out in fixed coordinates, x 2 to 62 and y 1.5 to 96, and `trim` is the one
    // thing that differs between the sides. The tower ends at y 85, one unit below the
    // foundation's top, so no gap can show between them.
    cairo_line_to(cr, 4, 84);
    cairo_line_to(cr, 60, 84);
    cairo_line_to(cr, 62, 96);
    cairo_close_path(cr);
    fillShaded(cr, darken(HQ_STONE, 0.18), Shading{1.5, 2, 2.2});
    bricks(cr, 5, 85, 54, 10, darken(HQ_STONE, 0.18), 17);
    // The tower: a shaded flank on the left, its lit face towards the lane.
    cairo_rectangle(cr, 10, 34, 9, 51);
    fillShaded(cr, darken(HQ_STONE, 0.25), Shading{0, 0, 2.2});
    cairo_rectangle(cr, 19, 34, 36, 51);
    fillShaded(cr, HQ_STONE, Shading{0, 2, 2.2});
    bricks(cr, 20, 36, 34, 48, HQ_STONE, 19);
    // Battlement.
    wallBlock(cr, 7, 28, 51, 8, 5, HQ_STONE);
    cairo_rectangle(cr, 7, 34, 51, 2.5);
    setColor(cr, darken(HQ_STONE, 0.3), 0.5);
    cairo_fill(cr);
    // Roof in the side's colour, and the flag flying towards the lane.
    coneRoof(cr, 33, 23, 21, 6, trim);
    cairo_move_to(cr, 33, 9);
    cairo_line_to(cr, 33, 1.5);
    strokeOutline(cr, 1.6);
    cairo_new_path(cr);
    cairo_move_to(cr, 33.5, 2.5);
    cairo_curve_to(cr, 38, 1.2, 42, 4.5, 47, 3.5);
    cairo_line_to(cr, 44, 6.5);
    cairo_line_to(cr, 47, 9.5);
    cairo_curve_to(cr, 42, 10.5, 38, 7.5, 33.5, 9);
    cairo_close_path(cr);
    fillShaded(cr, trim, Shading{0.8, 1, 1.3});
    // Banner with a gold star.
    const double bx = 30, bt = 39, bw = 12, bh = 22;
    // The banner covers x 24 to 36 and y 39 to 61, with a notch up to y 56. The star follows the
    // cloth, and the rod comes last to cover the cloth's upper edge. Moving it takes a change to
    // `bx` and `bt` alone.
    cairo_move_to(cr, bx - bw / 2, bt);
    cairo_line_to(cr, bx + bw / 2, bt);
    cairo_line_to(cr, bx + bw / 2, bt + bh);
    cairo_line_to(cr, bx, bt + bh - 5);
    cairo_line_to(cr, bx - bw / 2, bt + bh);
    cairo_close_path(cr);
    fillShaded(cr, trim, Shading{0, 2, 1.6});
    star(cr, bx, bt + 8, 4, 1.8);
    fillShaded(cr, GOLD, Shading{0.5, 0.5, 1});
    roundedRect(cr, bx - bw / 2 - 2, bt - 2, bw + 4, 3, 1.2);
    fillShaded(cr, rgb(0x9a6a3a), Shading{0, 0, 1.2});
    archWindow(cr, 47, 40, 6, 10, rgb(0x3b2e4a));
    archWindow(cr, 14.5, 44, 4, 8, rgb(0x2e2438));
    // Door on the lane side, under a stone arch, with trim-coloured bands.
    cairo_move_to(cr, 36, 85);
    cairo_line_to(cr, 36, 72);
    cairo_arc(cr, 44, 72, 8, PI, 2 * PI);
    cairo_line_to(cr, 52, 85);
    cairo_close_path(cr);
    fillShaded(cr, rgb(0x8a5a34), Shading{0, 2, 2});
    setColor(cr, INK, 0.5);
    cairo_set_line_width(cr, 1);
    // The plank lines end at y 66 without a clip. The door's arch is at y 64 in the middle and
    // about 64.6 at x 41 and 47, so the lines stay just inside it.
    for (double x : {41.0, 44.0, 47.0}) {
        cairo_move_to(cr, x, 85);
        cairo_line_to(cr, x, 66);
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, 36.5, 75, 15, 2);
    setColor(cr, trim);
    cairo_fill(cr);
    // The arch is the same arc stroked twice: 3.5 wide as the outline, then 1.5 wide in stone,
    // which leaves 1 unit of dark edge on both sides. Its radius of 9.5 sets it around the door's
    // 8.
    cairo_arc(cr, 44, 72, 9.5, PI, 2 * PI);
    strokeOutline(cr, 3.5);
    cairo_new_path(cr);
    cairo_arc(cr, 44, 72, 9.5, PI, 2 * PI);
    strokeOutline(cr, 1.5, darken(HQ_STONE, 0.1));
    cairo_new_path(cr);
    // Torches either side of the door, their glow soft on the stone.
    for (double x : {30.0, 57.5}) {
        circle(cr, x, 68, 4);
        setColor(cr, rgb(0xffc24a), 0.35);
        cairo_fill(cr);
        roundedRect(cr, x - 1, 68, 2, 6, 0.8);
        fillShaded(cr, rgb(0x6b4526), Shading{0, 0, 0.8});
        circle(cr, x, 67, 1.8);
        setColor(cr, rgb(0xffdf6a));
        cairo_fill(cr);
    }
}

// `draw` is a plain function pointer, so a painter cannot carry captured values. Whatever it needs
// has to be a constant or come from a generator it seeds itself.
std::shared_ptr<pf::Picture> paintLane(double sx, double sy, void (*draw)(cairo_t*)) {
    return paintInBands(W, H, sx, sy, draw);
}

} // namespace

// This hands over painters, not finished pictures. The names given here are what the rest of the
// game must ask the library for.
void registerArenaArt() {
    auto& lib = pf::Library::instance();
    using Draw = void (*)(cairo_t*);
    // The position in the list decides the number in the name, counted from 1: storm, at index 4,
    // becomes ArenaBackground5. Moving an entry changes the picture behind a number. The constants
    // must match the lengths of the lists, since a larger one would leave null pointers at the end
    // that are registered like the others.
    const Draw backgrounds[ARENA_BACKGROUNDS] = {morning, evening, night, snowyEvening, storm, caveWall};
    const Draw foregrounds[ARENA_FOREGROUNDS] = {jungle, jungleHills, snowMountains, ruins,      fortress,
                                                 castle, town,        village,       stalactites};
    // The lambda copies the function pointer out of the array. The array is local and gone once
    // this function returns, so a reference into it must not be kept for later painting.
    for (int i = 0; i < ARENA_BACKGROUNDS; ++i)
        lib.registerPicture(
            "ArenaBackground" + std::to_string(i + 1),
            [draw = backgrounds[i]](double sx, double sy) { return paintLane(sx, sy, draw); });
    for (int i = 0; i < ARENA_FOREGROUNDS; ++i)
        lib.registerPicture(
            "ArenaForeground" + std::to_string(i + 1),
            [draw = foregrounds[i]](double sx, double sy) { return paintLane(sx, sy, draw); });
    lib.registerPicture("Headquarters1", [](double sx, double sy) {
        return paint(HQ_W, HQ_H, sx, sy, [](cairo_t* cr) { headquarters(cr, rgb(0x1e6fe0)); });
    });
    lib.registerPicture("Headquarters2", [](double sx, double sy) {
        return paint(HQ_W, HQ_H, sx, sy, [](cairo_t* cr) {
            // The shift comes before the flip, which turns x into HQ_W - x and keeps the picture
            // in view. The other way round, the mirrored keep would land left of the picture.
            cairo_translate(cr, HQ_W, 0);
            cairo_scale(cr, -1, 1);
            headquarters(cr, rgb(0xd8302c));
        });
    });
}

} // namespace art
