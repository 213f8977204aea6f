/*
 * Renders notes, noise and drums into one floating-point sample buffer and turns the result into
 * 16-bit sound. Step patterns are split into single notes or hits, and each of those is added on
 * top of what the buffer already holds, through a cursor that knows whether the buffer loops.
 * Filters and echo rework the samples present when they are called, so anything added later
 * escapes them. The closing step scales by the loudest sample, so the gains given to voices only
 * set their balance against one another.
 */
#include "art/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace art::synth {

namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr int TABLE_BITS = 12;
constexpr int TABLE_SIZE = 1 << TABLE_BITS;
// ln(1000): a decay or release given in seconds falls to a thousandth in that time.
constexpr double LN_1000 = 6.907755278982137;

// One period of a sine, built on first use. The extra last entry repeats the start of the period,
// so interpolation can read entry i + 1 even at the last index.
const std::array<float, TABLE_SIZE + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, TABLE_SIZE + 1> t{};
        for (int i = 0; i <= TABLE_SIZE; ++i)
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(TWO_PI * i / TABLE_SIZE));
        return t;
    }();
    return table;
}

inline float sine(double phase) {
    const auto& t = sineTable();
    double x = phase * TABLE_SIZE;
    int i = static_cast<int>(x);
    float f = static_cast<float>(x - i);
    // The mask comes after the fraction is taken: a phase of exactly 1.0 gives index 4096, which
    // wraps to 0.
    i &= TABLE_SIZE - 1;
    return t[static_cast<size_t>(i)] + (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]) * f;
}

// Band-limited step correction, so that saw and square edges do not alias into whistles.
inline double polyBlep(double p, double dt) {
    // p is the phase in 0..1 and dt its advance per sample; only the sample on either side of the
    // jump is changed. At p = 0 the result is -1, so a saw that would stand at -1 is moved to 0,
    // the middle of its jump.
    if (p < dt) {
        double t = p / dt;
        return t + t - t * t - 1.0;
    }
    if (p > 1.0 - dt) {
        double t = (p - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Factor to multiply a level by on each sample. Zero seconds gives 0, which drops the level at
// once and avoids a division by zero.
inline double fallPerSample(double seconds) {
    return seconds > 0 ? std::exp(-LN_1000 / (seconds * RATE)) : 0.0;
}

} // namespace

// Reads a letter A to G, an optional # or b, and an octave number; anything else gives 0, which
// note() treats as silence. Octaves start at C: "A4" is 9 + 12 * 5 = 69, so 440 Hz, and "Bb4" is
// 70.
double noteFrequency(const std::string& name) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semis = base[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        semis++, i++;
    else if (name[i] == 'b')
        semis--, i++;
    if (i >= name.size()) return 0;
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        octave = octave * 10 + (name[i] - '0');
    }
    int midi = 12 * (octave + 1) + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// At least one sample is kept even for a length of zero, because the cursor takes a remainder by
// the buffer's size.
Buffer::Buffer(double seconds, bool loop)
    : m_s(static_cast<size_t>(std::max(1.0, std::round(seconds * RATE))), 0.0f), m_loop(loop) {}

// Walks the buffer sample by sample from a start, wrapping round a loop; off the end of a one-shot it
// is no longer valid.
class Buffer::Cursor {
  public:
    Cursor(Buffer& b, std::int64_t start)
        : m_s(b.m_s), m_loop(b.m_loop), m_n(static_cast<std::int64_t>(b.m_s.size())) {
        m_i = start;
        if (m_loop) {
            // The remainder of a negative number is negative in C++, hence the second step: start
            // -1 in a loop of 10 samples becomes 9.
            m_i %= m_n;
            if (m_i < 0) m_i += m_n;
        }
    }
    bool valid() const { return m_i < m_n; }
    void next() {
        if (++m_i == m_n && m_loop) m_i = 0;
    }
    void add(float v) {
        // A one-shot may start before zero; the samples up to the buffer's beginning are passed
        // over in silence.
        if (m_i >= 0) m_s[static_cast<size_t>(m_i)] += v;
    }

  private:
    std::vector<float>& m_s;
    bool m_loop;
    std::int64_t m_n, m_i;
};

// Xorshift generator scaled to about -1..1. Its state must never be zero, since zero only yields
// zero. The state carries over between calls, so an extra noise changes what the later ones draw.
float Buffer::nextNoise() {
    m_noise ^= m_noise << 13;
    m_noise ^= m_noise >> 17;
    m_noise ^= m_noise << 5;
    return static_cast<float>(m_noise) / 2147483648.0f - 1.0f;
}

// The wave is a template parameter so that the choice of oscillator is made at compile time and
// not for each sample. A tail that runs past the end of a loop is added to its beginning; in a
// one-shot it is cut off.
template <Wave W> void Buffer::render(double start, double held, double freq, const Voice& v) {
    const Envelope& e = v.env;
    const auto first = static_cast<std::int64_t>(std::llround(start * RATE));
    const auto heldN = static_cast<std::int64_t>(held * RATE);
    const auto total = heldN + static_cast<std::int64_t>(e.release * RATE);
    const auto attackN = static_cast<std::int64_t>(e.attack * RATE); // 0: full level at once
    const double decayK = fallPerSample(e.decay), releaseK = fallPerSample(e.release);
    const double glideN = (v.glideTime > 0 ? v.glideTime : held + e.release) * RATE;
    // The glide is a ratio spread evenly in pitch: 0.3 takes 140 Hz down to 42 Hz after glideN
    // samples, where it then stays.
    const double glidePerSample = v.glide != 1.0 ? std::pow(v.glide, 1.0 / std::max(1.0, glideN)) : 1.0;
    const double detuneRatio = std::pow(2.0, v.detune / 1200.0);
    const bool detuned = v.detune != 0, vibrato = v.vibratoDepth > 0;

    auto osc = [this, &v](double p, double dt) -> double {
        if constexpr (W == Wave::Sine) return sine(p);
        if constexpr (W == Wave::Triangle) return 4.0 * std::abs(p - 0.5) - 1.0;
        if constexpr (W == Wave::Saw) return 2.0 * p - 1.0 - polyBlep(p, dt);
        if constexpr (W == Wave::Square) {
            // q is the phase counted from the falling edge, wrapping to 0 where p reaches the
            // duty, so each of the two edges gets its own correction with opposite sign.
            double q = p + (1.0 - v.duty);
            if (q >= 1.0) q -= 1.0;
            return (p < v.duty ? 1.0 : -1.0) + polyBlep(p, dt) - polyBlep(q, dt);
        }
        if constexpr (W == Wave::Noise) return nextNoise();
        return 0.0;
    };

    // The second oscillator starts a quarter period away, so the detuned pair does not begin in
    // step.
    double phase = 0, phase2 = 0.25, f = freq, decayed = 1.0, level = 0, vibPhase = 0;
    Cursor at(*this, first);
    for (std::int64_t i = 0; i < total && at.valid(); ++i, at.next()) {
        if (i < attackN) {
            level = static_cast<double>(i) / attackN;
        } else if (i < heldN) {
            decayed *= decayK;
            level = e.sustain + (1.0 - e.sustain) * decayed;
        } else {
            // Release starts from whatever level was reached, so a note held for 0 seconds still
            // rises through its attack and then dies away.
            level *= releaseK;
        }
        if (i < glideN) f *= glidePerSample;
        // Vibrato bends a copy of the frequency; applied to f itself it would pile up from sample
        // to sample.
        double fi = f;
        if (vibrato) {
            fi *= 1.0 + v.vibratoDepth * sine(vibPhase);
            vibPhase += v.vibratoHz / RATE;
            if (vibPhase >= 1.0) vibPhase -= 1.0;
        }
        const double dt = fi / RATE;
        double s = osc(phase, dt);
        if (detuned) {
            s = 0.5 * (s + osc(phase2, dt * detuneRatio));
            phase2 += dt * detuneRatio;
            if (phase2 >= 1.0) phase2 -= std::floor(phase2);
        }
        phase += dt;
        if (phase >= 1.0) phase -= std::floor(phase);
        at.add(static_cast<float>(s * level * v.gain));
    }
}

void Buffer::note(double start, double held, double freq, const Voice& v) {
    // Rests and unreadable note names arrive as frequency 0 and end here.
    if (freq <= 0 || held < 0) return;
    switch (v.wave) {
    case Wave::Sine:
        return render<Wave::Sine>(start, held, freq, v);
    case Wave::Triangle:
        return render<Wave::Triangle>(start, held, freq, v);
    case Wave::Saw:
        return render<Wave::Saw>(start, held, freq, v);
    case Wave::Square:
        return render<Wave::Square>(start, held, freq, v);
    case Wave::Noise:
        return render<Wave::Noise>(start, held, freq, v);
    }
}

namespace {
// Bar signs are only for the reader's eye and take no step, but they need spaces around them to be
// recognised.
std::vector<std::string> tokens(const std::string& pattern) {
    std::istringstream in(pattern);
    std::vector<std::string> out;
    for (std::string t; in >> t;)
        if (t != "|") out.push_back(t);
    return out;
}
} // namespace

// A note lasts one step plus one for each "-" after it, and sounds for 92% of that so repeated
// notes stay apart. In "D5 - - - F5" D5 sounds for 3.68 steps and F5 starts at step 4.
void Buffer::sequence(double start, double stepSeconds, const std::string& pattern, const Voice& v,
                      int transpose) {
    const auto steps = tokens(pattern);
    const double shift = std::pow(2.0, transpose / 12.0);
    double freq = 0;
    size_t from = 0, length = 0;
    auto flush = [&] {
        if (freq > 0 && length)
            note(start + from * stepSeconds, length * stepSeconds * 0.92, freq * shift, v);
        freq = 0, length = 0;
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string& t = steps[i];
        if (t == "-") {
            if (freq > 0) length++;
        } else {
            // The pending note must be written before its pitch and start are overwritten.
            flush();
            if (t != ".") {
                freq = noteFrequency(t);
                from = i, length = 1;
            }
        }
    }
    // No further token follows the last note to push it out.
    flush();
}

// Here each character is a step, unlike in sequence(). "X..x" hits at step 0 with full gain and at
// step 3 with 70%; characters other than x, X, space and bar are silent steps.
void Buffer::drums(double start, double stepSeconds, const std::string& pattern, Drum drum, double gain) {
    size_t step = 0;
    for (char c : pattern) {
        if (c == ' ' || c == '|') continue;
        if (c == 'x' || c == 'X') hit(start + step * stepSeconds, drum, c == 'X' ? gain : gain * 0.7);
        step++;
    }
}

// The drums' noise goes through three low-pass stages, as every noise does: a hit keeps its snap
// without the white hiss that a single stage lets through up to the top of the band.
void Buffer::hit(double start, Drum drum, double gain) {
    constexpr int POLES = 3;
    switch (drum) {
    case Drum::Kick: {
        Voice body{Wave::Sine, gain, {0.001, 0.35, 0.0, 0.02}, 0.3, 0.09};
        note(start, 0.3, 140, body);
        noise(start, 0.004, {0.0005, 0.01, 0.0, 0.006}, gain * 0.3, 3000, 1000, 0, POLES);
        break;
    }
    case Drum::Snare:
        note(start, 0.1, 185, Voice{Wave::Triangle, gain * 0.5, {0.001, 0.09, 0.0, 0.02}, 0.8});
        noise(start, 0.18, {0.001, 0.17, 0.0, 0.03}, gain * 0.9, 6000, 3000, 900, POLES);
        break;
    case Drum::Hat:
        noise(start, 0.05, {0.001, 0.045, 0.0, 0.01}, gain * 1.2, 9000, 8000, 4500, POLES);
        break;
    case Drum::Tom:
        note(start, 0.35, 110, Voice{Wave::Sine, gain, {0.001, 0.35, 0.0, 0.03}, 0.7});
        break;
    case Drum::Clap:
        // Three short bursts 11 ms apart, then a longer tail where the fourth would fall, at 33
        // ms.
        for (int k = 0; k < 3; ++k)
            noise(start + k * 0.011, 0.012, {0.0005, 0.012, 0.0, 0.004}, gain * 0.6, 5000, 5000, 1200, POLES);
        noise(start + 0.033, 0.14, {0.001, 0.13, 0.0, 0.02}, gain * 0.7, 5000, 3000, 1200, POLES);
        break;
    }
}

// The cutoff moves by equal ratios, so both ends must be above zero: from 300 to 3500 it passes
// about 1025 halfway.
void Buffer::noise(double start, double held, const Envelope& e, double gain, double cutoffFrom,
                   double cutoffTo, double highpass, int poles) {
    const auto first = static_cast<std::int64_t>(std::llround(start * RATE));
    const auto heldN = static_cast<std::int64_t>(held * RATE);
    const auto total = heldN + static_cast<std::int64_t>(e.release * RATE);
    const auto attackN = static_cast<std::int64_t>(e.attack * RATE); // 0: full level at once
    const double decayK = fallPerSample(e.decay), releaseK = fallPerSample(e.release);
    // The high-pass is a low-pass whose output is subtracted; a coefficient of 0 switches it off.
    const double hpA = highpass > 0 ? 1.0 - std::exp(-TWO_PI * highpass / RATE) : 0.0;
    constexpr int MAX_POLES = 4;
    poles = std::clamp(poles, 1, MAX_POLES);
    double low[MAX_POLES] = {}, hpLow = 0, level = 0, decayed = 1.0, a = 0;
    Cursor at(*this, first);
    for (std::int64_t i = 0; i < total && at.valid(); ++i, at.next()) {
        // The coefficient costs a power and an exponential, so it is renewed only every 32
        // samples.
        if ((i & 31) == 0) {
            double t = total > 1 ? static_cast<double>(i) / (total - 1) : 0;
            double fc = cutoffFrom * std::pow(cutoffTo / cutoffFrom, t);
            a = 1.0 - std::exp(-TWO_PI * std::min(fc, RATE * 0.45) / RATE);
        }
        if (i < attackN) {
            level = static_cast<double>(i) / attackN;
        } else if (i < heldN) {
            decayed *= decayK;
            level = e.sustain + (1.0 - e.sustain) * decayed;
        } else {
            level *= releaseK;
        }
        double s = nextNoise();
        // Each stage filters the output of the one before, so more poles cut the top more steeply.
        for (int k = 0; k < poles; ++k)
            s = low[k] += a * (s - low[k]);
        if (hpA > 0) {
            hpLow += hpA * (s - hpLow);
            s -= hpLow;
        }
        at.add(static_cast<float>(s * level * gain));
    }
}

template <class F> void Buffer::filter(double a, F step) {
    double state = 0;
    if (m_loop) {
        // The state forgets by (1 - a) a sample: the loop's tail down to a millionth is enough to
        // bring it where the end of the loop leaves it.
        const double memory = a > 0 && a < 1 ? std::log(1e-6) / std::log(1.0 - a) : 0.0;
        // With a = 0.1 the memory is about 131.1 samples, so 133 are run; a shorter loop is run
        // through once in full.
        const size_t warm = std::min(m_s.size(), static_cast<size_t>(std::ceil(memory)) + 1);
        // Only the state is kept from this pass; the results are dropped and the samples stay as
        // they were.
        for (size_t i = m_s.size() - warm; i < m_s.size(); ++i)
            step(state, m_s[i]);
    }
    for (float& x : m_s)
        x = step(state, x);
}

// Adds only over the shorter of the two lengths, from the start of both.
void Buffer::mix(const Buffer& other, double gain) {
    const size_t n = std::min(m_s.size(), other.m_s.size());
    const auto g = static_cast<float>(gain);
    for (size_t i = 0; i < n; ++i)
        m_s[i] += g * other.m_s[i];
}

void Buffer::lowpass(double cutoffHz) {
    const double a = 1.0 - std::exp(-TWO_PI * cutoffHz / RATE);
    filter(a, [a](double& low, float x) {
        low += a * (x - low);
        return static_cast<float>(low);
    });
}

// Keeps what the low-pass of the same cutoff would remove.
void Buffer::highpass(double cutoffHz) {
    const double a = 1.0 - std::exp(-TWO_PI * cutoffHz / RATE);
    filter(a, [a](double& low, float x) {
        low += a * (x - low);
        return static_cast<float>(x - low);
    });
}

void Buffer::echo(double delaySeconds, double feedback, double mix) {
    const auto d = static_cast<size_t>(delaySeconds * RATE);
    const size_t n = m_s.size();
    if (d == 0 || mix <= 0) return;
    // Each repeat is taken from this untouched copy, so its gain is exactly mix * feedback^(k-1).
    // With 0.35 for both, six repeats are added before the gain falls below 0.001.
    const std::vector<float> dry = m_s;
    double g = mix;
    // The limit of 64 ends the loop even when the feedback does not shrink the gain.
    for (size_t k = 1; g > 0.001 && k < 64; ++k, g *= feedback) {
        const size_t shift = m_loop ? (d * k) % n : d * k;
        if (!m_loop && shift >= n) break;
        const auto gf = static_cast<float>(g);
        for (size_t i = shift; i < n; ++i)
            m_s[i] += gf * dry[i - shift];
        // Echoes of the loop's end land at its start: with 10 samples and a shift of 3, sample 0
        // receives dry sample 7.
        if (m_loop)
            for (size_t i = 0; i < shift; ++i)
                m_s[i] += gf * dry[n - shift + i];
    }
}

pf::SoundBuffer Buffer::finish(double peak) const {
    pf::SoundBuffer out;
    out.sampleRate = RATE;
    out.samples.resize(m_s.size());
    float top = 0;
    for (float x : m_s)
        top = std::max(top, std::abs(x));
    // A silent buffer gets scale 0 instead of a division by zero.
    const double scale = top > 0 ? std::clamp(peak, 0.0, 1.0) * 32767.0 / top : 0.0;
    // A sound that is not a loop fades over its last 5 ms, so it always stops at silence.
    const size_t fade = m_loop ? 0 : std::min<size_t>(m_s.size(), RATE / 200);
    for (size_t i = 0; i < m_s.size(); ++i) {
        double x = m_s[i] * scale;
        // The factor reaches exactly 0 on the last sample.
        if (i + fade >= m_s.size() && fade) x *= static_cast<double>(m_s.size() - 1 - i) / fade;
        x = std::clamp(x, -32767.0, 32767.0);
        // The cast cuts towards zero, so half a unit is added away from zero to round to the
        // nearest value.
        out.samples[i] = static_cast<std::int16_t>(x < 0 ? x - 0.5 : x + 0.5);
    }
    return out;
}

} // namespace art::synth
