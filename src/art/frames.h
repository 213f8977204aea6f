#pragma once
// The shared dialog box's panel and the achievement banner with one icon picture per achievement.
#include <memory>

#include "platform/picture.h"

namespace art {

inline constexpr double DIALOG_W = 460, DIALOG_H = 310;
inline constexpr double BANNER_W = 320, BANNER_H = 84;
inline constexpr int ACHIEVEMENT_ICONS = 16;

std::shared_ptr<pf::Picture> paintDialogBox(double scaleX, double scaleY);         // DIALOG_W x DIALOG_H
std::shared_ptr<pf::Picture> paintAchievementBanner(double scaleX, double scaleY); // BANNER_W x BANNER_H
// The medallion and title of achievement `id` (0 to 15), laid over the banner: BANNER_W x BANNER_H.
std::shared_ptr<pf::Picture> paintAchievementIcon(int id, double scaleX, double scaleY);

} // namespace art
