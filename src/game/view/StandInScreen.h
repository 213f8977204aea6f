#pragma once
// A menu screen that is not built yet: the menu backdrop, the screen's name as a caption and a back
// control to the title.
#include <string>

#include "game/view/Screen.h"

class StandInScreen : public Screen {
  public:
    explicit StandInScreen(std::string screenName);

  private:
    void onBack(pf::MouseEvent& e);

    bool m_leaving = false; // a switch has been asked for: later clicks ask for nothing more
};
