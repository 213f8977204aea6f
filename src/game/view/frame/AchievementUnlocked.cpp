/*
 * Builds the banner from a plaque and a clip of icon frames, then moves it with two tweens queued
 * together. The constructor does not set y, so the owner has to park the banner above the canvas
 * for the first drop to be seen.
 */
#include "game/view/frame/AchievementUnlocked.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/library.h"
#include "platform/tween.h"

namespace {
constexpr int ICON_FRAMES = 16;
}

AchievementUnlocked::AchievementUnlocked() {
    name = "achievementUnlocked";
    auto& library = pf::Library::instance();
    addChild(std::make_shared<pf::Bitmap>(library.pictureOnDemand("AchievementUnlocked")));

    icon = std::make_shared<pf::MovieClip>();
    icon->name = "icon";
    std::vector<pf::DisplayObjectPtr> frames;
    for (int frame = 1; frame <= ICON_FRAMES; ++frame)
        frames.push_back(
            std::make_shared<pf::Bitmap>(library.pictureOnDemand("AchievementIcon" + std::to_string(frame))));
    icon->setFrames(std::move(frames));
    icon->mouseEnabled = false;
    icon->stop();
    addChild(icon);
    // The banner only tells: presses go through it to the screen beneath.
    mouseEnabled = false;
    mouseChildren = false;
}

void AchievementUnlocked::showAchievement(int frame) {
    if (auto* holder = parent()) holder->setChildIndex(this, holder->numChildren() - 1);
    icon->gotoAndStop(frame);
    auto self = shared_from_this();
    pf::Tweens::to(self, 1, {{pf::Prop::Y, 0}});
    pf::TweenVars later;
    // The delay counts from the call, not from the end of the drop: down during second 0 to 1, at
    // rest until 3, gone at 4.
    later.delay = 3;
    pf::Tweens::to(self, 1, {{pf::Prop::Y, -height()}}, later);
}
