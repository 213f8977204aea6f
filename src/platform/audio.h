#pragma once
// Sounds by name and the channels that play them. The game asks a Sound to play and keeps the channel
// it gets; what actually makes the noise is the installed backend: the SDL mixer when there is a
// device, a silent one when there is none, a recording one in tests.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pf {

// Mono 16-bit PCM.
struct SoundBuffer {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
    double lengthMs() const { return sampleRate > 0 ? samples.size() * 1000.0 / sampleRate : 0; }
};

using SoundFactory = std::function<SoundBuffer()>;

// How the device adds the channels up. Every voice enters the mixer's sum at MIX_INPUT_VOLUME (of the
// mixer's 128), which leaves the sum room for a battle loop and every effect at once without clipping
// inside the mixer, where nothing could soften it; the sum then comes back up by MIX_MAKEUP through
// mixedSample, which passes ordinary moments straight and bends the loudest ones under full scale.
constexpr int MIX_INPUT_VOLUME = 32;
constexpr double MIX_INPUT_GAIN = MIX_INPUT_VOLUME / 128.0;
constexpr double MIX_MAKEUP = 2.8;
// Where the bend starts and what it never goes past, as fractions of full scale.
constexpr double MIX_KNEE = 0.85, MIX_CEILING = 0.98;
// One sample of the mixer's sum (at MIX_INPUT_GAIN) as the device plays it.
std::int16_t mixedSample(int sum);

// A library sound. Its samples are made on first use and then shared by every copy of the handle;
// a default-made Sound is no sound at all and plays nothing.
class Sound {
  public:
    Sound() = default;
    const std::string& name() const;
    bool valid() const { return m_asset != nullptr; }
    const SoundBuffer& buffer() const;
    bool ready() const; // samples already made
    // Plays from the beginning, 1 + repeats times.
    class SoundChannel play(int repeats = 0) const;

  private:
    friend class SoundLibrary;
    struct Asset;
    std::shared_ptr<Asset> m_asset;
};

// Where a sound plays. A default-made channel is idle: stopping it does nothing. Stopping a channel
// whose sound has ended never touches a later sound, even one the backend put in the same slot.
class SoundChannel {
  public:
    SoundChannel() = default;
    explicit SoundChannel(std::uint64_t voice) : m_voice(voice) {}
    void stop();
    bool playing() const;
    std::uint64_t voice() const { return m_voice; }

  private:
    std::uint64_t m_voice = 0;
};

class SoundLibrary {
  public:
    static SoundLibrary& instance();
    void registerSound(const std::string& name, SoundFactory factory);
    bool has(const std::string& name) const { return m_sounds.count(name) > 0; }
    // The one shared sound of that name; an invalid Sound when none is registered.
    Sound sound(const std::string& name) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, Sound> m_sounds;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts the sound on a free channel; returns the voice id, 0 when nothing could start.
    virtual std::uint64_t start(const Sound& sound, int repeats) = 0;
    virtual void stop(std::uint64_t voice) = 0;
    virtual bool playing(std::uint64_t voice) const = 0;

  protected:
    // Voice ids are unique across every backend of the process, so a channel kept from an earlier
    // backend can never name a voice of the current one.
    static std::uint64_t newVoice();
};

// Plays nothing; the game runs as if it did.
class SilentAudio : public AudioBackend {
  public:
    std::uint64_t start(const Sound& sound, int repeats) override;
    void stop(std::uint64_t) override {}
    bool playing(std::uint64_t) const override { return false; }
};

// Keeps what started and what was stopped; a voice plays until it is stopped or until its length times
// (1 + repeats) has passed on the virtual clock.
class RecordingAudio : public AudioBackend {
  public:
    struct Voice {
        std::uint64_t id;
        std::string name;
        int repeats;
        double startedAt, endsAt;
        bool stopped = false;
    };
    std::uint64_t start(const Sound& sound, int repeats) override;
    void stop(std::uint64_t voice) override;
    bool playing(std::uint64_t voice) const override;

    // "start Menu x999", "start MatchSFX", "stop Menu": stops only of voices that were still playing.
    std::vector<std::string> log;
    // Names now heard, in the order they started.
    std::vector<std::string> playingNames() const;
    void clear() { log.clear(); }

  private:
    std::vector<Voice> m_voices;
};

AudioBackend& audio();
// nullptr puts the silent backend back.
void setAudio(std::shared_ptr<AudioBackend> backend);

} // namespace pf
