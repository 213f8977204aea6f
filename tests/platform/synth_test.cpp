// The synthesiser and the game's 13 sounds, checked by their numbers: nobody can listen in CI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "art/sounds.h"
#include "art/synth.h"

namespace {

using art::synth::Buffer;
using art::synth::Voice;
using art::synth::Wave;

struct Stats {
    double seconds, peak, rms, stepRms, seam;
};

Stats measure(const pf::SoundBuffer& b) {
    Stats s{b.lengthMs() / 1000.0, 0, 0, 0, 0};
    const size_t n = b.samples.size();
    double sum = 0, steps = 0;
    for (size_t i = 0; i < n; ++i) {
        const double x = b.samples[i] / 32768.0;
        s.peak = std::max(s.peak, std::abs(x));
        sum += x * x;
        if (i) steps += std::pow((b.samples[i] - b.samples[i - 1]) / 32768.0, 2);
    }
    s.rms = std::sqrt(sum / n);
    s.stepRms = std::sqrt(steps / (n - 1));
    s.seam = std::abs(b.samples.front() - b.samples.back()) / 32768.0;
    return s;
}

// The energy above `hz` against all of it, in dB: through a 4-pole high-pass (two Butterworth stages).
double shareAbove(const pf::SoundBuffer& b, double hz) {
    const double w = 2 * M_PI * hz / b.sampleRate, c = std::cos(w), alpha = std::sin(w) / std::sqrt(2.0);
    const double a0 = 1 + alpha, b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, a1 = -2 * c / a0,
                 a2 = (1 - alpha) / a0;
    double x1[2] = {}, x2[2] = {}, y1[2] = {}, y2[2] = {}, high = 0, all = 0;
    for (auto sample : b.samples) {
        double x = sample / 32768.0, y = x;
        all += x * x;
        for (int k = 0; k < 2; ++k) {
            const double in = y;
            y = b0 * in + b1 * x1[k] + b0 * x2[k] - a1 * y1[k] - a2 * y2[k];
            x2[k] = x1[k], x1[k] = in, y2[k] = y1[k], y1[k] = y;
        }
        high += y * y;
    }
    return 10 * std::log10(std::max(high, 1e-30) / std::max(all, 1e-30));
}

const std::map<std::string, pf::SoundBuffer>& allSounds() {
    static const auto sounds = [] {
        std::map<std::string, pf::SoundBuffer> m;
        for (const auto& name : art::soundNames())
            m[name] = art::makeSound(name);
        return m;
    }();
    return sounds;
}

bool isLoop(const std::string& name) {
    return name == "Menu" || name == "Battle" || name == "LastBattle";
}

TEST(Sounds, LengthsLevelsAndSeamsFitTheirKind) {
    ASSERT_EQ(allSounds().size(), 13u);
    for (const auto& [name, buffer] : allSounds()) {
        SCOPED_TRACE(name);
        const Stats s = measure(buffer);
        EXPECT_EQ(buffer.sampleRate, art::synth::RATE);
        if (isLoop(name)) {
            EXPECT_GE(s.seconds, 8.0);
            EXPECT_LE(s.seconds, 20.0);
            // The step from the last sample to the first is as small as an ordinary step.
            EXPECT_LE(s.seam, 3 * s.stepRms);
        } else if (name == "Win" || name == "Lose") {
            EXPECT_GE(s.seconds, 1.0);
            EXPECT_LE(s.seconds, 3.0);
        } else {
            EXPECT_LT(s.seconds, 1.0);
        }
        if (!isLoop(name)) {
            EXPECT_EQ(buffer.samples.front(), 0);
            EXPECT_EQ(buffer.samples.back(), 0);
        }
        // Loud enough to hear, below full scale so that a few voices mix without clipping.
        EXPECT_LE(s.peak, 0.71);
        EXPECT_GE(s.peak, 0.45);
        EXPECT_GT(s.rms, 0.01);
    }
}

// The loudest moment the game can reach: a battle loop with every effect sound started at once, at
// the loop's loudest point. Inside the mixer the sum must stay under full scale (nothing there could
// soften a clip); what the device plays must have no sample at full scale.
TEST(Sounds, TheLoudestMomentMixesUnderFullScale) {
    const std::vector<std::string> effects = {"BattleSFX", "BuildingSFX", "MatchSFX",       "ArrowSFX",
                                              "FireballSFX", "PowerUpSFX", "AchievementSFX", "LightningSFX"};
    std::vector<double> burst;
    for (const auto& name : effects) {
        const auto& samples = allSounds().at(name).samples;
        burst.resize(std::max(burst.size(), samples.size()), 0.0);
        for (size_t i = 0; i < samples.size(); ++i)
            burst[i] += samples[i];
    }
    double burstPeak = 0;
    size_t burstAt = 0;
    for (size_t i = 0; i < burst.size(); ++i)
        if (std::abs(burst[i]) > burstPeak) burstPeak = std::abs(burst[i]), burstAt = i;
    for (const char* loop : {"Battle", "LastBattle"}) {
        SCOPED_TRACE(loop);
        const auto& music = allSounds().at(loop).samples;
        const size_t n = music.size();
        size_t loudest = 0;
        for (size_t i = 0; i < n; ++i)
            if (std::abs(music[i]) > std::abs(music[loudest])) loudest = i;
        // Wherever in the loop the effects start, the sum inside the mixer stays under full scale.
        EXPECT_LT((burstPeak + std::abs(music[loudest])) * pf::MIX_INPUT_GAIN, 32767 * 0.9);
        // The effects' loudest sample on the loop's, with the same sign: the worst the two can line up.
        const bool flip = (burst[burstAt] < 0) != (music[loudest] < 0);
        const size_t start = (loudest + n - burstAt % n) % n;
        int top = 0, clipped = 0;
        for (size_t i = 0; i < burst.size(); ++i) {
            const double m = music[(start + i) % n] * (flip ? -1 : 1);
            const int sum = static_cast<int>((burst[i] + m) * pf::MIX_INPUT_GAIN);
            ASSERT_LT(std::abs(sum), 32767) << "clipped inside the mixer at " << i;
            const int out = std::abs(static_cast<int>(pf::mixedSample(sum)));
            top = std::max(top, out);
            clipped += out >= 32767;
        }
        EXPECT_EQ(clipped, 0);
        EXPECT_LE(top, pf::MIX_CEILING * 32767 + 0.5);
    }
}

// The limiter passes ordinary levels straight, keeps the order of every level and never reaches full
// scale, whatever the mixer hands it.
TEST(Sounds, TheMixLimiterBendsOnlyTheLoudest) {
    const int straight = static_cast<int>(pf::MIX_KNEE * 32767 / pf::MIX_MAKEUP);
    for (int x : {0, 1, -1, 1000, -1000, straight, -straight})
        EXPECT_NEAR(pf::mixedSample(x), x * pf::MIX_MAKEUP, 0.5) << x;
    int before = pf::mixedSample(-32768);
    for (int x = -32768; x <= 32767; ++x) {
        const int y = pf::mixedSample(x);
        ASSERT_GE(y, before) << x;
        ASSERT_LT(std::abs(y), 32767) << x;
        before = y;
    }
    // The loop alone and the loop with one effect (the moments a battle is mostly made of) stay under
    // the bend.
    EXPECT_LE((0.5 + 0.7) * 32767 * pf::MIX_INPUT_GAIN, straight);
}

// Percussion stays out of the top of the band: no white hiss over the battle loops, nor in the noisy
// effects a battle repeats every second or so (clashes, arrows, falling stones, fireballs).
TEST(Sounds, BattleSoundsKeepTheTopOctavesQuiet) {
    for (const char* loop : {"Battle", "LastBattle"}) {
        EXPECT_LT(shareAbove(allSounds().at(loop), 12000), -40) << loop;
        EXPECT_LT(shareAbove(allSounds().at(loop), 16000), -48) << loop;
    }
    for (const char* effect : {"BattleSFX", "ArrowSFX", "BuildingSFX", "FireballSFX"})
        EXPECT_LT(shareAbove(allSounds().at(effect), 12000), -28) << effect;
}

TEST(Sounds, EachSoundIsItsOwnAndTheSameEveryTime) {
    for (const auto& [a, bufferA] : allSounds()) {
        EXPECT_EQ(art::makeSound(a).samples, bufferA.samples) << a;
        for (const auto& [b, bufferB] : allSounds()) {
            if (a >= b) continue;
            // Normalised correlation over the shorter one: copies or near-copies come close to 1.
            const size_t n = std::min(bufferA.samples.size(), bufferB.samples.size());
            double ab = 0, aa = 0, bb = 0;
            for (size_t i = 0; i < n; ++i) {
                const double x = bufferA.samples[i], y = bufferB.samples[i];
                ab += x * y, aa += x * x, bb += y * y;
            }
            EXPECT_LT(std::abs(ab) / std::sqrt(aa * bb + 1e-9), 0.5) << a << " and " << b;
        }
    }
    EXPECT_TRUE(art::makeSound("Nope").samples.empty());
}

TEST(Synth, NoteNames) {
    struct Case {
        const char* name;
        double hz;
    };
    for (Case c : {Case{"A4", 440.0}, Case{"A3", 220.0}, Case{"C4", 261.6256}, Case{"C#4", 277.1826},
                   Case{"Db4", 277.1826}, Case{"Bb1", 58.2705}, Case{"H4", 0}, Case{"A", 0}, Case{"Ax", 0},
                   Case{"", 0}})
        EXPECT_NEAR(art::synth::noteFrequency(c.name), c.hz, 0.001) << c.name;
}

// A note that rings past the end of a loop carries on at its start instead of being cut off.
TEST(Synth, ALoopWrapsWhatRunsPastItsEnd) {
    Voice tone{Wave::Sine, 0.5, {0.001, 0.0, 1.0, 0.2}};
    Buffer loop(1.0, true), once(1.0, false);
    loop.note(0.9, 0.3, 220, tone);
    once.note(0.9, 0.3, 220, tone);
    const auto l = loop.finish(0.5), o = once.finish(0.5);
    double headLoop = 0, headOnce = 0;
    for (size_t i = 0; i < 4410; ++i)
        headLoop += std::abs(l.samples[i]), headOnce += std::abs(o.samples[i]);
    EXPECT_GT(headLoop, 1000.0 * 4410 / 10);
    EXPECT_EQ(headOnce, 0);
    EXPECT_LE(measure(l).seam, 3 * measure(l).stepRms);
}

// A filter run over a loop starts from the state it ends in, so it puts no step at the seam.
TEST(Synth, LoopFiltersJoinAtTheSeam) {
    Buffer b(0.5, true);
    b.note(0.1037, 0.5, 110, Voice{Wave::Saw, 0.5, {0.0, 0.0, 1.0, 0.0}}); // its edges away from the seam
    b.lowpass(400);
    b.highpass(60);
    b.echo(0.13, 0.5, 0.4);
    const Stats s = measure(b.finish(0.5));
    EXPECT_LE(s.seam, 3 * s.stepRms);
}

TEST(Synth, FinishNeverClipsAndHitsThePeak) {
    Buffer b(0.2, false);
    for (int i = 0; i < 8; ++i) // far over full scale before finishing
        b.note(0, 0.1, 300 + 50 * i, Voice{Wave::Square, 1.0, {0.001, 0.1, 1.0, 0.05}});
    const auto out = b.finish(0.9);
    int top = 0;
    for (auto x : out.samples)
        top = std::max(top, std::abs(static_cast<int>(x)));
    EXPECT_NEAR(top, 0.9 * 32767, 1);
    Buffer silent(0.1, false);
    for (auto x : silent.finish(0.9).samples)
        ASSERT_EQ(x, 0);
}

} // namespace
