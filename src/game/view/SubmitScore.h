#pragma once
// Score submission: shows the score (the quick battle's, or the campaign total) and on OK enters it into
// the local high-score list; Cancel stores nothing. Both lead back to the campaign map.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/view/Screen.h"

class SubmitScore : public Screen {
  public:
    // Takes the application's display out of full screen; the program sets the shell's, tests a
    // recording one.
    static inline std::function<void()> leaveFullScreen;
    static void resetForTests() { leaveFullScreen = nullptr; }

    SubmitScore();

    void returnToTitle(const std::optional<std::string>& value = std::nullopt);

    std::shared_ptr<pf::TextField> scoreTxt;
    std::shared_ptr<pf::Sprite> okBtn;
    std::shared_ptr<pf::Sprite> cancelBtn;

  private:
    void onClick(pf::MouseEvent& e);

    bool m_leaving = false; // a switch has been asked for: later clicks ask for nothing more
};
