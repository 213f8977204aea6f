/*
 * Turns named sound factories into playable sounds and sends playback to one exchangeable backend.
 * SoundLibrary hands out Sound values that share an asset, whose samples are built at first need.
 * Sound::play asks the current backend for a voice and wraps its number in a SoundChannel, which
 * later stops or queries that voice through whichever backend is current then. The silent backend
 * only issues numbers, while the recording one logs starts and stops and works out from the clock
 * what is still playing.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/clock.h"

namespace pf {

// Applies the make-up gain and then the soft limit to a mixed sum. The curve is computed on the
// magnitude and the sign put back at the end, so both halves of the wave are shaped alike.
std::int16_t mixedSample(int sum) {
    const double knee = MIX_KNEE * 32767, ceiling = MIX_CEILING * 32767;
    const double x = sum * MIX_MAKEUP, a = std::abs(x);
    // Straight up to the knee, then a tanh that leaves it at the same slope and levels off at the
    // ceiling: loud moments get rounder, never flat-topped.
    const double y = a <= knee ? a : knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
    const double out = std::round(std::min(y, ceiling));
    return static_cast<std::int16_t>(x < 0 ? -out : out);
}

struct Sound::Asset {
    std::string name;
    SoundFactory factory;
    std::unique_ptr<SoundBuffer> buffer;
};

const std::string& Sound::name() const {
    static const std::string none;
    return m_asset ? m_asset->name : none;
}

// The factory runs at the first call and its result is kept. An asset without a factory keeps an
// empty buffer, so ready() turns true for it as well.
const SoundBuffer& Sound::buffer() const {
    static const SoundBuffer empty;
    if (!m_asset) return empty;
    if (!m_asset->buffer) {
        m_asset->buffer =
            std::make_unique<SoundBuffer>(m_asset->factory ? m_asset->factory() : SoundBuffer{});
    }
    return *m_asset->buffer;
}

bool Sound::ready() const {
    return m_asset && m_asset->buffer;
}

// Negative repeats count as 0, and a Sound without an asset returns a channel with no voice.
SoundChannel Sound::play(int repeats) const {
    if (!m_asset) return SoundChannel();
    return SoundChannel(audio().start(*this, repeats < 0 ? 0 : repeats));
}

void SoundChannel::stop() {
    if (m_voice) audio().stop(m_voice);
}

bool SoundChannel::playing() const {
    return m_voice && audio().playing(m_voice);
}

SoundLibrary& SoundLibrary::instance() {
    static SoundLibrary lib;
    return lib;
}

void SoundLibrary::registerSound(const std::string& name, SoundFactory factory) {
    Sound s;
    s.m_asset = std::make_shared<Sound::Asset>();
    s.m_asset->name = name;
    s.m_asset->factory = std::move(factory);
    // A second registration under the same name replaces the entry, but Sound values handed out
    // earlier keep the old asset.
    m_sounds[name] = std::move(s);
}

Sound SoundLibrary::sound(const std::string& name) const {
    auto it = m_sounds.find(name);
    return it == m_sounds.end() ? Sound() : it->second;
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : m_sounds)
        out.push_back(name);
    return out;
}

std::uint64_t AudioBackend::newVoice() {
    static std::uint64_t next = 0;
    // Counting starts at 1, since SoundChannel takes 0 to mean no voice.
    return ++next;
}

std::uint64_t SilentAudio::start(const Sound&, int) {
    return newVoice();
}

std::uint64_t RecordingAudio::start(const Sound& sound, int repeats) {
    const double now = Clock::instance().now();
    const double length = sound.buffer().lengthMs();
    // Repeats are extra passes: a 500 ms sound with 2 repeats ends 1500 ms from now. Asking for
    // the length builds the samples if need be.
    Voice v{newVoice(), sound.name(), repeats, now, now + length * (1.0 + repeats)};
    log.push_back("start " + v.name + (repeats ? " x" + std::to_string(repeats) : ""));
    m_voices.push_back(v);
    return v.id;
}

void RecordingAudio::stop(std::uint64_t voice) {
    for (auto& v : m_voices) {
        if (v.id != voice) continue;
        // Tested before the flag is set, or no stop would be logged. A voice that has already run
        // out is flagged without a log line.
        if (playing(voice)) log.push_back("stop " + v.name);
        v.stopped = true;
    }
}

bool RecordingAudio::playing(std::uint64_t voice) const {
    const double now = Clock::instance().now();
    for (const auto& v : m_voices)
        if (v.id == voice) return !v.stopped && now < v.endsAt;
    return false;
}

std::vector<std::string> RecordingAudio::playingNames() const {
    std::vector<std::string> out;
    // A name appears once for each of its voices still playing.
    for (const auto& v : m_voices)
        if (playing(v.id)) out.push_back(v.name);
    return out;
}

namespace {
std::shared_ptr<AudioBackend>& current() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudio>();
    return backend;
}
} // namespace

AudioBackend& audio() {
    return *current();
}

void setAudio(std::shared_ptr<AudioBackend> backend) {
    // Null brings back a silent backend, so audio() has one to return.
    current() = backend ? std::move(backend) : std::make_shared<SilentAudio>();
}

} // namespace pf
