#pragma once
// The arena's controller: shows a backdrop and a foreground frame in the battle screen's lane.
#include <memory>

#include "platform/display.h"

class ArenaT {
  public:
    explicit ArenaT(std::shared_ptr<pf::Sprite> arena);

    // A first random pair of frames; the battle set-up replaces it at once.
    void init();
    void initArena(int background, int foreground);

    std::shared_ptr<pf::Sprite> testArena; // the layout's arena, which units join
};
