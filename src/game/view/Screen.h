#pragma once
// The base of every screen: a container that builds itself completely in its constructor and that the
// router adds to and removes from the ScreenContainer.
#include <string>
#include <utility>

#include "platform/display.h"

class Screen : public pf::Sprite {
  public:
    explicit Screen(std::string screenName) { name = std::move(screenName); }
};
