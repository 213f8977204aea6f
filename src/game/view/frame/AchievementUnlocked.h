#pragma once
// The achievement banner: a plaque that drops in from above the canvas, shows one achievement's icon
// and rises away again. Its clip `icon` has one frame per achievement, frame id + 1.
#include <memory>

#include "platform/display.h"

class AchievementUnlocked : public pf::Sprite {
  public:
    AchievementUnlocked();

    // Raises the banner above every screen, shows the frame, drops it in over 1 s and sends it back up
    // over the second after 3 s. A later call takes the movement over from an earlier one.
    void showAchievement(int frame);

    std::shared_ptr<pf::MovieClip> icon;
};
