/*
 * Paints the dialog panel, the achievement banner and the medallion with its title as vector
 * shapes through Cairo. The public painters hand paint() a size, two scales and a drawing lambda,
 * which works in layout units. Shape helpers leave a path on the context and the next fill or
 * outline colours it, so the two must stay together, and later shapes cover earlier ones. Banner
 * and icon share one canvas size and a text column at x 84: the label's box ends at y 32, where
 * the title's begins. An achievement's id picks colours, emblem and title from three separate
 * lists that have to agree.
 */
#include "art/frames.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "art/canvas.h"
#include "art/layout_kit.h"

namespace art {

namespace {

constexpr double PI = std::numbers::pi;
// The medal spans x 13 to 75 and y 11 to 73 of the 320 by 84 banner, which leaves 9 units before
// the text column at x 84.
constexpr double MEDAL_X = 44, MEDAL_Y = 42, MEDAL_R = 31;

// The kit's fills and strokes may leave their path behind; every shape here starts afresh.
void shade(cairo_t* cr, Rgb base, const Shading& shading = {}) {
    fillShaded(cr, base, shading);
    cairo_new_path(cr);
}

void outline(cairo_t* cr, double width) {
    strokeOutline(cr, width);
    cairo_new_path(cr);
}

// Gold frame around a dark wooden plaque: the look of every in-game box.
void plaque(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The gold shape fills the whole box and the wood goes over it 6 units in on each side, so the
    // frame is simply the gold left showing. The wood's corner radius is 4 smaller, 22 becoming
    // 18, so `radius` should be above 4.
    roundedRect(cr, x, y, w, h, radius);
    shade(cr, rgb(0xe0a93a), Shading{2, 3, 3});
    roundedRect(cr, x + 6, y + 6, w - 12, h - 12, radius - 4);
    fillVertical(cr, rgb(0x6b4125), rgb(0x432513), y + 6, y + h - 6);
    cairo_new_path(cr);
    // Grain lines keep the wood from looking like flat paint.
    setColor(cr, rgb(0x2b1d14), 0.18);
    cairo_set_line_width(cr, 1.2);
    // With the banner's box (y 0, h 80) the lines run at 16, 27, 38, 49 and 60; the next, 71, is
    // past the limit of 68. They gather in one path that is stroked once after the loop.
    for (double gy = y + 16; gy < y + h - 12; gy += 11) {
        cairo_move_to(cr, x + 14, gy);
        cairo_curve_to(cr, x + w * 0.35, gy - 3, x + w * 0.65, gy + 3, x + w - 14, gy);
    }
    cairo_stroke(cr);
    // The wood's path was dropped before the grain, so it is built again for the dark line between
    // gold and wood.
    roundedRect(cr, x + 6, y + 6, w - 12, h - 12, radius - 4);
    outline(cr, 2);
}

// `rim` colours the full disc, `face` the smaller one painted over it.
struct Medal {
    Rgb face;
    Rgb rim;
};

// Ids 9 and 11, and those outside 0 to 15, reach the grey pair at the end, which goes with the "?"
// emblem and the title "Secret". A new achievement needs a case here, one in emblem and its own
// entry in TITLES.
Medal medalFor(int id) {
    switch (id) {
    case 0:
    case 1:
    case 2:
        return {rgb(0xe53935), rgb(0xf6c945)};
    case 3:
    case 5:
    case 8:
        return {rgb(0x1e88e5), rgb(0xf6c945)};
    case 4:
    case 6:
    case 7:
        return {rgb(0x8e44ad), rgb(0xf6c945)};
    case 10:
        return {rgb(0x4caf50), rgb(0xf6c945)};
    case 12:
    case 13:
    case 14:
    case 15:
        return {rgb(0x26a69a), rgb(0xf6c945)};
    }
    return {rgb(0x6d6d6d), rgb(0xb8b8b8)};
}

void gem(cairo_t* cr, double cx, double cy, double r, Rgb color) {
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r, cy);
    cairo_line_to(cr, cx, cy + r);
    cairo_line_to(cr, cx - r, cy);
    cairo_close_path(cr);
    shade(cr, color, Shading{1.5, 1.5, 1.6});
}

// The corners are laid out for s = 1, 40 units tall and 20 wide; 0.55 gives 22 by 11. The shading
// values are not scaled with them.
void bolt(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx + 4 * s, cy - 20 * s);
    cairo_line_to(cr, cx - 10 * s, cy + 3 * s);
    cairo_line_to(cr, cx - 1 * s, cy + 3 * s);
    cairo_line_to(cr, cx - 5 * s, cy + 20 * s);
    cairo_line_to(cr, cx + 10 * s, cy - 4 * s);
    cairo_line_to(cr, cx + 1 * s, cy - 4 * s);
    cairo_close_path(cr);
    shade(cr, rgb(0xffe14d), Shading{2, 2, 2});
}

// Drawn upright around the origin and turned 45 degrees clockwise, which leans the tip to the
// upper right. Guard and grip follow the blade so that the guard hides its lower end.
void sword(cairo_t* cr, double cx, double cy) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, PI / 4);
    roundedRect(cr, -3.5, -22, 7, 30, 2);
    shade(cr, rgb(0xdfe6ee), Shading{1.5, 2, 2});
    roundedRect(cr, -11, 7, 22, 5, 2);
    shade(cr, rgb(0xf6c945), Shading{1, 1.5, 2});
    roundedRect(cr, -2.5, 12, 5, 9, 1.5);
    shade(cr, rgb(0x7a4a26), Shading{1, 1, 2});
    cairo_restore(cr);
}

// Leaves just a path, with a flat top at cy - h / 2 and a point at cy + h / 2; the caller must
// colour it before starting another shape.
void shieldShape(cairo_t* cr, double cx, double cy, double w, double h) {
    cairo_move_to(cr, cx - w / 2, cy - h / 2);
    cairo_line_to(cr, cx + w / 2, cy - h / 2);
    cairo_curve_to(cr, cx + w / 2, cy + h * 0.15, cx + w * 0.3, cy + h * 0.35, cx, cy + h / 2);
    cairo_curve_to(cr, cx - w * 0.3, cy + h * 0.35, cx - w / 2, cy + h * 0.15, cx - w / 2, cy - h / 2);
    cairo_close_path(cr);
}

// The shapes are sized by hand to the medal's inner disc, radius 25. Nothing clips them, so a
// larger emblem would run over the rim.
void emblem(cairo_t* cr, int id, double cx, double cy) {
    TextStyle number = goldHeading(28);
    number.top = rgb(0xffffff);
    number.bottom = rgb(0xffe08a);
    switch (id) {
    case 0:
    case 1:
    case 2: {
        // The bolt goes first because it covers cx + 7.5 to cx + 18.5, inside the number's box of
        // cx - 26 to cx + 20, and the lettering must lie on top.
        bolt(cr, cx + 13, cy - 6, 0.55);
        drawText(cr, id == 0 ? "x3" : id == 1 ? "x6" : "x10", cx - 26, cy - 16, 46, 34, number);
        break;
    }
    case 3: // Elusive: an untouched shield
        shieldShape(cr, cx, cy, 34, 40);
        shade(cr, rgb(0x90caf9), Shading{2, 3, 2.2});
        star(cr, cx, cy - 3, 9, 4);
        shade(cr, rgb(0xffffff), Shading{0, 0, 1.4});
        break;
    case 4: // Five Matching: five gems in a row
        // Centres step by 10 while a gem is 13 wide, so a level row would overlap. The zigzag
        // clears them: two such diamonds meet when their x and y distances add up to 13, and here
        // neighbours have 10 + 10.
        for (int i = 0; i < 5; ++i)
            gem(cr, cx - 20 + i * 10, cy + (i % 2 ? -5 : 5), 6.5, rgb(0xf06292));
        break;
    case 5: { // Overwhelming: a crown
        cairo_move_to(cr, cx - 20, cy + 12);
        cairo_line_to(cr, cx - 22, cy - 12);
        cairo_line_to(cr, cx - 10, cy);
        cairo_line_to(cr, cx, cy - 17);
        cairo_line_to(cr, cx + 10, cy);
        cairo_line_to(cr, cx + 22, cy - 12);
        cairo_line_to(cr, cx + 20, cy + 12);
        cairo_close_path(cr);
        shade(cr, rgb(0xf6c945), Shading{2, 3, 2.2});
        for (int i = -1; i <= 1; ++i)
            gem(cr, cx + i * 11, cy + 5, 3.5, rgb(0xe53935));
        break;
    }
    case 6: // Hundred Thousand Feat: a big star
        star(cr, cx, cy + 1, 23, 10);
        shade(cr, rgb(0xffd54f), Shading{2, 3, 2.2});
        break;
    case 7: { // Fatigued: an hourglass
        roundedRect(cr, cx - 16, cy - 22, 32, 5, 2);
        shade(cr, rgb(0x8d5a2b), Shading{1, 1, 2});
        roundedRect(cr, cx - 16, cy + 17, 32, 5, 2);
        shade(cr, rgb(0x8d5a2b), Shading{1, 1, 2});
        cairo_move_to(cr, cx - 12, cy - 17);
        cairo_line_to(cr, cx + 12, cy - 17);
        cairo_line_to(cr, cx + 2, cy);
        cairo_line_to(cr, cx + 12, cy + 17);
        cairo_line_to(cr, cx - 12, cy + 17);
        cairo_line_to(cr, cx - 2, cy);
        cairo_close_path(cr);
        shade(cr, rgb(0xe3f2fd), Shading{1, 1, 2});
        cairo_move_to(cr, cx - 8, cy + 15);
        cairo_line_to(cr, cx + 8, cy + 15);
        cairo_line_to(cr, cx, cy + 6);
        cairo_close_path(cr);
        shade(cr, rgb(0xf6c945), Shading{0, 0, 0});
        break;
    }
    case 8: // Lightning Fast
        bolt(cr, cx, cy, 1.1);
        break;
    case 10: { // Tactician: a flag on a pole
        roundedRect(cr, cx - 14, cy - 22, 4, 44, 2);
        shade(cr, rgb(0x8d5a2b), Shading{1, 1, 1.8});
        cairo_move_to(cr, cx - 10, cy - 20);
        cairo_curve_to(cr, cx + 2, cy - 26, cx + 10, cy - 12, cx + 20, cy - 16);
        cairo_line_to(cr, cx + 20, cy + 2);
        cairo_curve_to(cr, cx + 10, cy + 6, cx + 2, cy - 8, cx - 10, cy - 2);
        cairo_close_path(cr);
        shade(cr, rgb(0xe53935), Shading{2, 2, 2});
        break;
    }
    case 12:
        sword(cr, cx, cy);
        break;
    case 13:
        shieldShape(cr, cx, cy, 36, 42);
        shade(cr, rgb(0xcd7f32), Shading{2, 3, 2.2});
        shieldShape(cr, cx, cy - 1, 22, 28);
        shade(cr, rgb(0xe5a564), Shading{1, 1, 1.5});
        break;
    case 14: // a ruby flask
        roundedRect(cr, cx - 5, cy - 22, 10, 12, 2);
        shade(cr, rgb(0xe3f2fd), Shading{1, 1, 2});
        circle(cr, cx, cy + 5, 16);
        shade(cr, rgb(0xd81b60), Shading{3, 4, 2.2});
        circle(cr, cx - 6, cy, 4);
        setColor(cr, rgb(0xffffff), 0.6);
        cairo_fill(cr);
        break;
    case 15: { // a golden statue: a figure on a plinth
        roundedRect(cr, cx - 16, cy + 12, 32, 9, 2);
        shade(cr, rgb(0xb8860b), Shading{1, 2, 2});
        circle(cr, cx, cy - 14, 7);
        shade(cr, rgb(0xf6c945), Shading{2, 2, 2});
        cairo_move_to(cr, cx - 11, cy + 12);
        cairo_curve_to(cr, cx - 12, cy - 4, cx - 8, cy - 7, cx, cy - 7);
        cairo_curve_to(cr, cx + 8, cy - 7, cx + 12, cy - 4, cx + 11, cy + 12);
        cairo_close_path(cr);
        shade(cr, rgb(0xf6c945), Shading{2, 2, 2});
        break;
    }
    default: {
        TextStyle q = goldHeading(34);
        q.top = rgb(0xeeeeee);
        q.bottom = rgb(0xaaaaaa);
        drawText(cr, "?", cx - 20, cy - 20, 40, 40, q);
    }
    }
}

// Indexed by achievement id, so the order is fixed. An entry missing at the end would still
// compile and leave a null pointer.
const std::array<const char*, ACHIEVEMENT_ICONS> TITLES = {
    "Three Combo",           "Six Combo",   "Ten Combo",      "Elusive",     "Five Matching", "Overwhelming",
    "Hundred Thousand Feat", "Fatigued",    "Lightning Fast", "Secret",      "Tactician",     "Secret",
    "Sword Adept",           "Armor Adept", "Potion Adept",   "Statue Adept"};

} // namespace

std::shared_ptr<pf::Picture> paintDialogBox(double sx, double sy) {
    return paint(DIALOG_W, DIALOG_H, sx, sy, [](cairo_t* cr) {
        // A soft drop shadow so the box lifts off whatever screen it stands on.
        roundedRect(cr, 6, 10, DIALOG_W - 8, DIALOG_H - 10, 22);
        // The shadow reaches x 458 and y 310, the plaque x 456 and y 304, so 2 units of shadow
        // show on the right and 6 below.
        setColor(cr, rgb(0x000000), 0.28);
        cairo_fill(cr);
        plaque(cr, 0, 0, DIALOG_W - 4, DIALOG_H - 6, 22);
        // The parchment the text sits on.
        roundedRect(cr, 22, 52, DIALOG_W - 48, DIALOG_H - 128, 12);
        // 52 to 234 is the parchment's own height, so it shows the full gradient. The path is
        // still there afterwards, and the outline traces it.
        fillVertical(cr, rgb(0xfbf0d2), rgb(0xecd6a4), 52, DIALOG_H - 76);
        outline(cr, 2);
        // The title ribbon's studs.
        for (double x : {20.0, DIALOG_W - 24})
            for (double y : {20.0, DIALOG_H - 26}) {
                // The centres, x 20 and 436, y 20 and 284, sit 20 units inside the plaque's 456 by
                // 304 edges, not the picture's.
                circle(cr, x, y, 4);
                shade(cr, rgb(0xf6c945), Shading{1, 1, 1.4});
            }
    });
}

std::shared_ptr<pf::Picture> paintAchievementBanner(double sx, double sy) {
    return paint(BANNER_W, BANNER_H, sx, sy, [](cairo_t* cr) {
        roundedRect(cr, 4, 6, BANNER_W - 6, BANNER_H - 6, 16);
        setColor(cr, rgb(0x000000), 0.3);
        cairo_fill(cr);
        plaque(cr, 0, 0, BANNER_W - 4, BANNER_H - 4, 16);
        TextStyle label = goldHeading(15);
        label.top = rgb(0xffe9a8);
        label.bottom = rgb(0xf0b640);
        label.outlineWidth = 2;
        label.shadowOffset = 1;
        drawText(cr, "ACHIEVEMENT UNLOCKED", 84, 10, 222, 22, label);
    });
}

std::shared_ptr<pf::Picture> paintAchievementIcon(int id, double sx, double sy) {
    return paint(BANNER_W, BANNER_H, sx, sy, [id](cairo_t* cr) {
        const Medal medal = medalFor(id);
        circle(cr, MEDAL_X, MEDAL_Y, MEDAL_R);
        shade(cr, medal.rim, Shading{2, 3, 2.5});
        circle(cr, MEDAL_X, MEDAL_Y, MEDAL_R - 6);
        // The gradient is spread over the rim's radius of 31 while the face has 25, so the face
        // shows roughly the middle 80 percent of it.
        fillVertical(cr, lighten(medal.face, 0.25), darken(medal.face, 0.2), MEDAL_Y - MEDAL_R,
                     MEDAL_Y + MEDAL_R);
        outline(cr, 2);
        emblem(cr, id, MEDAL_X, MEDAL_Y);

        TextStyle title = goldHeading(24);
        title.top = rgb(0xffffff);
        title.bottom = rgb(0xffe7a0);
        // Keeps the table lookup in range: -1 or 20 becomes 9, "Secret", in step with the grey
        // medal and "?" that such ids get.
        const int index = id >= 0 && id < ACHIEVEMENT_ICONS ? id : 9;
        drawText(cr, TITLES[index], 84, 32, 222, 38, title);
    });
}

} // namespace art
