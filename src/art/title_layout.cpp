// The title screen's layout and its three boxes. Every control the code looks up is a named child;
// the boxes carry their own panels, so the code only places and shows them.
#include <algorithm>
#include <string>

#include "art/battle.h"
#include "art/canvas.h"
#include "art/layout_kit.h"
#include "art/menus.h"
#include "platform/library.h"

namespace art {

namespace {

const Rgb GOLD = rgb(0xf5c133);

constexpr double BOX_W = 400, BOX_H = 300;                  // play box and high-score box
// Centred on the 800 x 480 canvas: 190 + 420 + 190 is 800 and 70 + 340 + 70 is 480, so a new size
// needs a new corner too.
constexpr double RESET_X = 190, RESET_Y = 70, RESET_W = 420, RESET_H = 340; // the reset panel on the canvas
constexpr double BADGE = 44;                                // the round social badges

void fill(cairo_t* cr, Rgb color, double alpha = 1) {
    setColor(cr, color, alpha);
    cairo_fill(cr);
}

// A gold-rimmed wooden board with a parchment face, and a ribbon across its top carrying the title.
void panel(cairo_t* cr, double w, double h, const std::string& title, Rgb ribbonColor) {
    // The board starts 22 below the picture's top, so the ribbon, which runs from about y 4 to y
    // 50, straddles its upper edge. The layers go on from back to front: shadow, gold, wood,
    // parchment, studs, ribbon tails, ribbon, title.
    const double top = 22;
    roundedRect(cr, 5, top + 8, w - 6, h - top - 8, 22);
    fill(cr, rgb(0x000000), 0.3);
    // The board stops 5 short of the right edge and 6 short of the bottom to leave room for the
    // shadow, which puts its centre at w / 2 - 2. The ribbon and the buttons laid over the panel
    // use that same centre.
    roundedRect(cr, 1, top, w - 6, h - top - 6, 22);
    fillShaded(cr, rgb(0xe0a93a), Shading{2, 3, 3});
    // Inset by 8 on each side, which leaves the gold showing as a rim; the gradient's ends, top +
    // 8 and h - 14, are this rectangle's own top and bottom.
    roundedRect(cr, 9, top + 8, w - 22, h - top - 22, 16);
    fillVertical(cr, rgb(0x7a4a28), rgb(0x4a2914), top + 8, h - 14);
    // Drops whatever is left of the wood's path, so that the parchment's fill and outline take in
    // just its own rectangle.
    cairo_new_path(cr);
    roundedRect(cr, 20, top + 40, w - 44, h - top - 66, 12);
    fillVertical(cr, rgb(0xfbf0d2), rgb(0xead3a0), top + 40, h - 26);
    strokeOutline(cr, 2);
    cairo_new_path(cr);
    for (double sx : {16.0, w - 20})
        for (double sy : {top + 15, h - 22}) {
            circle(cr, sx, sy, 3.2);
            fillShaded(cr, GOLD, Shading{1, 1, 1.3});
        }

    // Both panel widths used below, 400 and 420, reach the cap of 260; a panel under 380 wide
    // would get a narrower ribbon.
    const double cx = w / 2 - 2, rw = std::min(w - 120, 260.0), rh = 46, ry = 4;
    for (double side : {-1.0, 1.0}) {
        // The sign of side mirrors the tail. Its inner end lies 6 under the ribbon, which is
        // painted afterwards, so no gap shows at the join: with w 400, cx is 198 and the right
        // tail runs from 322 to 354 while the ribbon ends at 328. The point 10 back from the outer
        // end cuts the notch.
        const double inner = cx + side * (rw / 2 - 6), outer = cx + side * (rw / 2 + 26);
        cairo_move_to(cr, inner, ry + 8);
        cairo_line_to(cr, outer, ry + 8);
        cairo_line_to(cr, outer - side * 10, ry + 8 + rh / 2);
        cairo_line_to(cr, outer, ry + 8 + rh);
        cairo_line_to(cr, inner, ry + 8 + rh);
        cairo_close_path(cr);
        fillShaded(cr, darken(ribbonColor, 0.3), Shading{1.5, 2, 2.2});
    }
    cairo_move_to(cr, cx - rw / 2, ry);
    // Both long edges bow upwards by the same control offset of 4, so the ribbon curves without
    // changing its height.
    cairo_curve_to(cr, cx - rw / 4, ry - 4, cx + rw / 4, ry - 4, cx + rw / 2, ry);
    cairo_line_to(cr, cx + rw / 2, ry + rh);
    cairo_curve_to(cr, cx + rw / 4, ry + rh - 4, cx - rw / 4, ry + rh - 4, cx - rw / 2, ry + rh);
    cairo_close_path(cr);
    fillShaded(cr, ribbonColor, Shading{3, 4, 2.5});
    TextStyle heading;
    heading.size = 30;
    heading.top = rgb(0xffffff);
    heading.bottom = lighten(ribbonColor, 0.75);
    heading.shadowOffset = 2;
    heading.gloss = 0.25;
    drawText(cr, title, cx - rw / 2 + 14, ry + 1, rw - 28, rh - 2, heading);
}

// A line of lettering on the parchment, centred in its box.
void note(cairo_t* cr, const std::string& text, double x, double y, double w, double h, double size) {
    TextStyle s;
    s.family = "bodyBold";
    s.size = size;
    s.top = rgb(0x6a4424);
    s.bottom = rgb(0x4a2e1a);
    s.outlineWidth = 0;
    drawText(cr, text, x, y, w, h, s);
}

void paintBadge(cairo_t* cr, bool facebook) {
    const double c = BADGE / 2;
    // The radius is 2 less than half the badge, so the disc spans 2 to 42 across and 3 to 43 down
    // in the square of 44, with room left for its outline.
    circle(cr, c, c + 1, c - 2);
    fillShaded(cr, facebook ? rgb(0x3b5998) : rgb(0x1da1f2), Shading{2, 2.5, 2.2});
    setColor(cr, rgb(0xffffff));
    if (facebook) {
        // The lower-case f: a stem with a hooked top and a cross bar.
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, c + 1, c + 13);
        cairo_line_to(cr, c + 1, c - 4);
        cairo_curve_to(cr, c + 1, c - 11, c + 4, c - 13, c + 9, c - 12);
        cairo_stroke(cr);
        cairo_move_to(cr, c - 6, c - 1);
        cairo_line_to(cr, c + 8, c - 1);
        cairo_stroke(cr);
    } else {
        // A small bird in flight: a round body, a raised wing and a beak.
        ellipse(cr, c - 1, c + 3, 10, 7);
        cairo_fill(cr);
        circle(cr, c + 7, c - 4, 5);
        cairo_fill(cr);
        cairo_move_to(cr, c + 11, c - 6);
        cairo_line_to(cr, c + 16, c - 5);
        cairo_line_to(cr, c + 11, c - 2);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, c - 4, c + 1);
        cairo_curve_to(cr, c - 12, c - 10, c - 14, c - 6, c - 15, c - 2);
        cairo_curve_to(cr, c - 12, c + 2, c - 8, c + 4, c - 4, c + 3);
        cairo_close_path(cr);
        // The wing needs a tint of its own to show against the white body, so the tail below has
        // to set white again.
        setColor(cr, rgb(0xd8f0ff));
        cairo_fill(cr);
        cairo_move_to(cr, c - 10, c + 6);
        cairo_line_to(cr, c - 17, c + 9);
        cairo_line_to(cr, c - 8, c + 9);
        cairo_close_path(cr);
        setColor(cr, rgb(0xffffff));
        cairo_fill(cr);
    }
}

// Builds a new tree on each call. Children go in from back to front, so the backdrop and the logo,
// grouped under one named sprite, have to come before the controls.
pf::DisplayObjectPtr titleScreen() {
    auto layout = std::make_shared<pf::Sprite>();
    auto background = std::make_shared<pf::Sprite>();
    background->name = "background";
    background->addChild(bitmap("TitleBackground", "sky"));
    background->addChild(bitmap("GameLogo", "logo", (800 - 420) / 2.0, 36));
    layout->addChild(background);
    layout->addChild(button("playBtn", "PLAY", ButtonStyle::play(200, 70), 300, 300));
    // Each social control is a labelled push button beside a round badge; the badges do nothing.
    layout->addChild(bitmap("SocialBadgeTwitter", "twitterBtn", 146, 424));
    layout->addChild(button("twitterShare", "TWEET", ButtonStyle::blue(104, 44), 194, 424));
    layout->addChild(bitmap("SocialBadgeFacebook", "facebookBtn", 16, 424));
    layout->addChild(button("facebookLike", "LIKE", ButtonStyle::blue(80, 44), 62, 424));
    layout->addChild(toggle("MusicOn", "MusicOff", "musicBtn", 648, 12));
    layout->addChild(toggle("SoundOn", "SoundOff", "soundBtn", 720, 12));
    return layout;
}

// Serves both the play box and the high-score box, which differ in panel picture and button styles
// but share their child names. Positions are measured from the box's own corner.
pf::DisplayObjectPtr choiceBox(const std::string& panelPicture, const ButtonStyle& campaign, const ButtonStyle& quick) {
    auto box = std::make_shared<pf::Sprite>();
    box->addChild(bitmap(panelPicture, "background"));
    // (400 - 240) / 2 - 2 is 78, which centres the button on x 198, the middle of the painted
    // board rather than of the picture.
    box->addChild(button("campaignBtn", "CAMPAIGN", campaign, (BOX_W - 240) / 2 - 2, 92));
    box->addChild(button("quickBtn", "QUICK BATTLE", quick, (BOX_W - 240) / 2 - 2, 156));
    box->addChild(button("cancelBtn", "CANCEL", ButtonStyle::red(150, 46), (BOX_W - 150) / 2 - 2, 224));
    return box;
}

// Unlike choiceBox, this places its children in canvas coordinates, because the shade has to cover
// the full 800 x 480; the box therefore belongs at the canvas origin.
pf::DisplayObjectPtr resetDataBox() {
    auto box = std::make_shared<pf::Sprite>();
    // The shade over the title keeps its controls from being pressed through the box.
    auto shade = std::make_shared<pf::Shape>(pf::Rect{0, 0, 800, 480}, 0x140a04, 0.55);
    shade->name = "shade";
    // Goes in first, so that it lies under this box's own panel and buttons.
    box->addChild(shade);
    box->addChild(bitmap("ResetDataPanel", "background", RESET_X, RESET_Y));
    const double bx = RESET_X + (RESET_W - 270) / 2 - 2;
    box->addChild(button("resetGameBtn", "RESET GAME", ButtonStyle::red(270, 50), bx, RESET_Y + 112));
    box->addChild(button("resetAchievementBtn", "RESET ACHIEVEMENTS", ButtonStyle::red(270, 50), bx, RESET_Y + 172));
    auto result = std::make_shared<pf::TextField>();
    result->name = "resultTxt";
    pf::TextFormat format;
    format.font = "bodyBold";
    format.size = 17;
    format.color = 0x2e7d32;
    format.align = pf::TextAlign::Center;
    result->setFormat(format);
    result->x = RESET_X + 30;
    // The line takes y 302 to 328, between the second reset button, which ends at 292, and CANCEL,
    // which starts at 334.
    result->y = RESET_Y + 232;
    result->boxWidth = RESET_W - 66;
    result->boxHeight = 26;
    result->mouseEnabled = false;
    box->addChild(result);
    box->addChild(button("cancelBtn", "CANCEL", ButtonStyle::wood(150, 46), RESET_X + (RESET_W - 150) / 2 - 2,
                         RESET_Y + RESET_H - 76));
    return box;
}

// Registers a factory and paints nothing yet: paint runs when the factory is called, at the scales
// it is given. The size and the draw function are captured by copy because they have to outlast
// this call.
template <class Draw> void picture(const std::string& name, double w, double h, Draw draw) {
    pf::Library::instance().registerPicture(name,
                                            [w, h, draw](double sx, double sy) { return paint(w, h, sx, sy, draw); });
}

} // namespace

// These names must match the strings the layout functions hand to bitmap: PlayGamePanel, for one,
// is registered here and named again by the PlayGameBox symbol below.
void registerTitleArt() {
    picture("SocialBadgeFacebook", BADGE, BADGE, [](cairo_t* cr) { paintBadge(cr, true); });
    picture("SocialBadgeTwitter", BADGE, BADGE, [](cairo_t* cr) { paintBadge(cr, false); });
    picture("PlayGamePanel", BOX_W, BOX_H, [](cairo_t* cr) {
        panel(cr, BOX_W, BOX_H, "Play", rgb(0x43a047));
        // Painted after the panel to lie on the parchment; it ends at y 82, clear of the first
        // button at 92.
        note(cr, "Choose how you want to fight", 30, 64, BOX_W - 64, 18, 14);
    });
    picture("ShowHighscorePanel", BOX_W, BOX_H, [](cairo_t* cr) {
        panel(cr, BOX_W, BOX_H, "High Scores", rgb(0x8e44ad));
        note(cr, "Which list do you want to see?", 30, 64, BOX_W - 64, 18, 14);
    });
    picture("ResetDataPanel", RESET_W, RESET_H, [](cairo_t* cr) {
        panel(cr, RESET_W, RESET_H, "Reset Data", rgb(0xc62828));
        note(cr, "Clearing cannot be undone.", 30, 70, RESET_W - 64, 20, 15);
    });

    auto& lib = pf::Library::instance();
    lib.registerSymbol("TitleScreen", titleScreen);
    lib.registerSymbol("PlayGameBox", [] {
        return choiceBox("PlayGamePanel", ButtonStyle::play(240, 54), ButtonStyle::blue(240, 54));
    });
    lib.registerSymbol("ShowHighscoreBox", [] {
        return choiceBox("ShowHighscorePanel", ButtonStyle::wood(240, 54), ButtonStyle::wood(240, 54));
    });
    lib.registerSymbol("ResetDataBox", resetDataBox);
}

} // namespace art
