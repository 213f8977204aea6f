#pragma once
// How to play, all of it artwork of the layout, with an exit back to the title.
#include <memory>

#include "game/view/Screen.h"

class Help : public Screen {
  public:
    Help();

    std::shared_ptr<pf::Sprite> exitBtn;

  private:
    void onClick(pf::MouseEvent& e);

    bool m_leaving = false; // a switch has been asked for: later clicks ask for nothing more
};
