#pragma once
// One entry of the sound table: a library sound and the channel it last started on.
#include <string>

#include "platform/audio.h"

struct SoundVO {
    std::string name;
    pf::Sound sound;
    pf::SoundChannel channel; // idle until the entry first plays
    bool isMuted = false;
    bool isLooped = false;
    // Set by a single play, cleared by a stop; a sound that ends by itself leaves it set.
    bool isPlaying = false;
};
