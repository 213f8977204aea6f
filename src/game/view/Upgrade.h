#pragma once
// The unit upgrade screen; for now a stand-in that leads back to the title.
#include "game/view/StandInScreen.h"

class Upgrade : public StandInScreen {
  public:
    Upgrade() : StandInScreen("Upgrade") {}
};
