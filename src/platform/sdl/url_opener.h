#pragma once
// Opens web addresses in the system's browser through SDL_OpenURL, which hands the address to the
// desktop's opener as one argument (no shell ever sees it). A desktop browser has no named windows.
#include "platform/services/services.h"

namespace pf::sdl {

class SdlUrlOpener : public UrlOpener {
  public:
    void open(const std::string& address, const std::string& windowName) override;
};

} // namespace pf::sdl
