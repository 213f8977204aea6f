#include "platform/sdl/mixer_audio.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/mixer_library.h"
#include "platform/trace.h"

namespace pf::sdl {

namespace {
// Runs on the audio thread over every mixed block.
void limitMix(void*, Uint8* stream, int len) {
    auto* samples = reinterpret_cast<Sint16*>(stream);
    for (int i = 0, n = len / static_cast<int>(sizeof(Sint16)); i < n; ++i)
        samples[i] = mixedSample(samples[i]);
}

// Backends that want the limiter: a backend replaced by the next one goes after the next is made, and
// must not take the limiter away from it.
int& limitingBackends() {
    static int count = 0;
    return count;
}
} // namespace

MixerAudio::MixerAudio() {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The makeup and the limiter only know 16-bit samples; on any other format the mix stays at its
    // input volume, quieter but as clean.
    if (mixer::QuerySpec(&freq, &format, &channels) != 0 && format == AUDIO_S16SYS) {
        mixer::SetPostMix(limitMix, nullptr);
        m_limiting = true;
        limitingBackends()++;
    }
}

MixerAudio::~MixerAudio() {
    mixer::HaltChannel(-1);
    if (m_limiting && --limitingBackends() == 0) mixer::SetPostMix(nullptr, nullptr);
    for (auto& [name, c] : m_chunks)
        if (c.chunk) mixer::FreeChunk(c.chunk);
}

Mix_Chunk* MixerAudio::chunkFor(const Sound& sound) {
    auto it = m_chunks.find(sound.name());
    if (it != m_chunks.end()) return it->second.chunk;

    Converted& out = m_chunks[sound.name()];
    const SoundBuffer& pcm = sound.buffer();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (pcm.samples.empty() || mixer::QuerySpec(&freq, &format, &channels) == 0) return nullptr;

    SDL_AudioCVT cvt;
    const int len = static_cast<int>(pcm.samples.size() * sizeof(std::int16_t));
    int built =
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, pcm.sampleRate, format, static_cast<Uint8>(channels), freq);
    if (built < 0) {
        trace("Sound " + sound.name() + " cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    out.bytes.resize(static_cast<size_t>(len) * (built ? cvt.len_mult : 1));
    std::memcpy(out.bytes.data(), pcm.samples.data(), static_cast<size_t>(len));
    int finalLen = len;
    if (built) {
        cvt.buf = out.bytes.data();
        cvt.len = len;
        if (SDL_ConvertAudio(&cvt) != 0) {
            trace("Sound " + sound.name() + " cannot be converted: " + SDL_GetError());
            out.bytes.clear();
            return nullptr;
        }
        finalLen = cvt.len_cvt;
    }
    out.bytes.resize(static_cast<size_t>(finalLen));
    out.chunk = mixer::QuickLoad_RAW(out.bytes.data(), static_cast<Uint32>(finalLen));
    if (out.chunk) mixer::VolumeChunk(out.chunk, MIX_INPUT_VOLUME);
    return out.chunk;
}

int MixerAudio::channelOf(std::uint64_t voice) const {
    for (size_t ch = 0; ch < m_owner.size(); ++ch)
        if (m_owner[ch] == voice) return static_cast<int>(ch);
    return -1;
}

std::uint64_t MixerAudio::start(const Sound& sound, int repeats) {
    Mix_Chunk* chunk = chunkFor(sound);
    if (!chunk) return 0;
    // With every channel busy the new sound is dropped; at most one voice per name plays in normal use,
    // which the mixer's channels cover.
    int ch = mixer::PlayChannel(-1, chunk, repeats);
    if (ch < 0) return 0;
    if (static_cast<size_t>(ch) >= m_owner.size()) m_owner.resize(static_cast<size_t>(ch) + 1, 0);
    const std::uint64_t voice = newVoice();
    m_owner[static_cast<size_t>(ch)] = voice;
    return voice;
}

void MixerAudio::stop(std::uint64_t voice) {
    int ch = channelOf(voice);
    if (ch < 0) return;
    m_owner[static_cast<size_t>(ch)] = 0;
    if (mixer::Playing(ch)) mixer::HaltChannel(ch);
}

bool MixerAudio::playing(std::uint64_t voice) const {
    int ch = channelOf(voice);
    return ch >= 0 && mixer::Playing(ch);
}

} // namespace pf::sdl
