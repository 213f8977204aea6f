#pragma once
// The battle screen's pictures and layouts. The layout "GameScreen" and the two boxes are built here
// with the children the battle code looks up by name; the pictures they show are painted by
// registerArenaArt (the lane) and registerHudArt (panels, portraits, controls, boxes).
//
// Picture classes and their sizes in design units:
//   "ArenaBackground1".."ArenaBackground6"  ARENA_W x ARENA_H, opaque: morning, evening, night,
//                                            snowy evening, storm, cave
//   "ArenaForeground1".."ArenaForeground9"  ARENA_W x ARENA_H, transparent above the scenery: jungle,
//                                            hills, snow mountains, ruins, fortress, castle, town,
//                                            village, stalactites
//   "Headquarters1", "Headquarters2"        HQ_W x HQ_H, side 1 (blue, left end) and side 2 (red, right end)
//   "BattleBackground"                      800 x 480, under everything: the band between lane and boards
//                                            and the frames around both boards
//   "BoardBackdrop"                         384 x 320, the cells behind a board's blocks
//   "StatusPanel1", "StatusPanel2"          PANEL_W x PANEL_H, with the empty trough of the health bar
//   "Portrait1".."Portrait7"                PORTRAIT_SIZE square, the PortraitType busts in a round frame
//   "PauseButton"                           PAUSE_W x PAUSE_H
//   "ResultWon", "ResultLost"               END_BOX_W x END_BOX_H, the result box with its row labels
//   "PauseBox"                              PAUSE_BOX_W x PAUSE_BOX_H
//   "MusicOn", "MusicOff", "SoundOn", "SoundOff"  TOGGLE_SIZE square
//   "VideoMark"                             endbox::MARK_W x MARK_H, the film mark on the earn control
#include <memory>

#include "platform/display.h"

namespace art {

inline constexpr double ARENA_W = 800, ARENA_H = 110;
inline constexpr int ARENA_BACKGROUNDS = 6, ARENA_FOREGROUNDS = 9, PORTRAITS = 7;
inline constexpr double HQ_W = 64, HQ_H = 96, HQ_Y = 6;
inline constexpr double GROUND_Y = 74; // where units stand (their pictures start at y 13)
inline constexpr double BOARD_W = 384, BOARD_H = 320;
inline constexpr double BOARD1_X = 8, BOARD2_X = 408, BOARD_Y = 160;
inline constexpr double PORTRAIT_SIZE = 46, PORTRAIT_Y = 112;
inline constexpr double PANEL_W = 312, PANEL_H = 46, PANEL_Y = 112;
inline constexpr double PANEL1_X = 56, PANEL2_X = 432;
inline constexpr double BAR_X = 6, BAR_Y = 5, BAR_W = 300, BAR_H = 12;
inline constexpr double PAUSE_W = 48, PAUSE_H = 46, PAUSE_X = 376, PAUSE_Y = 112;
inline constexpr double END_BOX_W = 440, END_BOX_H = 330;
inline constexpr double PAUSE_BOX_W = 360, PAUSE_BOX_H = 250;
inline constexpr double TOGGLE_SIZE = 64;

// Where the result box's picture puts its rows and the layout its value fields and buttons.
namespace endbox {
inline constexpr int ROWS = 5;
inline constexpr double PARCHMENT_X = 22, PARCHMENT_Y = 80, PARCHMENT_H = 170;
inline constexpr double ROW_Y = 88, ROW_STEP = 32, ROW_H = 28;
inline constexpr double LABEL_X = 40, VALUE_X = 190, VALUE_W = 212;
inline constexpr double BUTTON_Y = 260, BUTTON_H = 48;
inline constexpr double MARK_W = 28, MARK_H = 24; // the rewarded video's mark on the earn control
} // namespace endbox

// Where the pause box's picture puts the toggles' labels and the layout the toggles.
namespace pausebox {
inline constexpr double MUSIC_X = 92, SOUND_X = 204, TOGGLE_Y = 76;
inline constexpr double BUTTON_Y = 184, BUTTON_H = 48;
} // namespace pausebox

void registerArenaArt();
void registerHudArt();
// The symbols "GameScreen", "Arena" and "PlayerInfo".
void registerBattleLayouts();

// Fill a result box or a pause box with its named children.
void buildGameEndBox(pf::Sprite& box);
void buildGamePauseBox(pf::Sprite& box);

} // namespace art
