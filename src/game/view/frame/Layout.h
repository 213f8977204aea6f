#pragma once
// Screens and boxes are built from a layout symbol of the art library: its named children become the
// object's own children, so the code finds every control by name on the object itself.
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
