#pragma once
// The credits; for now a stand-in that leads back to the title.
#include "game/view/StandInScreen.h"

class Credit : public StandInScreen {
  public:
    Credit() : StandInScreen("Credit") {}
};
