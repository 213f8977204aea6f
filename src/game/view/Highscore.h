#pragma once
// The five best entries of the local high-score list: names in one column, scores in the other.
#include <memory>

#include "game/view/Screen.h"

class Highscore : public Screen {
  public:
    static constexpr int SHOWN = 5;

    Highscore();

    std::shared_ptr<pf::TextField> highscore1TxtPlayer;
    std::shared_ptr<pf::TextField> highscore1TxtSocre;
    std::shared_ptr<pf::Sprite> exitBtn;

  private:
    void onClick(pf::MouseEvent& e);

    bool m_leaving = false; // a switch has been asked for: later clicks ask for nothing more
};
