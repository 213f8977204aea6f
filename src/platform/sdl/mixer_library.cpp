/*
 * Finds SDL_mixer at run time and keeps either every listed function or none; the outcome is
 * remembered, so the search runs only once.
 */
#include "platform/sdl/mixer_library.h"

#include <SDL.h>

namespace pf::sdl::mixer {

// decltype does not evaluate its operand, so the library's function lends only its type and the
// program needs no link to it.
#define VORRELIN_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
VORRELIN_MIXER_FUNCTIONS(VORRELIN_MIXER_POINTER)
#undef VORRELIN_MIXER_POINTER

namespace {

constexpr const char* MIXER_LIBRARIES[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer-2.0.so",
                                           "libSDL2_mixer.so"};

void* handle = nullptr;
bool tried = false;

void forget() {
#define VORRELIN_MIXER_FORGET(name) name = nullptr;
    VORRELIN_MIXER_FUNCTIONS(VORRELIN_MIXER_FORGET)
#undef VORRELIN_MIXER_FORGET
}

} // namespace

bool load() {
    if (handle) return true;
    // A failed search is not repeated; later calls just set an error again.
    if (tried) {
        SDL_SetError("SDL_mixer cannot be loaded (install libsdl2-mixer-2.0-0)");
        return false;
    }
    tried = true;
    for (const char* name : MIXER_LIBRARIES)
        if ((handle = SDL_LoadObject(name))) break;
    if (!handle) return false; // SDL's error names the library that was looked for
    bool all = true;
#define VORRELIN_MIXER_FIND(name)                                                                            \
    name = reinterpret_cast<decltype(name)>(SDL_LoadFunction(handle, "Mix_" #name));                         \
    all = all && name;
    VORRELIN_MIXER_FUNCTIONS(VORRELIN_MIXER_FIND)
#undef VORRELIN_MIXER_FIND
    if (all) return true;
    // Pointers already found would dangle once the library is unloaded.
    forget();
    SDL_UnloadObject(handle);
    handle = nullptr;
    SDL_SetError("SDL_mixer is too old: a function the game needs is missing");
    return false;
}

void quit() {
    // Quit is itself one of the loaded pointers, null without a handle.
    if (handle) Quit();
}

} // namespace pf::sdl::mixer
