#pragma once
// The design canvas (800 x 480) and the factors that stretch it to the display, set once at start-up.
// The instance members are a portrait-fit calculation that nothing uses.
#include <memory>

#include "platform/display.h"

class PostionController {
  public:
    static inline const int swfW = 800;
    static inline const int swfH = 480;
    static inline double scaleX = 1; // display root width / swfW
    static inline double scaleY = 1; // display root height / swfH

    static PostionController& getInst();

    // Fits a portrait reference (720 x 1280) to a stage size: the larger ratio wins.
    void updateScale(double stageW, double stageH);
    void changePosion(pf::DisplayObject& object) const;

    double stageW = 720, stageH = 1280;
    double normalW = 720, normalH = 1280;
    double changeScale = 1;

    static void resetForTests();
};
