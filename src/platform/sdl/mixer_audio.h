#pragma once
// The audio backend on SDL_mixer: each sound is converted once to the device's format, then played on
// the mixer's channels. Needs an open mixer (mixer::OpenAudio) for as long as it lives.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;

namespace pf::sdl {

class MixerAudio : public AudioBackend {
  public:
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    std::uint64_t start(const Sound& sound, int repeats) override;
    void stop(std::uint64_t voice) override;
    bool playing(std::uint64_t voice) const override;

  private:
    struct Converted {
        std::vector<unsigned char> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const Sound& sound);
    int channelOf(std::uint64_t voice) const;

    std::map<std::string, Converted> m_chunks;
    // The voice last started on each mixer channel; a channel still playing is playing that voice.
    std::vector<std::uint64_t> m_owner;
    bool m_limiting = false; // the post-mix makeup and limiter are on
};

} // namespace pf::sdl
