/*
 * Passes a non-empty address to SDL and traces SDL's error on failure; the window name is ignored.
 */
#include "platform/sdl/url_opener.h"

#include <SDL.h>

#include "platform/trace.h"

namespace pf::sdl {

void SdlUrlOpener::open(const std::string& address, const std::string&) {
    if (address.empty()) return;
    if (SDL_OpenURL(address.c_str()) != 0)
        trace(std::string("The browser cannot be opened: ") + SDL_GetError());
}

} // namespace pf::sdl
