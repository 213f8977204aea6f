#pragma once
// The campaign map; for now a stand-in that leads back to the title.
#include "game/view/StandInScreen.h"

class Map : public StandInScreen {
  public:
    Map() : StandInScreen("Map") {}
};
