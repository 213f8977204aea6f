#pragma once
// The display root on which every bus request is sent and heard; set once by Main::init.
#include "platform/display.h"

class StageReference {
  public:
    static inline pf::Stage* stage = nullptr; // not owned: the shell owns the display root
};

// Sends a bus request on the display root; the router has answered it when this returns.
// Before start-up there is no channel and the request goes nowhere.
inline void sendEvent(pf::Event& event) {
    if (StageReference::stage) StageReference::stage->dispatchEvent(event);
}
inline void sendEvent(pf::Event&& event) {
    sendEvent(event);
}
