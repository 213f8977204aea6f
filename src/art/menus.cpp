/*
 * Paints the panels, cards and medallions of the achievements, score submission, high score,
 * credits and help screens, and builds the layouts that show them. The paint functions return
 * pictures and the screen functions return display trees; registerMenuArt enters both in the
 * library by name. A layout refers to its pictures by those same strings through bitmap, so a name
 * has to change in both places at once. Panels are painted in their own coordinates while fields,
 * icons and buttons are placed over them by the layouts, so the numbers in a paint function and in
 * its screen function belong together.
 */
#include "art/menus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "art/canvas.h"
#include "art/layout_kit.h"
#include "platform/library.h"

namespace art {

namespace {

// Where the medallion sits inside an achievement icon (the banner's own geometry), cut out with a margin.
constexpr double MEDAL_CUT_X = 8, MEDAL_CUT_Y = 6, MEDAL_CUT = 72;
// The columns are 192 apart for cards 180 wide, which leaves a gap of 12. The last column ends at
// 22 + 3 * 192 + 180 = 778, inside the 800-wide screen.
constexpr double CARD_W = 180, CARD_H = 92;
constexpr double GRID_X = 22, GRID_Y = 80, GRID_STEP_X = 192, GRID_STEP_Y = 98;
// With 150 units on either side of a 500-wide panel, it sits in the middle of the 800-wide screen.
constexpr double PANEL_X = 150, PANEL_Y = 70, PANEL_W = 500, PANEL_H = 330;

// child becomes the name of the card's sprite and caption its printed title. The two need not
// agree, as with "addictive" and "Tactician". The id counts from 0, while the picture names built
// from it count from 1.
struct Item {
    const char* child;
    int id;
    const char* caption;
};

// Layout order; ids are the achievements' numbers.
constexpr std::array<Item, 16> ITEMS = {{{"threeCombo", 0, "Three Combo"},
                                         {"sixCombo", 1, "Six Combo"},
                                         {"tenCombo", 2, "Ten Combo"},
                                         {"fiveMatch", 4, "Five Matching"},
                                         {"thousandFeat", 6, "Hundred Thousand Feat"},
                                         {"addictive", 10, "Tactician"},
                                         {"cheater", 9, "Secret"},
                                         {"elusive", 3, "Elusive"},
                                         {"conqueror", 5, "Overwhelming"},
                                         {"fatigued", 7, "Fatigued"},
                                         {"overwhelming", 8, "Lightning Fast"},
                                         {"returner", 11, "Secret"},
                                         {"sword", 12, "Sword Adept"},
                                         {"armor", 13, "Armor Adept"},
                                         {"potion", 14, "Potion Adept"},
                                         {"statue", 15, "Statue Adept"}}};

// Cairo keeps adding to the current path until it is cleared, so the path is dropped after the
// fill and the next shape starts from nothing.
void shaded(cairo_t* cr, Rgb base, const Shading& shading = {}) {
    fillShaded(cr, base, shading);
    cairo_new_path(cr);
}

// The menus' wooden board in a gold frame, with its parchment inset.
void board(cairo_t* cr, double w, double h, bool parchment) {
    // The shadow is painted first, offset down and to the right, so the frame covers all but its
    // edge. The frame itself is w - 4 wide, which is why contents centred on a board use a width
    // of twice their left margin plus 4: a title at 30 gets w - 64, a line at 40 gets w - 84.
    roundedRect(cr, 6, 10, w - 8, h - 10, 22);
    setColor(cr, rgb(0x000000), 0.25);
    cairo_fill(cr);
    roundedRect(cr, 0, 0, w - 4, h - 6, 22);
    shaded(cr, rgb(0xe0a93a), Shading{2, 3, 3});
    roundedRect(cr, 6, 6, w - 16, h - 18, 18);
    fillVertical(cr, rgb(0x6b4125), rgb(0x432513), 6, h - 12);
    cairo_new_path(cr);
    setColor(cr, rgb(0x2b1d14), 0.18);
    cairo_set_line_width(cr, 1.2);
    // All grain lines are gathered into one path and stroked together below, so their faint colour
    // does not build up where strokes meet. They go on before the parchment, which hides the ones
    // beneath it.
    for (double gy = 18; gy < h - 18; gy += 11) {
        cairo_move_to(cr, 16, gy);
        cairo_curve_to(cr, w * 0.35, gy - 3, w * 0.65, gy + 3, w - 20, gy);
    }
    cairo_stroke(cr);
    if (parchment) {
        // The inset starts at 58 to leave the strip above it for the heading. It ends at 58 + (h -
        // 84) = h - 26, which is where its gradient ends as well.
        roundedRect(cr, 22, 58, w - 48, h - 84, 12);
        fillVertical(cr, rgb(0xfbf0d2), rgb(0xecd6a4), 58, h - 26);
        strokeOutline(cr, 2);
        cairo_new_path(cr);
    }
}


// Plain brown lettering for painted text: top and bottom share one colour, so there is no
// gradient, and the outline is switched off.
TextStyle ink(double size, const std::string& family = "bodyBold") {
    TextStyle t;
    t.family = family;
    t.size = size;
    t.top = t.bottom = rgb(0x4a2e1a);
    t.outlineWidth = 0;
    return t;
}

// A cut of a picture, in design units; the pixels are copied once.
std::shared_ptr<pf::Picture> cut(const pf::Picture& from, double x, double y, double w, double h) {
    // Pixels per design unit, taken separately for each axis. At a density of 2, a cut at x = 8
    // that is 72 wide starts at pixel 16 and takes 144 pixels, yet the result still measures 72
    // units.
    const double sx = from.pixelWidth / from.width, sy = from.pixelHeight / from.height;
    const int px = int(std::lround(x * sx)), py = int(std::lround(y * sy));
    const int pw = int(std::lround(w * sx)), ph = int(std::lround(h * sy));
    auto out = std::make_shared<pf::Picture>(pw, ph, w, h);
    const std::span<std::uint32_t> to = out->editPixels();
    for (int row = 0; row < ph; ++row)
        for (int col = 0; col < pw; ++col) {
            const int fx = px + col, fy = py + row;
            // A cut may reach past the source's edge, also through rounding. Those pixels become
            // 0, which is fully transparent, instead of being read from outside the picture.
            const bool inside = fx >= 0 && fy >= 0 && fx < from.pixelWidth && fy < from.pixelHeight;
            to[size_t(row) * pw + col] = inside ? from.pixelAt(fx, fy) : 0;
        }
    return out;
}

// The icon is dereferenced at once, so the library must be able to supply AchievementIcon1 to
// AchievementIcon16 by the time a medal is painted. The result has pixels of its own, which lets
// paintLocked recolour it without touching the icon.
std::shared_ptr<pf::Picture> medal(int id) {
    auto icon = pf::Library::instance().picture("AchievementIcon" + std::to_string(id + 1));
    return cut(*icon, MEDAL_CUT_X, MEDAL_CUT_Y, MEDAL_CUT, MEDAL_CUT);
}

// Lettering on the menus' parchment and cards comes without an outline unless a caller adds one.
TextLook unoutlined(double size, pf::TextAlign align, std::uint32_t color, double leading = 0) {
    return {.size = size,
            .color = color,
            .align = align,
            .outlineColor = 0,
            .outlineWidth = 0,
            .leading = leading,
            .multiline = true};
}

// The background goes in before anything else so that it lies behind whatever the screen adds
// afterwards.
std::shared_ptr<pf::Sprite> screenLayout(const std::string& layoutName) {
    auto layout = std::make_shared<pf::Sprite>();
    layout->name = layoutName;
    layout->addChild(bitmap("MenuBackground", "background"));
    return layout;
}

// The width of 140 is repeated in the callers' placing sums, such as (PANEL_W - 140) / 2, so a
// wider button needs those changed too.
std::shared_ptr<pf::Sprite> exitButton(double x, double y) {
    return button("exitBtn", "BACK", ButtonStyle::wood(140, 50), x, y);
}

// A ribbon caption across the top of a screen.
std::shared_ptr<pf::Picture> paintHeader(const std::string& caption, double sx, double sy) {
    // The caption is captured by value, so the drawing function does not depend on the caller's
    // string. At 360 wide and placed at x = 220, the ribbon is centred on 400.
    return paint(360, 60, sx, sy, [caption](cairo_t* cr) {
        roundedRect(cr, 4, 6, 352, 48, 16);
        shaded(cr, rgb(0xc0392b), Shading{3, 4, 2.5});
        drawText(cr, caption, 14, 6, 332, 48, goldHeading(34));
    });
}

std::shared_ptr<pf::Picture> paintCard(double sx, double sy) {
    return paint(CARD_W, CARD_H, sx, sy, [](cairo_t* cr) {
        // The shadow spans 3 to 179 across and 5 to 92 down, just within the picture. The card
        // proper is 176 by 87, which leaves the shadow showing along the right and the bottom.
        roundedRect(cr, 3, 5, CARD_W - 4, CARD_H - 5, 14);
        setColor(cr, rgb(0x000000), 0.22);
        cairo_fill(cr);
        roundedRect(cr, 0, 0, CARD_W - 4, CARD_H - 5, 14);
        shaded(cr, rgb(0xe0a93a), Shading{2, 3, 2.5});
        roundedRect(cr, 5, 5, CARD_W - 14, CARD_H - 15, 10);
        fillVertical(cr, rgb(0x6b4125), rgb(0x432513), 5, CARD_H - 10);
        cairo_new_path(cr);
    });
}

// The locked look: the medallion without its colours and in shadow, made once from the coloured one.
std::shared_ptr<pf::Picture> paintLocked(int id) {
    auto grey = medal(id);
    for (auto& p : grey->editPixels()) {
        const double r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // Weighted brightness, darkened to 45 percent. The weights add up to 1, so opaque white
        // gives 255 * 0.45 = 114.75, cut to 114, and the pixel becomes 0xff727272. The alpha byte
        // is carried over unchanged, which keeps the medallion's soft edge.
        const auto l = std::uint32_t(std::clamp((0.299 * r + 0.587 * g + 0.114 * b) * 0.45, 0.0, 255.0));
        p = (p & 0xff000000u) | (l << 16) | (l << 8) | l;
    }
    // The pixels were changed in place after the picture was made, so its version is raised to
    // mark that.
    grey->version++;
    return grey;
}

std::shared_ptr<pf::Picture> paintLockMark(double sx, double sy) {
    return paint(26, 30, sx, sy, [](cairo_t* cr) {
        cairo_new_path(cr);
        // Cairo's angles run clockwise on a downward y axis, so the sweep from pi to 2 pi is the
        // upper half of the circle: the shackle. Stroking consumes the path, so the arc is laid
        // again for the second pass; 3 units of grey over 6 of outline leave a rim of 1.5 on each
        // side. The body comes last and covers the shackle's ends.
        cairo_arc(cr, 13, 12, 7, M_PI, 2 * M_PI);
        cairo_set_line_width(cr, 6);
        setColor(cr, rgb(OUTLINE));
        cairo_stroke(cr);
        cairo_arc(cr, 13, 12, 7, M_PI, 2 * M_PI);
        cairo_set_line_width(cr, 3);
        setColor(cr, rgb(0xc9c9c9));
        cairo_stroke(cr);
        roundedRect(cr, 3, 12, 20, 16, 4);
        shaded(cr, rgb(0xf0b63a), Shading{2, 2, 2});
    });
}

// The medallion takes up 8 to 80 on the card, so the title column starts at 82. It ends at 170,
// short of the card's edge at 176.
constexpr double CAPTION_X = 82, CAPTION_W = 88, CAPTION_H = 60, CAPTION_SIZE = 17, CAPTION_MIN = 10;

// Both the measuring in captionSize and the real cards use this function, so a size that fits the
// probe fits the card. Any change to the wrapping, width or outline belongs here, where it reaches
// both.
std::shared_ptr<pf::TextField> captionField(double size) {
    auto caption = text("caption", CAPTION_X, 14, CAPTION_W, CAPTION_H,
                        unoutlined(size, pf::TextAlign::Center, 0xffe7a0));
    caption->wordWrap = true;
    // This is a copy of the format, so the outline takes effect only once setFormat hands it back.
    auto format = caption->format();
    format.outlineColor = OUTLINE;
    format.outlineWidth = 2;
    caption->setFormat(format);
    return caption;
}

// One size for every card's title, the largest at which each title keeps its words whole within the
// card's column and takes at most two lines, so that no title stands out smaller than the rest.
double captionSize() {
    // Tries 17, 16.5 and so on down to 10.5. CAPTION_MIN itself is never measured: it is the
    // fallback when none of the larger sizes fits, so a very long title could still overflow at
    // 10.
    for (double size = CAPTION_SIZE; size > CAPTION_MIN; size -= 0.5) {
        auto probe = captionField(size);
        const bool fits = std::all_of(ITEMS.begin(), ITEMS.end(), [&](const Item& item) {
            // One field serves every title at this size. With an outline of 2 the test sets aside
            // 2 * (2 + 1) = 6 units, so in a column of 88 the letters may take up to 82.
            probe->setText(item.caption);
            // The outline reaches past the letters, and stays off the card's rim.
            return probe->textWidth() + 2 * (probe->format().outlineWidth + 1) <= probe->boxWidth &&
                   probe->lines().size() <= 2;
        });
        if (fits) return size;
    }
    return CAPTION_MIN;
}

// The parameter hides the function captionSize inside this body. The size is worked out once by
// the caller, because measuring all the titles again for each card would give the same answer.
std::shared_ptr<pf::Sprite> achievementItem(const Item& item, double x, double y, double captionSize) {
    auto holder = std::make_shared<pf::Sprite>();
    holder->name = item.child;
    holder->addChild(bitmap("AchievementCard", "card"));
    // The offset 8, 6 equals the corner at which the medallion was cut from its icon, so it sits
    // on the card just as it did there.
    holder->addChild(bitmap("AchievementMedal" + std::to_string(item.id + 1), "medal", 8, 6));
    // Holds the whole locked look in one sprite: the grey medallion exactly over the coloured one,
    // and the padlock on its lower right. Hiding this sprite alone reveals the unlocked card, so
    // the two medallions must keep the same position.
    auto black = std::make_shared<pf::Sprite>();
    black->name = "black";
    black->addChild(bitmap("AchievementLocked" + std::to_string(item.id + 1), "", 8, 6));
    black->addChild(bitmap("AchievementLockMark", "", 52, 46));
    holder->addChild(black);
    auto caption = captionField(captionSize);
    // The text has to be set before the height is read. A title 40 units high gives y = (86 - 40)
    // / 2 = 23, replacing the 14 that captionField starts with.
    caption->setText(item.caption);
    // One line or two, the title stands in the middle of the card.
    caption->y = (CARD_H - 6 - caption->textHeight()) / 2;
    holder->addChild(caption);
    holder->x = x;
    holder->y = y;
    return holder;
}

pf::DisplayObjectPtr achievementScreen() {
    auto layout = screenLayout("achievementLayout");
    layout->addChild(bitmap("HeaderAchievements", "header", 220, 12));
    const double size = captionSize();
    // Fills the grid row by row, four to a row. Index 5 lands in column 1 of row 1, at x = 22 +
    // 192 = 214 and y = 80 + 98 = 178.
    for (size_t i = 0; i < ITEMS.size(); ++i)
        layout->addChild(achievementItem(ITEMS[i], GRID_X + GRID_STEP_X * double(i % 4),
                                         GRID_Y + GRID_STEP_Y * double(i / 4), size));
    // Right of the header, clear of the information dialog, which opens at the screen's corner.
    layout->addChild(exitButton(800 - 24 - 140, 16));
    return layout;
}

pf::DisplayObjectPtr submitScoreScreen() {
    auto layout = screenLayout("submitScoreLayout");
    layout->addChild(bitmap("SubmitScorePanel", "panel", PANEL_X, PANEL_Y));
    // The field is created empty. It covers 130 to 200 on the panel, between the two lines of
    // lettering painted by paintSubmitPanel.
    layout->addChild(text("scoreTxt", PANEL_X + 40, PANEL_Y + 130, PANEL_W - 84, 70,
                          unoutlined(56, pf::TextAlign::Center, 0xc0392b)));
    // The buttons leave equal margins on the panel's 496-wide frame: this one starts 76 from its
    // left edge, and the other ends at 500 - 230 + 150 = 420, which is 76 from its right.
    layout->addChild(button("okBtn", "OK", ButtonStyle::play(150, 56), PANEL_X + 76, PANEL_Y + PANEL_H + 8));
    layout->addChild(button("cancelBtn", "CANCEL", ButtonStyle::red(150, 56), PANEL_X + PANEL_W - 230,
                            PANEL_Y + PANEL_H + 8));
    return layout;
}

std::shared_ptr<pf::Picture> paintSubmitPanel(double sx, double sy) {
    return paint(PANEL_W, PANEL_H, sx, sy, [](cairo_t* cr) {
        board(cr, PANEL_W, PANEL_H, true);
        drawText(cr, "SUBMIT SCORE", 30, 10, PANEL_W - 64, 46, goldHeading(32));
        drawText(cr, "Your score", 40, 78, PANEL_W - 84, 40, ink(26));
        drawText(cr, "Enter it in the high-score table?", 40, 220, PANEL_W - 84, 40, ink(20, "body"));
        // The stars mirror each other about the frame's middle, at 70 and 426 of 496. Their height
        // of 165 is the middle of the score field that submitScoreScreen lays between them.
        for (double x : {70.0, PANEL_W - 74}) {
            star(cr, x, 165, 22, 10);
            shaded(cr, rgb(0xffd23f), Shading{2, 2, 2});
        }
    });
}

std::shared_ptr<pf::Picture> paintHighscorePanel(double sx, double sy) {
    return paint(PANEL_W, PANEL_H, sx, sy, [](cairo_t* cr) {
        board(cr, PANEL_W, PANEL_H, true);
        drawText(cr, "HIGH SCORES", 30, 10, PANEL_W - 64, 46, goldHeading(32));
        const std::array<std::uint32_t, 5> medals = {0xffd23f, 0xd7dde4, 0xd98c3f, 0xb58d62, 0xb58d62};
        for (int i = 0; i < 5; ++i) {
            // Row centres run 92, 138, 184, 230 and 276. The last band ends at 299, just inside
            // the parchment, which ends at 304, so there is no room for a sixth row at this
            // spacing.
            const double cy = 92 + 46 * i;
            if (i % 2 == 0) {
                cairo_rectangle(cr, 30, cy - 23, PANEL_W - 64, 46);
                setColor(cr, rgb(0xd9b77a), 0.35);
                cairo_fill(cr);
            }
            circle(cr, 62, cy, 17);
            shaded(cr, rgb(medals[size_t(i)]), Shading{2, 2, 2});
            drawText(cr, std::to_string(i + 1), 46, cy - 16, 32, 32, ink(22));
        }
    });
}

pf::DisplayObjectPtr highscoreScreen() {
    auto layout = screenLayout("highscoreLayout");
    layout->addChild(bitmap("HighscorePanel", "panel", PANEL_X, PANEL_Y));
    // Each column is a single multi-line field laid over all the painted rows. Its type size, its
    // leading of 14 and its top at 72 have to be tuned together with the row spacing of 46 in
    // paintHighscorePanel, or names and scores drift away from their numbers.
    layout->addChild(text("highscore1TxtPlayer", PANEL_X + 100, PANEL_Y + 72, 180, 240,
                          unoutlined(26, pf::TextAlign::Left, 0x4a2e1a, 14)));
    layout->addChild(text("highscore1TxtSocre", PANEL_X + 280, PANEL_Y + 72, 180, 240,
                          unoutlined(26, pf::TextAlign::Right, 0x4a2e1a, 14)));
    layout->addChild(exitButton(PANEL_X + (PANEL_W - 140) / 2, PANEL_Y + PANEL_H + 10));
    return layout;
}

std::shared_ptr<pf::Picture> paintCreditPanel(double sx, double sy) {
    return paint(PANEL_W, PANEL_H, sx, sy, [](cairo_t* cr) {
        board(cr, PANEL_W, PANEL_H, true);
        drawText(cr, "CREDITS", 30, 10, PANEL_W - 64, 46, goldHeading(32));
        const std::array<std::pair<const char*, const char*>, 4> rows = {
            {{"Game design", "Brackwell studio"},
             {"Programming", "Brackwell studio"},
             {"Art and sound", "Brackwell studio"},
             {"Thanks for playing!", ""}}};
        for (size_t i = 0; i < rows.size(); ++i) {
            // The closing line stands a little apart from the rows of names.
            const double y = 64 + 30 * double(i) + (*rows[i].second ? 0 : 8);
            // A row with a second text is set in two columns; one without it becomes a single line
            // across the parchment. The test reads the first character, so the pointer must never
            // be null.
            if (*rows[i].second) {
                drawText(cr, rows[i].first, 40, y, 200, 30, ink(20));
                drawText(cr, rows[i].second, 250, y, 210, 30, ink(20, "body"));
            } else {
                drawText(cr, rows[i].first, 40, y, PANEL_W - 84, 30, ink(22));
            }
        }
        // The line ends at 220, directly above the logo that creditScreen places at 222.
        drawText(cr, "Visit us:", 40, 196, PANEL_W - 84, 24, ink(17, "body"));
    });
}

std::shared_ptr<pf::Picture> paintDeveloperLogo(double sx, double sy) {
    return paint(260, 70, sx, sy, [](cairo_t* cr) {
        roundedRect(cr, 2, 4, 256, 64, 18);
        shaded(cr, rgb(0x2e86c1), Shading{3, 4, 2.5});
        circle(cr, 38, 36, 20);
        shaded(cr, rgb(0xffd23f), Shading{2, 2, 2});
        star(cr, 38, 36, 12, 5);
        shaded(cr, rgb(0xc0392b), Shading{1, 1, 1.5});
        // Only this copy of the heading style is recoloured, from gold to white and pale blue; its
        // other settings stay as goldHeading made them.
        TextStyle t = goldHeading(32);
        t.top = rgb(0xffffff);
        t.bottom = rgb(0xd6ecff);
        drawText(cr, "BRACKWELL", 64, 8, 184, 54, t);
    });
}

pf::DisplayObjectPtr creditScreen() {
    auto layout = screenLayout("creditLayout");
    layout->addChild(bitmap("CreditPanel", "panel", PANEL_X, PANEL_Y));
    // The logo sits in a named sprite of its own, so it can be found and moved as one object apart
    // from the painted panel. With a width of 260 it starts at 150 + 120 = 270.
    auto logo = std::make_shared<pf::Sprite>();
    logo->name = "logo";
    logo->addChild(bitmap("DeveloperLogo", "face"));
    logo->x = PANEL_X + (PANEL_W - 260) / 2;
    logo->y = PANEL_Y + 222;
    layout->addChild(logo);
    layout->addChild(exitButton(PANEL_X + (PANEL_W - 140) / 2, PANEL_Y + PANEL_H + 10));
    return layout;
}

constexpr double HELP_W = 720, HELP_H = 370;

// Paints the words of the help panel, while helpScreen adds the pictures above the soldiers' and
// items' names. The gap between the headings at 166 and the names at 262 is kept free for them.
std::shared_ptr<pf::Picture> paintHelpPanel(double sx, double sy) {
    return paint(HELP_W, HELP_H, sx, sy, [](cairo_t* cr) {
        board(cr, HELP_W, HELP_H, true);
        drawText(cr, "HOW TO PLAY", 30, 10, HELP_W - 64, 46, goldHeading(32));
        const std::array<const char*, 3> lines = {
            "Swap two neighbouring blocks to line up three or more of a kind.",
            "Every match of soldiers sends them marching towards the enemy's base.",
            "Item blocks power up your army. Destroy the enemy's base to win!"};
        for (size_t i = 0; i < lines.size(); ++i)
            drawText(cr, lines[i], 40, 70 + 30 * double(i), HELP_W - 84, 28, ink(18, "body"));
        drawText(cr, "Soldiers", 40, 166, 300, 26, ink(20));
        drawText(cr, "Items", 400, 166, 280, 26, ink(20));
        cairo_move_to(cr, 372, 170);
        cairo_line_to(cr, 372, 284);
        setColor(cr, rgb(0x8a6a45), 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        const std::array<const char*, 5> soldiers = {"Archer", "Berserker", "Mage", "Rogue", "Warrior"};
        // Each name is centred in a slot 66 wide, so the first has its middle at 28 + 33 = 61. The
        // icon above it starts at 33 and is 56 wide, which gives the same middle; the items match
        // likewise at 428.
        for (size_t i = 0; i < soldiers.size(); ++i)
            drawText(cr, soldiers[i], 28 + 66 * double(i), 262, 66, 22, ink(14, "body"));
        const std::array<const char*, 4> items = {"Sword", "Armor", "Potion", "Statue"};
        for (size_t i = 0; i < items.size(); ++i)
            drawText(cr, items[i], 392 + 72 * double(i), 262, 72, 22, ink(14, "body"));
        drawText(cr, "Buy items in the shop and upgrade soldiers to grow stronger.", 40, 296, HELP_W - 84, 26,
                 ink(17, "body"));
    });
}

pf::DisplayObjectPtr helpScreen() {
    auto layout = screenLayout("helpLayout");
    const double px = (800 - HELP_W) / 2, py = 14;
    layout->addChild(bitmap("HelpPanel", "panel", px, py));
    // The lists of soldiers and items repeat those in paintHelpPanel. Keep the order and spacing
    // equal in both, or a picture will stand over the wrong name.
    const std::array<const char*, 5> soldiers = {"Archer", "Berserker", "Mage", "Rogue", "Warrior"};
    for (size_t i = 0; i < soldiers.size(); ++i) {
        auto b = bitmap(soldiers[i], "", px + 33 + 66 * double(i), py + 198);
        // Shrinks a picture of 64 units to 56, leaving a gap of 10 between neighbours set 66
        // apart.
        b->scaleX = b->scaleY = 56.0 / 64;
        layout->addChild(b);
    }
    const std::array<const char*, 4> items = {"Sword", "Armor", "Potion", "Statue"};
    for (size_t i = 0; i < items.size(); ++i) {
        auto b = bitmap(items[i], "", px + 400 + 72 * double(i), py + 198);
        b->scaleX = b->scaleY = 56.0 / 64;
        layout->addChild(b);
    }
    layout->addChild(exitButton((800 - 140) / 2, py + HELP_H + 20));
    return layout;
}

} // namespace

void registerMenuArt() {
    auto& lib = pf::Library::instance();
    for (const Item& item : ITEMS) {
        const int id = item.id;
        // The medallions ignore the requested scale, because they are cut from the icon at
        // whatever density it has. The locked one calls medal directly and not through the
        // library, so the two registrations do not depend on each other's order.
        lib.registerPicture("AchievementMedal" + std::to_string(id + 1),
                            [id](double, double) { return medal(id); });
        lib.registerPicture("AchievementLocked" + std::to_string(id + 1),
                            [id](double, double) { return paintLocked(id); });
    }
    lib.registerPicture("AchievementCard", paintCard);
    lib.registerPicture("AchievementLockMark", paintLockMark);
    lib.registerPicture("HeaderAchievements",
                        [](double sx, double sy) { return paintHeader("ACHIEVEMENTS", sx, sy); });
    lib.registerPicture("SubmitScorePanel", paintSubmitPanel);
    lib.registerPicture("HighscorePanel", paintHighscorePanel);
    lib.registerPicture("CreditPanel", paintCreditPanel);
    lib.registerPicture("DeveloperLogo", paintDeveloperLogo);
    lib.registerPicture("HelpPanel", paintHelpPanel);

    lib.registerSymbol("AchievementScreen", achievementScreen);
    lib.registerSymbol("SubmitScoreScreen", submitScoreScreen);
    lib.registerSymbol("HighscoreScreen", highscoreScreen);
    lib.registerSymbol("CreditScreen", creditScreen);
    lib.registerSymbol("HelpScreen", helpScreen);
}

} // namespace art
