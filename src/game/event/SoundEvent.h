/*
 * Pairs a command string with the name of a sound, so a listener registered for one of the seven
 * strings can read from the event itself which sound is meant.
 */
#pragma once
// A request to the sound controller; the mute requests leave the name empty.
#include <string>
#include <utility>

#include "platform/events.h"

class SoundEvent : public pf::Event {
  public:
    static inline const std::string MUTE_SOUND = "muteSoundEvent";
    static inline const std::string UNMUTE_SOUND = "unmuteSoundEvent";
    static inline const std::string MUTE_MUSIC = "muteMusicEvent";
    static inline const std::string UNMUTE_MUSIC = "unmuteMusicEvent";
    static inline const std::string PLAY_SOUND = "playSoundEvent";
    static inline const std::string LOOP_SOUND = "loopSoundEvent";
    static inline const std::string STOP_SOUND = "stopSoundEvent";

    // The default name lets a mute request be built from its type alone.
    explicit SoundEvent(std::string type, std::string soundName = "")
        : pf::Event(std::move(type), false), soundName(std::move(soundName)) {}

    std::string soundName;
};
