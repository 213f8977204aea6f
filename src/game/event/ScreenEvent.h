#pragma once
// A request to switch to another screen, carrying its ScreenType number.
#include <string>
#include <utility>

#include "platform/events.h"

class ScreenEvent : public pf::Event {
  public:
    static inline const std::string CHANGE_SCREEN = "changeScreen";

    ScreenEvent(std::string type, int screenType)
        : pf::Event(std::move(type), false), screenType(screenType) {}

    int screenType;
};
