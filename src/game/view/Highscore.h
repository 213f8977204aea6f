#pragma once
// The local high-score table; for now a stand-in that leads back to the title.
#include "game/view/StandInScreen.h"

class Highscore : public StandInScreen {
  public:
    Highscore() : StandInScreen("Highscore") {}
};
