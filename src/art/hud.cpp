/*
 * Paints the battle screen's backdrop, board, status panels, portraits and buttons and the result
 * and pause boxes, and registers them by name with the picture library. registerHudArt is the one
 * way in: it stores callbacks that take two scales and run a painter in layout units. Small
 * helpers build a path and colour it at once, and painters stack their shapes from back to front,
 * so the order of calls is part of the drawing. Portraits share a centre line, PC, and their bust
 * functions run inside a round clip that paintPortrait sets up and removes.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "art/battle.h"
#include "art/canvas.h"
#include "art/layout_kit.h"
#include "platform/library.h"

namespace art {

namespace {

constexpr double PI = std::numbers::pi;
// The gold rim that closes a board's well at the canvas's bottom edge, inside the blocks' own margin.
constexpr double BOARD_RIM = 3;
const Rgb INK = rgb(OUTLINE);
const Rgb GOLD = rgb(0xf2c14e);
const Rgb GOLD_DEEP = rgb(0xc98a1f);
const Rgb WOOD = rgb(0x9a6236);
const Rgb WOOD_DARK = rgb(0x5e3a1f);
// The trims of StatusPanel1 and StatusPanel2. The hero's clothes use SIDE1 too, so changing it
// also recolours his portrait.
const Rgb SIDE1 = rgb(0x1e88e5);
const Rgb SIDE2 = rgb(0xe53935);

// The kit's fills and strokes may leave their path behind; every shape here starts afresh.
void shade(cairo_t* cr, Rgb base, const Shading& shading = {}) {
    fillShaded(cr, base, shading);
    cairo_new_path(cr);
}

void outline(cairo_t* cr, double width = OUTLINE_WIDTH, Rgb color = INK) {
    strokeOutline(cr, width, color);
    cairo_new_path(cr);
}

// cairo_fill consumes the path, so no cairo_new_path is needed here as it is in shade and outline.
void fill(cairo_t* cr, Rgb color, double alpha = 1) {
    setColor(cr, color, alpha);
    cairo_fill(cr);
}

// Round caps carry the stroke half its width past both ends. The save and restore keep cap, width
// and colour from leaking, but Cairo does not save the path: one left pending by the caller would
// be stroked as well.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb color,
          double alpha = 1) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, color, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A thick dark stroke with a coloured core: bars, slashes and stems that read at any size.
void inkedLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb color) {
    // The extra 2.6 leaves 1.3 units of ink on either side of the core, and around its ends too,
    // thanks to the round caps.
    line(cr, x0, y0, x1, y1, width + 2.6, INK);
    line(cr, x0, y0, x1, y1, width, color);
}

TextStyle heading(double size, Rgb top, Rgb bottom) {
    return plateHeading(size, top, bottom, 0.25);
}

// Lettering set on a baseline, left-aligned from x or centred on it: row labels must line up with each
// other whatever their ink (drawText centres on the ink, so "Money" would sit higher than "Time").
void label(cairo_t* cr, const std::string& text, double x, double baseline, double size, Rgb color,
           bool centred, double maxWidth = 0) {
    // Without the "ui" face nothing is drawn, and the early return has to restore the context as
    // well.
    cairo_save(cr);
    if (!selectFont(cr, "ui", size)) {
        cairo_restore(cr);
        return;
    }
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // One proportional step is enough to fit: text 120 wide at size 21 with 100 allowed is set at
    // 17.5. The extents are then read again, because centring below needs the new advance. A
    // maxWidth of 0 means no limit.
    if (maxWidth > 0 && ext.x_advance > maxWidth) {
        selectFont(cr, "ui", size * maxWidth / ext.x_advance);
        cairo_text_extents(cr, text.c_str(), &ext);
    }
    cairo_move_to(cr, centred ? x - ext.x_advance / 2 : x, baseline);
    cairo_text_path(cr, text.c_str());
    setColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}


// ---- The battle screen's backdrop ---------------------------------------------------------------------

void woodPlanks(cairo_t* cr, double y0, double y1) {
    cairo_rectangle(cr, 0, y0, 800, y1 - y0);
    fillVertical(cr, rgb(0xc08850), rgb(0x9c6a3a), y0, y1);
    cairo_new_path(cr);
    setColor(cr, WOOD_DARK, 0.22);
    cairo_set_line_width(cr, 1.2);
    // Grain rows are 10 apart and repeat for four planks of 200 units. `off` moves the start of
    // the curves by 70 modulo 60, that is 10 units, from one row to the next and comes round again
    // after six rows, so the starts do not line up in a column.
    for (double gy = y0 + 9; gy < y1 - 4; gy += 10) {
        for (double gx = 0; gx < 800; gx += 200) {
            double off = std::fmod(gy * 7, 60);
            cairo_move_to(cr, gx + 8 + off, gy);
            cairo_curve_to(cr, gx + 60 + off, gy - 2, gx + 110, gy + 2, gx + 186, gy);
        }
    }
    cairo_stroke(cr);
}

void paintBattleBackground(cairo_t* cr) {
    constexpr double W = 800, H = 480;
    // The base covers the whole canvas first, so a gap between the pieces laid over it shows wood
    // colour and not a hole.
    paintVertical(cr, 0, H, {{0, rgb(0x9c6a3a)}, {1, rgb(0x6e4526)}});
    woodPlanks(cr, ARENA_H, BOARD_Y - 4);
    // A carved stone lintel under the lane, so the scenery ends on a built edge.
    cairo_rectangle(cr, 0, ARENA_H - 2, W, 6);
    // Painted after the planks, which begin at ARENA_H, so that the stone hides their upper edge.
    fillVertical(cr, rgb(0xe8dcc4), rgb(0xb9a888), ARENA_H - 2, ARENA_H + 4);
    cairo_new_path(cr);
    line(cr, 0, ARENA_H + 4.5, W, ARENA_H + 4.5, 1.5, INK, 0.8);
    // Gold studs along the band, showing between the panels.
    for (double x : {4.0, 54.0, 370.0, 430.0, 746.0, 796.0}) {
        // These positions are plain numbers, not derived from ARENA_H or the panel sizes, so
        // moving the lane or the panels means changing them by hand.
        circle(cr, x, 135, 2.6);
        shade(cr, GOLD, Shading{0.8, 0.8, 1.2});
    }
    // The two wells the boards sit in: a gold rim, a dark recess. The boards reach the canvas's bottom
    // edge, so the rim closes there, its outline inside the canvas; the board's backdrop draws the
    // stretch of it under the last row.
    for (double bx : {BOARD1_X, BOARD2_X}) {
        // The bottom edge lies at H - 1.1 because half of the 2.2 outline falls outside the shape:
        // 1.1 more ends exactly at the canvas edge.
        roundedRect(cr, bx - 6, BOARD_Y - 6, BOARD_W + 12, H - 1.1 - (BOARD_Y - 6), 9);
        setColor(cr, rgb(0xe0a93a));
        // The path is kept so that the outline can follow the same edge.
        cairo_fill_preserve(cr);
        outline(cr, 2.2);
        line(cr, bx - 1, BOARD_Y - 4.2, bx + BOARD_W + 1, BOARD_Y - 4.2, 1.2, rgb(0xfff0b8));
        // The recess starts 2 units outside the board and the rim 6 units outside, so 4 units of
        // gold show at the top and sides, and BOARD_RIM at the bottom.
        roundedRect(cr, bx - 2, BOARD_Y - 2, BOARD_W + 4, H - BOARD_RIM - (BOARD_Y - 2), 2);
        fill(cr, rgb(0x2a1c12));
    }
    // The pillar between the wells.
    cairo_rectangle(cr, BOARD1_X + BOARD_W + 6, BOARD_Y, BOARD2_X - BOARD1_X - BOARD_W - 12, H - BOARD_Y);
    // The pillar fills what is left between the two rims: the gap between the boards less 6 units
    // on each side, hence the 12.
    fillVertical(cr, rgb(0xb07a44), rgb(0x7c4f2b), BOARD_Y, H);
    cairo_new_path(cr);
    for (double y = BOARD_Y + 22; y < H; y += 64) {
        circle(cr, 400, y, 2.4);
        shade(cr, GOLD, Shading{0.8, 0.8, 1.1});
    }
}

// The grid is fixed at 5 rows of 6 cells of 64 units, 384 by 320 from the origin. BOARD_W and
// BOARD_H have to match that for the cells to fill the picture.
void paintBoardBackdrop(cairo_t* cr) {
    constexpr double C = 64;
    const Rgb light = rgb(0x5a6c8c), dark = rgb(0x45536d);
    // One fill under the cells: their edges fall between pixels, where two half-covered cells would
    // leave the seam see-through.
    cairo_rectangle(cr, 0, 0, BOARD_W, BOARD_H);
    fill(cr, light);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c) {
            // Just the cells with an odd row and column sum are painted, 15 of the 30; the others
            // are the light fill showing through.
            if ((r + c) % 2) {
                cairo_rectangle(cr, c * C, r * C, C, C);
                fill(cr, dark);
            }
            // A faint bevel, so each cell reads as a slot.
            cairo_rectangle(cr, c * C, r * C, C, 2);
            // Two units of faint white along the cell's top and, below, two of faint black along
            // its bottom.
            fill(cr, Rgb{1, 1, 1}, 0.06);
            cairo_rectangle(cr, c * C, r * C + C - 2, C, 2);
            fill(cr, Rgb{0, 0, 0}, 0.08);
        }
    // The well's rim under the last row, below the blocks' own margin, meeting the rim beside the board.
    cairo_rectangle(cr, 0, BOARD_H - BOARD_RIM, BOARD_W, BOARD_RIM);
    // Drawn after the cells, because it covers the lowest 3 units of the last row.
    fill(cr, rgb(0xe0a93a));
    line(cr, 0, BOARD_H - 0.6, BOARD_W, BOARD_H - 0.6, 1.2, INK);
    // Shade under the top rim of the well, where falling blocks come in.
    cairo_rectangle(cr, 0, 0, BOARD_W, 14);
    // The rectangle added just before stays the current path while the gradient is set up. Cairo
    // takes its own reference when the pattern becomes the source, so the one created here must
    // still be released after the fill.
    cairo_pattern_t* shadow = cairo_pattern_create_linear(0, 0, 0, 14);
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
    cairo_set_source(cr, shadow);
    cairo_fill(cr);
    cairo_pattern_destroy(shadow);
}

// ---- Status panels -------------------------------------------------------------------------------------

void paintStatusPanel(cairo_t* cr, Rgb trim) {
    // Layers from back to front: the trim over the whole panel, dark wood inside it, the coloured
    // strip from y 21 down, then the trough for the health bar.
    const double w = PANEL_W, h = PANEL_H;
    roundedRect(cr, 1, 1, w - 2, h - 2, 9);
    shade(cr, trim, Shading{1.5, 2, 2.2});
    roundedRect(cr, 4.5, 3, w - 9, h - 7.5, 6);
    // The gradient ends at 20 though the wood goes on to h - 4.5, since the coloured strip covers
    // most of it from 21 down.
    fillVertical(cr, rgb(0x5a361d), rgb(0x3f2313), 3, 20);
    outline(cr, 1.4);
    // The strip the money and the score stand on, in the side's colour.
    roundedRect(cr, 7, 21, w - 14, h - 27, 5);
    fillVertical(cr, mix(trim, rgb(0x10141c), 0.45), mix(trim, rgb(0x10141c), 0.7), 21, h - 6);
    outline(cr, 1.2);
    // The health bar's trough, one unit larger all round than the bar laid over it.
    roundedRect(cr, BAR_X - 1.5, BAR_Y - 1.5, BAR_W + 3, BAR_H + 3, 3);
    fill(cr, INK);
    cairo_rectangle(cr, BAR_X, BAR_Y, BAR_W, BAR_H);
    fillVertical(cr, rgb(0x1a0f08), rgb(0x3a2617), BAR_Y, BAR_Y + BAR_H);
    cairo_new_path(cr);
    // Marks at a quarter, half and three quarters of the bar. These steps are exact in binary, so
    // t reaches 1 without rounding error and no fourth mark is drawn.
    for (double t = 0.25; t < 1; t += 0.25)
        line(cr, BAR_X + BAR_W * t, BAR_Y + 1, BAR_X + BAR_W * t, BAR_Y + BAR_H - 1, 1, rgb(0x5a4030));
}

// ---- Portraits ----------------------------------------------------------------------------------------

constexpr double PC = PORTRAIT_SIZE / 2; // the centre of a portrait
// The ring keeps 1.5 units clear of the picture's edge, and the 3.5 units between RING and INNER
// are the gold band.
constexpr double RING = PC - 1.5, INNER = PC - 5;

// The shape runs down to the picture's lower edge and is cut round by the portrait's clip. Its
// top, at the centre line, is cy - 4: the hero's 36 puts it at 32.
void shoulders(cairo_t* cr, double cy, double halfWidth, Rgb cloth) {
    cairo_move_to(cr, PC - halfWidth, PORTRAIT_SIZE);
    cairo_curve_to(cr, PC - halfWidth, cy, PC - halfWidth * 0.4, cy - 4, PC, cy - 4);
    cairo_curve_to(cr, PC + halfWidth * 0.4, cy - 4, PC + halfWidth, cy, PC + halfWidth, PORTRAIT_SIZE);
    cairo_close_path(cr);
    shade(cr, cloth, Shading{1.5, 0, 1.6});
}

// The neck goes first and starts 4 units above the chin, so the head covers its top and 2 units
// show: with cy 22 and ry 9 the chin is at 31 and the neck spans 27 to 33. Call this after
// shoulders, or the clothes hide the neck.
void head(cairo_t* cr, double cy, double rx, double ry, Rgb skin) {
    roundedRect(cr, PC - 3, cy + ry - 4, 6, 6, 2);
    shade(cr, darken(skin, 0.12), Shading{0, 0, 1.4});
    ellipse(cr, PC, cy, rx, ry);
    shade(cr, skin, Shading{1, 1.5, 1.6});
}

// `spread` is measured from the centre line, so the eyes stand twice that far apart.
void eyes(cairo_t* cr, double cy, double spread, double r, Rgb color) {
    for (double s : {-1.0, 1.0}) {
        circle(cr, PC + s * spread, cy, r);
        fill(cr, color);
    }
}

// `tilt` is added at the inner end and taken off at the outer one. A positive value lowers the
// inner ends into a frown, as on the general; a negative one raises them, as on the second prince.
void brows(cairo_t* cr, double cy, double spread, double tilt, double width, Rgb color) {
    for (double s : {-1.0, 1.0})
        line(cr, PC + s * (spread - 1.8), cy + tilt, PC + s * (spread + 1.8), cy - tilt, width, color);
}

// Both control points lie `depth` below the corners, so the curve itself sinks three quarters of
// that: 2.2 gives 1.65.
void smile(cairo_t* cr, double cy, double w, double depth) {
    cairo_move_to(cr, PC - w, cy);
    cairo_curve_to(cr, PC - w / 2, cy + depth, PC + w / 2, cy + depth, PC + w, cy);
    setColor(cr, INK);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
}

// `points` counts the notches between tips: 3 gives tips at i = 0, 2, 4 and 6, four in all, with
// notches at the odd steps. It must be at least 1, since the x position divides by it.
void crown(cairo_t* cr, double cy, double w, double h, Rgb metal, Rgb gemColour, int points) {
    cairo_move_to(cr, PC - w / 2, cy);
    for (int i = 0; i <= points * 2; ++i) {
        double x = PC - w / 2 + w * i / (points * 2.0);
        cairo_line_to(cr, x, i % 2 ? cy - h * 0.45 : cy - h);
    }
    cairo_line_to(cr, PC + w / 2, cy);
    cairo_close_path(cr);
    shade(cr, metal, Shading{1, 1, 1.3});
    circle(cr, PC, cy - h * 0.3, 1.5);
    shade(cr, gemColour, Shading{0, 0, 0.8});
}

void hero(cairo_t* cr) {
    shoulders(cr, 36, 17, SIDE1);
    for (double s : {-1.0, 1.0}) {
        ellipse(cr, PC + s * 12, 39, 6, 4.5);
        shade(cr, rgb(0xcfd8dc), Shading{1, 1, 1.3});
    }
    // An open V stroked in gold as the collar. The neck and chin come later and cover whatever
    // lies behind them.
    cairo_move_to(cr, PC - 5, 33);
    cairo_line_to(cr, PC, 39);
    cairo_line_to(cr, PC + 5, 33);
    setColor(cr, GOLD);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    head(cr, 22, 8, 9, rgb(0xf6c7a0));
    // Swept golden-brown hair with a fringe over the brow.
    cairo_move_to(cr, PC - 8.5, 23);
    cairo_curve_to(cr, PC - 10, 11, PC + 6, 8, PC + 9.5, 18);
    cairo_curve_to(cr, PC + 9, 21, PC + 7, 20, PC + 6, 17);
    cairo_curve_to(cr, PC + 1, 19, PC - 4, 16, PC - 6, 19);
    cairo_curve_to(cr, PC - 7, 20, PC - 7.5, 22, PC - 8.5, 23);
    cairo_close_path(cr);
    shade(cr, rgb(0xd08a2e), Shading{1.2, 0.8, 1.4});
    // The features come after the hair, so that the fringe cannot hide the brows.
    eyes(cr, 23, 3.4, 1.2, rgb(0x1a2a5a));
    brows(cr, 20.2, 3.4, 0.3, 0.9, rgb(0x8a5a1e));
    smile(cr, 26.5, 2.8, 2.2);
}

void hunter(cairo_t* cr) {
    // A bow stave behind the right shoulder and arrows over the left.
    cairo_arc(cr, PC + 6, 26, 16, -PI * 0.45, PI * 0.3);
    // One arc is stroked twice: 3.2 wide in ink, keeping the path, then 1.8 wide in wood, which
    // leaves an edge of 0.7 on both sides.
    setColor(cr, INK);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke_preserve(cr);
    setColor(cr, rgb(0xa66a34));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    for (double dx : {-13.0, -10.0})
        inkedLine(cr, PC + dx, 38, PC + dx - 3, 17, 0.9, rgb(0xe0c08a));
    // The feathers sit on the shafts' upper ends, which lean 3 units left of their feet: -13
    // becomes -16 and -10 becomes -13. The two lists must change together.
    for (double dx : {-16.0, -13.0}) {
        cairo_move_to(cr, PC + dx, 17);
        cairo_line_to(cr, PC + dx - 1.5, 13);
        cairo_line_to(cr, PC + dx + 2, 15);
        cairo_close_path(cr);
        shade(cr, rgb(0xfafafa), Shading{0, 0, 1});
    }
    // The clothes come after the bow and arrows, so these look slung behind the back.
    shoulders(cr, 36, 16, rgb(0x4e8a2e));
    line(cr, PC - 12, 35, PC + 10, 46, 2.4, rgb(0x5d3a1a));
    // A deep green hood framing a face in its shade.
    cairo_move_to(cr, PC - 12, 36);
    cairo_curve_to(cr, PC - 14, 18, PC - 8, 7, PC, 6);
    cairo_curve_to(cr, PC + 8, 7, PC + 14, 18, PC + 12, 36);
    cairo_close_path(cr);
    shade(cr, rgb(0x7a5230), Shading{1.5, 1.5, 1.6});
    ellipse(cr, PC, 24, 7, 8.5);
    shade(cr, rgb(0xd9a070), Shading{0, 0, 1.3});
    // The shade and the scarf are plain rectangles 16 wide on a face 14 wide; this clip trims them
    // to its oval. Ending it with a restore brings back the portrait's round clip, which
    // cairo_reset_clip would throw away.
    cairo_save(cr);
    ellipse(cr, PC, 24, 7, 8.5);
    cairo_clip(cr);
    cairo_rectangle(cr, PC - 8, 15, 16, 5);
    fill(cr, rgb(0x3a2412), 0.55);
    // A scarf over the mouth.
    cairo_rectangle(cr, PC - 8, 26.5, 16, 8);
    fill(cr, rgb(0x2e7d32));
    cairo_restore(cr);
    line(cr, PC - 7, 26.5, PC + 7, 26.5, 1, INK);
    for (double s : {-1.0, 1.0}) {
        ellipse(cr, PC + s * 3.2, 22.5, 1.6, 0.9);
        fill(cr, rgb(0xfff59d));
    }
    brows(cr, 20.5, 3.2, -0.8, 1, INK);
}

void ogre(cairo_t* cr) {
    shoulders(cr, 33, 20, rgb(0x795548));
    // A fur collar.
    for (int i = 0; i < 7; ++i) {
        // Seven tufts 4 units apart and 6.4 wide, so neighbours overlap; the odd ones hang 1 unit
        // lower for a ragged edge.
        circle(cr, PC - 12 + i * 4, 35 + (i % 2), 3.2);
        shade(cr, rgb(0xa1887f), Shading{0.8, 0, 1});
    }
    for (double s : {-1.0, 1.0}) {
        ellipse(cr, PC + s * 11.5, 21, 3, 4);
        shade(cr, rgb(0x7cb342), Shading{0, 1, 1.3});
    }
    // The face follows the ears and hides their inner edges. It is a plain ellipse, not head(), so
    // the ogre has no neck.
    ellipse(cr, PC, 22, 11, 11);
    shade(cr, rgb(0x8bc34a), Shading{1.5, 2, 1.6});
    // A heavy brow, a flat nose, an underbite with two tusks.
    cairo_move_to(cr, PC - 9, 18);
    cairo_curve_to(cr, PC - 4, 15.5, PC + 4, 15.5, PC + 9, 18);
    cairo_line_to(cr, PC + 8, 20);
    cairo_curve_to(cr, PC + 4, 18, PC - 4, 18, PC - 8, 20);
    cairo_close_path(cr);
    shade(cr, rgb(0x558b2f), Shading{0, 0, 1});
    // The left eye and its pupil are a little larger than the right ones, a deliberate-looking
    // squint that symmetric code would lose.
    circle(cr, PC - 4, 21.5, 1.5);
    fill(cr, rgb(0xffeb3b));
    circle(cr, PC + 4, 21.5, 1.1);
    fill(cr, rgb(0xffeb3b));
    circle(cr, PC - 4, 21.5, 0.6);
    circle(cr, PC + 4, 21.5, 0.5);
    fill(cr, INK);
    ellipse(cr, PC, 24.5, 3, 2);
    shade(cr, rgb(0x689f38), Shading{0, 0, 1});
    cairo_move_to(cr, PC - 6, 28.5);
    cairo_curve_to(cr, PC - 3, 30.5, PC + 3, 30.5, PC + 6, 28.5);
    setColor(cr, INK);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    for (double s : {-1.0, 1.0}) {
        // The tusks follow the mouth line and rise over it, from about 29.8 up to 25.
        cairo_move_to(cr, PC + s * 3.5, 29.8);
        cairo_line_to(cr, PC + s * 5.2, 25);
        cairo_line_to(cr, PC + s * 6.2, 29.2);
        cairo_close_path(cr);
        shade(cr, rgb(0xfffde7), Shading{0, 0, 0.9});
    }
}

void general(cairo_t* cr) {
    shoulders(cr, 36, 18, rgb(0x90a4ae));
    for (double s : {-1.0, 1.0}) {
        ellipse(cr, PC + s * 12.5, 38, 6.5, 5);
        shade(cr, rgb(0xb0bec5), Shading{1.2, 1, 1.3});
    }
    circle(cr, PC + 6, 41, 2.2);
    shade(cr, GOLD, Shading{0.5, 0.5, 1});
    head(cr, 23, 8, 8.5, rgb(0xf0b890));
    // A grey moustache that sweeps out past the cheeks.
    for (double s : {-1.0, 1.0}) {
        // Half a moustache from the centre line outwards; `s` mirrors it, and both halves meet at
        // PC.
        cairo_move_to(cr, PC, 26);
        cairo_curve_to(cr, PC + s * 4, 24, PC + s * 8, 25, PC + s * 10, 29);
        cairo_curve_to(cr, PC + s * 7, 28, PC + s * 3, 29, PC, 27.5);
        cairo_close_path(cr);
        shade(cr, rgb(0xeceff1), Shading{0, 0, 1});
    }
    eyes(cr, 22, 3.4, 1.1, INK);
    brows(cr, 19.8, 3.4, 0.8, 1.4, rgb(0xeceff1));
    // A steel helmet with a red plume and a nose guard.
    cairo_move_to(cr, PC - 10, 19);
    // The helmet comes after the face: its gold band, y 17 to 20.5, lies over the top of the
    // brows, and the nose guard hangs between the eyes.
    cairo_curve_to(cr, PC - 10, 7, PC + 10, 7, PC + 10, 19);
    cairo_close_path(cr);
    shade(cr, rgb(0xb0bec5), Shading{1.5, 1, 1.5});
    roundedRect(cr, PC - 11, 17, 22, 3.5, 1.5);
    shade(cr, GOLD_DEEP, Shading{0.6, 0.6, 1.2});
    roundedRect(cr, PC - 1.2, 19, 2.4, 5, 1);
    shade(cr, rgb(0x90a4ae), Shading{0, 0, 1});
    cairo_move_to(cr, PC - 1, 9.5);
    cairo_curve_to(cr, PC - 2, 3, PC + 6, 1, PC + 11, 5);
    cairo_curve_to(cr, PC + 6, 5, PC + 3, 7, PC + 2, 10);
    cairo_close_path(cr);
    shade(cr, rgb(0xe53935), Shading{1, 1, 1.3});
}

void princeOne(cairo_t* cr) {
    shoulders(cr, 36, 17, rgb(0x8e44ad));
    // An ermine collar.
    cairo_move_to(cr, PC - 13, 37);
    cairo_curve_to(cr, PC - 6, 33, PC + 6, 33, PC + 13, 37);
    cairo_curve_to(cr, PC + 6, 41, PC - 6, 41, PC - 13, 37);
    cairo_close_path(cr);
    shade(cr, rgb(0xfafafa), Shading{0, 1, 1.2});
    for (double dx : {-8.0, -2.5, 3.0, 8.5}) {
        circle(cr, PC + dx, 37.5, 0.8);
        fill(cr, INK);
    }
    // Blond hair falling to the jaw.
    cairo_move_to(cr, PC - 10, 28);
    // The long hair is painted before the head so that it falls behind the face; the fringe is a
    // separate shape painted after it.
    cairo_curve_to(cr, PC - 12, 10, PC + 12, 10, PC + 10, 28);
    cairo_line_to(cr, PC + 7, 28);
    cairo_line_to(cr, PC - 7, 28);
    cairo_close_path(cr);
    shade(cr, rgb(0xffd54f), Shading{1, 1, 1.4});
    head(cr, 22.5, 7.5, 8.5, rgb(0xfbd3b0));
    cairo_move_to(cr, PC - 7.5, 21);
    cairo_curve_to(cr, PC - 6, 15, PC + 6, 15, PC + 7.5, 21);
    cairo_curve_to(cr, PC + 3, 18, PC - 3, 18, PC - 7.5, 21);
    cairo_close_path(cr);
    shade(cr, rgb(0xffca28), Shading{0, 0, 1});
    eyes(cr, 23, 3.2, 1.1, rgb(0x4a2c6a));
    smile(cr, 27, 2.2, 1.2);
    crown(cr, 15, 15, 8, GOLD, rgb(0xe53935), 3);
}

void princeTwo(cairo_t* cr) {
    // A dark high collar and cloak with a silver clasp.
    shoulders(cr, 35, 18, rgb(0x37474f));
    // Both collar points go into one path as two closed pieces, so a single shade call colours
    // them.
    cairo_move_to(cr, PC - 11, 38);
    cairo_line_to(cr, PC - 12, 28);
    cairo_line_to(cr, PC - 5, 33);
    cairo_close_path(cr);
    cairo_move_to(cr, PC + 11, 38);
    cairo_line_to(cr, PC + 12, 28);
    cairo_line_to(cr, PC + 5, 33);
    cairo_close_path(cr);
    shade(cr, rgb(0xb71c1c), Shading{0.8, 0, 1.2});
    circle(cr, PC, 38, 2.2);
    shade(cr, rgb(0xcfd8dc), Shading{0.6, 0.6, 1});
    head(cr, 22.5, 7.5, 9, rgb(0xe8b48a));
    // Black slicked hair with a widow's peak, and a pointed beard.
    cairo_move_to(cr, PC - 8, 22);
    cairo_curve_to(cr, PC - 9, 12, PC + 9, 12, PC + 8, 22);
    cairo_curve_to(cr, PC + 6, 18, PC + 3, 17, PC, 19.5);
    cairo_curve_to(cr, PC - 3, 17, PC - 6, 18, PC - 8, 22);
    cairo_close_path(cr);
    shade(cr, rgb(0x263238), Shading{1, 0, 1.3});
    cairo_move_to(cr, PC - 4, 28);
    cairo_curve_to(cr, PC - 2, 30, PC + 2, 30, PC + 4, 28);
    cairo_line_to(cr, PC, 35);
    cairo_close_path(cr);
    shade(cr, rgb(0x263238), Shading{0, 0, 1});
    eyes(cr, 23, 3.2, 1.1, INK);
    brows(cr, 20.8, 3.3, -1.0, 1.2, rgb(0x263238));
    // The right end is 0.6 lower than the left, which makes the mouth crooked.
    line(cr, PC - 2.4, 27, PC + 2.4, 27.6, 1, INK);
    crown(cr, 15.5, 14, 6, rgb(0xcfd8dc), rgb(0x26a69a), 2);
}

void demon(cairo_t* cr) {
    shoulders(cr, 35, 19, rgb(0x311b3f));
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, PC + s * 8, 36);
        cairo_line_to(cr, PC + s * 17, 30);
        cairo_line_to(cr, PC + s * 15, 40);
        cairo_close_path(cr);
        shade(cr, rgb(0x4a2c5a), Shading{0.8, 0, 1.2});
    }
    // Curled horns behind the head.
    for (double s : {-1.0, 1.0}) {
        // Horns come before the face, which then covers their roots at y 16 to 19.
        cairo_move_to(cr, PC + s * 5, 16);
        cairo_curve_to(cr, PC + s * 9, 9, PC + s * 14, 9, PC + s * 15, 3);
        cairo_curve_to(cr, PC + s * 17, 10, PC + s * 13, 17, PC + s * 8, 19);
        cairo_close_path(cr);
        shade(cr, rgb(0xf3e5c0), Shading{1, 1, 1.3});
    }
    // A pointed face with a widow's peak.
    cairo_move_to(cr, PC - 8.5, 19);
    cairo_curve_to(cr, PC - 8.5, 13, PC - 3, 12, PC, 15);
    cairo_curve_to(cr, PC + 3, 12, PC + 8.5, 13, PC + 8.5, 19);
    cairo_curve_to(cr, PC + 8.5, 27, PC + 4, 32, PC, 33);
    cairo_curve_to(cr, PC - 4, 32, PC - 8.5, 27, PC - 8.5, 19);
    cairo_close_path(cr);
    shade(cr, rgb(0xd32f2f), Shading{1.2, 1.5, 1.6});
    // Glowing slanted eyes.
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, PC + s * 1.5, 21);
        cairo_line_to(cr, PC + s * 6.5, 19);
        cairo_line_to(cr, PC + s * 5.5, 22.5);
        cairo_close_path(cr);
        shade(cr, rgb(0xffeb3b), Shading{0, 0, 0.9});
    }
    // A grin with fangs.
    cairo_move_to(cr, PC - 5, 26.5);
    // The grin is a crescent: out along the deeper curve and back along a shallower one between
    // the same corners, leaving a sliver about 1.1 units thick in the middle.
    cairo_curve_to(cr, PC - 2, 29.5, PC + 2, 29.5, PC + 5, 26.5);
    cairo_curve_to(cr, PC + 2, 28, PC - 2, 28, PC - 5, 26.5);
    cairo_close_path(cr);
    shade(cr, rgb(0x3e0a0a), Shading{0, 0, 0.8});
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, PC + s * 1.2, 27.6);
        cairo_line_to(cr, PC + s * 2.4, 30.2);
        cairo_line_to(cr, PC + s * 3.4, 27.4);
        cairo_close_path(cr);
        fill(cr, rgb(0xffffff));
    }
}

// `bust` is called with the round clip in force and should leave no path behind: cairo_restore
// does not clear one, and the ring's outline comes next.
struct PortraitLook {
    Rgb top, bottom; // the background behind the bust
    void (*bust)(cairo_t*);
};

// In PortraitType order: the hero, the hunter, the ogre, the general, the two princes, the demon.
const std::array<PortraitLook, PORTRAITS> PORTRAIT_LOOKS = {{
    {rgb(0x9fd4fb), rgb(0x3f8fd8), hero},
    {rgb(0xc5e1a5), rgb(0x6a9a3a), hunter},
    {rgb(0xffcc80), rgb(0xe67e22), ogre},
    {rgb(0xef9a9a), rgb(0xb23a3a), general},
    {rgb(0xe1bee7), rgb(0x8e44ad), princeOne},
    {rgb(0x80cbc4), rgb(0x2a7a72), princeTwo},
    {rgb(0x9c4dcc), rgb(0x2a0d3e), demon},
}};

void paintPortrait(cairo_t* cr, int type) {
    // `type` counts from 1, so 1 reads entry 0 and 7 reads entry 6. The lookup is unchecked: the
    // caller must stay within 1 to PORTRAITS, and a table with fewer entries than that would hold
    // null bust pointers.
    const PortraitLook& look = PORTRAIT_LOOKS[static_cast<size_t>(type - 1)];
    circle(cr, PC, PC + 0.8, RING);
    fill(cr, rgb(0x000000), 0.3);
    circle(cr, PC, PC, RING);
    shade(cr, rgb(0xe0a93a), Shading{1.5, 2, 2.2});
    cairo_save(cr);
    circle(cr, PC, PC, INNER);
    cairo_clip(cr);
    cairo_paint(cr);
    // cairo_clip used up the circle, so it is built again for the background.
    circle(cr, PC, PC, INNER);
    fillVertical(cr, look.top, look.bottom, PC - INNER, PC + INNER);
    cairo_new_path(cr);
    circle(cr, PC - 5, PC - 8, 9);
    fill(cr, Rgb{1, 1, 1}, 0.18);
    look.bust(cr);
    cairo_restore(cr);
    // Drawn after the clip is gone, so the outline keeps its full width and covers the edge where
    // the bust was cut off.
    circle(cr, PC, PC, INNER);
    outline(cr, 1.6);
    // One bright glint on the ring.
    cairo_arc(cr, PC, PC, RING - 1.8, PI * 1.1, PI * 1.4);
    // The arc runs over the upper left, since angles grow clockwise here, and at RING - 1.8 it
    // lies about mid-way across the gold band.
    setColor(cr, rgb(0xfff6c8), 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// ---- Controls ----------------------------------------------------------------------------------------

// A round raised button face: a dark edge under a shaded face with a gloss.
void roundFace(cairo_t* cr, double cx, double cy, double r, Rgb face) {
    // The dark disc is the same size but 3 units lower, so a crescent of it shows as the button's
    // thickness. The whole button therefore reaches from cy - r to cy + r + 3.
    circle(cr, cx, cy + 3, r);
    shade(cr, darken(face, 0.45), Shading{0, 0});
    circle(cr, cx, cy, r);
    shade(cr, face, Shading{2.5, 3.5});
    cairo_save(cr);
    circle(cr, cx, cy, r - 1);
    cairo_clip(cr);
    ellipse(cr, cx, cy - r * 0.55, r * 0.72, r * 0.38);
    fill(cr, Rgb{1, 1, 1}, 0.22);
    cairo_restore(cr);
}

void paintPauseButton(cairo_t* cr) {
    // The face sits 1.5 units above the middle to make up for its thickness below. With radius 18
    // it spans cy - 18 to cy + 21, which is centred on cy + 1.5, the gold ring's centre.
    const double cx = PAUSE_W / 2, cy = PAUSE_H / 2 - 1.5, r = 19;
    circle(cr, cx, cy + 1.5, r + 3);
    shade(cr, rgb(0xe0a93a), Shading{1.2, 1.5, 2});
    roundFace(cr, cx, cy, r - 1, rgb(0xf39c2b));
    for (double dx : {-5.0, 5.0}) {
        roundedRect(cr, cx + dx - 3, cy - 8, 6, 16, 2);
        shade(cr, rgb(0xffffff), Shading{0, 1.5, 2});
    }
}

void note(cairo_t* cr, double cx, double cy, Rgb color) {
    cairo_save(cr);
    for (double dx : {-8.0, 8.0}) {
        cairo_save(cr);
        cairo_translate(cr, cx + dx - 2, cy + 9);
        // The ellipse is built in turned coordinates, but the restore comes before the shading:
        // the path keeps its tilt while colour and outline work in normal ones.
        cairo_rotate(cr, -0.45);
        ellipse(cr, 0, 0, 5.5, 4);
        cairo_restore(cr);
        shade(cr, color, Shading{1, 1, 2});
        // Both stems end at cy + 9. The right one starts 3 units lower because the beam joining
        // them slopes down to the right.
        roundedRect(cr, cx + dx + 1.5, cy - 11 + (dx > 0 ? 3 : 0), 3, 20 - (dx > 0 ? 3 : 0), 1);
        shade(cr, color, Shading{0, 0, 1.6});
    }
    cairo_move_to(cr, cx - 6.5, cy - 13);
    cairo_line_to(cr, cx + 12.5, cy - 9);
    cairo_line_to(cr, cx + 12.5, cy - 3);
    cairo_line_to(cr, cx - 6.5, cy - 7);
    cairo_close_path(cr);
    shade(cr, color, Shading{0, 0, 1.8});
    cairo_restore(cr);
}

void speaker(cairo_t* cr, double cx, double cy, Rgb color, bool waves) {
    // The cone without its waves reaches just from cx - 15 to cx + 1, which is why paintToggle
    // shifts the icon by a different amount for on and off.
    cairo_move_to(cr, cx - 15, cy - 6);
    cairo_line_to(cr, cx - 8, cy - 6);
    cairo_line_to(cr, cx + 1, cy - 14);
    cairo_line_to(cr, cx + 1, cy + 14);
    cairo_line_to(cr, cx - 8, cy + 6);
    cairo_line_to(cr, cx - 15, cy + 6);
    cairo_close_path(cr);
    shade(cr, color, Shading{1, 1.5, 2.2});
    if (!waves) return;
    for (double r : {7.0, 13.0}) {
        // Arcs of 50 degrees above and below the axis, stroked wide in ink and then narrower in
        // colour, leaving a 1.3 edge.
        cairo_arc(cr, cx + 2, cy, r, -PI / 3.6, PI / 3.6);
        setColor(cr, INK);
        cairo_set_line_width(cr, 5.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        setColor(cr, color);
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
    }
}

// The four toggle pictures come from here: `music` chooses note or speaker, and `on` the colours,
// the sound waves and the red slash.
void paintToggle(cairo_t* cr, bool music, bool on) {
    const double c = TOGGLE_SIZE / 2, r = 26;
    circle(cr, c, c + 1, r + 4);
    shade(cr, on ? rgb(0xe0a93a) : rgb(0xa09888), Shading{1.2, 1.5, 2});
    roundFace(cr, c, c - 1, r, on ? rgb(0x2f8fe8) : rgb(0x7d8590));
    const Rgb icon = on ? rgb(0xffffff) : rgb(0xc9ced4);
    if (music)
        note(cr, c - 1, c - 1, icon);
    else
        speaker(cr, c + (on ? -3 : 2), c - 1, icon, on);
    if (!on) {
        // The slash goes over the finished icon, and a thin pale line along its upper side makes
        // it look raised.
        inkedLine(cr, c - 15, c - 16, c + 15, c + 14, 4.5, rgb(0xe53935));
        line(cr, c - 14, c - 16.5, c + 14, c + 11.5, 1.2, rgb(0xff8a80));
    }
}

// The rewarded video's mark: a film frame with a play triangle.
void paintVideoMark(cairo_t* cr) {
    roundedRect(cr, 1.5, 3, 25, 18, 4);
    shade(cr, rgb(0xffffff), Shading{1, 1.5, 2});
    for (double y : {6.0, 18.0})
        for (double x = 5; x < 25; x += 5) {
            // Film holes at x 5, 10, 15 and 20 in two rows, left small so the play triangle stays
            // clear to read.
            cairo_rectangle(cr, x - 1, y - 1.2, 2, 2.4);
            fill(cr, rgb(0x1565c0), 0.7);
        }
    cairo_move_to(cr, 11, 8);
    cairo_line_to(cr, 19, 12);
    cairo_line_to(cr, 11, 16);
    cairo_close_path(cr);
    shade(cr, rgb(0xe53935), Shading{0.6, 0.6, 1.4});
}

// ---- Boxes -------------------------------------------------------------------------------------------

void paintResult(cairo_t* cr, bool won) {
    using namespace endbox;
    // The plaque begins 12 units down, which leaves room for the ribbon and stars to stand out
    // above its top edge.
    carvedPlaque(cr, 0, 12, END_BOX_W, END_BOX_H - 12, 22, 0.3);
    parchment(cr, PARCHMENT_X, PARCHMENT_Y, END_BOX_W - 2 * PARCHMENT_X - 4, PARCHMENT_H);
    // The loop reads one label for every row, so ROWS must not exceed these five.
    const char* labels[] = {"Units lost", "Best combo", "Time", "Score", "Money"};
    for (int i = 0; i < ROWS; ++i) {
        const double y = ROW_Y + ROW_STEP * i;
        if (i % 2 == 0) {
            roundedRect(cr, PARCHMENT_X + 8, y - 2, END_BOX_W - 2 * PARCHMENT_X - 20, ROW_H + 4, 6);
            fill(cr, rgb(0xc79a5b), 0.18);
        }
        // The label may run up to VALUE_X - 14 and shrinks beyond that. The slot starts at VALUE_X
        // - 6, so at least 8 units stay between them.
        label(cr, labels[i], LABEL_X, y + ROW_H * 0.78, 21, rgb(0x5a3416), false, VALUE_X - LABEL_X - 14);
        // The sunken slot the figure counts in.
        roundedRect(cr, VALUE_X - 6, y, VALUE_W + 10, ROW_H, 7);
        fillVertical(cr, rgb(0x4a2c17), rgb(0x6b4125), y, y + ROW_H);
        outline(cr, 1.6);
    }
    // The 2 units taken off match the parchment, whose width is reduced by 4 on the right; the
    // title is centred on it and not on the picture.
    const double cx = END_BOX_W / 2 - 2;
    if (won) {
        // Stars appear for a win alone, and before the ribbon, so that the ribbon lies over them
        // where they meet.
        for (double s : {-1.0, 1.0}) {
            star(cr, cx + s * 128, 20, 11, 5);
            shade(cr, rgb(0xffd54f), Shading{1.5, 1.5, 2});
        }
        star(cr, cx, 10, 9, 4);
        shade(cr, rgb(0xffd54f), Shading{1.5, 1.5, 2});
    }
    ribbon(cr, cx, 20, 250, 46, won ? rgb(0xe53935) : rgb(0x8a5252));
    TextStyle title =
        won ? heading(36, rgb(0xfff6c8), rgb(0xf5b42a)) : heading(34, rgb(0xe6e0e0), rgb(0xa08888));
    drawText(cr, won ? "Victory!" : "Defeat", cx - 110, 18, 220, 46, title);
}

void paintPauseBox(cairo_t* cr) {
    using namespace pausebox;
    carvedPlaque(cr, 0, 12, PAUSE_BOX_W, PAUSE_BOX_H - 12, 22, 0.3);
    const double cx = PAUSE_BOX_W / 2 - 2;
    for (double x : {MUSIC_X, SOUND_X}) {
        // The tray extends 12 units past the toggle at the sides, 8 above and 34 below, where the
        // caption's baseline sits 23 units under the toggle.
        roundedRect(cr, x - 12, TOGGLE_Y - 8, TOGGLE_SIZE + 24, TOGGLE_SIZE + 42, 12);
        fill(cr, rgb(0x2a1709), 0.4);
    }
    label(cr, "Music", MUSIC_X + TOGGLE_SIZE / 2, TOGGLE_Y + TOGGLE_SIZE + 23, 20, rgb(0xfff1c4), true);
    label(cr, "Sound", SOUND_X + TOGGLE_SIZE / 2, TOGGLE_Y + TOGGLE_SIZE + 23, 20, rgb(0xfff1c4), true);
    ribbon(cr, cx, 18, 180, 42, rgb(0x2f8fe8));
    drawText(cr, "Paused", cx - 80, 16, 160, 42, heading(32, rgb(0xffffff), rgb(0xd8ecff)));
}

// Wraps a painter with its fixed size. The callback captures size and painter by value, so it
// stays valid after this call returns; plain functions and capturing lambdas both fit.
template <class Draw> void picture(const std::string& name, double w, double h, Draw draw) {
    pf::Library::instance().registerPicture(
        name, [w, h, draw](double sx, double sy) { return paint(w, h, sx, sy, draw); });
}

} // namespace

void registerHudArt() {
    auto& lib = pf::Library::instance();
    // The full-screen backdrop goes through paintInBands, while the other pictures use paint by
    // way of the helper above.
    lib.registerPicture("BattleBackground", [](double sx, double sy) {
        return paintInBands(800, 480, sx, sy, paintBattleBackground);
    });
    picture("BoardBackdrop", BOARD_W, BOARD_H, paintBoardBackdrop);
    picture("StatusPanel1", PANEL_W, PANEL_H, [](cairo_t* cr) { paintStatusPanel(cr, SIDE1); });
    picture("StatusPanel2", PANEL_W, PANEL_H, [](cairo_t* cr) { paintStatusPanel(cr, SIDE2); });
    // Produces Portrait1 up to Portrait followed by PORTRAITS, using the same counting from 1 that
    // paintPortrait expects.
    for (int type = 1; type <= PORTRAITS; ++type)
        picture("Portrait" + std::to_string(type), PORTRAIT_SIZE, PORTRAIT_SIZE,
                [type](cairo_t* cr) { paintPortrait(cr, type); });
    picture("PauseButton", PAUSE_W, PAUSE_H, paintPauseButton);
    picture("ResultWon", END_BOX_W, END_BOX_H, [](cairo_t* cr) { paintResult(cr, true); });
    picture("ResultLost", END_BOX_W, END_BOX_H, [](cairo_t* cr) { paintResult(cr, false); });
    picture("PauseBox", PAUSE_BOX_W, PAUSE_BOX_H, paintPauseBox);
    // The two flags are music first, then on. The names are the lookup keys, so they must stay as
    // they are for the pictures to be found.
    picture("MusicOn", TOGGLE_SIZE, TOGGLE_SIZE, [](cairo_t* cr) { paintToggle(cr, true, true); });
    picture("MusicOff", TOGGLE_SIZE, TOGGLE_SIZE, [](cairo_t* cr) { paintToggle(cr, true, false); });
    picture("SoundOn", TOGGLE_SIZE, TOGGLE_SIZE, [](cairo_t* cr) { paintToggle(cr, false, true); });
    picture("SoundOff", TOGGLE_SIZE, TOGGLE_SIZE, [](cairo_t* cr) { paintToggle(cr, false, false); });
    picture("VideoMark", endbox::MARK_W, endbox::MARK_H, paintVideoMark);
}

} // namespace art
