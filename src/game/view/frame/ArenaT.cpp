#include "game/view/frame/ArenaT.h"

#include <algorithm>

#include "platform/random.h"

namespace {

void show(pf::Sprite& arena, const char* clip, int frame) {
    if (auto* c = arena.child<pf::MovieClip>(clip)) c->gotoAndStop(frame);
}

} // namespace

ArenaT::ArenaT(std::shared_ptr<pf::Sprite> arena) : testArena(std::move(arena)) {}

// The draw runs from frame 0, which does not exist: it shows the first frame.
void ArenaT::init() {
    if (!testArena) return;
    show(*testArena, "foreground", std::max(1, int(pf::random() * 5)));
    show(*testArena, "background", std::max(1, int(pf::random() * 5)));
}

void ArenaT::initArena(int background, int foreground) {
    if (!testArena) return;
    show(*testArena, "background", background);
    show(*testArena, "foreground", foreground);
}
