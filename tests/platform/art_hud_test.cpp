/*
 * Checks the battle screen's pictures, its layout and the two boxes shown over it, at a display
 * scale of 1.6. The fixture puts the shared library at that scale and drops its pictures around a
 * test, so a picture made for one scale does not leak into the next test. Layouts come from
 * library symbols or from the box builders, and the tests reach into them by slash-separated child
 * paths. Positions are compared in design units of 800 x 480, painted pictures in device pixels.
 * The snapshot test rejects blank frames and writes PNG files when an environment variable names a
 * directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "art/art.h"
#include "art/battle.h"
#include "art/button.h"
#include "platform/library.h"
#include "platform/sdl/snapshot.h"

namespace {

// The factor is fractional, so pixel sizes must be rounded: a height of 46 units becomes 73.6 and
// is expected as 74 pixels.
constexpr double SCALE = 1.6; // 1280 x 768 over the 800 x 480 design

// The library is a single instance shared by the whole test program, so the scale and the pictures
// set here outlive a test unless TearDown puts them back.
class ArtHud : public testing::Test {
  protected:
    void SetUp() override {
        art::init();
        pf::sdl::initForTests();
        lib().setDisplayScale(SCALE, SCALE);
        lib().clearPictures();
    }
    void TearDown() override {
        lib().setDisplayScale(1, 1);
        lib().clearPictures();
    }
    static pf::Library& lib() { return pf::Library::instance(); }
};

// A named child found by a path of names, "player1Info/dummyMask".
pf::DisplayObject* find(pf::DisplayObject& root, const std::string& path) {
    // For "player1Info/dummyMask" the first turn finds the slash at 11 and looks up characters 0
    // to 10; the second starts at 12, finds no slash, looks up the rest and stops. A missing name
    // gives null, which also ends the loop.
    pf::DisplayObject* at = &root;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t end = path.find('/', start);
        // A step can only go down from a Sprite, so a path that continues below a text field or a
        // bitmap gives null rather than a bad cast.
        auto* container = dynamic_cast<pf::Sprite*>(at);
        if (!container) return nullptr;
        // With no further slash the count is npos, which substr takes as "to the end"; otherwise
        // it is the length of this one name.
        at = container->getChildByName(path.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return at;
}

std::shared_ptr<pf::Sprite> gameScreen() {
    auto layout = pf::Library::instance().symbolAs<pf::Sprite>("GameScreen");
    EXPECT_NE(layout, nullptr);
    return layout;
}

// The builder fills an empty sprite, and a new one is made per call, so text or frames set on one
// box do not show up in another.
std::shared_ptr<pf::Sprite> endBox() {
    auto box = std::make_shared<pf::Sprite>();
    art::buildGameEndBox(*box);
    return box;
}

std::shared_ptr<pf::Sprite> pauseBox() {
    auto box = std::make_shared<pf::Sprite>();
    art::buildGamePauseBox(*box);
    return box;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x = 10 and one starting at 10 pass as apart.
bool overlaps(const pf::Rect& a, const pf::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The tiny tolerance absorbs floating-point error from scaled and summed bounds; an item flush
// with the outer edge still counts as inside.
bool inside(const pf::Rect& inner, const pf::Rect& outer) {
    return inner.x >= outer.x - 1e-9 && inner.y >= outer.y - 1e-9 &&
           inner.x + inner.width <= outer.x + outer.width + 1e-9 &&
           inner.y + inner.height <= outer.y + outer.height + 1e-9;
}

TEST_F(ArtHud, EveryPictureIsPaintedAtItsSize) {
    struct Case {
        std::string name;
        double w, h;
        bool opaque; // painted under everything else, so no hole may show through
    };
    std::vector<Case> cases = {
        {"BattleBackground", 800, 480, true},
        {"BoardBackdrop", 384, 320, true},
        {"StatusPanel1", 312, 46, false},
        {"StatusPanel2", 312, 46, false},
        {"PauseButton", 48, 46, false},
        {"ResultWon", 440, 330, false},
        {"ResultLost", 440, 330, false},
        {"PauseBox", 360, 250, false},
        {"MusicOn", 64, 64, false},
        {"MusicOff", 64, 64, false},
        {"SoundOn", 64, 64, false},
        {"SoundOff", 64, 64, false},
        {"VideoMark", art::endbox::MARK_W, art::endbox::MARK_H, false},
    };
    for (int n = 1; n <= art::PORTRAITS; ++n)
        cases.push_back({"Portrait" + std::to_string(n), 46, 46, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(lib().hasPicture(c.name));
        auto p = lib().picture(c.name);
        EXPECT_DOUBLE_EQ(p->width, c.w);
        EXPECT_DOUBLE_EQ(p->height, c.h);
        // Rounded to the nearest pixel, not cut off: 312 units give 499.2 and so 499 pixels, while
        // 46 units give 73.6 and so 74.
        EXPECT_EQ(p->pixelWidth, static_cast<int>(std::lround(c.w * SCALE)));
        EXPECT_EQ(p->pixelHeight, static_cast<int>(std::lround(c.h * SCALE)));
        EXPECT_FALSE(pf::sdl::isBlank({p->pixels().begin(), p->pixels().end()}));
        if (c.opaque) {
            int holes = 0;
            // Alpha is the top byte of a pixel, so even a slightly transparent one (0xfe) counts
            // as a hole.
            for (std::uint32_t v : p->pixels())
                holes += (v >> 24) != 0xff;
            EXPECT_EQ(holes, 0);
        }
    }
}

// Roundness is sampled at three points of the 46-unit square. (1, 1) and (45, 45) lie about 31
// units from the centre, outside a circle of radius 23, so they must be clear, while the centre
// must be solid.
TEST_F(ArtHud, PortraitsAreRoundAndEachDiffers) {
    std::vector<std::shared_ptr<const pf::Picture>> portraits;
    for (int n = 1; n <= art::PORTRAITS; ++n) {
        auto p = lib().picture("Portrait" + std::to_string(n));
        EXPECT_EQ(p->alphaAtUnits(1, 1), 0) << n;
        EXPECT_EQ(p->alphaAtUnits(45, 45), 0) << n;
        EXPECT_EQ(p->alphaAtUnits(23, 23), 255) << n;
        // A portrait is compared with those before it, which covers each pair once. Whole pixel
        // arrays are compared, so two numbers painted with the same face fail.
        for (const auto& other : portraits)
            EXPECT_NE(p->pixels(), other->pixels()) << n;
        portraits.push_back(p);
    }
}

TEST_F(ArtHud, TheLayoutsHaveTheirNamedChildren) {
    enum Kind { SPRITE, CLIP, TEXT, BITMAP, SHAPE };
    struct Case {
        std::string path;
        Kind kind;
        int frames = 0; // for clips
    };
    // The ASSERT lines return from this lambda, not from the test: the first missing child skips
    // the rest of its own list, and the next layout is still checked.
    auto check = [](pf::Sprite& root, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path);
            pf::DisplayObject* child = find(root, c.path);
            ASSERT_NE(child, nullptr);
            switch (c.kind) {
            case SPRITE:
                // The cast also accepts classes derived from Sprite, so a more specific control
                // passes as a SPRITE.
                EXPECT_NE(dynamic_cast<pf::Sprite*>(child), nullptr);
                break;
            case CLIP: {
                auto* clip = dynamic_cast<pf::MovieClip*>(child);
                ASSERT_NE(clip, nullptr);
                // The frame count defaults to 0, so a CLIP entry has to state its own. Adding a
                // frame to a clip means changing the number in the lists below.
                EXPECT_EQ(clip->totalFrames(), c.frames);
                // A clip must stand still as built, since its frame is picked with gotoAndStop; a
                // playing one would run on through its looks.
                EXPECT_FALSE(clip->isPlaying());
                break;
            }
            case TEXT:
                EXPECT_NE(dynamic_cast<pf::TextField*>(child), nullptr);
                break;
            case BITMAP:
                EXPECT_NE(dynamic_cast<pf::Bitmap*>(child), nullptr);
                break;
            case SHAPE:
                EXPECT_NE(dynamic_cast<pf::Shape*>(child), nullptr);
                break;
            }
        }
    };
    auto screen = gameScreen();
    check(*screen, {{"arena", SPRITE},
                    {"arena/background", CLIP, 6},
                    {"arena/foreground", CLIP, 9},
                    {"player1Info/moneyTxt", TEXT},
                    {"player1Info/scoreTxt", TEXT},
                    {"player1Info/dummyMask", SHAPE},
                    {"player2Info/moneyTxt", TEXT},
                    {"player2Info/scoreTxt", TEXT},
                    {"player2Info/dummyMask", SHAPE},
                    {"exitBtn", SPRITE},
                    {"gameArea1", SPRITE},
                    {"gameArea1/ting", BITMAP},
                    {"gameArea2", SPRITE},
                    {"gameArea2/ting", BITMAP},
                    {"portrait1", CLIP, 7},
                    {"portrait2", CLIP, 7}});
    auto info = lib().symbolAs<pf::Sprite>("PlayerInfo");
    ASSERT_NE(info, nullptr);
    check(*info, {{"moneyTxt", TEXT}, {"scoreTxt", TEXT}, {"dummyMask", SHAPE}});
    auto arena = lib().symbolAs<pf::Sprite>("Arena");
    ASSERT_NE(arena, nullptr);
    check(*arena, {{"background", CLIP, 6}, {"foreground", CLIP, 9}});
    check(*endBox(), {{"unitLostTxt", TEXT},
                      {"maxComboTxt", TEXT},
                      {"timeTxt", TEXT},
                      {"scoreTxt", TEXT},
                      {"moneyTxt", TEXT},
                      {"bgwinLost", CLIP, 2},
                      {"okBtn", SPRITE},
                      {"menuBtn", SPRITE},
                      {"earnBtn", SPRITE}});
    check(*pauseBox(),
          {{"okBtn", SPRITE}, {"cancelBtn", SPRITE}, {"musicBtn", CLIP, 2}, {"soundBtn", CLIP, 2}});
}

TEST_F(ArtHud, TheBattleScreenKeepsItsGeometry) {
    auto screen = gameScreen();
    auto* arena = find(*screen, "arena");
    EXPECT_EQ(arena->x, 0);
    EXPECT_EQ(arena->y, 0);
    // A board is 6 columns by 5 rows of 64 units, hence 384 x 320. Both end at 160 + 320 = 480,
    // the canvas's bottom edge, with 8 units free at the outer sides (408 + 384 = 792) and 16
    // between them.
    const pf::Rect boards[] = {{8, 160, 384, 320}, {408, 160, 384, 320}};
    for (int side = 1; side <= 2; ++side) {
        SCOPED_TRACE(side);
        // The board's mask is taken from these bounds, so they must be the cells exactly.
        const pf::Rect b = find(*screen, "gameArea" + std::to_string(side))->getBounds(screen.get());
        EXPECT_DOUBLE_EQ(b.x, boards[side - 1].x);
        EXPECT_DOUBLE_EQ(b.y, boards[side - 1].y);
        EXPECT_DOUBLE_EQ(b.width, 384);
        EXPECT_DOUBLE_EQ(b.height, 320);

        auto* panel = find(*screen, "player" + std::to_string(side) + "Info");
        auto* bar = find(*screen, "player" + std::to_string(side) + "Info/dummyMask");
        // Bounds are taken in the panel's space, so any mirroring of the bar itself is already
        // worked in, and both sides can be compared with the same BAR_X and BAR_Y.
        const pf::Rect full = bar->getBounds(panel);
        EXPECT_DOUBLE_EQ(full.x, art::BAR_X);
        EXPECT_DOUBLE_EQ(full.y, art::BAR_Y);
        EXPECT_DOUBLE_EQ(full.width, 300);
        // A bar losing health shrinks towards its own side's portrait: side 1's keeps its left end,
        // side 2's (mirrored) its right end.
        bar->setWidth(120);
        // Going from 300 to 120 units removes 180. Side 1 must keep its x; side 2 must have its x
        // move right by 180, so that its right end stays at BAR_X + 300.
        const pf::Rect part = bar->getBounds(panel);
        EXPECT_DOUBLE_EQ(part.width, 120);
        if (side == 1)
            EXPECT_DOUBLE_EQ(part.x, full.x);
        else
            EXPECT_DOUBLE_EQ(part.x + part.width, full.x + full.width);
    }

    // Everything on the canvas, and nothing of the band over the boards or over another item.
    const pf::Rect canvas{0, 0, 800, 480};
    std::vector<std::pair<std::string, pf::Rect>> items;
    for (const char* name :
         {"player1Info", "player2Info", "portrait1", "portrait2", "exitBtn", "gameArea1", "gameArea2"})
        items.emplace_back(name, find(*screen, name)->getBounds(screen.get()));
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(inside(items[i].second, canvas)) << items[i].first;
        // The lane takes the canvas from its top down to ARENA_H, and soldiers move there, so no
        // panel, portrait, button or board may start higher.
        EXPECT_GE(items[i].second.y, art::ARENA_H) << items[i].first << " covers the lane";
        // Starting at i + 1 checks a pair once and never an item against itself: 21 pairs for the
        // seven items.
        for (size_t j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(overlaps(items[i].second, items[j].second))
                << items[i].first << " / " << items[j].first;
    }
}

TEST_F(ArtHud, TheBoxesKeepTheirFieldsAndButtonsApart) {
    struct Box {
        std::string name;
        std::shared_ptr<pf::Sprite> box;
        double w, h;
        std::vector<std::string> parts;
    };
    const Box boxes[] = {
        {"result",
         endBox(),
         art::END_BOX_W,
         art::END_BOX_H,
         {"unitLostTxt", "maxComboTxt", "timeTxt", "scoreTxt", "moneyTxt", "okBtn", "menuBtn", "earnBtn"}},
        {"pause",
         pauseBox(),
         art::PAUSE_BOX_W,
         art::PAUSE_BOX_H,
         {"okBtn", "cancelBtn", "musicBtn", "soundBtn"}},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        const pf::Rect whole{0, 0, b.w, b.h};
        std::vector<pf::Rect> rects;
        for (const std::string& part : b.parts) {
            pf::Rect r = find(*b.box, part)->getBounds(b.box.get());
            EXPECT_TRUE(inside(r, whole)) << part;
            // One rectangle is stored per part, in order, so index i names the same part in rects
            // and in b.parts. Skipping a push would make the failure message name the wrong part.
            for (size_t i = 0; i < rects.size(); ++i)
                EXPECT_FALSE(overlaps(r, rects[i])) << part << " / " << b.parts[i];
            rects.push_back(r);
        }
    }
}

TEST_F(ArtHud, LongFiguresFitTheirFields) {
    struct Case {
        std::string path;
        std::string text;
    };
    // The text is measured against the field's box after it is set, so the check follows the real
    // font metrics. A field that cannot be found ends this list only.
    auto fits = [](pf::Sprite& root, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path + " " + c.text);
            auto* field = dynamic_cast<pf::TextField*>(find(root, c.path));
            ASSERT_NE(field, nullptr);
            field->setText(c.text);
            // Without this an empty or unmeasured field, with a width of 0, would pass the fit
            // checks below.
            EXPECT_GT(field->textWidth(), 0);
            EXPECT_LE(field->textWidth(), field->boxWidth);
            // Height gets 2 units of slack; width gets none, as the figures must stay within the
            // box from side to side.
            EXPECT_LE(field->textHeight(), field->boxHeight + 2);
        }
    };
    auto screen = gameScreen();
    fits(*screen, {{"player1Info/moneyTxt", "\xC3\x86 : 9999999"},
                   {"player1Info/scoreTxt", "Score : 99999999"},
                   {"player2Info/moneyTxt", "\xC3\x86 : 9999999"},
                   {"player2Info/scoreTxt", "Score : 99999999"}});
    auto box = endBox();
    fits(*box, {{"unitLostTxt", "1000000"},
                {"maxComboTxt", "1000000"},
                {"timeTxt", "1000000 seconds."},
                {"scoreTxt", "99999999"},
                {"moneyTxt", "9999999"}});
}

// The film mark lies over the earn control's face: a press on it must still press the control.
TEST_F(ArtHud, APressOnTheVideoMarkPressesTheEarnControl) {
    pf::Stage display(800, 480);
    auto box = endBox();
    display.addChild(box);
    auto* earn = dynamic_cast<pf::Sprite*>(find(*box, "earnBtn"));
    ASSERT_NE(earn, nullptr);
    // The earn control holds its button as child 0 and the mark as child 1. Later children are
    // drawn on top, so the mark would take the press if it did not let it through. Reordering the
    // children breaks both lookups.
    auto* button = dynamic_cast<art::Button*>(earn->getChildAt(0));
    ASSERT_NE(button, nullptr);
    // Measured after the box has joined the stage, because these bounds serve directly as pointer
    // positions; the middle of the mark is the point pressed.
    const pf::Rect mark = earn->getChildAt(1)->getBounds(nullptr);
    display.pointerDown(mark.x + mark.width / 2, mark.y + mark.height / 2);
    EXPECT_TRUE(button->isPressed());
    display.pointerUp(mark.x + mark.width / 2, mark.y + mark.height / 2);
    EXPECT_FALSE(button->isPressed());
}

// Blocks as a board lays them out, cycling through every look; `holes` cells left empty, as in a cascade.
void fillBoard(pf::Sprite& area, int offset, int holes = 0) {
    // The modulus below must equal the length of this list, 19. A board of 30 blocks, or of 24
    // with gaps, shows every look at least once.
    static const char* looks[] = {"Archer", "Berserker2", "Mage",      "Rogue3",    "Warrior",
                                  "Sword",  "Archer3",    "Berserker", "Mage2",     "Rogue",
                                  "Potion", "Warrior3",   "Archer2",   "Statue",    "Mage3",
                                  "Armor",  "Rogue2",     "Warrior2",  "Berserker3"};
    // The offset shifts the cycle so that two boards differ: 0 starts with Archer, 7 with
    // Berserker.
    int n = offset;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col) {
            // The count applies to rows: in that many top rows the odd columns stay empty. With 2,
            // rows 0 and 1 lose columns 1, 3 and 5, leaving 24 blocks. A skipped cell does not use
            // up a look.
            if (row < holes && col % 2 == 1) continue;
            auto block = std::make_shared<pf::Bitmap>(pf::Library::instance().picture(looks[n++ % 19]));
            block->x = col * 64;
            block->y = row * 64;
            area.addChild(block);
        }
}

// A failed ASSERT leaves this helper only; the calling test is marked as failed but carries on.
void setText(pf::Sprite& root, const std::string& path, const std::string& text) {
    auto* field = dynamic_cast<pf::TextField*>(find(root, path));
    ASSERT_NE(field, nullptr) << path;
    field->setText(text);
}

// The battle screen in play on a 1280 x 768 display, then each box over it. Written to
// $VORRELIN_SNAPSHOTS/hud_battle.png, hud_won.png, hud_lost.png and hud_paused.png.
TEST_F(ArtHud, TheBattleScreenAndItsBoxes) {
    // The stage is sized in device pixels, 1280 x 768, and the scaled canvas inside it lets
    // everything below be placed in design units.
    pf::Stage display(800 * SCALE, 480 * SCALE);
    auto canvas = std::make_shared<pf::Sprite>();
    canvas->scaleX = canvas->scaleY = SCALE;
    display.addChild(canvas);
    auto screen = gameScreen();
    canvas->addChild(screen);
    fillBoard(*dynamic_cast<pf::Sprite*>(find(*screen, "gameArea1")), 0);
    fillBoard(*dynamic_cast<pf::Sprite*>(find(*screen, "gameArea2")), 7, 2);
    setText(*screen, "player1Info/moneyTxt", "\xC3\x86 : 1234567");
    setText(*screen, "player1Info/scoreTxt", "Score : 1234567");
    setText(*screen, "player2Info/moneyTxt", "\xC3\x86 : 98765");
    setText(*screen, "player2Info/scoreTxt", "Score : 123456");
    // The full bar is 300 units wide, so these stand for 70% (210 units) and 35% (105 units) of
    // it.
    find(*screen, "player1Info/dummyMask")->setWidth(0.7 * 300);
    find(*screen, "player2Info/dummyMask")->setWidth(0.35 * 300);
    dynamic_cast<pf::MovieClip*>(find(*screen, "portrait1"))->gotoAndStop(1);
    dynamic_cast<pf::MovieClip*>(find(*screen, "portrait2"))->gotoAndStop(3);

    const char* dir = std::getenv("VORRELIN_SNAPSHOTS");
    // Rendering and the blank check run on every call; the file is written only when the variable
    // is set and not empty, so an ordinary run leaves nothing on disk.
    auto shot = [&](const std::string& name) {
        EXPECT_FALSE(pf::sdl::isBlank(pf::sdl::renderPixels(display)));
        if (dir && *dir) {
            EXPECT_TRUE(pf::sdl::savePng(display, std::string(dir) + "/" + name + ".png"));
        }
    };
    shot("hud_battle");

    // A box 360 units wide would land at x = 220. shared_from_this needs a box already held by a
    // shared_ptr, as endBox and pauseBox return it; a plain local Sprite would throw.
    auto centre = [&](pf::Sprite& box, double w, double h) {
        box.x = (800 - w) / 2;
        box.y = (480 - h) / 2;
        canvas->addChild(box.shared_from_this());
    };
    for (int frame = 1; frame <= 2; ++frame) {
        auto box = endBox();
        dynamic_cast<pf::MovieClip*>(find(*box, "bgwinLost"))->gotoAndStop(frame);
        setText(*box, "unitLostTxt", "1000000");
        setText(*box, "maxComboTxt", "1000000");
        setText(*box, "timeTxt", "1000000 seconds.");
        setText(*box, "scoreTxt", "1234567");
        setText(*box, "moneyTxt", "1000000");
        centre(*box, art::END_BOX_W, art::END_BOX_H);
        shot(frame == 1 ? "hud_won" : "hud_lost");
        // Taken off before the next one is added, or the boxes would pile up in the later shots.
        canvas->removeChild(box.get());
    }
    auto box = pauseBox();
    dynamic_cast<pf::MovieClip*>(find(*box, "soundBtn"))->gotoAndStop(2);
    centre(*box, art::PAUSE_BOX_W, art::PAUSE_BOX_H);
    shot("hud_paused");
    canvas->removeChild(box.get());

    // The small pictures three times larger, to look at their details: hud_details.png.
    canvas->removeChildren();
    canvas->addChild(std::make_shared<pf::Shape>(pf::Rect{0, 0, 800, 480}, 0x6e4526));
    // Scaling grows a picture from its top left corner, so x and y are where that corner lands on
    // the sheet.
    auto place = [&](const std::string& name, double x, double y, double scale) {
        auto b = std::make_shared<pf::Bitmap>(lib().picture(name));
        b->x = x, b->y = y, b->scaleX = b->scaleY = scale;
        canvas->addChild(b);
    };
    // A portrait is 46 x 2.3 = 105.8 units wide on a pitch of 112, so neighbours stay apart; a
    // seventh starts at 680 and ends at 785.8, still on the canvas.
    for (int n = 1; n <= art::PORTRAITS; ++n)
        place("Portrait" + std::to_string(n), 8 + (n - 1) * 112, 8, 2.3);
    const char* controls[] = {"PauseButton", "MusicOn", "MusicOff", "SoundOn", "SoundOff"};
    for (int i = 0; i < 5; ++i)
        place(controls[i], 8 + i * 150, 130, 2);
    // At 1.25 a panel is 390 units wide: the first covers 8 to 398, the second 408 to 798.
    place("StatusPanel1", 8, 280, 1.25);
    place("StatusPanel2", 408, 280, 1.25);
    shot("hud_details");
}

} // namespace

namespace {

// The boards reach the canvas's bottom edge; their wells' gold rim closes them there rather than leaving
// the cells running off the picture: along the last device rows no cell's slate blue shows.
TEST_F(ArtHud, BoardWellsCloseAtTheCanvasBottom) {
    auto layout = gameScreen();
    ASSERT_NE(layout, nullptr);
    // The layout is rendered directly, without a stage or a scaled canvas, so it has to carry the
    // display scale itself.
    layout->scaleX = layout->scaleY = SCALE;
    const int w = 1280, h = 768;
    const std::vector<std::uint32_t> px = pf::sdl::renderPixels(*layout, w, h);
    for (double bx : {art::BOARD1_X, art::BOARD2_X}) {
        int slate = 0;
        // Covers rows 765 to 767. For a board at x = 8 the columns run from 12 up to, but not
        // including, 627, as both ends are cut to whole pixels.
        for (int y = h - 3; y < h; ++y)
            for (int x = static_cast<int>(bx * SCALE); x < static_cast<int>((bx + art::BOARD_W) * SCALE); ++x) {
                const std::uint32_t p = px[static_cast<size_t>(y) * w + x];
                const int r = (p >> 16) & 0xff, b = p & 0xff;
                // Slate is told from gold by blue exceeding red by more than 20: red 60 with blue
                // 81 counts, with blue 80 it does not.
                if (b > r + 20) ++slate;
            }
        EXPECT_EQ(slate, 0) << "board at " << bx;
    }
}

} // namespace
