/*
 * Draws the board's block pictures and the "ting" overlay with cairo and registers a painter for
 * each under its library name. A block's painter calls paint, which sets up the scale and hands a
 * context to paintBlock; that layers the tile from tilePath, the colour from kindColour, a rim,
 * the emblem chosen by emblemOf and the level's stars. Drawing is in design units with y growing
 * downwards, so the same code serves every display scale. The emblem functions share one habit:
 * build a path, then let a fill or stroke use it up, so that the next part starts with an empty
 * path.
 */
#include "art/blocks.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "art/canvas.h"
#include "platform/library.h"

namespace art {

namespace {

// Emblems, glow and stars use absolute numbers for a 64 unit box with its middle at 32. Changing S
// alone would resize the tile but leave them where they are.
constexpr double S = 64; // block size
constexpr double PI = std::numbers::pi;

// Kind numbers as the board counts them: five unit kinds, then the four items.
enum Kind { ARCHER = 1, BERSERKER, MAGE, ROGUE, WARRIOR, POTION, ARMOR, SWORD, STATUE };

// One row per block class: the two library names it is registered under, and the values paintBlock
// works from. The kind picks colour and emblem; the level picks tile shape, rim and stars.
struct BlockLook {
    const char* picture;
    const char* selectedPicture;
    int kind;
    int level; // 0 for items
};

// The board's block classes name their pictures so ("Fliter" included).
const BlockLook LOOKS[] = {
    {"Sword", "SwordFilter", SWORD, 0},          {"Statue", "StatueFilter", STATUE, 0},
    {"Potion", "PotionFilter", POTION, 0},       {"Armor", "ArmorFilter", ARMOR, 0},
    {"Archer", "ArcherFilter", ARCHER, 1},       {"Archer2", "Archer2Filter", ARCHER, 2},
    {"Archer3", "Archer3Filter", ARCHER, 3},     {"Berserker", "BerserkerFliter", BERSERKER, 1},
    {"Berserker2", "Berserker2Filter", BERSERKER, 2}, {"Berserker3", "Berserker3Filter", BERSERKER, 3},
    {"Mage", "MageFilter", MAGE, 1},             {"Mage2", "Mage2Filter", MAGE, 2},
    {"Mage3", "Mage3Filter", MAGE, 3},           {"Rogue", "RogueFilter", ROGUE, 1},
    {"Rogue2", "Rogue2Filter", ROGUE, 2},        {"Rogue3", "Rogue3Filter", ROGUE, 3},
    {"Warrior", "WarriorFilter", WARRIOR, 1},    {"Warrior2", "Warrior2Filter", WARRIOR, 2},
    {"Warrior3", "Warrior3Filter", WARRIOR, 3},
};

const Rgb INK = rgb(OUTLINE);
const Rgb WOOD = rgb(0x8d5a2b);
const Rgb STEEL = rgb(0xdfe6ec);
const Rgb GOLD = rgb(0xf2c14e);
const Rgb SILVER = rgb(0xcfd8dc);

// A kind without a case here gets grey, and emblemOf draws nothing for it, so a new kind shows as
// a bare grey tile until both switches know it.
Rgb kindColour(int kind) {
    switch (kind) {
    case ARCHER: return rgb(0x4caf50);
    case BERSERKER: return rgb(0xe53935);
    case MAGE: return rgb(0x8e44ad);
    case ROGUE: return rgb(0x26a69a);
    case WARRIOR: return rgb(0x1e88e5);
    case SWORD: return rgb(0xc62828);
    case ARMOR: return rgb(0x455a64);
    case POTION: return rgb(0xf57c00);
    case STATUE: return rgb(0x303f9f);
    default: return rgb(0x9e9e9e);
    }
}

// A thick dark line with a coloured core, the way every stick and string of the emblems is drawn.
void stick(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb colour) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, INK);
    // Three strokes run over one kept path, widest first, so that each leaves a border of the one
    // before. A width of 4.6 gives a 7 wide dark line, 1.2 showing on either side, then the core,
    // then a 1.38 wide light streak.
    cairo_set_line_width(cr, width + 2.4);
    cairo_stroke_preserve(cr);
    setColor(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    setColor(cr, lighten(colour, 0.45), 0.6);
    cairo_set_line_width(cr, width * 0.3);
    // This last stroke does not preserve the path, so nothing is left over to join the caller's
    // next shape.
    cairo_stroke(cr);
    cairo_restore(cr);
}

// fillShaded ends with an empty path, so callers can begin the next part at once but must rebuild
// a shape they want to draw again.
void shaded(cairo_t* cr, Rgb colour, double outline = 1.8) {
    fillShaded(cr, colour, Shading{1.5, 2, outline});
}

void bowEmblem(cairo_t* cr) {
    // Bow on the left, string taut, an arrow across.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The angles lie evenly about PI, which points left, so the arc bulges to x 16 and its ends
    // fall near (28.6, 50.6) and (28.6, 13.4). The string joins those same two points.
    const double cx = 36, cy = 32, r = 20, a0 = PI * 0.62, a1 = PI * 1.38;
    const double ex0 = cx + r * std::cos(a0), ey0 = cy + r * std::sin(a0);
    const double ex1 = cx + r * std::cos(a1), ey1 = cy + r * std::sin(a1);
    // The string comes first so that the bow's thick ends cover its tips.
    cairo_move_to(cr, ex0, ey0);
    cairo_line_to(cr, ex1, ey1);
    setColor(cr, rgb(0xfbf3dc));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // cairo_arc would draw a line from a current point to the arc's start; the stroke above has
    // emptied the path, so there is none.
    cairo_arc(cr, cx, cy, r, a0, a1);
    setColor(cr, INK);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    setColor(cr, WOOD);
    cairo_set_line_width(cr, 4.6);
    cairo_stroke_preserve(cr);
    setColor(cr, lighten(WOOD, 0.4));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
    stick(cr, 14, 32, 46, 32, 2.6, rgb(0xe0c08a));
    cairo_move_to(cr, 54, 32);
    cairo_line_to(cr, 44, 26.5);
    cairo_line_to(cr, 46, 32);
    cairo_line_to(cr, 44, 37.5);
    cairo_close_path(cr);
    shaded(cr, STEEL);
    // The two feathers mirror each other about the shaft at y 32.
    for (double dy : {-1.0, 1.0}) {
        cairo_move_to(cr, 12, 32);
        cairo_line_to(cr, 18, 32 + dy * 6);
        cairo_line_to(cr, 23, 32 + dy * 6);
        cairo_line_to(cr, 18, 32);
        cairo_close_path(cr);
        shaded(cr, rgb(0xfff176), 1.4);
    }
}

void axeEmblem(cairo_t* cr) {
    stick(cr, 32, 14, 32, 55, 4.6, WOOD);
    // Every x is 32 plus side times a distance, so one set of numbers draws both blades: 23 puts
    // the edge at 9 on the left and 55 on the right.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 32 + side * 2, 15);
        cairo_curve_to(cr, 32 + side * 12, 11, 32 + side * 22, 14, 32 + side * 23, 21);
        cairo_curve_to(cr, 32 + side * 24, 29, 32 + side * 21, 35, 32 + side * 17, 39);
        cairo_curve_to(cr, 32 + side * 14, 33, 32 + side * 8, 30, 32 + side * 2, 30);
        cairo_close_path(cr);
        shaded(cr, SILVER);
        cairo_move_to(cr, 32 + side * 22, 21);
        cairo_curve_to(cr, 32 + side * 23, 28, 32 + side * 20, 34, 32 + side * 17, 37);
        setColor(cr, rgb(0xffffff), 0.8);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
    circle(cr, 32, 13, 3);
    shaded(cr, GOLD, 1.4);
}

void staffEmblem(cairo_t* cr) {
    stick(cr, 20, 56, 38, 22, 4.4, WOOD);
    // The orb's glow, then the orb.
    for (int i = 3; i >= 1; --i) {
        // Radii 16.5, 14 and 11.5, each at 0.12 opacity. Where all three overlap the cover adds up
        // to about 0.32, and it thins out in steps towards the rim.
        circle(cr, 40, 18, 9 + i * 2.5);
        setColor(cr, rgb(0xe1bee7), 0.12);
        cairo_fill(cr);
    }
    circle(cr, 40, 18, 9.5);
    shaded(cr, rgb(0x80deea), 2);
    circle(cr, 37, 15, 3);
    setColor(cr, rgb(0xffffff), 0.85);
    cairo_fill(cr);
    for (auto [x, y, r] : {std::tuple{21.0, 20.0, 3.6}, std::tuple{52.0, 34.0, 3.0}, std::tuple{27.0, 38.0, 2.4}}) {
        star(cr, x, y, r, r * 0.35, 4);
        setColor(cr, rgb(0xfffde7));
        cairo_fill(cr);
    }
}

void daggerEmblem(cairo_t* cr) {
    // A dagger held point up and to the right.
    cairo_save(cr);
    // The dagger is drawn upright about the origin and then turned 45 degrees clockwise. Moving
    // first makes it turn about (32, 33); in the other order the offset itself would be turned.
    // The tip at (0, -26) lands near (50.4, 14.6).
    cairo_translate(cr, 32, 33);
    cairo_rotate(cr, PI / 4);
    cairo_move_to(cr, 0, -26);
    cairo_curve_to(cr, 5, -16, 6, -6, 5, 4);
    cairo_line_to(cr, -5, 4);
    cairo_curve_to(cr, -6, -6, -5, -16, 0, -26);
    cairo_close_path(cr);
    // The highlight and shadow are shifted in the turned coordinates, so they follow the dagger's
    // own length rather than the screen's vertical.
    shaded(cr, STEEL);
    cairo_move_to(cr, 0, -22);
    cairo_line_to(cr, 0, 2);
    setColor(cr, rgb(0x90a4ae));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    roundedRect(cr, -11, 4, 22, 5, 2.5);
    shaded(cr, GOLD);
    roundedRect(cr, -3, 9, 6, 12, 2);
    shaded(cr, rgb(0x4e342e));
    circle(cr, 0, 23.5, 3.6);
    shaded(cr, GOLD, 1.4);
    cairo_restore(cr);
}

void swordAndShieldEmblem(cairo_t* cr) {
    // The sword lies behind the shield: its point shows at the top right, its hilt at the bottom left.
    cairo_save(cr);
    // After the turn the point lies near (53.9, 8.1) and the pommel near (15.7, 46.3), both
    // outside the shield, which spans x 19 to 45.
    cairo_translate(cr, 32, 30);
    cairo_rotate(cr, PI / 4);
    cairo_move_to(cr, 0, -31);
    cairo_line_to(cr, 4, -25);
    cairo_line_to(cr, 4, 7);
    cairo_line_to(cr, -4, 7);
    cairo_line_to(cr, -4, -25);
    cairo_close_path(cr);
    shaded(cr, STEEL);
    roundedRect(cr, -11, 6, 22, 5, 2);
    shaded(cr, GOLD);
    roundedRect(cr, -2.5, 11, 5, 10, 2);
    shaded(cr, rgb(0x5d4037));
    circle(cr, 0, 23, 3.4);
    shaded(cr, GOLD, 1.4);
    // The turn must end here, because the shield is given in upright tile coordinates.
    cairo_restore(cr);
    cairo_move_to(cr, 19, 17);
    cairo_curve_to(cr, 27, 19, 37, 19, 45, 17);
    cairo_line_to(cr, 45, 32);
    cairo_curve_to(cr, 45, 44, 38, 51, 32, 55);
    cairo_curve_to(cr, 26, 51, 19, 44, 19, 32);
    cairo_close_path(cr);
    shaded(cr, rgb(0xb0bec5), 2.2);
    cairo_move_to(cr, 32, 21);
    cairo_line_to(cr, 32, 50);
    // A second move_to keeps both bars of the cross in one path, so a single stroke draws them.
    cairo_move_to(cr, 22, 31);
    cairo_line_to(cr, 42, 31);
    setColor(cr, GOLD);
    cairo_set_line_width(cr, 3.4);
    cairo_stroke(cr);
}

void bigSwordEmblem(cairo_t* cr) {
    cairo_move_to(cr, 32, 6);
    cairo_line_to(cr, 37, 13);
    cairo_line_to(cr, 37, 42);
    cairo_line_to(cr, 27, 42);
    cairo_line_to(cr, 27, 13);
    cairo_close_path(cr);
    shaded(cr, STEEL, 2);
    cairo_move_to(cr, 32, 11);
    cairo_line_to(cr, 32, 40);
    setColor(cr, rgb(0x90a4ae));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // The guard starts at 41, one unit above the blade's end at 42, so no gap shows between them.
    roundedRect(cr, 17, 41, 30, 6, 3);
    shaded(cr, GOLD);
    roundedRect(cr, 29, 47, 6, 9, 2);
    shaded(cr, rgb(0x5d4037));
    circle(cr, 32, 58, 3.5);
    shaded(cr, GOLD, 1.4);
}

void armorEmblem(cairo_t* cr) {
    const Rgb bronze = rgb(0xcd7f32);
    cairo_move_to(cr, 16, 17);
    cairo_line_to(cr, 25, 11);
    cairo_curve_to(cr, 28, 17, 36, 17, 39, 11);
    cairo_line_to(cr, 48, 17);
    cairo_line_to(cr, 49, 31);
    cairo_curve_to(cr, 47, 45, 40, 52, 32, 55);
    cairo_curve_to(cr, 24, 52, 17, 45, 15, 31);
    cairo_close_path(cr);
    shaded(cr, bronze, 2.2);
    cairo_move_to(cr, 32, 19);
    cairo_line_to(cr, 32, 52);
    setColor(cr, darken(bronze, 0.35));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // A stroke uses up the path but keeps colour and line width, so this line is drawn like the
    // one before it.
    cairo_move_to(cr, 20, 33);
    cairo_curve_to(cr, 26, 36, 38, 36, 44, 33);
    cairo_stroke(cr);
    for (auto [x, y] : {std::pair{21.0, 21.0}, std::pair{43.0, 21.0}, std::pair{24.0, 45.0}, std::pair{40.0, 45.0}}) {
        circle(cr, x, y, 1.8);
        setColor(cr, lighten(bronze, 0.6));
        cairo_fill(cr);
    }
}

void potionEmblem(cairo_t* cr) {
    const Rgb ruby = rgb(0xd81b60);
    roundedRect(cr, 26, 9, 12, 7, 2);
    shaded(cr, rgb(0xa1887f), 1.6);
    roundedRect(cr, 27.5, 15, 9, 11, 1.5);
    setColor(cr, rgb(0xe3f2fd), 0.9);
    cairo_fill_preserve(cr);
    strokeOutline(cr, 1.8, INK);
    // strokeOutline keeps the path, so without this the neck would be filled again together with
    // the body.
    cairo_new_path(cr);
    circle(cr, 32, 40, 16);
    setColor(cr, rgb(0xe3f2fd), 0.9);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The clip takes the circle as its bounds, so the liquid can be a plain rectangle wider than
    // the glass and still end at its round wall.
    cairo_clip(cr);
    cairo_rectangle(cr, 10, 35, 44, 30);
    fillVertical(cr, lighten(ruby, 0.15), darken(ruby, 0.3), 35, 56);
    // fillVertical keeps the path; the rectangle has to go before the surface line is stroked, or
    // its border would be stroked too.
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 36);
    cairo_curve_to(cr, 24, 33, 40, 39, 50, 35);
    setColor(cr, lighten(ruby, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The clip used up the circle, so it is built again. Its outline waits until the clip is
    // lifted, since inside it the outer half of the stroke would be cut off.
    circle(cr, 32, 40, 16);
    strokeOutline(cr, 2.2, INK);
    cairo_new_path(cr);
    ellipse(cr, 25, 32, 3, 5);
    setColor(cr, rgb(0xffffff), 0.8);
    cairo_fill(cr);
}

void statueEmblem(cairo_t* cr) {
    // Built from the bottom up, so that each part covers the top edge of the one below it.
    roundedRect(cr, 15, 48, 34, 9, 2);
    shaded(cr, darken(GOLD, 0.15));
    roundedRect(cr, 20, 43, 24, 7, 2);
    shaded(cr, GOLD);
    // A figure with a raised arm holding a star.
    cairo_move_to(cr, 23, 44);
    cairo_curve_to(cr, 22, 34, 24, 26, 32, 25);
    cairo_curve_to(cr, 40, 26, 42, 34, 41, 44);
    cairo_close_path(cr);
    shaded(cr, GOLD);
    stick(cr, 38, 28, 46, 16, 3.4, GOLD);
    circle(cr, 32, 19, 6);
    shaded(cr, GOLD);
    star(cr, 47, 12, 6, 2.6);
    shaded(cr, rgb(0xfff59d), 1.4);
}

void emblemOf(cairo_t* cr, int kind) {
    switch (kind) {
    case ARCHER: bowEmblem(cr); break;
    case BERSERKER: axeEmblem(cr); break;
    case MAGE: staffEmblem(cr); break;
    case ROGUE: daggerEmblem(cr); break;
    case WARRIOR: swordAndShieldEmblem(cr); break;
    case SWORD: bigSwordEmblem(cr); break;
    case ARMOR: armorEmblem(cr); break;
    case POTION: potionEmblem(cr); break;
    case STATUE: statueEmblem(cr); break;
    default: break;
    }
}

// Unit blocks are rounded squares; items are cut-cornered, so a player tells them apart at a glance.
void tilePath(cairo_t* cr, bool item, double inset) {
    const double x = 3 + inset, w = S - 6 - 2 * inset;
    if (!item) {
        // A smaller radius at a larger inset keeps the corners concentric, so a rim stays evenly
        // wide around them.
        roundedRect(cr, x, x, w, w, 12 - inset);
        return;
    }
    // The factor is near 2 minus the square root of 2, about 0.59, which keeps the cut edge as far
    // from the tile's edge as the straight sides are.
    const double c = 13 - inset * 0.6;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + c, x);
    cairo_line_to(cr, x + w - c, x);
    cairo_line_to(cr, x + w, x + c);
    cairo_line_to(cr, x + w, x + w - c);
    cairo_line_to(cr, x + w - c, x + w);
    cairo_line_to(cr, x + c, x + w);
    cairo_line_to(cr, x, x + w - c);
    cairo_line_to(cr, x, x + c);
    cairo_close_path(cr);
}

void paintBlock(cairo_t* cr, const BlockLook& cls, bool selected) {
    const bool item = cls.level == 0;
    Rgb base = kindColour(cls.kind);
    // Only the base is lightened, so the emblem keeps its colours when selected.
    if (selected) base = lighten(base, 0.3);

    if (selected) {
        // A warm glow around the tile: the selected block stands out from every other.
        tilePath(cr, item, -3);
        setColor(cr, rgb(0xffeb3b));
        cairo_fill(cr);
    }
    // Drawn over the glow, this leaves a ring 3 units wide of it showing.
    tilePath(cr, item, 0);
    fillShaded(cr, base, Shading{4, 5, OUTLINE_WIDTH});
    // A soft light in the middle behind the emblem.
    circle(cr, 32, 30, 21);
    setColor(cr, lighten(base, 0.5), item ? 0.3 : 0.22);
    cairo_fill(cr);

    // Rims: items a thin gold frame, level 2 silver, level 3 gold.
    if (item || cls.level >= 2) {
        const Rgb rim = cls.level == 2 ? SILVER : GOLD;
        tilePath(cr, item, item ? 3.5 : 2.6);
        setColor(cr, rim);
        cairo_set_line_width(cr, item ? 1.6 : cls.level == 3 ? 4 : 3.2);
        cairo_stroke(cr);
    }
    emblemOf(cr, cls.kind);
    if (cls.level >= 2) {
        // Level 2 has one star at the top right, level 3 one in each top corner. They follow the
        // emblem so that it cannot cover them.
        const std::vector<double> xs = cls.level == 2 ? std::vector<double>{50} : std::vector<double>{14, 50};
        for (double x : xs) {
            star(cr, x, 13, 7.5, 3.3);
            fillShaded(cr, cls.level == 2 ? rgb(0xeceff1) : GOLD, Shading{1, 1.5, 1.6});
        }
    }
    // The selection marks come last, over rim, emblem and stars.
    if (selected) {
        tilePath(cr, item, 2);
        setColor(cr, rgb(0xffffff), 0.9);
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
        star(cr, 11, 54, 5, 1.6, 4);
        // star opens its own sub-path, so both sparks are filled in one go with no line between
        // them.
        star(cr, 55, 51, 3.5, 1.2, 4);
        setColor(cr, rgb(0xffffff));
        cairo_fill(cr);
    }
}

void paintTing(cairo_t* cr) {
    // These must match the size given to paint in registerBlockArt, which maps that box onto the
    // pixels.
    const double w = 384, h = 320;
    roundedRect(cr, 2, 2, w - 4, h - 4, 14);
    setColor(cr, rgb(0x1a1440), 0.82);
    cairo_fill_preserve(cr);
    setColor(cr, rgb(0xffd54f), 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Faint warning stripes.
    cairo_save(cr);
    roundedRect(cr, 4, 4, w - 8, h - 8, 12);
    cairo_clip(cr);
    // Each stripe leans from (x, h) up to (x + h, 0), so the first must start at -h to reach the
    // top left corner. Stripes are 14 wide every 36, leaving gaps of 22.
    for (double x = -h; x < w; x += 36) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
        cairo_line_to(cr, x + h + 14, 0);
        cairo_line_to(cr, x + 14, h);
        cairo_close_path(cr);
    }
    setColor(cr, rgb(0xffffff), 0.05);
    // The stripes do not overlap and share one fill, so the faint white is equally strong on each.
    cairo_fill(cr);
    cairo_restore(cr);
    // Dizzy stars circling an orbit, and a few sparks.
    const double cx = w / 2, cy = h / 2 + 6;
    ellipse(cr, cx, cy, 120, 38);
    setColor(cr, rgb(0xfff59d), 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // The first star stands at the top of the orbit and the others follow 72 degrees apart.
        const double a = -PI / 2 + i * 2 * PI / 5;
        const double sx = cx + 120 * std::cos(a), sy = cy + 38 * std::sin(a);
        // Stars lower on the orbit are larger, as if nearer: 11 at the top, about 18.2 for the two
        // at the bottom.
        const double size = 15 + 4 * std::sin(a);
        star(cr, sx, sy, size, size * 0.45);
        fillShaded(cr, GOLD, Shading{2, 2.5, 2.2});
    }
    // x and y place the upper corner and s scales from there: the bolt is 40 high at s 1 and 48 at
    // 1.2.
    auto bolt = [cr](double x, double y, double s) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 12 * s, y + 18 * s);
        cairo_line_to(cr, x + 4 * s, y + 20 * s);
        cairo_line_to(cr, x + 14 * s, y + 40 * s);
        cairo_line_to(cr, x - 4 * s, y + 16 * s);
        cairo_line_to(cr, x + 4 * s, y + 14 * s);
        cairo_close_path(cr);
        fillShaded(cr, rgb(0xffeb3b), Shading{1.5, 2, 2});
    };
    bolt(40, 40, 1.2);
    bolt(330, 210, 1.1);
    bolt(300, 36, 0.9);
    bolt(64, 226, 0.9);
}

} // namespace

void registerBlockArt() {
    auto& lib = pf::Library::instance();
    for (const BlockLook& look : LOOKS) {
        for (bool selected : {false, true}) {
            // look refers into the static LOOKS table, so a painter kept past this loop stays
            // valid; selected is a loop variable and must be copied.
            lib.registerPicture(selected ? look.selectedPicture : look.picture, [&look, selected](double sx, double sy) {
                // While picture sizes are only being measured, paint throws before it calls the
                // drawing lambda, so costly work belongs inside that lambda.
                return paint(S, S, sx, sy, [&](cairo_t* cr) { paintBlock(cr, look, selected); });
            });
        }
    }
    lib.registerPicture("ting", [](double sx, double sy) { return paint(384, 320, sx, sy, paintTing); });
}

} // namespace art
