#pragma once
// The help screen; for now a stand-in that leads back to the title.
#include "game/view/StandInScreen.h"

class Help : public StandInScreen {
  public:
    Help() : StandInScreen("Help") {}
};
