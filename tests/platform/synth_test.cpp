// The synthesiser and the game's 13 sounds, checked by their numbers: nobody can listen in CI.
#include <gtest/gtest.h>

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
