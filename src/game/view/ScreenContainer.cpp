/*
 * Lays a white rectangle the size of the canvas at the bottom as both backdrop and clipping mask,
 * then parks the shared banner one banner height above the top edge.
 */
#include "game/view/ScreenContainer.h"

#include "game/PostionController.h"

ScreenContainer::ScreenContainer() {
    auto background = std::make_shared<pf::Shape>(
        pf::Rect{0, 0, double(PostionController::swfW), double(PostionController::swfH)}, 16777215);
    background->name = "mask";
    addChild(background);
    setMask(background);

    achievementUnlocked = std::make_shared<AchievementUnlocked>();
    achievementUnlocked->x = 240;
    achievementUnlocked->y = -achievementUnlocked->height();
    addChild(achievementUnlocked);
}
