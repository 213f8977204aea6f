// The campaign map: the kingdom with its roads and place names, the fifteen point medallions with
// their locks (a greyed medallion under a padlock, painted once from the coloured one), and the map
// screen's layout with the bars of controls above and below the kingdom.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <numbers>
#include <string>

#include "art/battle.h"
#include "art/canvas.h"
#include "art/layout_kit.h"
#include "art/menus.h"
#include "platform/library.h"

namespace art {

namespace {

// W and H are the whole map picture. A medallion picture is 48 units square: the 44-unit disc with
// 2 units of margin on each side, which is why the point holders offset their bitmaps by half of
// POINT_SIZE.
constexpr double W = 800, H = 480;
constexpr double PI = std::numbers::pi;
constexpr double POINT_R = 22, POINT_SIZE = 2 * POINT_R + 4;
// The lower edge of the top bar and the upper edge of the bottom one. The sea's wave marks are
// scattered between them, and the bars are painted last over whatever reaches past them.
constexpr double TOP_BAR = 54, BOTTOM_BAR = 424;
constexpr double TROPHY_W = 58, TROPHY_H = 46;
// The trophy is drawn on a 62 by 50 grid and set down to its button's size.
constexpr double TROPHY_DRAWN_W = 62, TROPHY_DRAWN_H = 50;

// Chooses the icon and the disc colour of a medallion. The scenery on the background does not
// follow from it: the mountains beside the caves are placed by id in paintMapBackground.
enum class Place { Village, Forest, Town, Cave, Fortress, Castle, Ruins };

// One point of the map, in canvas units. Its index in SPOTS is its id: ROADS and the mountain list
// refer to that index from 0, while sprite and picture names count from 1, so reordering the table
// moves roads, scenery and names together with the points.
struct Spot {
    double x, y;
    Place place;
    const char* name;
};

// Centres of the points in id order, and what stands there.
constexpr std::array<Spot, 15> SPOTS = {{
    {70, 352, Place::Village, "Lostar Village"},
    {148, 262, Place::Forest, "Edge Forest"},
    {212, 368, Place::Town, "Alvine"},
    {236, 170, Place::Cave, "Marsharr Cave"},
    {318, 290, Place::Forest, "Morrigan Forest"},
    {336, 102, Place::Fortress, "Dolba Fortress"},
    {458, 92, Place::Castle, "White Palace"},
    {446, 206, Place::Village, "Greneewich Village"},
    {404, 364, Place::Cave, "Southern Cave"},
    {540, 296, Place::Forest, "Dark Forest"},
    {580, 160, Place::Cave, "Tropex Cave"},
    {636, 372, Place::Town, "Saberse"},
    {738, 318, Place::Castle, "Black Palace"},
    {736, 204, Place::Fortress, "Heavenly Fortress"},
    {676, 92, Place::Ruins, "Ruins of Agerhna"},
}};

// The roads drawn between points: the campaign's links, without the long way back from the ruins.
constexpr std::array<std::pair<int, int>, 18> ROADS = {{{0, 1},
                                                        {0, 2},
                                                        {1, 3},
                                                        {2, 4},
                                                        {3, 4},
                                                        {3, 5},
                                                        {4, 8},
                                                        {5, 6},
                                                        {5, 7},
                                                        {6, 10},
                                                        {7, 9},
                                                        {7, 10},
                                                        {8, 9},
                                                        {9, 11},
                                                        {10, 14},
                                                        {11, 12},
                                                        {12, 13},
                                                        {13, 14}}};

const Rgb INK = rgb(OUTLINE);

// cairo_fill uses up the current path, so a shape that is to be painted again has to be built
// again.
void fill(cairo_t* cr, Rgb color, double alpha = 1) {
    setColor(cr, color, alpha);
    cairo_fill(cr);
}

// Projects the point on the line through a and b, clamps the result to the segment and measures
// from there. For the road from (70, 352) to (148, 262) and a tree at (100, 300), t is 7020 /
// 14184 = 0.49, the nearest spot is about (108.6, 307.5) and the distance 11.4.
double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    // Two equal ends would divide by zero; t = 0 then gives the plain distance to that one point.
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Whether a tree standing at (x, y) would cover a point, its name or a road. A tree rises about 26
// units above its foot, so one standing below a name reaches up into it.
bool crowded(double x, double y) {
    for (const Spot& s : SPOTS) {
        if (std::hypot(x - s.x, y - s.y) < 38) return true;
        // The name fills the strip from 24 to 42 units below the centre, so a foot as low as 70
        // would put a tree's top into it. For the point at y 262 this bars feet between 278 and
        // 332. The width of 72 is half the name's box plus 8; the 2 and the 18 have to follow
        // placeName.
        if (std::abs(x - s.x) < 72 && y > s.y + 16 && y < s.y + POINT_R + 2 + 18 + 28) return true;
    }
    // Measures to the straight line between the points, although the drawn road bows up to 7.5
    // units off it and is 4.5 wide to either side. Its outer edge thus lies 12 from the line, and
    // the limit of 14 covers the bow on whichever side it falls.
    for (auto [a, b] : ROADS)
        if (distanceToSegment(x, y, SPOTS[a].x, SPOTS[a].y, SPOTS[b].x, SPOTS[b].y) < 14) return true;
    return false;
}

// `ground` is the foot of the trunk and `s` scales the whole tree. At s = 1 it stands 24 units
// tall.
void pine(cairo_t* cr, double x, double ground, double s, Rgb leaves) {
    cairo_rectangle(cr, x - 1.6 * s, ground - 5 * s, 3.2 * s, 5 * s);
    fill(cr, rgb(0x6b4423));
    // Painted from the top down, so a lower tier overlaps the one above. At s = 1 the tiers start
    // 24, 18 and 12 units up, are 10 tall and have half-widths of 6, 8.5 and 11; the last ends 2
    // units above the ground and leaves that much trunk showing.
    for (int tier = 0; tier < 3; ++tier) {
        const double top = ground - (24 - tier * 6) * s, half = (6 + tier * 2.5) * s;
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, top + 10 * s);
        cairo_line_to(cr, x - half, top + 10 * s);
        cairo_close_path(cr);
        fillShaded(cr, leaves, Shading{0, 1.5 * s, 1.2});
    }
}

// The crown reaches from 4 to 20 units above the ground at s = 1 and is painted after the 7-unit
// trunk, hiding its upper end.
void roundTree(cairo_t* cr, double x, double ground, double s, Rgb leaves) {
    cairo_rectangle(cr, x - 1.6 * s, ground - 7 * s, 3.2 * s, 7 * s);
    fill(cr, rgb(0x6b4423));
    circle(cr, x, ground - 12 * s, 8 * s);
    fillShaded(cr, leaves, Shading{1.5 * s, 2 * s, 1.2});
}

// `x` is the middle of the foot; the ridge has a high corner a little to the left and a lower one
// to the right. The darker right face and the snow cap start from those same ridge corners, so a
// change to the silhouette has to be made in all three paths.
void mountain(cairo_t* cr, double x, double base, double w, double h, Rgb rock, bool snow) {
    cairo_move_to(cr, x - w / 2, base);
    cairo_line_to(cr, x - w * 0.08, base - h);
    cairo_line_to(cr, x + w * 0.06, base - h * 0.92);
    cairo_line_to(cr, x + w / 2, base);
    cairo_close_path(cr);
    fillShaded(cr, rock, Shading{0, 3, 1.6});
    cairo_move_to(cr, x + w * 0.06, base - h * 0.92);
    cairo_line_to(cr, x + w / 2, base);
    cairo_line_to(cr, x + w * 0.1, base);
    cairo_close_path(cr);
    fill(cr, darken(rock, 0.25), 0.5);
    if (snow) {
        cairo_move_to(cr, x - w * 0.08, base - h);
        cairo_line_to(cr, x + w * 0.06, base - h * 0.92);
        cairo_line_to(cr, x + w * 0.16, base - h * 0.66);
        cairo_line_to(cr, x + w * 0.02, base - h * 0.72);
        cairo_line_to(cr, x - w * 0.1, base - h * 0.62);
        cairo_line_to(cr, x - w * 0.22, base - h * 0.68);
        cairo_close_path(cr);
        fill(cr, rgb(0xf4f8ff));
    }
}

// The coast of the kingdom as a closed wavy line inside the canvas.
void coast(cairo_t* cr, double grow) {
    // `grow` widens both radii, which lets the same line serve as shore and as meadow edge. The
    // waves run a whole 5 and 9 times round, so the end meets the start without a step. Only the
    // path is built; painting it is left to the caller.
    const double cx = 400, cy = 238;
    constexpr int N = 48;
    for (int i = 0; i <= N; ++i) {
        const double a = 2 * PI * i / N;
        const double wave = 1 + 0.035 * std::sin(a * 5 + 0.7) + 0.025 * std::sin(a * 9 + 2.1);
        const double rx = (388 + grow) * wave, ry = (196 + grow) * wave;
        double c = std::cos(a), s = std::sin(a);
        // A squarer oval, so that the land reaches the corners of the map.
        const double px = cx + rx * std::copysign(std::pow(std::abs(c), 0.55), c);
        // The power is taken of the absolute value and the sign put back afterwards, since a
        // negative base with a fractional exponent gives NaN. At 45 degrees the factor rises from
        // 0.71 to about 0.83, which is what pushes the corners out.
        const double py = cy + ry * std::copysign(std::pow(std::abs(s), 0.55), s);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

// The two points must differ, because the normal is divided by its length. The bow goes to the
// side of that normal, so swapping a pair in ROADS bends its road the other way. From (70, 352) to
// (148, 262) the control point moves from the middle (109, 307) to about (116.6, 313.5).
void road(cairo_t* cr, const Spot& a, const Spot& b) {
    const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    const double nx = -(b.y - a.y), ny = b.x - a.x, len = std::hypot(nx, ny);
    const double bend = 10;
    const double qx = mx + nx / len * bend, qy = my + ny / len * bend;
    // cairo_stroke uses up the path, so the curve is laid again for the dark edge, the sand and
    // the dashes. Both control points are the same, which brings the curve three quarters of the
    // way to them: 7.5 of the 10 units.
    auto path = [&] {
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, qx, qy, qx, qy, b.x, b.y);
    };
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    path();
    setColor(cr, rgb(0x7a5a2e), 0.55);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    path();
    setColor(cr, rgb(0xe8cf98));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    path();
    // The round caps add 1 unit to both ends of a dash at this line width, so 5 on and 6 off
    // appear as about 7 and 4. The restore below drops the dash pattern and the cap, which would
    // otherwise carry over to later strokes.
    const double dashes[] = {5, 6};
    cairo_set_dash(cr, dashes, 2, 0);
    setColor(cr, rgb(0x9a6a34));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Spans the full width of the canvas between y0 and y1.
void woodBar(cairo_t* cr, double y0, double y1) {
    cairo_rectangle(cr, 0, y0, W, y1 - y0);
    fillVertical(cr, rgb(0x8a5430), rgb(0x5a321a), y0, y1);
    // Drops the rectangle, so that its border is not stroked along with the grain.
    cairo_new_path(cr);
    setColor(cr, INK, 0.18);
    cairo_set_line_width(cr, 1.2);
    // The grain is gathered into one path and stroked once, after the loop. For the top bar, 0 to
    // 54, the lines fall at 9, 20, 31 and 42; 53 would be too near the lower gold edge.
    for (double gy = y0 + 9; gy < y1 - 4; gy += 11) {
        cairo_move_to(cr, 0, gy);
        cairo_curve_to(cr, W * 0.3, gy - 3, W * 0.7, gy + 3, W, gy);
    }
    cairo_stroke(cr);
    // A 3-unit line centred 1.5 units inside the edge stays wholly within the bar.
    for (double y : {y0 + 1.5, y1 - 1.5}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
        setColor(cr, rgb(0xe0a93a));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// A radius of half the height turns the ends into half circles, which needs a plate at least as
// wide as it is tall.
void plaque(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, h / 2);
    fillVertical(cr, rgb(0x3a2010), rgb(0x24140a), y, y + h);
    strokeOutline(cr, 2, rgb(0xe0a93a));
    cairo_new_path(cr);
}

void coin(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    fillShaded(cr, rgb(0xf5c133), Shading{1.5, 2, 1.8});
    circle(cr, cx, cy, r * 0.62);
    setColor(cr, rgb(0xc98a12));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

// The box is 128 units wide, centred on the point, and starts 2 units below the medallion's rim.
void placeName(cairo_t* cr, const Spot& s) {
    TextStyle t;
    t.size = 13;
    t.top = rgb(0xffffff);
    t.bottom = rgb(0xfff1c4);
    t.outlineWidth = 2.4;
    drawText(cr, s.name, s.x - 64, s.y + POINT_R + 2, 128, 18, t);
}

// Paints from back to front: sea, land and its tints, roads, mountains, trees, names, bars. The
// medallions are not part of this picture; mapScreen lays them over it, where they cover the road
// ends.
void paintMapBackground(cairo_t* cr) {
    // The sea, with a few wave marks.
    cairo_rectangle(cr, 0, 0, W, H);
    fillVertical(cr, rgb(0x2f8fbf), rgb(0x1d6a96), 0, H);
    cairo_new_path(cr);
    // The generator is built here with a constant seed, so a repaint starts the sequence afresh
    // instead of going on from where the last one stopped.
    Scatter waves(11);
    setColor(cr, rgb(0xbfe8ff), 0.5);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 40; ++i) {
        const double x = waves.next(0, W), y = waves.next(TOP_BAR, BOTTOM_BAR);
        cairo_move_to(cr, x - 6, y);
        cairo_curve_to(cr, x - 3, y - 3, x + 3, y - 3, x + 6, y);
    }
    cairo_stroke(cr);

    // The land: a sandy shore, then the meadows.
    coast(cr, 6);
    fill(cr, rgb(0xeed9a0));
    coast(cr, 0);
    // Kept because the coast is needed once more as the clip after its path has been cleared. The
    // copy belongs to this function and is released at its end, so an early return added in
    // between would leak it.
    cairo_path_t* land = cairo_copy_path(cr);
    fillVertical(cr, rgb(0x8fcf5a), rgb(0x6bb344), 40, 440);
    strokeOutline(cr, 2.5);
    cairo_new_path(cr);

    // Holds the tints, the patches and the river to the land. The river's ends run past the shore
    // and are cut off there. The restore has to come before the roads, names and bars, or these
    // would be clipped too.
    cairo_save(cr);
    cairo_append_path(cr, land);
    cairo_clip(cr);
    // The night lands of the middle and the snow of the north-east.
    ellipse(cr, 520, 250, 150, 110);
    fill(cr, rgb(0x3f7f3a), 0.45);
    ellipse(cr, 740, 230, 120, 150);
    fill(cr, rgb(0xe9f1f7), 0.9);
    ellipse(cr, 660, 80, 110, 60);
    fill(cr, rgb(0x8c8478), 0.55);
    // Lighter meadow patches.
    Scatter patches(5);
    for (int i = 0; i < 14; ++i) {
        ellipse(cr, patches.next(60, 740), patches.next(80, 400), patches.next(30, 60), patches.next(10, 20));
        fill(cr, rgb(0xb5e07a), 0.3);
    }
    // A river from the northern hills to the southern sea.
    cairo_move_to(cr, 380, 30);
    cairo_curve_to(cr, 400, 150, 340, 220, 372, 300);
    cairo_curve_to(cr, 392, 360, 350, 420, 360, 470);
    setColor(cr, rgb(0x2f8fbf));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cairo_restore(cr);

    for (auto [a, b] : ROADS)
        road(cr, SPOTS[a], SPOTS[b]);

    // Scenery by region: mountains by the caves and the ruins, forests by the woods, a scatter of trees.
    for (int id : {3, 8, 10}) {
        const Spot& s = SPOTS[id];
        mountain(cr, s.x - 40, s.y + 6, 50, 44, rgb(0x9a8f84), id == 10);
        mountain(cr, s.x + 42, s.y + 10, 44, 36, rgb(0x8a7f74), false);
    }
    mountain(cr, 640, 70, 60, 36, rgb(0x6f6862), true);
    mountain(cr, 770, 150, 56, 46, rgb(0x9aa4b0), true);
    mountain(cr, 196, 110, 64, 52, rgb(0x9a8f84), true);
    Scatter trees(23);
    for (int i = 0; i < 170; ++i) {
        const double x = trees.next(40, 770), y = trees.next(78, 408);
        // All the numbers for a tree are drawn before it can be skipped. Moving a point therefore
        // changes just the trees around it; skipping earlier would shift the sequence and
        // rearrange the trees that follow.
        const double kind = trees.next(0, 1), size = trees.next(0.7, 1.05);
        if (crowded(x, y)) continue;
        // Distances scaled to the snow and dark ellipses painted above: below 1 means inside, so
        // the centres and radii must match theirs. The two overlap, and snow is tested first: a
        // tree at (640, 240) gets about 0.84 and 0.81 and takes the snow colour.
        const double snow = std::hypot((x - 740) / 120, (y - 230) / 150);
        const double dark = std::hypot((x - 520) / 150, (y - 250) / 110);
        if (snow < 1)
            pine(cr, x, y, size, rgb(0x3f7f6a));
        else if (dark < 1)
            pine(cr, x, y, size, rgb(0x2e6b35));
        else if (kind < 0.5)
            roundTree(cr, x, y, size, rgb(0x4caf50));
        else
            pine(cr, x, y, size, rgb(0x388e3c));
    }

    for (const Spot& s : SPOTS)
        placeName(cr, s);

    // The bars that carry the controls, and the plaques for money and score.
    woodBar(cr, 0, TOP_BAR);
    woodBar(cr, BOTTOM_BAR, H);
    // The plates are part of the picture, while the figures on them are live text fields of
    // mapScreen. The coin ends at x 41 and the money field starts at 48; "Score" takes 214 to 274
    // and the score field ends at 408, 10 units inside its plate.
    plaque(cr, 12, 10, 180, 34);
    coin(cr, 30, 27, 11);
    plaque(cr, 204, 10, 214, 34);
    TextStyle label;
    label.size = 18;
    label.top = rgb(0xfff1c4);
    label.bottom = rgb(0xf3d9a4);
    label.outlineWidth = 2;
    drawText(cr, "Score", 214, 12, 60, 30, label);
    cairo_path_destroy(land);
}

// The picture on a point's medallion, about 26 units across around (c, c).
void placeIcon(cairo_t* cr, Place place, double c) {
    // The icon is drawn straight on the inner disc, whose radius is 17.5, and nothing clips it.
    // The foot corners of the cave, 14 across and 10 down, lie 17.2 from the centre and just fit.
    // A new Place needs a case here and in placeColor.
    switch (place) {
    case Place::Village:
        cairo_rectangle(cr, c - 9, c - 2, 18, 12);
        fillShaded(cr, rgb(0xf3e2c0), Shading{0, 1.5, 1.6});
        cairo_move_to(cr, c - 12, c - 1);
        cairo_line_to(cr, c, c - 12);
        cairo_line_to(cr, c + 12, c - 1);
        cairo_close_path(cr);
        fillShaded(cr, rgb(0xd8402c), Shading{1.5, 1, 1.6});
        cairo_rectangle(cr, c - 2.5, c + 3, 5, 7);
        fill(cr, rgb(0x6b4423));
        break;
    case Place::Forest:
        pine(cr, c - 6, c + 11, 0.8, rgb(0x2e7d32));
        pine(cr, c + 6, c + 12, 0.95, rgb(0x388e3c));
        break;
    // Offset from the centre, wall height and roof colour of the three houses. The walls are 9
    // wide at a spacing of 8, so each later house covers a 1-unit strip of the one before. The
    // roof rises 7 units above the wall.
    case Place::Town:
        for (auto [dx, h, roof] : {std::tuple{-8.0, 12.0, 0x1e88e5}, std::tuple{0.0, 17.0, 0xd8402c},
                                   std::tuple{8.0, 11.0, 0x43a047}}) {
            cairo_rectangle(cr, c + dx - 4.5, c + 11 - h, 9, h);
            fillShaded(cr, rgb(0xf3e2c0), Shading{0, 1, 1.3});
            cairo_move_to(cr, c + dx - 6, c + 11 - h);
            cairo_line_to(cr, c + dx, c + 4 - h);
            cairo_line_to(cr, c + dx + 6, c + 11 - h);
            cairo_close_path(cr);
            fillShaded(cr, rgb(static_cast<std::uint32_t>(roof)), Shading{1, 0.5, 1.3});
        }
        break;
    case Place::Cave:
        cairo_move_to(cr, c - 14, c + 10);
        cairo_line_to(cr, c - 3, c - 11);
        cairo_line_to(cr, c + 4, c - 6);
        cairo_line_to(cr, c + 14, c + 10);
        cairo_close_path(cr);
        fillShaded(cr, rgb(0x9a8f84), Shading{1.5, 1.5, 1.6});
        cairo_move_to(cr, c - 6, c + 10);
        cairo_curve_to(cr, c - 6, c - 2, c + 6, c - 2, c + 6, c + 10);
        cairo_close_path(cr);
        fill(cr, rgb(0x2a1a10));
        break;
    case Place::Fortress:
        cairo_rectangle(cr, c - 12, c - 3, 24, 13);
        fillShaded(cr, rgb(0xb8aa98), Shading{0, 1.5, 1.6});
        // The merlons are gathered into one path and filled together; they reach 1 unit down into
        // the wall, so no gap opens between them.
        for (double dx : {-12.0, -4.0, 4.0})
            cairo_rectangle(cr, c + dx, c - 7, 6, 5);
        fillShaded(cr, rgb(0xb8aa98), Shading{0, 0, 1.4});
        cairo_rectangle(cr, c - 3, c + 3, 6, 7);
        fill(cr, rgb(0x4a2e1a));
        cairo_move_to(cr, c + 1, c - 7);
        cairo_line_to(cr, c + 1, c - 14);
        cairo_set_line_width(cr, 1.4);
        setColor(cr, INK);
        cairo_stroke(cr);
        cairo_move_to(cr, c + 1, c - 14);
        cairo_line_to(cr, c + 9, c - 12);
        cairo_line_to(cr, c + 1, c - 10);
        cairo_close_path(cr);
        fill(cr, rgb(0xe53935));
        break;
    case Place::Castle:
        for (double dx : {-8.0, 8.0}) {
            cairo_rectangle(cr, c + dx - 4, c - 4, 8, 14);
            fillShaded(cr, rgb(0xefe6d8), Shading{0, 1, 1.3});
            cairo_move_to(cr, c + dx - 6, c - 4);
            cairo_line_to(cr, c + dx, c - 14);
            cairo_line_to(cr, c + dx + 6, c - 4);
            cairo_close_path(cr);
            fillShaded(cr, rgb(0x1e6fe0), Shading{1, 0.5, 1.3});
        }
        // The hall comes after the towers and covers the innermost unit of both.
        cairo_rectangle(cr, c - 5, c, 10, 10);
        fillShaded(cr, rgb(0xefe6d8), Shading{0, 1, 1.3});
        cairo_move_to(cr, c - 2.5, c + 10);
        cairo_line_to(cr, c - 2.5, c + 5);
        cairo_curve_to(cr, c - 2.5, c + 2, c + 2.5, c + 2, c + 2.5, c + 5);
        cairo_line_to(cr, c + 2.5, c + 10);
        cairo_close_path(cr);
        fill(cr, rgb(0x6b4423));
        break;
    case Place::Ruins:
        // Offset and height of the broken columns. The top dips in the middle and ends higher on
        // the right: for a height of 18 its three corners lie at c - 8, c - 6 and c - 9.
        for (auto [dx, h] : {std::pair{-9.0, 18.0}, std::pair{0.0, 10.0}, std::pair{9.0, 15.0}}) {
            cairo_move_to(cr, c + dx - 3.5, c + 10);
            cairo_line_to(cr, c + dx - 3.5, c + 10 - h);
            cairo_line_to(cr, c + dx, c + 12 - h);
            cairo_line_to(cr, c + dx + 3.5, c + 9 - h);
            cairo_line_to(cr, c + dx + 3.5, c + 10);
            cairo_close_path(cr);
            fillShaded(cr, rgb(0xc9bba5), Shading{1, 1, 1.3});
        }
        cairo_move_to(cr, c - 8, c - 12);
        cairo_line_to(cr, c - 2, c - 5);
        cairo_line_to(cr, c - 5, c - 5);
        cairo_line_to(cr, c + 1, c + 2);
        setColor(cr, rgb(0xffe066));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    }
}

Rgb placeColor(Place place) {
    switch (place) {
    case Place::Village: return rgb(0xf0b04a);
    case Place::Forest: return rgb(0xf6e7b0); // pale, so the green pines stand out from the meadows
    case Place::Town: return rgb(0x5fb6e8);
    case Place::Cave: return rgb(0x8d6e63);
    case Place::Fortress: return rgb(0xb07cd0);
    case Place::Castle: return rgb(0xf6d36b);
    case Place::Ruins: return rgb(0xe57373);
    }
    // Reached only by a value that is none of the enumerators.
    return rgb(0xffffff);
}

// The gold disc is painted whole and the coloured one, 4.5 units smaller in radius, over it, so
// the rim is what stays visible.
void paintMedallion(cairo_t* cr, Place place) {
    const double c = POINT_SIZE / 2;
    circle(cr, c + 1, c + 2.5, POINT_R);
    fill(cr, rgb(0x000000), 0.3);
    circle(cr, c, c, POINT_R);
    fillShaded(cr, rgb(0xe0a93a), Shading{1.5, 2, 2.5});
    circle(cr, c, c, POINT_R - 4.5);
    fillShaded(cr, placeColor(place), Shading{2, 2.5, 1.6});
    placeIcon(cr, place, c);
}

// Uses the medallion's canvas size and centre, so both pictures line up at the same offset. The
// rest stays transparent and lets the greyed medallion show through.
void paintPadlock(cairo_t* cr) {
    const double c = POINT_SIZE / 2;
    cairo_save(cr);
    cairo_new_sub_path(cr);
    // With y pointing down, the angles from PI to 2 PI give the upper half of the circle. Stroked
    // at 5.6 and then at 3, the shackle keeps a dark edge of 1.3 on both sides; its ends meet the
    // top of the body painted next.
    cairo_arc(cr, c, c + 1, 6.5, PI, 2 * PI);
    cairo_set_line_width(cr, 5.6);
    setColor(cr, INK);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c + 1, 6.5, PI, 2 * PI);
    cairo_set_line_width(cr, 3);
    setColor(cr, rgb(0xcfd6dc));
    cairo_stroke(cr);
    cairo_restore(cr);
    roundedRect(cr, c - 10, c + 1, 20, 15, 3);
    fillShaded(cr, rgb(0xf5c133), Shading{1.5, 2, 2});
    circle(cr, c, c + 7, 2.2);
    fill(cr, INK);
    cairo_rectangle(cr, c - 1, c + 7, 2, 5);
    fill(cr, INK);
}

void paintTrophyButton(cairo_t* cr) {
    // Everything below is in units of the 62 by 50 grid. The factors differ slightly, about 0.935
    // across and 0.92 down.
    cairo_scale(cr, TROPHY_W / TROPHY_DRAWN_W, TROPHY_H / TROPHY_DRAWN_H);
    const double cx = TROPHY_DRAWN_W / 2;
    roundedRect(cr, 2, 6, TROPHY_DRAWN_W - 4, TROPHY_DRAWN_H - 8, 14);
    fill(cr, darken(rgb(0xb8773e), 0.42));
    roundedRect(cr, 2, 2, TROPHY_DRAWN_W - 4, TROPHY_DRAWN_H - 10, 14);
    fillShaded(cr, rgb(0xb8773e), Shading{2, 3, 2.5});
    const Rgb gold = rgb(0xf5c133);
    cairo_move_to(cr, cx - 12, 9);
    cairo_line_to(cr, cx + 12, 9);
    cairo_curve_to(cr, cx + 12, 24, cx + 6, 28, cx, 28);
    cairo_curve_to(cr, cx - 6, 28, cx - 12, 24, cx - 12, 9);
    cairo_close_path(cr);
    fillShaded(cr, gold, Shading{1.5, 2, 1.8});
    // The handles are rings stroked wide in ink and then narrow in gold, leaving 1 unit of ink on
    // either side of the gold.
    for (double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + side * 13, 15, 4.5, 0, 2 * PI);
        setColor(cr, INK);
        cairo_set_line_width(cr, 3.6);
        cairo_stroke(cr);
        cairo_arc(cr, cx + side * 13, 15, 4.5, 0, 2 * PI);
        setColor(cr, gold);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, cx - 2.5, 28, 5, 5);
    fillShaded(cr, gold, Shading{0, 0, 1.4});
    roundedRect(cr, cx - 9, 33, 18, 5, 1.5);
    fillShaded(cr, darken(gold, 0.15), Shading{0, 0, 1.4});
    star(cr, cx, 17, 5, 2.2);
    fill(cr, rgb(0xfff6c8));
}

// Registration and layout both take the name from here, so they cannot drift apart. Id 0 gives
// "MapPoint1", and the greyed copy adds "Grey".
std::string medallionName(int id) {
    return "MapPoint" + std::to_string(id + 1);
}

// A control whose origin is its centre, so that it grows and shrinks in place.
std::shared_ptr<pf::Sprite> centred(const std::string& childName, pf::DisplayObjectPtr face, double cx, double cy) {
    auto holder = std::make_shared<pf::Sprite>();
    holder->name = childName;
    // Overwrites whatever position the face had: one that measures 58 by 46 goes to (-29, -23).
    // This has to happen before the face is moved into the holder, as the pointer is empty
    // afterwards.
    face->x = -face->width() / 2;
    face->y = -face->height() / 2;
    holder->addChild(std::move(face));
    holder->x = cx;
    holder->y = cy;
    return holder;
}

std::shared_ptr<pf::Sprite> centredButton(const std::string& childName, const std::string& label,
                                          const ButtonStyle& style, double cx, double cy) {
    return centred(childName, std::make_shared<Button>(label, style), cx, cy);
}

// The coloured medallion lies at the bottom, with the greyed one and the padlock together in the
// child "lock" above it. Hiding that single child is enough to show the point as open.
std::shared_ptr<pf::Sprite> point(int id) {
    const Spot& s = SPOTS[static_cast<size_t>(id)];
    auto holder = std::make_shared<pf::Sprite>();
    holder->name = "point" + std::to_string(id + 1);
    holder->addChild(bitmap(medallionName(id), "medallion", -POINT_SIZE / 2, -POINT_SIZE / 2));
    auto lock = std::make_shared<pf::Sprite>();
    lock->name = "lock";
    lock->addChild(bitmap(medallionName(id) + "Grey", "greyed", -POINT_SIZE / 2, -POINT_SIZE / 2));
    lock->addChild(bitmap("MapPadlock", "padlock", -POINT_SIZE / 2, -POINT_SIZE / 2));
    holder->addChild(lock);
    holder->x = s.x;
    holder->y = s.y;
    return holder;
}

// Children added later lie above earlier ones, so the background goes in first.
pf::DisplayObjectPtr mapScreen() {
    auto layout = std::make_shared<pf::Sprite>();
    layout->addChild(bitmap("MapBackground", "background"));
    for (int id = 0; id < static_cast<int>(SPOTS.size()); ++id)
        layout->addChild(point(id));

    layout->addChild(
        text("totalMoneyTxt", 48, 12, 136, 30, {.color = 0xffe08a, .align = pf::TextAlign::Left}));
    layout->addChild(
        text("totalScoreTxt", 272, 12, 136, 30, {.color = 0xffe08a, .align = pf::TextAlign::Right}));
    layout->addChild(centredButton("facebookLike", "LIKE", ButtonStyle::blue(86, 40), 478, 27));
    layout->addChild(centredButton("twitterShare", "TWEET", ButtonStyle::blue(100, 40), 582, 27));
    layout->addChild(toggle("MusicOn", "MusicOff", "musicBtn", 666, 3, 0.75));
    layout->addChild(toggle("SoundOn", "SoundOff", "soundBtn", 726, 3, 0.75));

    // The bottom row is laid out at the money pulse's 1.2, the largest the shop, upgrade, achievement and
    // earn buttons grow: each then still keeps a gap to its neighbours and to the canvas edges.
    constexpr double PULSE = 1.2, BUTTON_H = 44;
    struct Slot {
        double width;
        bool pulses;
    };
    // Widths from left to right at rest. The entries are matched by index with the buttons built
    // below, so a new button needs its slot here and the later indices moved up.
    constexpr std::array<Slot, 5> ROW = {{{112, false}, {TROPHY_W, true}, {146, true}, {132, true}, {156, true}}};
    double used = 0;
    for (const Slot& slot : ROW)
        used += slot.width * (slot.pulses ? PULSE : 1);
    // The grown widths add up to 702.4, and the remaining 97.6 is shared among six gaps of about
    // 16.3: four between the buttons and one at either end.
    const double gap = (W - used) / (ROW.size() + 1);
    std::array<double, ROW.size()> centre{};
    double left = gap;
    for (size_t i = 0; i < ROW.size(); ++i) {
        const double grown = ROW[i].width * (ROW[i].pulses ? PULSE : 1);
        // The button is centred in its grown width. The first centre comes to about 72.3, the
        // second to 179.3 and the last to 690.1, whose grown right edge lies one gap short of 800.
        centre[i] = left + grown / 2;
        left += grown + gap;
    }
    // The middle of the 56-unit bar, y 452. At full pulse the 44-unit buttons are 52.8 tall and
    // the trophy 55.2, so both stay within it.
    const double row = (BOTTOM_BAR + H) / 2;
    layout->addChild(centredButton("exitBtn", "MENU", ButtonStyle::wood(ROW[0].width, BUTTON_H), centre[0], row));
    layout->addChild(centred("achievementBtn", bitmap("MapTrophyButton", "face"), centre[1], row));
    ButtonStyle earnStyle = ButtonStyle::blue(ROW[2].width, BUTTON_H);
    earnStyle.labelSize = 22;
    // The leading spaces in the label leave room for the mark at the left.
    auto earn = centredButton("earnBtn", "   +50 \xC3\x86", earnStyle, centre[2], row);
    // The holder's origin is the button's centre, so half the width is taken off to start 11 units
    // in from the left edge. As a child of the holder and not of the button face, the mark grows
    // along with the pulse.
    auto mark = bitmap("VideoMark", "mark", -ROW[2].width / 2 + 11, -endbox::MARK_H / 2 - 2);
    // Keeps the mark from taking the mouse from the button it covers.
    mark->mouseEnabled = false;
    earn->addChild(mark);
    layout->addChild(earn);
    layout->addChild(centredButton("shopBtn", "SHOP", ButtonStyle::play(ROW[3].width, BUTTON_H), centre[3], row));
    layout->addChild(
        centredButton("upgradeBtn", "UPGRADE", ButtonStyle::play(ROW[4].width, BUTTON_H), centre[4], row));
    return layout;
}

// Registers a painter for a picture of w by h layout units; the scales arrive when it is painted.
// The lambda holds copies of the size and the painter, so it does not depend on this call's
// arguments staying alive.
template <class Draw> void picture(const std::string& name, double w, double h, Draw draw) {
    pf::Library::instance().registerPicture(name,
                                            [w, h, draw](double sx, double sy) { return paint(w, h, sx, sy, draw); });
}

} // namespace

void registerMapArt() {
    auto& lib = pf::Library::instance();
    lib.registerPicture("MapBackground",
                        [](double sx, double sy) { return paintInBands(W, H, sx, sy, paintMapBackground); });
    for (int id = 0; id < static_cast<int>(SPOTS.size()); ++id) {
        const Place place = SPOTS[static_cast<size_t>(id)].place;
        picture(medallionName(id), POINT_SIZE, POINT_SIZE, [place](cairo_t* cr) { paintMedallion(cr, place); });
        const std::string coloured = medallionName(id);
        // The greyed picture is derived from the coloured one when it is asked for, so a change to
        // a medallion carries over by itself. The lookup result is dereferenced at once, so the
        // coloured name has to be registered by then.
        lib.registerPicture(coloured + "Grey", [coloured](double, double) {
            return desaturated(*pf::Library::instance().picture(coloured),
                               {.red = 0.3, .green = 0.59, .blue = 0.11, .scale = 0.8, .lift = 30});
        });
    }
    picture("MapPadlock", POINT_SIZE, POINT_SIZE, paintPadlock);
    picture("MapTrophyButton", TROPHY_W, TROPHY_H, paintTrophyButton);
    lib.registerSymbol("MapScreen", mapScreen);
}

} // namespace art
