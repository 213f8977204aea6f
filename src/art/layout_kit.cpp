/*
 * Builds positioned display objects for screens and draws ornamental shapes with cairo. The
 * display builders return new shared objects that the caller still has to attach to a parent. The
 * drawing functions share no state beyond the cairo context passed in, where the current path
 * matters most: a leftover path would join the next shape. Functions ending in Path only append an
 * outline, leaving fill and stroke to the caller, while the others paint at once. The painters do
 * not use cairo_save, so source colour and line width may differ afterwards.
 */
#include "art/layout_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/library.h"

namespace art {

std::shared_ptr<pf::Bitmap> bitmap(const std::string& pictureClass, const std::string& childName, double x,
                                   double y) {
    auto b = std::make_shared<pf::Bitmap>(pf::Library::instance().pictureOnDemand(pictureClass));
    b->name = childName;
    b->x = x;
    b->y = y;
    return b;
}

// Name and position go on the holder, so the Button stays at its own origin inside it. Code that
// looks up childName gets the holder, not the Button.
std::shared_ptr<pf::Sprite> button(const std::string& childName, const std::string& label,
                                   const ButtonStyle& style, double x, double y) {
    auto holder = std::make_shared<pf::Sprite>();
    holder->name = childName;
    holder->addChild(std::make_shared<Button>(label, style));
    holder->x = x;
    holder->y = y;
    return holder;
}

std::shared_ptr<pf::TextField> text(const std::string& childName, double x, double y, double w, double h,
                                    const TextLook& look) {
    auto field = std::make_shared<pf::TextField>();
    field->name = childName;
    pf::TextFormat format;
    format.font = "ui";
    format.size = look.size;
    format.color = look.color;
    format.align = look.align;
    format.leading = look.leading;
    format.outlineColor = look.outlineColor;
    format.outlineWidth = look.outlineWidth;
    field->setFormat(format);
    field->x = x;
    field->y = y;
    field->boxWidth = w;
    field->boxHeight = h;
    field->multiline = look.multiline;
    field->mouseEnabled = false;
    return field;
}

std::shared_ptr<pf::MovieClip> toggle(const std::string& on, const std::string& off,
                                      const std::string& childName, double x, double y, double scale) {
    auto clip = std::make_shared<pf::MovieClip>();
    // Frame order is the contract here: the on picture comes first, the off picture second.
    // Swapping them inverts every caller that selects a state by frame.
    clip->setFrames({bitmap(on, ""), bitmap(off, "")});
    clip->name = childName;
    clip->x = x;
    clip->y = y;
    clip->scaleX = clip->scaleY = scale;
    // Stopped so that the two states do not play as an animation.
    clip->stop();
    return clip;
}

// Returns a new picture of the same pixel and display size; the source stays untouched. The
// weights, scale and lift in greying must not yield a negative level, since converting one to
// unsigned is undefined.
std::shared_ptr<pf::Picture> desaturated(const pf::Picture& picture, const Greying& greying) {
    auto grey =
        std::make_shared<pf::Picture>(picture.pixelWidth, picture.pixelHeight, picture.width, picture.height);
    const pf::PixelBuffer& from = picture.pixels();
    const std::span<std::uint32_t> to = grey->editPixels();
    for (size_t i = 0; i < from.size(); ++i) {
        const std::uint32_t p = from[i];
        const double r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        const double luminance = double(std::lround(greying.red * r + greying.green * g + greying.blue * b));
        // The fraction is cut off here, after the luminance was rounded. Luminance 100 with scale
        // 0.5 and lift 40 gives 90; with scale 2 and lift 100 it gives 300, which the next line
        // caps at 255 so it cannot spill into the neighbouring channel.
        const auto l = static_cast<std::uint32_t>(luminance * greying.scale + greying.lift);
        const std::uint32_t v = std::min<std::uint32_t>(l, 255);
        // Alpha is carried over unchanged, so transparent edges keep their shape.
        to[i] = (p & 0xff000000u) | (v << 16) | (v << 8) | v;
    }
    return grey;
}

void ribbon(cairo_t* cr, double cx, double y, double w, double h, Rgb color, const std::string& title,
            const TextStyle& titleStyle) {
    // Every shape starts afresh: the kit's fills may leave their path behind.
    auto shade = [cr](Rgb base, const Shading& shading) {
        fillShaded(cr, base, shading);
        cairo_new_path(cr);
    };
    const double tail = 26, drop = 8;
    // Tails and folds are painted before the band, which then covers their inner ends. side
    // mirrors the x offsets: with w = 200 the tail runs from 94 to 126 off centre, its notch cuts
    // back to 116, and the dark fold reaches in to 82.
    for (double side : {-1.0, 1.0}) {
        const double inner = cx + side * (w / 2 - 6), outer = cx + side * (w / 2 + tail);
        cairo_move_to(cr, inner, y + drop);
        cairo_line_to(cr, outer, y + drop);
        cairo_line_to(cr, outer - side * 10, y + drop + h / 2);
        cairo_line_to(cr, outer, y + drop + h);
        cairo_line_to(cr, inner, y + drop + h);
        cairo_close_path(cr);
        shade(darken(color, 0.3), Shading{1.5, 2, 2.2});
        cairo_move_to(cr, inner, y + h);
        cairo_line_to(cr, inner, y + h + drop);
        cairo_line_to(cr, cx + side * (w / 2 - 18), y + h);
        cairo_close_path(cr);
        setColor(cr, darken(color, 0.55));
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - w / 2, y);
    cairo_curve_to(cr, cx - w / 4, y - 4, cx + w / 4, y - 4, cx + w / 2, y);
    cairo_line_to(cr, cx + w / 2, y + h);
    cairo_curve_to(cr, cx + w / 4, y + h - 4, cx - w / 4, y + h - 4, cx - w / 2, y + h);
    cairo_close_path(cr);
    shade(color, Shading{3, 4, 2.5});
    if (!title.empty()) drawText(cr, title, cx - w / 2 + 12, y + 2, w - 24, h - 6, titleStyle);
}

void carvedPlaque(cairo_t* cr, double x, double y, double w, double h, double radius, double shadowAlpha) {
    const Rgb ink = rgb(OUTLINE), gold = rgb(0xf2c14e);
    // The shadow is shifted inside the given box rather than beyond it. For 200 by 100, the frame
    // covers 196 by 94 from the corner and the shadow ends exactly at 200, 100.
    roundedRect(cr, x + 4, y + 8, w - 4, h - 8, radius);
    setColor(cr, rgb(0x000000), shadowAlpha);
    cairo_fill(cr);
    roundedRect(cr, x, y, w - 4, h - 6, radius);
    fillShaded(cr, rgb(0xe0a93a), Shading{2, 3, 3});
    cairo_new_path(cr);
    // Leaves an even 7 unit rim: the frame is w - 4 by h - 6, and taking 14 off each gives w - 18
    // by h - 20. The gradient ends at the same bottom edge, y + h - 13.
    roundedRect(cr, x + 7, y + 7, w - 18, h - 20, radius - 5);
    fillVertical(cr, rgb(0x7a4a28), rgb(0x4a2914), y + 7, y + h - 13);
    cairo_new_path(cr);
    setColor(cr, ink, 0.16);
    cairo_set_line_width(cr, 1.2);
    for (double gy = y + 18; gy < y + h - 18; gy += 12) {
        cairo_move_to(cr, x + 16, gy);
        cairo_curve_to(cr, x + w * 0.35, gy - 3, x + w * 0.65, gy + 3, x + w - 20, gy);
    }
    // One stroke for all grain lines, so the translucent ink does not build up where they meet. A
    // plaque 36 or less in height gets no grain.
    cairo_stroke(cr);
    roundedRect(cr, x + 7, y + 7, w - 18, h - 20, radius - 5);
    strokeOutline(cr, 2);
    cairo_new_path(cr);
    // Studs sit 14 units in from each frame edge; the right and bottom offsets differ because the
    // frame is smaller than w by h.
    for (double sx : {x + 14, x + w - 18})
        for (double sy : {y + 14, y + h - 20}) {
            circle(cr, sx, sy, 3.2);
            fillShaded(cr, gold, Shading{1, 1, 1.3});
            cairo_new_path(cr);
        }
}

TextStyle goldHeading(double size) {
    TextStyle t;
    t.size = size;
    t.top = rgb(0xfff6c8);
    t.bottom = rgb(0xf5b42a);
    t.outlineWidth = 3;
    t.shadowOffset = 2;
    return t;
}

TextStyle plateHeading(double size, Rgb top, Rgb bottom, double gloss) {
    TextStyle t;
    t.size = size;
    t.top = top;
    t.bottom = bottom;
    t.outlineWidth = 3;
    t.shadowOffset = 2;
    t.gloss = gloss;
    return t;
}

void parchment(cairo_t* cr, double x, double y, double w, double h, double radius) {
    roundedRect(cr, x, y, w, h, radius);
    fillVertical(cr, rgb(0xfbf0d2), rgb(0xead3a0), y, y + h);
    // Strokes the path still current after the gradient, so it must not be cleared before this
    // call.
    strokeOutline(cr, 2);
    cairo_new_path(cr);
    roundedRect(cr, x + 4, y + 4, w - 8, h - 8, std::max(2.0, radius - 3));
    setColor(cr, rgb(0xc79a5b), 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Traces a closed wall outline, with battlements rising above y. A merlonHeight or pitch of zero
// or less gives a plain rectangle, which also keeps pitch from dividing by zero.
void wallPath(cairo_t* cr, double x, double y, double w, double h, double merlonHeight, double pitch) {
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y);
    if (merlonHeight > 0 && pitch > 0) {
        const int n = std::max(2, static_cast<int>(std::round(w / pitch)));
        // A merlon takes 0.6 of a step and a gap 0.4, with no gap after the last, so n - 0.4 steps
        // fill the width. For w = 92 and pitch 20, n is 5 and step 20; the last merlon runs from
        // 80 to 92, flush with the right corner.
        const double step = w / (n - 0.4), top = y - merlonHeight;
        for (int i = 0; i < n; ++i) {
            const double mx = x + i * step;
            cairo_line_to(cr, mx, top);
            cairo_line_to(cr, mx + step * 0.6, top);
            cairo_line_to(cr, mx + step * 0.6, y);
            if (i + 1 < n) cairo_line_to(cr, mx + step, y);
        }
    }
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
}

void mortarLines(cairo_t* cr, double x, double y, double w, double h, Rgb stone, std::uint32_t seed,
                 const Mortar& look) {
    Scatter s(seed);
    setColor(cr, darken(stone, 0.3), look.alpha);
    cairo_set_line_width(cr, look.width);
    // Line count follows area, cut to a whole number: 100 by 60 with areaPerLine 500 gives 12.
    // areaPerLine must not be zero.
    const int n = static_cast<int>(w * h / look.areaPerLine);
    for (int i = 0; i < n; ++i) {
        const double mx = s.next(x + look.left, x + w - look.right), my = s.next(y + look.top, y + h - look.bottom);
        cairo_move_to(cr, mx, my);
        // look.right bounds only the starting point, so it has to allow for maxLength if lines are
        // to stay within the wall.
        cairo_line_to(cr, mx + s.next(look.minLength, look.maxLength), my);
    }
    cairo_stroke(cr);
}

void archPath(cairo_t* cr, double cx, double top, double w, double h) {
    cairo_move_to(cr, cx - w / 2, top + h);
    cairo_line_to(cr, cx - w / 2, top + w / 2);
    // The half circle has radius w / 2 and its centre that far below top, so it peaks exactly at
    // top. With y pointing down, pi to 2 pi passes over the top from left to right. h should be at
    // least w / 2, or the legs fold back up.
    cairo_arc(cr, cx, top + w / 2, w / 2, std::numbers::pi, 2 * std::numbers::pi);
    cairo_line_to(cr, cx + w / 2, top + h);
    cairo_close_path(cr);
}

void coneRoofPath(cairo_t* cr, double cx, double base, double half, double apex, const ConeShape& shape) {
    const double s = shape.shoulder;
    cairo_move_to(cr, cx - half, base);
    cairo_curve_to(cr, cx - half * s, base - shape.rise, cx - half * 0.2, apex + shape.tip, cx, apex);
    cairo_curve_to(cr, cx + half * 0.2, apex + shape.tip, cx + half * s, base - shape.rise, cx + half, base);
    // Without sag, closing the path draws a straight eave. Otherwise the curve dips by three
    // quarters of sag at its middle, so 8 lowers it by 6.
    if (shape.sag != 0)
        cairo_curve_to(cr, cx + half * 0.3, base + shape.sag, cx - half * 0.3, base + shape.sag, cx - half, base);
    cairo_close_path(cr);
}

} // namespace art
