#pragma once
// Owns the game's 13 sounds and their playback channels. Made on its first use.
#include <memory>

class SoundManager {
    struct Token {
        explicit Token() = default;
    };

  public:
    explicit SoundManager(Token) {}
    static SoundManager& getInstance();

    // Builds the sound table; start-up calls it once, before the first screen asks for a sound.
    void init();

    static void resetForTests();
};
