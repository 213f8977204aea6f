#include "game/view/ScreenContainer.h"

#include "game/PostionController.h"

namespace {

// Stands in for the banner's layout: a dark strip of the banner's size.
std::shared_ptr<pf::Sprite> makeBanner() {
    auto banner = std::make_shared<pf::Sprite>();
    banner->name = "achievementUnlocked";
    banner->addChild(std::make_shared<pf::Shape>(pf::Rect{0, 0, 320, 80}, 0x2b1d14, 0.9));
    return banner;
}

} // namespace

ScreenContainer::ScreenContainer() {
    auto background = std::make_shared<pf::Shape>(
        pf::Rect{0, 0, double(PostionController::swfW), double(PostionController::swfH)}, 16777215);
    background->name = "mask";
    addChild(background);
    setMask(background);

    achievementUnlocked = makeBanner();
    achievementUnlocked->x = 240;
    achievementUnlocked->y = -achievementUnlocked->height();
    addChild(achievementUnlocked);
}
