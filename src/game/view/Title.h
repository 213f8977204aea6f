#pragma once
// The title screen: backdrop, logo and the play control that opens the campaign map. With the intro
// flag on (the first title of a run) the logo and the play control fade in.
#include <memory>

#include "game/view/Screen.h"

class Title : public Screen {
  public:
    explicit Title(bool intro = false);

  private:
    void onPlay(pf::MouseEvent& e);

    bool m_leaving = false; // a switch has been asked for: later clicks ask for nothing more
};
