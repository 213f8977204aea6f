/*
 * Builds the display trees of the battle screen and fills the end and pause boxes.
 * registerBattleLayouts hands the library factories under symbol names, and each run of a factory
 * makes a fresh tree. gameScreen assembles its tree from the smaller helpers, and since later
 * children lie over earlier ones, the order of its addChild calls is the stacking order. The two
 * box builders instead add children to a sprite the caller owns. Children are told apart by their
 * names, so renaming one affects code that looks it up.
 */
#include <string>
#include <utility>

#include "art/battle.h"
#include "art/layout_kit.h"
#include "platform/library.h"

namespace art {

namespace {

// A clip whose frame n shows the picture `prefix + n`.
std::shared_ptr<pf::MovieClip> pictureClip(const std::string& prefix, int frames,
                                           const std::string& childName, double x = 0, double y = 0) {
    auto clip = std::make_shared<pf::MovieClip>();
    std::vector<pf::DisplayObjectPtr> shown;
    // The count starts at 1 and is inclusive: "Portrait" with 3 frames asks for Portrait1 to
    // Portrait3.
    for (int n = 1; n <= frames; ++n)
        shown.push_back(bitmap(prefix + std::to_string(n), ""));
    clip->setFrames(std::move(shown));
    clip->name = childName;
    clip->x = x;
    clip->y = y;
    // Without this the clip would play through its pictures like an animation instead of holding
    // one.
    clip->stop();
    return clip;
}

std::shared_ptr<pf::Sprite> arena() {
    auto a = std::make_shared<pf::Sprite>();
    a->name = "arena";
    a->addChild(pictureClip("ArenaBackground", ARENA_BACKGROUNDS, "background"));
    a->addChild(pictureClip("ArenaForeground", ARENA_FOREGROUNDS, "foreground"));
    a->addChild(bitmap("Headquarters1", "base1", 0, HQ_Y));
    a->addChild(bitmap("Headquarters2", "base2", ARENA_W - HQ_W, HQ_Y));
    return a;
}

// Side 2's panel mirrors side 1's health bar, so that each bar empties towards its own portrait.
std::shared_ptr<pf::Sprite> playerInfo(int side) {
    auto panel = std::make_shared<pf::Sprite>();
    panel->name = side == 1 ? "player1Info" : "player2Info";
    panel->addChild(bitmap(side == 1 ? "StatusPanel1" : "StatusPanel2", "panel"));
    auto bar = std::make_shared<pf::Shape>();
    bar->name = "dummyMask";
    bar->fillRect({0, 0, BAR_W, BAR_H}, 0x5fc93a);
    // The light and dark strips go on after the body, because a later fill covers an earlier one.
    bar->fillRect({0, 0, BAR_W, 4}, 0xa5ec7c);
    bar->fillRect({0, BAR_H - 3, BAR_W, 3}, 0x3a8f22);
    bar->y = BAR_Y;
    if (side == 1) {
        bar->x = BAR_X;
    } else {
        // With scaleX -1 the shape grows leftwards from its x, so x marks its right end. In a
        // panel 300 wide with BAR_X 10 and BAR_W 200, this bar covers 90 to 290 and side 1's
        // covers 10 to 210.
        bar->x = PANEL_W - BAR_X;
        bar->scaleX = -1;
    }
    bar->mouseEnabled = false;
    panel->addChild(bar);
    panel->addChild(text("moneyTxt", 12, 20, 130, 24, {.size = 17, .align = pf::TextAlign::Left}));
    panel->addChild(text("scoreTxt", 142, 20, 158, 24, {.size = 17, .align = pf::TextAlign::Right}));
    panel->x = side == 1 ? PANEL1_X : PANEL2_X;
    panel->y = PANEL_Y;
    return panel;
}

std::shared_ptr<pf::Sprite> boardArea(const std::string& childName, double x) {
    auto area = std::make_shared<pf::Sprite>();
    area->name = childName;
    area->addChild(bitmap("BoardBackdrop", "backdrop"));
    auto ting = bitmap("ting", "ting");
    // The overlay is in place from the start but hidden, so showing it takes only this flag.
    ting->visible = false;
    area->addChild(ting);
    area->x = x;
    area->y = BOARD_Y;
    return area;
}

pf::DisplayObjectPtr gameScreen() {
    auto layout = std::make_shared<pf::Sprite>();
    layout->name = "game";
    layout->addChild(bitmap("BattleBackground", "battleBackground"));
    layout->addChild(arena());
    layout->addChild(boardArea("gameArea1", BOARD1_X));
    layout->addChild(boardArea("gameArea2", BOARD2_X));
    layout->addChild(playerInfo(1));
    layout->addChild(playerInfo(2));
    layout->addChild(pictureClip("Portrait", PORTRAITS, "portrait1", 6, PORTRAIT_Y));
    // Leaves the 6 units on the right of an 800 wide screen that portrait1 has on the left.
    layout->addChild(pictureClip("Portrait", PORTRAITS, "portrait2", 800 - 6 - PORTRAIT_SIZE, PORTRAIT_Y));
    // A plain sprite rather than an art::Button, so it has no pressed look.
    auto exit = std::make_shared<pf::Sprite>();
    exit->name = "exitBtn";
    exit->addChild(bitmap("PauseButton", "face"));
    exit->x = PAUSE_X;
    exit->y = PAUSE_Y;
    layout->addChild(exit);
    return layout;
}

} // namespace

void registerBattleLayouts() {
    auto& lib = pf::Library::instance();
    lib.registerSymbol("GameScreen", gameScreen);
    lib.registerSymbol("Arena", [] { return arena(); });
    // Made by name, the panel is side 1's, already placed at PANEL1_X; side 2's is built only
    // inside gameScreen.
    lib.registerSymbol("PlayerInfo", [] { return playerInfo(1); });
}

void buildGameEndBox(pf::Sprite& box) {
    using namespace endbox;
    auto background = std::make_shared<pf::MovieClip>();
    // The order counts: the won picture is the first frame, the lost one the second.
    background->setFrames({bitmap("ResultWon", ""), bitmap("ResultLost", "")});
    background->name = "bgwinLost";
    background->stop();
    box.addChild(background);
    // ROWS must not exceed the number of names here, since the loop indexes this array with it.
    const char* rows[] = {"unitLostTxt", "maxComboTxt", "timeTxt", "scoreTxt", "moneyTxt"};
    for (int i = 0; i < ROWS; ++i)
        box.addChild(text(rows[i], VALUE_X, ROW_Y + ROW_STEP * i, VALUE_W - 4, ROW_H,
                          {.size = 22, .align = pf::TextAlign::Right}));
    box.addChild(button("menuBtn", "MENU", ButtonStyle::wood(116, BUTTON_H), 20, BUTTON_Y));
    box.addChild(button("okBtn", "OK", ButtonStyle::play(116, BUTTON_H), 148, BUTTON_Y));
    // A film mark beside the amount, so the control reads as "watch a video for 50".
    ButtonStyle earnStyle = ButtonStyle::blue(144, BUTTON_H);
    earnStyle.labelSize = 22;
    auto earn = button("earnBtn", "+50 \xC3\x86", earnStyle, 276, BUTTON_Y);
    // Centred in the button's height less 4, then one up, as the raised edge takes the bottom:
    // heights 56 and 24 give y 13.
    auto mark = bitmap("VideoMark", "", 9, (BUTTON_H - 4 - MARK_H) / 2 - 1);
    mark->mouseEnabled = false;
    earn->addChild(mark);
    box.addChild(earn);
}

void buildGamePauseBox(pf::Sprite& box) {
    using namespace pausebox;
    box.addChild(bitmap("PauseBox", "background"));
    box.addChild(toggle("MusicOn", "MusicOff", "musicBtn", MUSIC_X, TOGGLE_Y));
    box.addChild(toggle("SoundOn", "SoundOff", "soundBtn", SOUND_X, TOGGLE_Y));
    // The names give the dialog's roles, not its labels: okBtn reads QUIT and cancelBtn reads
    // RESUME.
    box.addChild(button("okBtn", "QUIT", ButtonStyle::red(130, BUTTON_H), 34, BUTTON_Y));
    box.addChild(button("cancelBtn", "RESUME", ButtonStyle::play(130, BUTTON_H), 196, BUTTON_Y));
}

} // namespace art
