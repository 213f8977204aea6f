#pragma once
// The pause box of a running battle: OK quits, Cancel resumes (both handlers come from the battle
// screen), and two toggles mute and unmute music and sound effects.
#include <memory>

#include "game/view/frame/DialogBox.h"
#include "platform/display.h"

class GamePauseBox : public pf::Sprite {
  public:
    // The toggles show the mute settings of this moment; later only their own clicks change them.
    GamePauseBox();

    void init(DialogBox::ClickHandler ok, DialogBox::ClickHandler cancel);
    void destroy();

    std::shared_ptr<pf::Sprite> okBtn;
    std::shared_ptr<pf::Sprite> cancelBtn;
    std::shared_ptr<pf::MovieClip> musicBtn; // frame 1: music on, 2: muted
    std::shared_ptr<pf::MovieClip> soundBtn; // frame 1: effects on, 2: muted
    DialogBox::ClickHandler okHandler;
    DialogBox::ClickHandler cancelHandler;

  private:
    void onMusicClick(pf::MouseEvent& e);
    void onSoundClick(pf::MouseEvent& e);
};
