#pragma once
// The battle screen; for now a stand-in that leads back to the title.
#include "game/view/StandInScreen.h"

class Game : public StandInScreen {
  public:
    Game() : StandInScreen("Game") {}
};
