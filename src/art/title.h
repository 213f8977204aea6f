#pragma once
// The title screen's pictures and the plain backdrop of the menu screens.
#include <memory>

#include "platform/picture.h"

namespace art {

std::shared_ptr<pf::Picture> paintTitleBackground(double scaleX, double scaleY); // 800 x 480
std::shared_ptr<pf::Picture> paintGameLogo(double scaleX, double scaleY);        // 420 x 130
std::shared_ptr<pf::Picture> paintMenuBackground(double scaleX, double scaleY);  // 800 x 480

} // namespace art
