#pragma once
// The item shop; for now a stand-in that leads back to the title.
#include "game/view/StandInScreen.h"

class Shop : public StandInScreen {
  public:
    Shop() : StandInScreen("Shop") {}
};
