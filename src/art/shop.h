#pragma once
// The shop, its item information box and the upgrade screen: layouts with the children the screens
// look up by name, and their pictures.
//
// Shop children: "background", "panel", "moneyTxt", "swordItem", "armorItem", "potionItem",
// "statueItem", "earnBtn", "exitBtn". Each item is a holder with a "face" picture and a "grey" one
// (the same picture without colour, painted once), hidden until the item is bought.
// Info box: a clip of 4 frames, frame n for the item whose item number is n (1 Armor, 2 Sword,
// 3 Potion, 4 Statue), with the children "okBtn" and "cancelBtn"; it is drawn where it stands on the
// shop when placed at the shop's origin, beside the items, so that they stay in reach.
// Upgrade children: "background", "panel", "moneyTxt", "archerItem" .. "warriorItem" (clips of 2 frames:
// the step to level 2, the step to level 3, with a hidden "grey" picture over them: frame 2 finished
// (level 3 reached, a "MAXED" stamp for the price), all without colour), "exitBtn", "earnBtn".
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/picture.h"

namespace art {

namespace shoplayout {
inline constexpr double CARD_W = 188, CARD_H = 150;
inline constexpr double CARD_X[2] = {30, 222}, CARD_Y[2] = {96, 256};
inline constexpr double INFO_X = 440, INFO_Y = 84, INFO_W = 344, INFO_H = 330;
inline constexpr double MONEY_X = 584, MONEY_Y = 16, MONEY_W = 200, MONEY_H = 50;
inline constexpr double BAR_Y = 422, BUTTON_H = 50;
inline constexpr double EXIT_X = 16, EARN_X = 634, EARN_W = 150;
} // namespace shoplayout

namespace upgradelayout {
inline constexpr int UNITS = 5;
inline constexpr double CARD_W = 146, CARD_H = 304, CARD_Y = 98, CARD_X0 = 22, CARD_STEP = 152;
} // namespace upgradelayout

void buildShopScreen(pf::Sprite& screen);
void buildShopInfoBox(pf::MovieClip& box);
void buildUpgradeScreen(pf::Sprite& screen);

// Writes the money into a screen's "moneyTxt", set smaller when the amount would run over its plate.
void setMoneyText(pf::TextField& field, const std::string& text);

} // namespace art
