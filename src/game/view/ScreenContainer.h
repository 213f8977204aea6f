#pragma once
// The root of all screens, drawn in design units and clipped to the 800 x 480 canvas; it also holds
// the achievement banner, parked just above the canvas until it drops in.
#include <memory>

#include "game/view/frame/AchievementUnlocked.h"
#include "platform/display.h"

class ScreenContainer : public pf::Sprite {
  public:
    ScreenContainer();

    // The one banner, made by the container's constructor and kept for the life of the process.
    static inline std::shared_ptr<AchievementUnlocked> achievementUnlocked;
};
