#pragma once
// The rewarded-video control of a screen or box. A watched video pays through the owner's own
// `earnDone` (which also shows the new money) while the owner is still up, and straight into the
// record once it is gone, so a reward that arrives late is never lost.
#include <memory>
#include <utility>

#include "game/controller/DataController.h"
#include "game/tarnhookAPI.h"
#include "platform/display.h"

template <class Owner> void offerVideoReward(Owner& owner, pf::DisplayObject* button) {
    if (!tarnhookAPI::instance || !button) return;
    tarnhookAPI::instance->setVideoButton(button, [owner = &owner, alive = owner.aliveToken()] {
        auto token = alive.lock();
        if (token && *token)
            owner->earnDone();
        else
            DataController::getInstance().addMoney();
    });
}
