#pragma once
// The box that clears the stored game data or the achievements. Each reset acts at its first click,
// without asking again; Cancel hides the box and empties its result line.
#include <memory>

#include "platform/display.h"

class ResetDataBox : public pf::Sprite {
  public:
    ResetDataBox();
    void destroy();

    std::shared_ptr<pf::Sprite> resetGameBtn, resetAchievementBtn, cancelBtn;
    std::shared_ptr<pf::TextField> resultTxt;

  private:
    void onClick(pf::MouseEvent& e);
};
