/*
 * Paints the cards, panels and information boxes of the shop and upgrade screens with cairo, and
 * assembles the two screens and the information box from them. Two tables, ITEMS and UNIT_KINDS,
 * feed the painters as well as the builders. The link between the two sides is the picture name:
 * registerShopArt() files painters under names put together from a prefix, a table key and a
 * suffix, and the builders put together the same names for bitmap(), so a prefix or key changed on
 * one side has to change on the other. The amount of money is a text field laid over a plate
 * painted into the panel, which setMoneyText() fits to its box.
 */
#include "art/shop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "art/canvas.h"
#include "art/layout_kit.h"
#include "art/menus.h"
#include "platform/library.h"

namespace art {

namespace {

constexpr double PI = std::numbers::pi;
const Rgb INK = rgb(OUTLINE);
const Rgb GOLD = rgb(0xf2c14e);
const Rgb SILVER = rgb(0xcfd8dc);
const Rgb SKIN = rgb(0xf1c27d);
// One character written as its two UTF-8 bytes, so the string's size() is 2 although a single sign
// is drawn.
const std::string MONEY_SIGN = "\xC3\x86";
// setMoneyText() starts at the first size and goes down one unit at a time to the second, so it
// takes at most 14 steps.
constexpr double MONEY_TEXT_SIZE = 28, MONEY_TEXT_MIN = 14;

// The kit's fills and strokes may leave their path behind; every shape here starts afresh.
void shade(cairo_t* cr, Rgb base, const Shading& shading = {}) {
    fillShaded(cr, base, shading);
    // Cairo adds new segments to whatever path is current, so a leftover shape would be painted
    // again together with the next one.
    cairo_new_path(cr);
}

void outline(cairo_t* cr, double width = OUTLINE_WIDTH) {
    strokeOutline(cr, width);
    cairo_new_path(cr);
}

void fill(cairo_t* cr, Rgb color, double alpha = 1) {
    setColor(cr, color, alpha);
    // cairo_fill clears the path by itself, which is why no cairo_new_path follows here as it does
    // in shade() and outline().
    cairo_fill(cr);
}

// Draws the line twice: first in ink, 2.6 wider, then in its colour on top, which leaves a rim of
// 1.3 on either side. A width of 4 gives an ink line of 6.6. The round caps carry the rim around
// both ends, and the save and restore keep cap and line width from reaching the caller's next
// stroke.
void stroke(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb color) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, INK);
    cairo_set_line_width(cr, width + 2.6);
    // The path is kept for the coloured pass; a plain cairo_stroke would clear it and leave that
    // pass nothing to draw.
    cairo_stroke_preserve(cr);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

TextStyle heading(double size, Rgb top = rgb(0xffffff), Rgb bottom = rgb(0xffe08a)) {
    return plateHeading(size, top, bottom, 0.2);
}

// Dark lettering for parchment.
TextStyle ink(double size, const std::string& family = "ui") {
    TextStyle t;
    t.family = family;
    t.size = size;
    t.top = rgb(0x5a3a20);
    t.bottom = rgb(0x3e2512);
    t.outlineWidth = 0;
    return t;
}


// A gold coin, stamped with the money sign unless the figure beside it carries the sign itself.
void coin(cairo_t* cr, double cx, double cy, double r, bool stamped = true) {
    // The same circle 1.5 lower in a darker gold: what the face leaves uncovered is a thin
    // crescent at the bottom that reads as the coin's edge.
    circle(cr, cx, cy + 1.5, r);
    fill(cr, rgb(0xa8741a));
    circle(cr, cx, cy, r);
    shade(cr, rgb(0xf6c945), Shading{2, 2.5, 2});
    circle(cr, cx, cy, r * 0.72);
    setColor(cr, rgb(0xc98a1f), 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    if (!stamped) {
        star(cr, cx, cy, r * 0.5, r * 0.22);
        shade(cr, rgb(0xfff0a0), Shading{0.8, 1, 1.2});
        return;
    }
    TextStyle sign = heading(r * 1.1, rgb(0xfff6c8), rgb(0xf0b640));
    sign.outlineWidth = 1.6;
    sign.shadowOffset = 0;
    // The text box is the square around the coin, 2r on each side, so the sign is placed relative
    // to the coin's centre whatever the radius.
    drawText(cr, MONEY_SIGN, cx - r, cy - r, 2 * r, 2 * r, sign);
}

// The plate the money stands on, with its coin at the left; the amount is a text field over it, and
// as it opens with the money sign, the coin goes without one.
void moneyPlate(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x + 2, y + 4, w - 2, h - 4, h / 2);
    fill(cr, rgb(0x000000), 0.25);
    roundedRect(cr, x, y, w - 2, h - 4, h / 2 - 2);
    shade(cr, rgb(0xe0a93a), Shading{1.5, 2, 2.5});
    roundedRect(cr, x + 5, y + 5, w - 12, h - 14, h / 2 - 7);
    // The gradient runs over the height of the dark inlay: it starts at y + 5 and ends at y + 5 +
    // (h - 14), which is y + h - 9.
    fillVertical(cr, rgb(0x5e3a1f), rgb(0x3e2412), y + 5, y + h - 9);
    outline(cr, 1.6);
    // The gold body is h - 4 high, so its middle line lies at y + h / 2 - 2, and the coin is
    // centred there. With h = 44 the body is 40 high and the coin sits 20 below y, with a radius
    // of 16.
    coin(cr, x + h / 2 - 1, y + h / 2 - 2, h / 2 - 6, false);
}

// A line of text broken into lines that fit `w`, each centred, in the given family and size.
void wrappedText(cairo_t* cr, const std::string& text, double x, double y, double w, double lineH,
                 double size, Rgb color, const std::string& family = "body") {
    cairo_save(cr);
    // Without a font there is nothing to measure with, so no text is drawn. The early return needs
    // its own cairo_restore to match the save above.
    if (!selectFont(cr, family, size)) {
        cairo_restore(cr);
        return;
    }
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            // Empty words are dropped, so leading, trailing and doubled spaces leave no gaps. The
            // space is the one separator: a newline would stay inside its word.
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no space after it and has to be added here.
    if (!word.empty()) words.push_back(word);
    std::vector<std::string> lines;
    std::string line;
    for (const auto& wd : words) {
        std::string candidate = line.empty() ? wd : line + " " + wd;
        cairo_text_extents_t ext;
        cairo_text_extents(cr, candidate.c_str(), &ext);
        // Words are added to a line until the next one would make it too wide. With w = 100, a
        // line of 90 that would grow to 130 is closed and the new word opens the next line. The
        // check for an empty line lets a word wider than `w` stand on a line of its own instead of
        // pushing an empty line first.
        if (ext.x_advance > w && !line.empty()) {
            lines.push_back(line);
            line = wd;
        } else {
            line = candidate;
        }
    }
    // The loop stores a line when the next one begins, so the last line is still pending here. An
    // empty text has none and draws nothing.
    if (!line.empty()) lines.push_back(line);
    setColor(cr, color);
    for (size_t i = 0; i < lines.size(); ++i) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, lines[i].c_str(), &ext);
        // cairo_show_text takes the baseline, not the top, hence the 0.28 of a line kept free
        // below it for descenders. With lineH = 20 the baselines fall at y + 14.4, y + 34.4 and so
        // on. For a word wider than `w` the first term turns negative, and it sticks out equally
        // on both sides.
        cairo_move_to(cr, x + (w - ext.x_advance) / 2, y + lineH * (i + 1) - lineH * 0.28);
        cairo_show_text(cr, lines[i].c_str());
    }
    cairo_restore(cr);
}

// ---- Items ------------------------------------------------------------------------------------------

struct Item {
    const char* key; // part of the picture names and of the child name
    // Chooses the emblem in itemEmblem() and names the "ShopInfo" picture. buildShopInfoBox()
    // counts from 1 to 4, so the four entries of ITEMS must use each of these values once.
    int itemType;
    const char* title;
    // The figure painted on the card and in the information box.
    int price;
    const char* description;
    std::uint32_t color; // the medallion behind the emblem
};

// In the order the screen lists them: sword, armor, potion, statue.
const std::array<Item, 4> ITEMS = {{
    {"Sword", 2, "Sword", 500,
     "Sword blocks join your board in your next battle. A line of them cuts down the enemy's front units.",
     0xc62828},
    {"Armor", 1, "Armor", 350,
     "Armor blocks join your board in your next battle. A line of them stuns the enemy's board for a while.",
     0x8d5a2b},
    {"Potion", 3, "Potion", 500,
     "Potion blocks join your board in your next battle. A line of them heals your headquarters.",
     0x6a1b9a},
    {"Statue", 4, "Statue", 600,
     "Statue blocks join your board in your next battle. A line of them multiplies your score and money.",
     0x2e7d32},
}};

// Drawn upright around the origin, tip at (0, -40), then turned, scaled and moved, as cairo
// applies the transform set last to the points first. The turn of PI / 4 is clockwise on a y axis
// that points down, so the tip ends up at about (28, -28) times `s`: the sword points to the upper
// right.
void swordEmblem(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_rotate(cr, PI / 4);
    cairo_move_to(cr, -6, 12);
    cairo_line_to(cr, -6, -30);
    cairo_line_to(cr, 0, -40);
    cairo_line_to(cr, 6, -30);
    cairo_line_to(cr, 6, 12);
    cairo_close_path(cr);
    shade(cr, rgb(0xe3e9ef), Shading{2, 2, 2.4});
    stroke(cr, 0, -32, 0, 8, 1.2, rgb(0xaab4bd));
    roundedRect(cr, -18, 11, 36, 8, 3);
    shade(cr, GOLD, Shading{1.5, 2, 2.2});
    roundedRect(cr, -4, 19, 8, 16, 2);
    shade(cr, rgb(0x7a4a26), Shading{1, 1, 2});
    circle(cr, 0, 38, 5);
    shade(cr, GOLD, Shading{1, 1.5, 2});
    cairo_restore(cr);
}

void armorEmblem(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -30, -26);
    cairo_curve_to(cr, -20, -32, -12, -30, -8, -24);
    cairo_curve_to(cr, -4, -20, 4, -20, 8, -24);
    cairo_curve_to(cr, 12, -30, 20, -32, 30, -26);
    cairo_line_to(cr, 26, -8);
    cairo_curve_to(cr, 24, 10, 24, 20, 20, 32);
    cairo_curve_to(cr, 8, 38, -8, 38, -20, 32);
    cairo_curve_to(cr, -24, 20, -24, 10, -26, -8);
    cairo_close_path(cr);
    shade(cr, rgb(0xcd7f32), Shading{3, 4, 2.5});
    cairo_move_to(cr, 0, -18);
    cairo_line_to(cr, 0, 32);
    setColor(cr, rgb(0x8a5220), 0.8);
    // Line widths are scaled along with the shape: at s = 0.7 this seam is 1.4 wide on the card.
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double y : {-4.0, 12.0}) {
        cairo_move_to(cr, -18, y);
        cairo_curve_to(cr, -8, y + 5, 8, y + 5, 18, y);
        setColor(cr, rgb(0xf0b77a), 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (double x : {-20.0, 20.0}) {
        circle(cr, x, -20, 2.6);
        shade(cr, GOLD, Shading{0.8, 0.8, 1.2});
    }
    cairo_restore(cr);
}

void potionEmblem(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    roundedRect(cr, -7, -36, 14, 10, 3);
    shade(cr, rgb(0x8d5a2b), Shading{1, 1.5, 2});
    roundedRect(cr, -9, -28, 18, 16, 3);
    shade(cr, rgb(0xdfeef5), Shading{1.5, 1.5, 2});
    circle(cr, 0, 10, 28);
    shade(cr, rgb(0xd81b60), Shading{4, 5, 2.5});
    // The surface of the liquid is a plain rectangle from -30 to 30, cut to a circle of radius 25
    // inside the glass of 28. The inner save and restore confine the clip to this band, so the
    // highlights that follow are drawn without it.
    cairo_save(cr);
    circle(cr, 0, 10, 25);
    cairo_clip(cr);
    cairo_rectangle(cr, -30, -6, 60, 8);
    fill(cr, rgb(0xff6f9c), 0.6);
    cairo_restore(cr);
    ellipse(cr, -10, 0, 6, 9);
    fill(cr, rgb(0xffffff), 0.55);
    circle(cr, 10, 22, 3);
    fill(cr, rgb(0xffffff), 0.35);
    cairo_restore(cr);
}

void statueEmblem(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    // The plinth is built from the bottom up: the wide slab, then the step from 16 to 26 that
    // overlaps it by two units. The figure's feet stand on the step's top edge at 16.
    roundedRect(cr, -26, 24, 52, 12, 3);
    shade(cr, rgb(0xb8860b), Shading{1.5, 2, 2.2});
    roundedRect(cr, -18, 16, 36, 10, 2);
    shade(cr, rgb(0xd4a017), Shading{1, 1.5, 2});
    // A figure with a raised sword, all in gold.
    cairo_move_to(cr, -13, 16);
    cairo_curve_to(cr, -15, -2, -10, -10, 0, -10);
    cairo_curve_to(cr, 10, -10, 15, -2, 13, 16);
    cairo_close_path(cr);
    shade(cr, rgb(0xf6c945), Shading{2, 3, 2.2});
    stroke(cr, 9, -6, 20, -30, 3, rgb(0xf6c945));
    circle(cr, 0, -19, 8);
    shade(cr, rgb(0xf6c945), Shading{2, 2, 2.2});
    star(cr, 0, -34, 6, 2.6);
    shade(cr, rgb(0xfff3b0), Shading{0, 0, 1.4});
    cairo_restore(cr);
}

void itemEmblem(cairo_t* cr, const Item& item, double cx, double cy, double s) {
    switch (item.itemType) {
    case 2:
        swordEmblem(cr, cx, cy, s);
        break;
    case 1:
        armorEmblem(cr, cx, cy, s);
        break;
    case 3:
        potionEmblem(cr, cx, cy, s);
        break;
    // Type 4, the statue, arrives here, and so would any type without a case of its own.
    default:
        statueEmblem(cr, cx, cy, s);
    }
}

void medallion(cairo_t* cr, double cx, double cy, double r, Rgb face, Rgb rim) {
    circle(cr, cx, cy + 2, r);
    fill(cr, rgb(0x000000), 0.25);
    circle(cr, cx, cy, r);
    shade(cr, rim, Shading{2, 3, 2.5});
    // The face is 5 units smaller than the rim, so a medallion of 34 shows a face of 29. The
    // upgrade card clips its bust to this same inner radius; a change here has to be made there
    // too.
    circle(cr, cx, cy, r - 5);
    fillVertical(cr, lighten(face, 0.3), darken(face, 0.15), cy - r, cy + r);
    outline(cr, 2);
}

// `cx` is the plate's horizontal centre, but `y` is its top edge. The coin takes a square of side
// h at the left and the figure gets the rest, less 8 at the right. The shop card's plate, 78 by 30
// around 132, runs from 93 to 171, with its coin at 108 and its text from 123 to 163.
void pricePlate(cairo_t* cr, double cx, double y, double w, double h, int price) {
    roundedRect(cr, cx - w / 2, y, w, h, h / 2);
    shade(cr, rgb(0x5e3a1f), Shading{1.5, 2, 2});
    coin(cr, cx - w / 2 + h / 2, y + h / 2, h / 2 - 3);
    drawText(cr, std::to_string(price), cx - w / 2 + h, y + 1, w - h - 8, h - 2,
             heading(h * 0.7, rgb(0xffffff), rgb(0xffe08a)));
}

std::shared_ptr<pf::Picture> paintShopCard(const Item& item, double sx, double sy) {
    using namespace shoplayout;
    return paint(CARD_W, CARD_H, sx, sy, [&](cairo_t* cr) {
        roundedRect(cr, 3, 6, CARD_W - 4, CARD_H - 6, 14);
        fill(cr, rgb(0x000000), 0.3);
        roundedRect(cr, 1, 1, CARD_W - 4, CARD_H - 5, 14);
        shade(cr, rgb(0xe0a93a), Shading{2, 3, 2.5});
        // Parchment from 7 to CARD_W - 9 across, its inner line 4 further in: the name runs across the
        // top, the medallion and the price plate share the row below, all inside that line.
        parchment(cr, 7, 7, CARD_W - 16, CARD_H - 17, 10);
        drawText(cr, item.title, 18, 12, CARD_W - 36, 36, ink(28));
        // The medallion spans 18 to 86 across and the price plate starts at 93, so a larger radius
        // soon closes the gap of 7 between them.
        medallion(cr, 52, 92, 34, rgb(item.color), rgb(0xf6c945));
        itemEmblem(cr, item, 52, 92, 0.7);
        pricePlate(cr, 132, 78, 78, 30, item.price);
    });
}

std::shared_ptr<pf::Picture> paintShopInfo(const Item& item, double sx, double sy) {
    using namespace shoplayout;
    return paint(INFO_W, INFO_H, sx, sy, [&](cairo_t* cr) {
        carvedPlaque(cr, 0, 0, INFO_W, INFO_H, 20, 0.28);
        ribbon(cr, INFO_W / 2 - 2, 14, 210, 40, rgb(0xc62828), item.title, heading(28));
        parchment(cr, 22, 70, INFO_W - 48, 176, 10);
        medallion(cr, 84, 136, 50, rgb(item.color), rgb(0xf6c945));
        // The emblem keeps nearly the same proportion to its medallion as on the card: 1.02 to 50
        // here, 0.7 to 34 there.
        itemEmblem(cr, item, 84, 136, 1.02);
        // The column starts at 140, just right of the medallion's edge at 134. Lines are 20 apart,
        // so the sixth has its baseline at 194.4, above the price plate at 198; a seventh would
        // run into the plate.
        wrappedText(cr, item.description, 140, 80, 166, 20, 14.5, rgb(0x4a2e1a));
        drawText(cr, "PRICE", 36, 196, 100, 34, ink(22));
        pricePlate(cr, 206, 198, 150, 34, item.price);
    });
}

void registerItemPictures() {
    auto& lib = pf::Library::instance();
    for (const auto& item : ITEMS) {
        const std::string name = std::string("ShopItem") + item.key;
        // Capturing `item` by reference is sound because it refers to an element of ITEMS, which
        // lives as long as the program. `name` is local to one turn of the loop, so the grey
        // painter below takes a copy.
        lib.registerPicture(name, [&item](double sx, double sy) { return paintShopCard(item, sx, sy); });
        // The grey card is made from the coloured picture the library returns for `name`, not
        // painted anew, so the two scales go unused and the coloured picture decides its density.
        lib.registerPicture(name + "Grey", [name](double, double) {
            return desaturated(*pf::Library::instance().picture(name));
        });
        // Named by type and not by key, so that the information box can find its frames by
        // counting: the sword is "ShopInfo2".
        lib.registerPicture("ShopInfo" + std::to_string(item.itemType),
                            [&item](double sx, double sy) { return paintShopInfo(item, sx, sy); });
    }
}

// ---- Units ------------------------------------------------------------------------------------------

struct Unit {
    const char* key;
    const char* title;
    std::uint32_t color;
    // The prices of the step to level 2 and of the step to level 3. Each is the cost of one step,
    // not a running total.
    int cost2, cost3;
    const char* description;
};

// An entry's position is the `kind` used throughout: the cases in unitWeapon() and unitBust() and
// the names in buildUpgradeScreen() follow this order, so moving an entry means moving all of
// those. With too many entries the array does not compile, but with too few the rest would hold
// null strings.
const std::array<Unit, upgradelayout::UNITS> UNIT_KINDS = {{
    {"Archer", "Archer", 0x4caf50, 600, 1350, "Arrows from afar"},
    {"Berserker", "Berserker", 0xe53935, 600, 1425, "A heavy axe"},
    {"Mage", "Mage", 0x8e44ad, 675, 1425, "Hurls fireballs"},
    {"Rogue", "Rogue", 0x26a69a, 525, 1275, "Quick daggers"},
    {"Warrior", "Warrior", 0x1e88e5, 600, 1350, "Sword and shield"},
}};

// The weapon each kind carries, over its shoulder.
void unitWeapon(cairo_t* cr, int kind, double cx, double cy) {
    switch (kind) {
    case 0: { // a bow, its string towards the archer
        // The arc covers about 69 degrees above and below the horizontal and bulges to the right.
        // Its ends lie at bx + 8.5 and cy -/+ 22.4, and the string below is the straight line
        // between these two points.
        const double bx = cx - 4, r = 24, a = PI / 2.6;
        cairo_save(cr);
        // cairo_arc draws a line from the current point to its start if there is one, so the bow
        // relies on the empty path that shade() and fill() leave.
        cairo_arc(cr, bx, cy, r, -a, a);
        setColor(cr, INK);
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        setColor(cr, rgb(0x8d5a2b));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_restore(cr);
        stroke(cr, bx + r * std::cos(a), cy - r * std::sin(a), bx + r * std::cos(a), cy + r * std::sin(a), 0.8,
               rgb(0xeeeeee));
        break;
    }
    case 1: // an axe
        // The haft comes first, so that the blade painted after it covers the place where they
        // meet.
        stroke(cr, cx - 6, cy + 30, cx + 14, cy - 26, 4, rgb(0x8d5a2b));
        cairo_move_to(cr, cx + 10, cy - 20);
        cairo_curve_to(cr, cx + 32, cy - 34, cx + 40, cy - 8, cx + 26, cy + 2);
        cairo_close_path(cr);
        shade(cr, SILVER, Shading{1.5, 2, 2.2});
        break;
    case 2: // a staff with an orb
        stroke(cr, cx + 18, cy + 32, cx + 18, cy - 22, 4, rgb(0x8d5a2b));
        circle(cr, cx + 18, cy - 28, 8);
        shade(cr, rgb(0xff9800), Shading{2, 2, 2});
        circle(cr, cx + 16, cy - 31, 2.5);
        fill(cr, rgb(0xffffff), 0.7);
        break;
    case 3: // a dagger
        cairo_move_to(cr, cx + 16, cy - 28);
        cairo_line_to(cr, cx + 21, cy - 8);
        cairo_line_to(cr, cx + 11, cy - 8);
        cairo_close_path(cr);
        shade(cr, SILVER, Shading{1, 1.5, 2});
        stroke(cr, cx + 8, cy - 6, cx + 24, cy - 6, 2.5, GOLD);
        stroke(cr, cx + 16, cy - 4, cx + 16, cy + 6, 3, rgb(0x5d4037));
        break;
    default: // a round shield
        circle(cr, cx + 20, cy + 10, 18);
        shade(cr, rgb(0x1565c0), Shading{2, 3, 2.2});
        circle(cr, cx + 20, cy + 10, 6);
        shade(cr, GOLD, Shading{1, 1, 1.6});
        break;
    }
}

// A head-and-shoulders bust of a unit kind, in its colour; a higher level adds a gold trim.
void unitBust(cairo_t* cr, int kind, double cx, double cy, int level) {
    // `kind` is used as an index without a check and must lie between 0 and UNITS - 1. The parts
    // are painted from back to front, each covering the last: shoulders, head, headgear, weapon.
    const Rgb cloth = rgb(UNIT_KINDS[kind].color);
    // Shoulders.
    cairo_move_to(cr, cx - 34, cy + 40);
    cairo_curve_to(cr, cx - 32, cy + 14, cx - 18, cy + 8, cx, cy + 8);
    cairo_curve_to(cr, cx + 18, cy + 8, cx + 32, cy + 14, cx + 34, cy + 40);
    cairo_close_path(cr);
    shade(cr, cloth, Shading{2, 3, 2.4});
    // The level is the one the card shows, so the gold collar appears on the card that offers
    // level 3 and on the finished card.
    if (level >= 3) {
        cairo_move_to(cr, cx - 12, cy + 10);
        cairo_line_to(cr, cx, cy + 24);
        cairo_line_to(cr, cx + 12, cy + 10);
        setColor(cr, GOLD);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Head.
    circle(cr, cx, cy - 8, 16);
    shade(cr, SKIN, Shading{2, 2.5, 2.2});
    circle(cr, cx - 5.5, cy - 8, 2);
    fill(cr, INK);
    circle(cr, cx + 5.5, cy - 8, 2);
    fill(cr, INK);
    // Headgear.
    switch (kind) {
    // The last curve goes back across the forehead instead of closing straight at the bottom,
    // which leaves the face open. The hood is slightly darker than the cloth so that it stands out
    // from the shoulders.
    case 0: // a pointed hood
    case 3:
        cairo_move_to(cr, cx - 18, cy - 4);
        cairo_curve_to(cr, cx - 20, cy - 26, cx - 6, cy - 34, cx + 4, cy - 40);
        cairo_curve_to(cr, cx + 4, cy - 32, cx + 20, cy - 24, cx + 18, cy - 4);
        cairo_curve_to(cr, cx + 12, cy - 18, cx - 12, cy - 18, cx - 18, cy - 4);
        cairo_close_path(cr);
        shade(cr, darken(cloth, 0.1), Shading{2, 2, 2.2});
        if (kind == 3) { // the rogue's mask
            // The mask covers the eyes painted with the head, so smaller white ones are drawn
            // again on top of it.
            roundedRect(cr, cx - 15, cy - 12, 30, 8, 3);
            fill(cr, rgb(0x263238), 0.9);
            circle(cr, cx - 5.5, cy - 8, 1.6);
            fill(cr, rgb(0xffffff));
            circle(cr, cx + 5.5, cy - 8, 1.6);
            fill(cr, rgb(0xffffff));
        }
        break;
    case 1: // a horned helmet
        // One horn is described and mirrored by the sign of `side`. Both come before the dome,
        // which then overlaps their roots.
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, cx + side * 12, cy - 18);
            cairo_curve_to(cr, cx + side * 26, cy - 20, cx + side * 28, cy - 32, cx + side * 24, cy - 40);
            cairo_curve_to(cr, cx + side * 22, cy - 30, cx + side * 18, cy - 26, cx + side * 10, cy - 26);
            cairo_close_path(cr);
            shade(cr, rgb(0xfff3e0), Shading{1, 1.5, 2});
        }
        // With y pointing down, the arc from PI to 2 * PI is the upper half of the circle; closing
        // the path draws the helmet's flat lower edge.
        cairo_arc(cr, cx, cy - 12, 17, PI, 2 * PI);
        cairo_close_path(cr);
        shade(cr, SILVER, Shading{2, 2, 2.2});
        break;
    case 2: // a pointed hat with a wide brim
        cairo_move_to(cr, cx - 14, cy - 20);
        cairo_curve_to(cr, cx - 6, cy - 34, cx + 2, cy - 44, cx + 14, cy - 52);
        cairo_curve_to(cr, cx + 8, cy - 40, cx + 12, cy - 30, cx + 14, cy - 20);
        cairo_close_path(cr);
        shade(cr, cloth, Shading{2, 2, 2.2});
        // The brim follows the cone so that it hides the cone's open foot.
        ellipse(cr, cx, cy - 20, 26, 6);
        shade(cr, darken(cloth, 0.2), Shading{1, 1.5, 2.2});
        star(cr, cx + 2, cy - 32, 4.5, 2);
        fill(cr, rgb(0xffe082));
        break;
    default: // a steel helmet with a plume
        cairo_move_to(cr, cx, cy - 26);
        cairo_curve_to(cr, cx + 10, cy - 42, cx + 24, cy - 38, cx + 26, cy - 26);
        cairo_curve_to(cr, cx + 16, cy - 32, cx + 8, cy - 26, cx, cy - 26);
        cairo_close_path(cr);
        shade(cr, rgb(0xe53935), Shading{1, 1.5, 2});
        cairo_arc(cr, cx, cy - 10, 18, PI, 2 * PI);
        // The arc ends at its right side at cy - 10; these lines carry the helmet 4 units further
        // down on both sides before the path closes.
        cairo_line_to(cr, cx + 18, cy - 6);
        cairo_line_to(cr, cx - 18, cy - 6);
        cairo_close_path(cr);
        shade(cr, SILVER, Shading{2, 2, 2.2});
        roundedRect(cr, cx - 2, cy - 16, 4, 14, 1.5);
        fill(cr, rgb(0x607d8b));
        break;
    }
    unitWeapon(cr, kind, cx + 18, cy + 6);
}

// Where the price stood on a finished card, so the player sees why it no longer answers.
void maxedStamp(cairo_t* cr) {
    using namespace upgradelayout;
    cairo_save(cr);
    // Moves the origin to the middle of the stamp, so that the turn of -0.08 radians, about 4.6
    // degrees anticlockwise, tilts it in place. The box and the word are then laid out around
    // zero.
    cairo_translate(cr, CARD_W / 2 - 2, 262);
    cairo_rotate(cr, -0.08);
    roundedRect(cr, -56, -20, 112, 40, 9);
    setColor(cr, rgb(0xfff8e6), 0.9);
    // Keeps the path so that the red border follows the same rounded box.
    cairo_fill_preserve(cr);
    setColor(cr, rgb(0xc62828));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    TextStyle word = heading(30, rgb(0xe53935), rgb(0xb71c1c));
    word.outline = rgb(0xfff8e6);
    word.outlineWidth = 1.5;
    word.shadowOffset = 0;
    word.gloss = 0;
    drawText(cr, "MAXED", -50, -18, 100, 36, word);
    cairo_restore(cr);
}

// Frame 1 offers level 2 and frame 2 level 3, with the price of that step. A finished card is frame 2
// once level 3 is reached: the level it stands at, all its stars and the "MAXED" stamp for a price; the
// screen shows it greyed, stamp and all.
std::shared_ptr<pf::Picture> paintUpgradeCard(int kind, int frame, bool finished, double sx, double sy) {
    using namespace upgradelayout;
    const Unit& unit = UNIT_KINDS[kind];
    // Frames count from 1 and the first offers level 2, so the level is one more than the frame: 2
    // or 3.
    const int level = frame + 1;
    return paint(CARD_W, CARD_H, sx, sy, [&](cairo_t* cr) {
        const Rgb color = rgb(unit.color);
        roundedRect(cr, 3, 6, CARD_W - 4, CARD_H - 6, 14);
        fill(cr, rgb(0x000000), 0.3);
        roundedRect(cr, 1, 1, CARD_W - 4, CARD_H - 5, 14);
        shade(cr, level == 3 ? rgb(0xf6c945) : rgb(0xc9ced6), Shading{2, 3, 2.5});
        parchment(cr, 7, 7, CARD_W - 16, CARD_H - 17, 10);
        // The kind's banner with its name.
        roundedRect(cr, 12, 12, CARD_W - 26, 36, 8);
        fillVertical(cr, lighten(color, 0.1), darken(color, 0.2), 12, 48);
        outline(cr, 2);
        drawText(cr, unit.title, 16, 13, CARD_W - 34, 34, heading(24));
        medallion(cr, CARD_W / 2 - 2, 104, 48, lighten(color, 0.35), level == 3 ? rgb(0xf6c945) : SILVER);
        cairo_save(cr);
        // 43 is the medallion's radius of 48 less its rim of 5. The bust's shoulders go down to
        // 112 + 40 = 152 while the face ends at 147; without the clip they, and parts of the
        // weapon, would cover the rim. The restore after the bust lifts the clip for the
        // lettering.
        circle(cr, CARD_W / 2 - 2, 104, 43);
        cairo_clip(cr);
        unitBust(cr, kind, CARD_W / 2 - 4, 112, level);
        cairo_restore(cr);
        // The stamp's box starts at 242, before its tilt, where the price plate starts at 256. A
        // finished card therefore has its stars and description 18 higher, in the room left by the
        // missing "UPGRADE TO" line.
        const double starsY = finished ? 200 : 218, textY = finished ? 214 : 232;
        if (finished) {
            drawText(cr, "LEVEL " + std::to_string(level), 14, 158, CARD_W - 30, 30, ink(26));
        } else {
            drawText(cr, "UPGRADE TO", 14, 158, CARD_W - 30, 20, ink(15));
            drawText(cr, "LEVEL " + std::to_string(level), 14, 176, CARD_W - 30, 30, ink(26));
        }
        for (int i = 0; i < level; ++i) {
            // Centres the row whatever the number of stars: offsets of -12 and 12 for two, and
            // -24, 0 and 24 for three. The 2.0 matters: integer division would put two stars at 0
            // and 24.
            star(cr, CARD_W / 2 - 2 + (i - (level - 1) / 2.0) * 24, starsY, 10, 4.5);
            // A finished card is shown without colour: its stars are a deeper gold, so that they still
            // read as earned rather than as empty outlines.
            shade(cr, finished ? rgb(0xc28f14) : rgb(0xffd54f), Shading{1.5, 1.5, 1.8});
        }
        wrappedText(cr, unit.description, 14, textY, CARD_W - 30, 18, 12.5, rgb(0x6b4a2a));
        if (finished)
            maxedStamp(cr);
        else
            pricePlate(cr, CARD_W / 2 - 2, 256, 104, 30, level == 2 ? unit.cost2 : unit.cost3);
    });
}

void registerUnitPictures() {
    auto& lib = pf::Library::instance();
    for (int kind = 0; kind < upgradelayout::UNITS; ++kind)
        for (int frame = 1; frame <= 2; ++frame) {
            // Gives names such as "UpgradeArcher1" and "UpgradeArcher2", which
            // buildUpgradeScreen() puts together in the same way.
            const std::string name = std::string("Upgrade") + UNIT_KINDS[kind].key + std::to_string(frame);
            // The loop variables are copied, since the painter may be called after the loop has
            // ended.
            lib.registerPicture(name, [kind, frame](double sx, double sy) {
                return paintUpgradeCard(kind, frame, false, sx, sy);
            });
            // The grey card cannot be taken from the coloured one as the shop's is, because a
            // finished card is laid out differently. It is painted again with `finished` set, at
            // the requested scale, and then loses its colour.
            if (frame == 2)
                lib.registerPicture(name + "Grey", [kind](double sx, double sy) {
                    return desaturated(*paintUpgradeCard(kind, 2, true, sx, sy));
                });
        }
}

// ---- The boards the screens stand on ----------------------------------------------------------------

std::shared_ptr<pf::Picture> paintShopPanel(double sx, double sy) {
    using namespace shoplayout;
    // The panel covers the whole 800 by 480 screen and is placed at its corner, so the layout
    // constants used for the buttons and fields also serve as painting coordinates here.
    return paint(800, 480, sx, sy, [](cairo_t* cr) {
        carvedPlaque(cr, 16, 82, 412, 336, 22, 0.28);
        // The sign that the information box covers when it opens.
        roundedRect(cr, INFO_X + 4, INFO_Y + 8, INFO_W - 4, INFO_H - 8, 20);
        fill(cr, rgb(0x000000), 0.22);
        parchment(cr, INFO_X, INFO_Y, INFO_W - 4, INFO_H - 6, 20);
        drawText(cr, "Welcome, commander!", INFO_X + 20, INFO_Y + 40, INFO_W - 44, 40, ink(30));
        wrappedText(cr,
                    "Tap an item to see what it does. What you buy joins your board in your next battle.",
                    INFO_X + 36, INFO_Y + 100, INFO_W - 76, 24, 17, rgb(0x4a2e1a));
        medallion(cr, INFO_X + INFO_W / 2 - 2, INFO_Y + 236, 44, rgb(0xc62828), rgb(0xf6c945));
        coin(cr, INFO_X + INFO_W / 2 - 2, INFO_Y + 236, 30);
        ribbon(cr, 400, 14, 240, 50, rgb(0x2f8fe8), "SHOP", heading(38));
        // The plate and moneyField() use the same MONEY_ constants, which keeps the live amount
        // over its painted plate.
        moneyPlate(cr, MONEY_X, MONEY_Y, MONEY_W, MONEY_H);
    });
}

std::shared_ptr<pf::Picture> paintUpgradePanel(double sx, double sy) {
    using namespace shoplayout;
    return paint(800, 480, sx, sy, [](cairo_t* cr) {
        carvedPlaque(cr, 10, 84, 784, 334, 22, 0.28);
        ribbon(cr, 400, 14, 270, 50, rgb(0x8e44ad), "UPGRADE", heading(38));
        // Takes the shop's MONEY_ constants, as moneyField() serves both screens and places the
        // amount by them.
        moneyPlate(cr, MONEY_X, MONEY_Y, MONEY_W, MONEY_H);
    });
}

// ---- Layout pieces ----------------------------------------------------------------------------------

std::shared_ptr<pf::Sprite> earnButton() {
    using namespace shoplayout;
    ButtonStyle style = ButtonStyle::blue(EARN_W, BUTTON_H);
    style.labelSize = 22;
    auto earn = button("earnBtn", "+50 " + MONEY_SIGN, style, EARN_X, BAR_Y);
    // The film mark from the result box's control, so the two read alike.
    auto mark = bitmap("VideoMark", "", 10, (BUTTON_H - 4 - 24) / 2 - 1);
    // The mark lies over the button and would otherwise be a mouse target itself.
    mark->mouseEnabled = false;
    earn->addChild(mark);
    return earn;
}

std::shared_ptr<pf::TextField> moneyField() {
    using namespace shoplayout;
    // The field starts one plate height in from the left, leaving a square for the painted coin,
    // and stops 16 short of the right end.
    return text("moneyTxt", MONEY_X + MONEY_H, MONEY_Y + 4, MONEY_W - MONEY_H - 16, MONEY_H - 12,
                {.size = MONEY_TEXT_SIZE, .color = 0xffe08a, .align = pf::TextAlign::Center});
}

// Both screens call this before adding anything else, so that their cards, text and buttons lie
// over the background and the panel.
void addBackdrop(pf::Sprite& screen, const std::string& panel) {
    screen.addChild(bitmap("MenuBackground", "background"));
    auto board = bitmap(panel, "panel");
    board->mouseEnabled = false;
    screen.addChild(board);
}

} // namespace

void setMoneyText(pf::TextField& field, const std::string& text) {
    using namespace shoplayout;
    pf::TextFormat format = field.format();
    // Each call starts again from the full size, so an amount that has become shorter gets its
    // larger lettering back.
    format.size = MONEY_TEXT_SIZE;
    field.setFormat(format);
    field.setText(text);
    // The text has to be set before this loop, which measures it after each step. It stops at the
    // first size that fits or at 14, and a text still too wide at 14 stays that way. Lettering
    // that ends at 20 moves the field down by (28 - 20) * 0.5 = 4.
    while (field.textWidth() > field.boxWidth && format.size > MONEY_TEXT_MIN) {
        format.size -= 1;
        field.setFormat(format);
    }
    // Smaller lettering stays on the plate's middle line.
    field.y = MONEY_Y + 4 + (MONEY_TEXT_SIZE - format.size) * 0.5;
}

void buildShopScreen(pf::Sprite& screen) {
    using namespace shoplayout;
    addBackdrop(screen, "ShopPanel");
    screen.addChild(moneyField());
    // In the same order as ITEMS, since one index picks both the child's name and its picture.
    const char* names[4] = {"swordItem", "armorItem", "potionItem", "statueItem"};
    for (int i = 0; i < 4; ++i) {
        auto item = std::make_shared<pf::Sprite>();
        item->name = names[i];
        const std::string picture = std::string("ShopItem") + ITEMS[i].key;
        item->addChild(bitmap(picture, "face"));
        // The grey copy lies exactly over the coloured face and starts hidden, so the card changes
        // its look by switching `visible` alone.
        auto grey = bitmap(picture + "Grey", "grey");
        grey->visible = false;
        item->addChild(grey);
        // A click on either picture then counts as a click on the named card.
        item->mouseChildren = false;
        // Fills the grid row by row: the remainder gives the column and the quotient the row, so
        // the potion, i = 2, opens the second row.
        item->x = CARD_X[i % 2];
        item->y = CARD_Y[i / 2];
        screen.addChild(item);
    }
    screen.addChild(earnButton());
    screen.addChild(button("exitBtn", "BACK", ButtonStyle::wood(140, BUTTON_H), EXIT_X, BAR_Y));
}

void buildShopInfoBox(pf::MovieClip& box) {
    using namespace shoplayout;
    std::vector<pf::DisplayObjectPtr> frames;
    // Frames follow itemType and not the order of ITEMS, so armor, type 1, comes first and sword
    // second.
    for (int type = 1; type <= 4; ++type)
        frames.push_back(bitmap("ShopInfo" + std::to_string(type), "", INFO_X, INFO_Y));
    box.setFrames(std::move(frames));
    // The frames are one description per item and not an animation, so the clip must stand still
    // until a frame is chosen.
    box.stop();
    const double y = INFO_Y + INFO_H - 82;
    box.addChild(button("okBtn", "BUY", ButtonStyle::play(136, BUTTON_H), INFO_X + 26, y));
    box.addChild(button("cancelBtn", "CANCEL", ButtonStyle::red(136, BUTTON_H), INFO_X + INFO_W - 26 - 140, y));
}

void buildUpgradeScreen(pf::Sprite& screen) {
    using namespace upgradelayout;
    addBackdrop(screen, "UpgradePanel");
    screen.addChild(moneyField());
    // Must match the order of UNIT_KINDS, because `kind` indexes both.
    const char* names[UNITS] = {"archerItem", "berserkerItem", "mageItem", "rogueItem", "warriorItem"};
    for (int kind = 0; kind < UNITS; ++kind) {
        auto item = std::make_shared<pf::MovieClip>();
        item->name = names[kind];
        const std::string picture = std::string("Upgrade") + UNIT_KINDS[kind].key;
        // The two frames are the offers of level 2 and level 3. The clip is stopped so that it
        // rests on one offer.
        item->setFrames({bitmap(picture + "1", ""), bitmap(picture + "2", "")});
        item->stop();
        // There is one grey card per unit, the finished one with the stamp. It is a child added
        // over the frames and hides them once it is made visible.
        auto grey = bitmap(picture + "2Grey", "grey");
        grey->visible = false;
        item->addChild(grey);
        item->mouseChildren = false;
        item->x = CARD_X0 + CARD_STEP * kind;
        item->y = CARD_Y;
        screen.addChild(item);
    }
    screen.addChild(button("exitBtn", "BACK", ButtonStyle::wood(140, shoplayout::BUTTON_H), shoplayout::EXIT_X,
                           shoplayout::BAR_Y));
    screen.addChild(earnButton());
}

// Hands over painters under their names and paints nothing itself. The item and unit helpers add
// the cards, their grey copies and the information pictures.
void registerShopArt() {
    auto& lib = pf::Library::instance();
    lib.registerPicture("ShopPanel", paintShopPanel);
    lib.registerPicture("UpgradePanel", paintUpgradePanel);
    registerItemPictures();
    registerUnitPictures();
}

} // namespace art
