#pragma once
// The player's two sound settings (effects muted, music muted) and the current music loop, in front of
// the SoundManager. Made on its first use; the settings live in memory only.
#include <memory>
#include <string>

class SoundController {
    struct Token {
        explicit Token() = default;
    };

  public:
    explicit SoundController(Token);
    static SoundController& getInstance();

    static inline bool _isSoundMute = false;
    static inline bool _isMusicMute = false;
    bool isSoundMute() const { return _isSoundMute; }
    bool isMusicMute() const { return _isMusicMute; }

    void muteSound();
    void unmuteSound();
    void muteMusic();
    void unmuteMusic();
    void playSound(const std::string& name);
    void loopSound(const std::string& name);
    void stopSound(const std::string& name);

    const std::string& currentLoop() const { return _currentLoop; }

    static void resetForTests();

  private:
    std::string _currentLoop;
};
