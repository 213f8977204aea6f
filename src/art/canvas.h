#pragma once
// Cairo drawing for the game's pictures: paint() rasterises a drawing made in design units into a
// pf::Picture at the display's scale, and the kit below gives every picture the same look (rounded
// shapes, gentle vertical gradients, one highlight and one shadow tone, a dark outline).
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0; // 0..1
};

Rgb rgb(std::uint32_t hex); // 0xRRGGBB
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighten(Rgb c, double t) {
    return mix(c, Rgb{1, 1, 1}, t);
}
inline Rgb darken(Rgb c, double t) {
    return mix(c, Rgb{0, 0, 0}, t);
}
void setColor(cairo_t* cr, Rgb c, double alpha = 1);

inline constexpr std::uint32_t OUTLINE = 0x2b1d14;
inline constexpr double OUTLINE_WIDTH = 2.5;

// A w x h unit picture made at scaleX x scaleY pixels per unit; `draw` works in design units.
std::shared_ptr<pf::Picture> paint(double w, double h, double scaleX, double scaleY,
                                   const std::function<void(cairo_t*)>& draw);
// The same picture painted as horizontal bands on several threads at once (cairo's gradients may round
// a rare pixel one step apart): for large pictures drawn with hundreds of operations, which then take a
// third of the time. `draw` runs once per band, each time seeing only its band's rows, and concurrently:
// it must keep to its context, its locals and the kit below (text included), with no shared counters,
// random draws or library calls. The bands follow from the picture's size alone, so the pixels do too.
std::shared_ptr<pf::Picture> paintInBands(double w, double h, double scaleX, double scaleY,
                                          const std::function<void(cairo_t*)>& draw);

// Paths (appended to the current path).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
inline void circle(cairo_t* cr, double cx, double cy, double r) {
    ellipse(cr, cx, cy, r, r);
}
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);

// How a shape is shaded: bands of the highlight and shadow tones inside its top and bottom edges.
struct Shading {
    double highlight = 3;           // depth of the top band, units (0 = none)
    double shadow = 4;              // depth of the bottom band
    double outline = OUTLINE_WIDTH; // 0 = no outline
    Rgb outlineColor = rgb(OUTLINE);
};

// Fills the current path in `base` with the game's shading and outline, and clears the path.
void fillShaded(cairo_t* cr, Rgb base, const Shading& shading = {});
// Fills the current path with a top-to-bottom gradient between two y positions; keeps the path.
void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha = 1);
void strokeOutline(cairo_t* cr, double width = OUTLINE_WIDTH, Rgb color = rgb(OUTLINE));

// Large soft gradients laid straight onto the picture being painted. Through pixman each costs a pass
// over every pixel it covers (a radial one over a 1280 x 768 backdrop takes some 12 ms); these touch only
// the pixels they change, with colours from a table, and look the same: colours blend straight between
// the stops and hold past the ends, composited over what is there. They need an unturned, unclipped
// context drawing over its own picture, and fall back to cairo's gradients otherwise.
struct Stop {
    double at; // 0..1 along the gradient
    Rgb color;
    double alpha = 1;
};
// A top-to-bottom gradient from y0 to y1 over the whole picture.
void paintVertical(cairo_t* cr, double y0, double y1, const std::vector<Stop>& stops);
// A gradient by distance from (cx, cy), from radius r0 to r1, over the whole picture; with `shape`, only
// inside the path that `shape` appends (as a cairo_fill of that path with the gradient would).
void paintRadial(cairo_t* cr, double cx, double cy, double r0, double r1, const std::vector<Stop>& stops,
                 const std::function<void(cairo_t*)>& shape = {});

// Scatter for small details (grass, stones, stars): a seeded sequence, the same on every run and in every
// band of a picture painted in bands, and apart from the game's random source.
class Scatter {
  public:
    explicit Scatter(std::uint32_t seed) : m_state(seed) {}
    double next(double lo, double hi) {
        m_state = m_state * 1664525u + 1013904223u;
        return lo + (hi - lo) * ((m_state >> 8) / double(1u << 24));
    }

  private:
    std::uint32_t m_state;
};

// Lettering for logos and labels, in a registered font family ("ui", "body", "bodyBold").
struct TextStyle {
    std::string family = "ui";
    double size = 32;
    Rgb top = rgb(0xffffff), bottom = rgb(0xffe9a8); // gradient fill
    Rgb outline = rgb(OUTLINE);
    double outlineWidth = 3; // seen outside the letters
    double shadowOffset = 0; // a drop shadow in the outline colour, units down
    double gloss = 0;        // opacity of a white sheen over the upper part of the letters
};

// Draws `text` centred in the box, shrunk to fit when needed; nothing when the family has no font. The
// line stands on a baseline that depends on the box, the family and the size alone, not on its letters.
void drawText(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
              const TextStyle& style);
// Selects the family's face on the context; false (and nothing drawn with it) when it has no font file.
bool selectFont(cairo_t* cr, const std::string& family, double size);

} // namespace art
