#pragma once
// The achievement screen; for now a stand-in that leads back to the title.
#include "game/view/StandInScreen.h"

class Achievement : public StandInScreen {
  public:
    Achievement() : StandInScreen("Achievement") {}
};
