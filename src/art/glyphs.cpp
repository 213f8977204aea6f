#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "art/canvas.h"
#include "art/effects.h"
#include "platform/library.h"

namespace art {

namespace {

// Caption glyphs share one line: the same height and baseline, so that words and digits laid side by
// side at y 0 read as one line of lettering. Score digits are smaller and sit in 17-unit cells.
constexpr double LINE_HEIGHT = 32, LINE_BASELINE = 23, LINE_SIZE = 24;
constexpr double SCORE_HEIGHT = 24, SCORE_BASELINE = 19, SCORE_SIZE = 20;

struct Lettering {
    double size = LINE_SIZE;
    Rgb top, bottom;
    Rgb outline = rgb(OUTLINE);
    double outlineWidth = 3;
    // A second ring outside the outline (the dark digits' light outline needs a dark rim of its own).
    double rimWidth = 0;
    Rgb rim = rgb(OUTLINE);
    double shadow = 2;
    double gloss = 0.3;
    // Figures drawn wider than the face draws them (a horizontal stretch) and heavier (the fill grown
    // by this much on every side), so that digits fill the cells their numbers advance by.
    double widen = 1;
    double bold = 0;
};

struct Glyph {
    std::string text;
    Lettering style;
    // Transparent margins: where the captions overlap a glyph onto its neighbour (w - 15, w - 20 ...),
    // the overlap falls on these rather than on the letters.
    double left = 2, right = 2;
    double cell = 0; // a fixed width with the ink centred in it (digits); 0 = the ink and the margins
    double minWidth = 0; // narrower lettering is centred in this width
    double height = LINE_HEIGHT, baseline = LINE_BASELINE;
};

bool selectLettering(cairo_t* cr, double size) {
    return selectFont(cr, "ui", size) || selectFont(cr, "bodyBold", size) || selectFont(cr, "body", size);
}

// Appends the lettering's path, the pen starting at (x, baseline). Spaces are widened: the outlines eat
// into the face's narrow spaces, and "Our HP" would read as one word.
void letteringPath(cairo_t* cr, const std::string& text, double x, double baseline, double size,
                   double widen = 1) {
    cairo_text_extents_t space;
    cairo_text_extents(cr, " ", &space);
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = std::min(text.find(' ', at), text.size());
        std::string word = text.substr(at, end - at);
        if (!word.empty()) {
            // The path keeps the stretch it was made under.
            cairo_save(cr);
            cairo_translate(cr, x, baseline);
            cairo_scale(cr, widen, 1);
            cairo_move_to(cr, 0, 0);
            cairo_text_path(cr, word.c_str());
            cairo_restore(cr);
            cairo_text_extents_t ext;
            cairo_text_extents(cr, word.c_str(), &ext);
            x += ext.x_advance * widen;
        }
        if (end < text.size()) x += space.x_advance + 0.2 * size;
        at = end + 1;
    }
}

// Left and right ink edges of the lettering set from x 0, outline not included.
std::pair<double, double> measure(const std::string& text, double size, double widen = 1) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    if (selectLettering(cr, size)) {
        letteringPath(cr, text, 0, 0, size, widen);
        cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return {x1, x2};
}

double ring(const Lettering& s) {
    return s.bold + s.outlineWidth + s.rimWidth;
}

std::shared_ptr<pf::Picture> paintGlyph(const Glyph& g, double sx, double sy) {
    const Lettering& s = g.style;
    auto [inkStart, inkEnd] = measure(g.text, s.size, s.widen);
    double ink = inkEnd - inkStart + 2 * ring(s);
    double natural = g.left + ink + g.right;
    double width = g.cell > 0 ? g.cell : std::max(g.minWidth, natural);
    double inkLeft = g.cell > 0 ? (g.cell - ink) / 2 : g.left + (width - natural) / 2;
    double originX = inkLeft + ring(s) - inkStart;

    return paint(width, g.height, sx, sy, [&](cairo_t* cr) {
        if (!selectLettering(cr, s.size)) return;
        letteringPath(cr, g.text, originX, g.baseline, s.size, s.widen);
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_new_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

        Rgb back = s.rimWidth > 0 ? s.rim : s.outline;
        if (s.shadow > 0) {
            cairo_save(cr);
            cairo_translate(cr, 0, s.shadow);
            cairo_append_path(cr, path);
            cairo_restore(cr);
            cairo_set_line_width(cr, 2 * ring(s));
            setColor(cr, back, 0.55);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
        }
        if (s.rimWidth > 0) {
            cairo_append_path(cr, path);
            cairo_set_line_width(cr, 2 * ring(s));
            setColor(cr, s.rim);
            cairo_stroke(cr);
        }
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, 2 * (s.outlineWidth + s.bold));
        setColor(cr, s.outline);
        cairo_stroke_preserve(cr);

        // One gradient span for every glyph of a size, so neighbouring words shade alike.
        double capTop = g.baseline - s.size * 0.7;
        if (s.bold > 0) {
            cairo_save(cr);
            cairo_set_line_width(cr, 2 * s.bold);
            cairo_pattern_t* grow = cairo_pattern_create_linear(0, capTop, 0, g.baseline);
            cairo_pattern_add_color_stop_rgb(grow, 0, s.top.r, s.top.g, s.top.b);
            cairo_pattern_add_color_stop_rgb(grow, 1, s.bottom.r, s.bottom.g, s.bottom.b);
            cairo_set_source(cr, grow);
            cairo_stroke_preserve(cr);
            cairo_pattern_destroy(grow);
            cairo_restore(cr);
        }
        fillVertical(cr, s.top, s.bottom, capTop, g.baseline);
        if (s.gloss > 0) {
            cairo_save(cr);
            cairo_clip(cr);
            cairo_pattern_t* sheen = cairo_pattern_create_linear(0, capTop, 0, capTop + s.size * 0.38);
            cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, s.gloss);
            cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
            cairo_set_source(cr, sheen);
            cairo_paint(cr);
            cairo_pattern_destroy(sheen);
            cairo_restore(cr);
        }
        cairo_new_path(cr);
        cairo_path_destroy(path);
    });
}

Lettering word(std::uint32_t top, std::uint32_t bottom) {
    Lettering s;
    s.top = rgb(top);
    s.bottom = rgb(bottom);
    return s;
}

// Unit words take the kind's colour, lit towards the top.
Lettering kindWord(std::uint32_t kind) {
    Lettering s;
    s.top = lighten(rgb(kind), 0.5);
    s.bottom = darken(rgb(kind), 0.08);
    return s;
}

void add(const std::string& name, Glyph glyph) {
    pf::Library::instance().registerPicture(
        name, [glyph = std::move(glyph)](double sx, double sy) { return paintGlyph(glyph, sx, sy); });
}

void addWord(const std::string& name, const std::string& text, const Lettering& style, double left,
             double right) {
    Glyph g;
    g.text = text;
    g.style = style;
    g.left = left;
    g.right = right;
    add(name, g);
}

// The stretch that makes a figure's ink, its rings included, `fill` units wide, up to 1.5 times the
// face's own: the figures of a set come out alike in width, as tabular figures do, and read as one number
// in cells of one advance; a narrow 1 widens too, but stays the narrowest.
double widenToFill(const Lettering& style, const std::string& figure, double fill) {
    auto [start, end] = measure(figure, style.size);
    return end > start ? std::clamp((fill - 2 * ring(style)) / (end - start), 1.0, 1.5) : 1.0;
}

// Digits in a caption are about as wide as their ink and their margins, so a narrow 1 sits close to
// its neighbours; score digits (cell > 0) stand centred in cells of one width, for an even 17-unit advance.
// `fill`: the ink width the widest figure is stretched to.
void addDigits(const std::string& prefix, const Lettering& style, double fill, double margin, double cell,
               double height, double baseline, double minWidth = 0) {
    for (int d = 0; d < 10; ++d) {
        Glyph g;
        g.text = std::to_string(d);
        g.style = style;
        g.style.widen = widenToFill(style, g.text, fill);
        g.left = g.right = margin;
        g.cell = cell;
        g.minWidth = minWidth;
        g.height = height;
        g.baseline = baseline;
        add(prefix + std::to_string(d), g);
    }
}

} // namespace

void registerGlyphArt() {
    // Every digit colour has a dark outline: the dark digits' light ring has a dark rim of its own,
    // so that no digit melts into a block or a sky of its own colour.
    Lettering black;
    black.top = rgb(0x54392a);
    black.bottom = rgb(0x1a100a);
    black.outline = rgb(0xfffaf0);
    black.outlineWidth = 2.2;
    black.rimWidth = 1;
    black.gloss = 0.12;
    black.size = 23;
    black.bold = 0.5;
    addDigits("black", black, 19, 1, 0, LINE_HEIGHT, LINE_BASELINE, 17);

    // Margins for the captions that set these digits 15 units into the glyph before them.
    Lettering blue = word(0xc6ecff, 0x1565c0);
    blue.bold = 0.5;
    addDigits("blue", blue, 18, 7, 0, LINE_HEIGHT, LINE_BASELINE);

    // Red digits serve the headquarters captions (15 and 20 units into the glyph before) and the score
    // numbers (17-unit advance) alike: a cell wide enough for the first, with the ink centred for the second.
    Lettering red = word(0xffb3a0, 0xd32f2f);
    red.size = 21;
    // "Enemy HP" sets them only 14 units apart: as wide as that leaves room for.
    red.outlineWidth = 1.9;
    red.bold = 0.3;
    addDigits("numRed", red, 14.8, 0, 34, LINE_HEIGHT, LINE_BASELINE);

    Lettering score;
    score.size = SCORE_SIZE;
    // A thinner ring than the words' leaves the small figures more of their cells, and their counters
    // open; it is still dark and whole, the shadow under it deepens it.
    score.outlineWidth = 1.8;
    score.shadow = 1.5;
    score.bold = 0.3;
    Lettering green = score, yellow = score;
    green.top = rgb(0xeaffc0);
    green.bottom = rgb(0x3d9a41);
    yellow.top = rgb(0xfff59d);
    yellow.bottom = rgb(0xff8f00);
    addDigits("numGreen", green, 15.4, 0, 16, SCORE_HEIGHT, SCORE_BASELINE);
    addDigits("yellow", yellow, 15.4, 0, 16, SCORE_HEIGHT, SCORE_BASELINE);

    Lettering combo = word(0xfff3a0, 0xff9800);
    addWord("matchFont", "Combo!", combo, 6, 2);
    addWord("resetFont", "No moves! Shuffle", word(0xeafcff, 0x4fb3f0), 2, 2);
    Lettering best = word(0xffe9a0, 0xff6d00);
    addWord("maxFont1", "Best combo", best, 2, 8);
    addWord("maxFont2", "!", best, 11, 2);

    addWord("archer1", "Archer Lv", kindWord(0x4caf50), 2, 0);
    addWord("berserker1", "Berserker Lv", kindWord(0xe53935), 2, 0);
    addWord("mage1", "Mage Lv", kindWord(0x8e44ad), 2, 0);
    addWord("rogue", "Rogue Lv", kindWord(0x26a69a), 2, 0);
    addWord("warrior1", "Warrior Lv", kindWord(0x1e88e5), 2, 0);
    addWord("archer2", "joins!", word(0xffffff, 0xffdf80), 6, 2);

    Lettering stun = word(0xfffbd0, 0xffc400);
    addWord("stunned1", "Stunned", stun, 2, 6);
    addWord("stunned2", "s", stun, 0, 2);

    Lettering hurt = word(0xff9e90, 0xc62828);
    addWord("health", "Enemy HP", hurt, 2, 16);
    addWord("healthred1", "Our HP", hurt, 2, 11);
    addWord("healthred2", "left", hurt, 16, 2);

    Lettering sword = word(0xffffff, 0xb0bec5);
    addWord("soldiers1", "Soldiers killed", sword, 2, 14);
    addWord("soldiers2", "%", sword, 14, 2);
    addWord("hprecover", "HP recovered", word(0xffd6de, 0xe0245e), 0, 2);
    Lettering statue = word(0xfff6c0, 0xffb300);
    addWord("multiplied1", "Multiplied x", statue, 2, 9);
    addWord("multiplied2", "for", statue, 19, 14);
    addWord("multiplied3", "s", statue, 14, 2);
}

} // namespace art
