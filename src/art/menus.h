#pragma once
// Layouts and pictures of the menu screens, one registration per area.
namespace art {

void registerTitleArt();   // title screen, its boxes (play, high-score choice, reset)
void registerMapArt();     // campaign map, its points and dialogs
void registerShopArt();    // shop, its info box, upgrade screen
void registerMenuArt();    // achievements, score submission, high scores, credits, help

} // namespace art
