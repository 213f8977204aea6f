#pragma once
// A menu screen takes over the children of its layout, so that its named parts are its own children.
#include <string>

#include "platform/display.h"
#include "platform/library.h"
#include "platform/trace.h"

inline bool adoptLayout(pf::DisplayObjectContainer& screen, const std::string& symbol) {
    auto layout = pf::Library::instance().symbolAs<pf::DisplayObjectContainer>(symbol);
    if (!layout) {
        pf::trace("no layout " + symbol);
        return false;
    }
    while (layout->numChildren() > 0)
        screen.addChild(layout->removeChildAt(0));
    return true;
}
