#pragma once
// The title screen: backdrop and logo, the play control that opens the campaign map, the music and
// sound toggles and the two social controls. With the intro flag on (the first title of a run) the
// controls fade in one after another. It also builds a play box, a high-score box and a reset box that
// no control shows.
#include <memory>

#include "game/view/Screen.h"

class PlayGameBox;
class ShowHighscoreBox;
class ResetDataBox;

class Title : public Screen {
  public:
    explicit Title(bool intro = false);
    ~Title() override;

    std::shared_ptr<pf::Sprite> background;
    std::shared_ptr<pf::Sprite> playBtn;
    std::shared_ptr<pf::Sprite> twitterShare, facebookLike;
    std::shared_ptr<ResetDataBox> dialogBox;
    std::shared_ptr<pf::DisplayObject> facebookBtn, twitterBtn;
    std::shared_ptr<pf::MovieClip> musicBtn, soundBtn;
    std::shared_ptr<PlayGameBox> playBox;
    std::shared_ptr<ShowHighscoreBox> highscoreBox;

  private:
    void onClick(pf::MouseEvent& e);
    void onCampaignClick(pf::MouseEvent& e);
    void onQuickClick(pf::MouseEvent& e);
    void onCampaignHighscoreClick(pf::MouseEvent& e);
    void onQuickHighscoreClick(pf::MouseEvent& e);
    void onCancelPlayClick(pf::MouseEvent& e);
    void destroy();

    bool m_leaving = false; // a switch has been asked for: later clicks ask for nothing more
};
