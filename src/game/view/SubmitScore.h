#pragma once
// Score submission; for now a stand-in that leads back to the title.
#include "game/view/StandInScreen.h"

class SubmitScore : public StandInScreen {
  public:
    SubmitScore() : StandInScreen("SubmitScore") {}
};
