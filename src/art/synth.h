#pragma once
// A small synthesiser for the game's sounds: oscillators, envelopes, noise, filters and a step
// sequencer, all rendering into a float buffer that becomes 16-bit PCM at the end. A looped buffer
// wraps everything that runs past its end back to its start, and its filters run round the loop, so
// the last sample flows into the first. Everything is deterministic: the noise has its own seed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace art::synth {

constexpr int RATE = 44100;

enum class Wave { Sine, Triangle, Saw, Square, Noise };

// Attack (linear), decay towards the sustain level, hold while the note lasts, then release; all in
// seconds. Decay and release are exponential, with the time given to fall to a thousandth.
struct Envelope {
    double attack = 0.005, decay = 0.1, sustain = 0.0, release = 0.05;
};

struct Voice {
    Wave wave = Wave::Sine;
    double gain = 0.5;
    Envelope env;
    double glide = 1.0;     // the pitch at the note's end as a multiple of its start (exponential)
    double glideTime = 0.0; // seconds the glide takes; 0: the whole note
    double vibratoHz = 0, vibratoDepth = 0; // depth as a fraction of the pitch
    double duty = 0.5;                      // square only
    double detune = 0;                      // a second oscillator this many cents up, mixed in equally
};

class Buffer {
  public:
    Buffer(double seconds, bool loop);
    size_t size() const { return m_s.size(); }
    const std::vector<float>& samples() const { return m_s; }

    // One note from `start` seconds, held `held` seconds, at `freq` Hz.
    void note(double start, double held, double freq, const Voice& v);
    // The notes of a step pattern: tokens split by spaces, one per step; a note name ("A2", "C#4",
    // "Eb5") starts a note, "-" holds the one before, "." is a rest.
    void sequence(double start, double stepSeconds, const std::string& pattern, const Voice& v,
                  int transpose = 0);
    // One drum hit per "x" (accented "X") of a step pattern; "." is a rest.
    enum class Drum { Kick, Snare, Hat, Tom, Clap };
    void drums(double start, double stepSeconds, const std::string& pattern, Drum drum, double gain);
    void hit(double start, Drum drum, double gain);
    // A burst of noise shaped by an envelope, through a low-pass that sweeps from one cutoff to another:
    // `poles` stages of it in a row (each 6 dB an octave), so that the noise stays below the top octaves
    // instead of hissing up to the end of the band.
    void noise(double start, double held, const Envelope& env, double gain, double cutoffFrom,
               double cutoffTo, double highpass = 0, int poles = 3);

    // Adds another buffer of the same length on top of this one.
    void mix(const Buffer& other, double gain = 1.0);
    void lowpass(double cutoffHz);
    void highpass(double cutoffHz);
    // A feedback echo mixed in under the dry sound.
    void echo(double delaySeconds, double feedback, double mix);
    // Scales to the given peak (0..1) and makes PCM; the loudest sample sits at exactly that peak.
    pf::SoundBuffer finish(double peak) const;

  private:
    class Cursor;
    template <Wave W> void render(double start, double held, double freq, const Voice& v);
    std::vector<float> m_s;
    bool m_loop;
    std::uint32_t m_noise = 0x9e3779b9u;
    float nextNoise();
    // Runs a one-pole filter; on a loop it first runs over the loop's tail, so that its state joins
    // up at the seam.
    template <class F> void filter(double a, F step);
};

double noteFrequency(const std::string& name); // "A4" = 440; 0 for a name that is not a note

} // namespace art::synth
