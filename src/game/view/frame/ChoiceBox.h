#pragma once
// A box offering the campaign, a quick battle or Cancel: the title's play box and its twin for the
// high-score lists differ only in their artwork. The handlers given to init stay on the buttons until
// destroy takes them off again.
#include <memory>
#include <string>

#include "game/view/frame/DialogBox.h"
#include "platform/display.h"

class ChoiceBox : public pf::Sprite {
  public:
    void init(DialogBox::ClickHandler campaign, DialogBox::ClickHandler quick, DialogBox::ClickHandler cancel);
    void destroy();

    std::shared_ptr<pf::Sprite> campaignBtn, quickBtn, cancelBtn;
    DialogBox::ClickHandler campaignHandler, quickHandler, cancelHandler;

  protected:
    explicit ChoiceBox(const std::string& layout);
};

class PlayGameBox : public ChoiceBox {
  public:
    PlayGameBox() : ChoiceBox("PlayGameBox") { name = "playBox"; }
};

class ShowHighscoreBox : public ChoiceBox {
  public:
    ShowHighscoreBox() : ChoiceBox("ShowHighscoreBox") { name = "highscoreBox"; }
};
