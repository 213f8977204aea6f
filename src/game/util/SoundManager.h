#pragma once
// Owns the game's 13 sounds and their playback channels. Made on its first use.
#include <memory>
#include <string>
#include <vector>

#include "game/util/SoundVO.h"
#include "platform/clock.h"

class SoundManager {
    struct Token {
        explicit Token() = default;
    };

  public:
    static inline const std::string BATTLE = "Battle";
    static inline const std::string LAST_BATTLE = "LastBattle";
    static inline const std::string LOSE = "Lose";
    static inline const std::string WIN = "Win";
    static inline const std::string MENU = "Menu";
    static inline const std::string BATTLE_SFX = "BattleSFX";
    static inline const std::string BUILDING_SFX = "BuildingSFX";
    static inline const std::string MATCH_SFX = "MatchSFX";
    static inline const std::string ARROW_SFX = "ArrowSFX";
    static inline const std::string FIREBALL_SFX = "FireballSFX";
    static inline const std::string POWER_UP_SFX = "PowerUpSFX";
    static inline const std::string ACHIEVEMENT_SFX = "AchievementSFX";
    static inline const std::string LIGHTNING_SFX = "LightningSFX";

    explicit SoundManager(Token) {}
    ~SoundManager();
    static SoundManager& getInstance();

    // Builds the sound table; start-up calls it once, before the first screen asks for a sound.
    void init();

    void playSound(const std::string& name, int loops = 0);
    void loopSound(const std::string& name, bool muted = false);
    void stopSound(const std::string& name);
    void stopAllSound();

    std::vector<SoundVO>& getAllSounds() { return _sounds; }
    SoundVO* getSoundVO(const std::string& name);
    pf::SoundChannel* getSoundChannel(const std::string& name);
    void mute();
    void unmute();
    void muteSound(const std::string& name);
    void unmuteSound(const std::string& name);
    void timedLoop(const std::string& name, double interval = 1000);
    // Would start a looped entry again when its channel ends; nothing hooks it up.
    void onSoundComplete(const std::string& name);

    static void resetForTests();

  private:
    void onTimedLoop(pf::TimerEvent& e);

    bool _isMute = false;
    std::shared_ptr<pf::Timer> _loopTimer;
    SoundVO* _timeLoopedSound = nullptr;
    std::vector<SoundVO> _sounds;
};
