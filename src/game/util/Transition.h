#pragma once
// The tile curtain behind every screen switch: 20 x 12 black tiles on a canvas of their own over the
// whole display grow in, the caller swaps screens while all is black, then the tiles shrink away.
// A canvas without handlers still takes the pointer, so input stops wherever a tile lies.
#include <functional>
#include <memory>

#include "platform/array2d.h"
#include "platform/display.h"

class Transition {
  public:
    static constexpr int COLUMNS = 20;
    static constexpr int ROWS = 12;
    static constexpr double TILE = 40;
    static constexpr double PHASE_SECONDS = 0.4;

    // Builds the canvas and its tiles, scaled like the game; call after the scale factors are known.
    static void init(pf::Stage* stage);
    // Grows the tiles in; once they cover the display runs the callback, then shrinks them. A call while
    // the tiles move starts the grow-in over, and only the latest callback runs.
    static void fadeIn(std::function<void()> callback);
    static void fadeOut();

    static inline pf::Stage* _stage = nullptr;
    static inline std::shared_ptr<pf::Sprite> _canvas;
    static inline pf::Array2D<std::shared_ptr<pf::Bitmap>> _blockArr{COLUMNS, ROWS};

    static void resetForTests();

  private:
    static inline std::shared_ptr<const pf::Picture> s_tilePicture;
    static inline int s_generation = 0; // counts grow-ins, so a callback that starts another keeps it
};
