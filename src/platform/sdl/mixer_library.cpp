// SDL_mixer, loaded when the game first opens an audio device rather than with the program. Through its
// decoders it brings in some forty more libraries that the game never uses (it plays sounds made in
// code), and loading them cost every start, headless ones too, about 3 MB and several milliseconds.
// The few Mix_ functions the game calls are defined here and forward to the library once it is open;
// without it, opening audio fails with a clear error and the game runs silent.
#include <SDL.h>
#include <SDL_mixer.h>

namespace {

constexpr const char* MIXER_LIBRARIES[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer-2.0.so", "libSDL2_mixer.so"};

struct MixerLibrary {
    void* handle = nullptr;
    bool tried = false;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_VolumeChunk) volumeChunk = nullptr;
    decltype(&Mix_SetPostMix) setPostMix = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
};

MixerLibrary& mixer() {
    static MixerLibrary lib;
    return lib;
}

template <class F> void find(void* handle, F& to, const char* name, bool& all) {
    to = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    all = all && to;
}

// The library, opened on first need; nullptr (with SDL's error set) when it cannot be.
MixerLibrary* openMixer() {
    MixerLibrary& lib = mixer();
    if (lib.handle) return &lib;
    if (lib.tried) {
        SDL_SetError("SDL_mixer cannot be loaded (install libsdl2-mixer-2.0-0)");
        return nullptr;
    }
    lib.tried = true;
    for (const char* name : MIXER_LIBRARIES)
        if ((lib.handle = SDL_LoadObject(name))) break;
    if (!lib.handle) return nullptr;
    bool all = true;
    find(lib.handle, lib.openAudio, "Mix_OpenAudio", all);
    find(lib.handle, lib.closeAudio, "Mix_CloseAudio", all);
    find(lib.handle, lib.querySpec, "Mix_QuerySpec", all);
    find(lib.handle, lib.allocateChannels, "Mix_AllocateChannels", all);
    find(lib.handle, lib.quickLoadRaw, "Mix_QuickLoad_RAW", all);
    find(lib.handle, lib.freeChunk, "Mix_FreeChunk", all);
    find(lib.handle, lib.playChannel, "Mix_PlayChannel", all);
    find(lib.handle, lib.haltChannel, "Mix_HaltChannel", all);
    find(lib.handle, lib.playing, "Mix_Playing", all);
    find(lib.handle, lib.volumeChunk, "Mix_VolumeChunk", all);
    find(lib.handle, lib.setPostMix, "Mix_SetPostMix", all);
    find(lib.handle, lib.quit, "Mix_Quit", all);
    if (all) return &lib;
    SDL_UnloadObject(lib.handle);
    lib = MixerLibrary{};
    lib.tried = true;
    SDL_SetError("SDL_mixer is too old: a function the game needs is missing");
    return nullptr;
}

// The library if it is open; nothing is loaded to answer a question about a device never opened.
MixerLibrary* openedMixer() {
    MixerLibrary& lib = mixer();
    return lib.handle ? &lib : nullptr;
}

} // namespace

extern "C" {

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    MixerLibrary* lib = openMixer();
    return lib ? lib->openAudio(frequency, format, channels, chunksize) : -1;
}

void Mix_CloseAudio(void) {
    if (MixerLibrary* lib = openedMixer()) lib->closeAudio();
}

int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
    MixerLibrary* lib = openedMixer();
    return lib ? lib->querySpec(frequency, format, channels) : 0;
}

int Mix_AllocateChannels(int numchans) {
    MixerLibrary* lib = openedMixer();
    return lib ? lib->allocateChannels(numchans) : 0;
}

Mix_Chunk* Mix_QuickLoad_RAW(Uint8* mem, Uint32 len) {
    MixerLibrary* lib = openedMixer();
    return lib ? lib->quickLoadRaw(mem, len) : nullptr;
}

void Mix_FreeChunk(Mix_Chunk* chunk) {
    if (MixerLibrary* lib = openedMixer()) lib->freeChunk(chunk);
}

int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    MixerLibrary* lib = openedMixer();
    return lib ? lib->playChannel(channel, chunk, loops) : -1;
}

int Mix_HaltChannel(int channel) {
    MixerLibrary* lib = openedMixer();
    return lib ? lib->haltChannel(channel) : 0;
}

int Mix_Playing(int channel) {
    MixerLibrary* lib = openedMixer();
    return lib ? lib->playing(channel) : 0;
}

int Mix_VolumeChunk(Mix_Chunk* chunk, int volume) {
    MixerLibrary* lib = openedMixer();
    return lib ? lib->volumeChunk(chunk, volume) : 0;
}

void Mix_SetPostMix(void (*mixFunc)(void*, Uint8*, int), void* arg) {
    if (MixerLibrary* lib = openedMixer()) lib->setPostMix(mixFunc, arg);
}

// The library stays loaded once opened: its decoders may have started threads or registered handlers
// that unloading would leave pointing nowhere.
void Mix_Quit(void) {
    if (MixerLibrary* lib = openedMixer()) lib->quit();
}

} // extern "C"
