#pragma once
// The small builders every layout file assembles its screens from: named bitmaps, button holders, text
// fields, two-frame toggles, greyed copies of pictures and the title ribbon of boards and boxes.
#include <cstdint>
#include <memory>
#include <string>

#include "art/button.h"
#include "art/canvas.h"
#include "platform/display.h"

namespace art {

std::shared_ptr<pf::Bitmap> bitmap(const std::string& pictureClass, const std::string& childName,
                                   double x = 0, double y = 0);

// A named holder around a push button, so that the holder is what the code finds and listens to.
std::shared_ptr<pf::Sprite> button(const std::string& childName, const std::string& label,
                                   const ButtonStyle& style, double x, double y);

// Lettering on boards defaults to white outlined in the art's dark brown.
struct TextLook {
    double size = 22;
    std::uint32_t color = 0xffffff;
    pf::TextAlign align = pf::TextAlign::Left;
    std::uint32_t outlineColor = OUTLINE;
    double outlineWidth = 2.5;
    double leading = 0;
    bool multiline = false;
};

std::shared_ptr<pf::TextField> text(const std::string& childName, double x, double y, double w, double h,
                                    const TextLook& look);

// A stopped clip showing `on` in frame 1 and `off` in frame 2.
std::shared_ptr<pf::MovieClip> toggle(const std::string& on, const std::string& off,
                                      const std::string& childName, double x, double y, double scale = 1);

// How a picture turns grey: luminance weights, then `l * scale + lift`, clamped to white.
struct Greying {
    double red = 0.3086, green = 0.6094, blue = 0.0820;
    double scale = 1, lift = 0;
};

std::shared_ptr<pf::Picture> desaturated(const pf::Picture& picture, const Greying& greying = {});

// A ribbon with folded-back ends across the top of a board; the title is drawn only when given.
void ribbon(cairo_t* cr, double cx, double y, double w, double h, Rgb color, const std::string& title = {},
            const TextStyle& titleStyle = {});

// The carved frame of the boxes and boards: a gold rim around a wooden face with grain and four studs,
// over a soft shadow.
void carvedPlaque(cairo_t* cr, double x, double y, double w, double h, double radius, double shadowAlpha);

// Cream-to-gold lettering with an outline and a drop shadow: the titles of dialogs and boards.
TextStyle goldHeading(double size);

// Outlined lettering with a drop shadow and a touch of gloss, for names and figures on plates.
TextStyle plateHeading(double size, Rgb top, Rgb bottom, double gloss);

// The warm parchment plate inside boxes and cards, where rows of figures and descriptions sit: outlined,
// with a faint inner line 4 units in.
void parchment(cairo_t* cr, double x, double y, double w, double h, double radius = 10);

// ---- Buildings: outlines the backdrops' castles, keeps and houses are drawn from; each picture fills
// them in its own light.

// A wall block; with merlons `merlonHeight` tall along its top when that is above 0, about one every
// `pitch` units.
void wallPath(cairo_t* cr, double x, double y, double w, double h, double merlonHeight = 0, double pitch = 0);

// Short mortar lines scattered over a wall, one per `areaPerLine` square units, each `minLength` to
// `maxLength` long, starting inside the wall by the given margins (the right one leaves room for a line).
struct Mortar {
    double areaPerLine, left, right, top, bottom, minLength, maxLength, width, alpha;
};
void mortarLines(cairo_t* cr, double x, double y, double w, double h, Rgb stone, std::uint32_t seed,
                 const Mortar& look);

// A window with a round head, `w` wide and `h` tall from `top`.
void archPath(cairo_t* cr, double cx, double top, double w, double h);

// How a cone roof curves: its flanks leave the eaves towards `shoulder` x the half-width, `rise` units
// above the eaves there, and end in a point `tip` units long; the eave line bows `sag` units down (0:
// straight).
struct ConeShape {
    double shoulder, rise, tip, sag;
};

// A cone roof over a tower of half-width `half`, its eaves at `base` and its point at `apex`.
void coneRoofPath(cairo_t* cr, double cx, double base, double half, double apex, const ConeShape& shape);

} // namespace art
