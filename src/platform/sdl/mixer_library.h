#pragma once
// SDL_mixer, loaded when the game first opens an audio device rather than with the program. Through its
// decoders it brings in some forty more libraries that the game never uses (it plays sounds made in
// code), and loading them with the program would cost every start, headless ones too, some 2 MB and
// 4 ms. The functions the game calls are pointers here, mixer::NAME for the library's Mix_NAME, filled
// in by load(); none of ours carries the library's own names.
#include <SDL_mixer.h>

namespace pf::sdl::mixer {

// Every SDL_mixer function the game calls, without the "Mix_" of its name; one line per function.
#define VORRELIN_MIXER_FUNCTIONS(F)                                                                          \
    F(OpenAudio)                                                                                             \
    F(CloseAudio)                                                                                            \
    F(QuerySpec)                                                                                             \
    F(AllocateChannels)                                                                                      \
    F(QuickLoad_RAW)                                                                                         \
    F(FreeChunk)                                                                                             \
    F(PlayChannel)                                                                                           \
    F(HaltChannel)                                                                                           \
    F(Playing)                                                                                               \
    F(VolumeChunk)                                                                                           \
    F(SetPostMix)                                                                                            \
    F(Quit)

#define VORRELIN_MIXER_POINTER(name) extern decltype(&::Mix_##name) name;
VORRELIN_MIXER_FUNCTIONS(VORRELIN_MIXER_POINTER)
#undef VORRELIN_MIXER_POINTER

// Opens the library, on the first call that finds it, and fills in every pointer. False, with SDL's
// error set, when it or one of the functions is missing; the pointers are then all null.
bool load();
// Mix_Quit, when the library was loaded. The library itself stays loaded: its decoders may have started
// threads or registered handlers that unloading would leave pointing nowhere.
void quit();

} // namespace pf::sdl::mixer
