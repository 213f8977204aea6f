#pragma once
// The sixteen achievements on one page, each darkened while locked; a click on one tells its title and
// what it asks for. The flags are read once, when the screen is built.
#include <memory>
#include <vector>

#include "game/view/Screen.h"

class DialogBox;

class Achievement : public Screen {
  public:
    Achievement();

    std::shared_ptr<pf::Sprite> exitBtn;
    std::shared_ptr<DialogBox> achievementInfo;
    std::vector<std::shared_ptr<pf::Sprite>> achievementItemArr;

  private:
    void onAchievementClick(pf::MouseEvent& e);
    void onOkClick(pf::MouseEvent& e);
    void onClick(pf::MouseEvent& e);

    bool m_leaving = false; // a switch has been asked for: later clicks ask for nothing more
};
