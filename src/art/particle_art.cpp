#include <cairo.h>

#include <numbers>

#include "art/canvas.h"
#include "art/effects.h"
#include "platform/library.h"

namespace art {

namespace {

// The particle engine turns every picture to face its flight (up in the picture = forwards), so each
// is drawn pointing up, with its trailing end at the bottom.

constexpr double SMOKE = 24;
constexpr double BLOOD_W = 8, BLOOD_H = 10;
constexpr double BLOCK_W = 13, BLOCK_H = 11;

// A puff of a few overlapping balls, lit from above, with a darker rim so that it stays a shape against
// a pale sky as well as against the road.
void smoke(cairo_t* cr) {
    const struct {
        double x, y, r;
    } balls[] = {{12, 8.5, 6.5}, {7, 13, 5.5}, {17, 13.5, 5.5}, {12, 16, 6}};
    for (const auto& b : balls)
        circle(cr, b.x, b.y, b.r + 1);
    setColor(cr, rgb(0x5d5a58), 0.45);
    cairo_fill(cr);
    for (const auto& b : balls)
        circle(cr, b.x, b.y, b.r);
    fillVertical(cr, rgb(0xeeebe6), rgb(0x8c8783), 2, 22, 0.92);
    cairo_new_path(cr);
    circle(cr, 10, 7.5, 2.6);
    circle(cr, 5.8, 11.8, 1.6);
    setColor(cr, rgb(0xffffff), 0.7);
    cairo_fill(cr);
}

// A drop: round at the front, tapering to a tail behind it.
void blood(cairo_t* cr) {
    double cx = BLOOD_W / 2;
    cairo_move_to(cr, cx, BLOOD_H - 0.4);
    cairo_curve_to(cr, cx + 1.2, BLOOD_H - 3, BLOOD_W - 0.6, 5.4, BLOOD_W - 0.8, 3.8);
    cairo_arc_negative(cr, cx, 3.8, cx - 0.8, 0, std::numbers::pi);
    cairo_curve_to(cr, 0.6, 5.4, cx - 1.2, BLOOD_H - 3, cx, BLOOD_H - 0.4);
    cairo_close_path(cr);
    fillShaded(cr, rgb(0x9c1216), Shading{0, 1.2, 1.3, rgb(0x3a0507)});
    circle(cr, cx - 1.1, 3, 0.9);
    setColor(cr, rgb(0xff8a80), 0.8);
    cairo_fill(cr);
}

// A broken corner of the headquarters' pale stone, with a mortar seam and a chipped face.
void buildingBlock(cairo_t* cr) {
    const Rgb stone = rgb(0xc2ab88);
    cairo_move_to(cr, 2, 2.6);
    cairo_line_to(cr, 8.2, 1.3);
    cairo_line_to(cr, 11.8, 3.6);
    cairo_line_to(cr, 11.2, 8.4);
    cairo_line_to(cr, 6.4, 9.8);
    cairo_line_to(cr, 1.3, 8);
    cairo_close_path(cr);
    fillShaded(cr, stone, Shading{1.4, 1.8, 1.8});
    cairo_move_to(cr, 1.8, 5.6);
    cairo_line_to(cr, 7, 5);
    cairo_line_to(cr, 11.4, 6);
    setColor(cr, darken(stone, 0.45), 0.75);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_move_to(cr, 7, 1.6);
    cairo_line_to(cr, 7, 5);
    cairo_stroke(cr);
    circle(cr, 9.2, 7.7, 0.7);
    setColor(cr, darken(stone, 0.35), 0.8);
    cairo_fill(cr);
}

} // namespace

void registerParticleArt() {
    auto& lib = pf::Library::instance();
    lib.registerPicture("Smoke", [](double sx, double sy) { return paint(SMOKE, SMOKE, sx, sy, smoke); });
    lib.registerPicture("Blood", [](double sx, double sy) { return paint(BLOOD_W, BLOOD_H, sx, sy, blood); });
    lib.registerPicture("BuildingBlock",
                        [](double sx, double sy) { return paint(BLOCK_W, BLOCK_H, sx, sy, buildingBlock); });
}

} // namespace art
