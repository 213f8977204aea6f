#pragma once
// The credits; the developer's logo opens the developer's web site in the system browser.
#include <memory>
#include <string>

#include "game/view/Screen.h"

namespace pf {
class UrlOpener;
}

class Credit : public Screen {
  public:
    static inline const std::string SITE = "https://www.brackwell.com/";
    // The browser the logo opens; the program sets the system's, tests a recording one.
    static inline std::shared_ptr<pf::UrlOpener> browser;
    static void resetForTests() { browser.reset(); }

    Credit();

    std::shared_ptr<pf::Sprite> logo;
    std::shared_ptr<pf::Sprite> exitBtn;

  private:
    void onClick(pf::MouseEvent& e);

    bool m_leaving = false; // a switch has been asked for: later clicks ask for nothing more
};
