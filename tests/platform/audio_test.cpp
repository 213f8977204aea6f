// Library sounds and channels on the three backends: recording (tests), silent (no device) and the SDL
// mixer (here on SDL's dummy device, which plays to nowhere in real time).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/mixer_library.h"

namespace {

pf::Sound tone(const std::string& name, double seconds) {
    auto& lib = pf::SoundLibrary::instance();
    // The library is shared by the whole test run, so a sound is registered once and later calls
    // get that same entry. The length given with the first call for a name is the one that stays,
    // which is why a name must keep to one length across tests.
    if (!lib.has(name))
        lib.registerSound(name, [seconds] {
            pf::SoundBuffer b;
            b.samples.resize(static_cast<size_t>(seconds * b.sampleRate));
            // The peak of 8000 lies well within a 16-bit sample's limit of 32767, so the cast
            // cannot overflow.
            for (size_t i = 0; i < b.samples.size(); ++i)
                b.samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.06));
            return b;
        });
    return lib.sound(name);
}

class AudioTest : public ::testing::Test {
  protected:
    // The backend and the clock outlive a test, so both are put back here. Passing null leaves the
    // silent backend in place.
    void TearDown() override {
        pf::setAudio(nullptr);
        pf::Clock::instance().reset();
    }
};

TEST_F(AudioTest, RecordingBackendPlaysForTheLengthTimesTheRepeats) {
    auto recorder = std::make_shared<pf::RecordingAudio>();
    pf::setAudio(recorder);
    pf::Sound half = tone("test-half-second", 0.5);
    // The argument counts repeats after the first playing, so play(2) lasts 3 x 500 = 1500 ms.
    pf::SoundChannel once = half.play(), thrice = half.play(2);
    // The steps reach 499, 501 and 1501 ms, just short of the first end and just past both ends.
    pf::Clock::instance().advance(499);
    EXPECT_TRUE(once.playing());
    pf::Clock::instance().advance(2);
    EXPECT_FALSE(once.playing());
    EXPECT_TRUE(thrice.playing());
    once.stop(); // ended by itself: nothing to stop
    pf::Clock::instance().advance(1000);
    EXPECT_FALSE(thrice.playing());
    // There is no stop line, because the stop came after the sound had ended.
    EXPECT_EQ(recorder->log,
              (std::vector<std::string>{"start test-half-second", "start test-half-second x2"}));
}

TEST_F(AudioTest, IdleChannelsAndUnknownSoundsDoNothing) {
    auto recorder = std::make_shared<pf::RecordingAudio>();
    pf::setAudio(recorder);
    pf::SoundChannel idle;
    idle.stop();
    EXPECT_FALSE(idle.playing());
    pf::Sound none = pf::SoundLibrary::instance().sound("no-such-sound");
    EXPECT_FALSE(none.valid());
    EXPECT_FALSE(none.play().playing());
    EXPECT_TRUE(recorder->log.empty());
}

TEST_F(AudioTest, SilentBackendStartsNothingAndMakesNoSamples) {
    pf::setAudio(nullptr);
    bool made = false;
    pf::SoundLibrary::instance().registerSound("test-untouched", [&made] {
        made = true;
        return pf::SoundBuffer{};
    });
    pf::SoundChannel c = pf::SoundLibrary::instance().sound("test-untouched").play();
    // The voice is not 0 here, unlike on the mixer when a sound cannot start, so a caller must ask
    // playing() to learn whether anything sounds.
    EXPECT_NE(c.voice(), 0u);
    EXPECT_FALSE(c.playing());
    c.stop();
    EXPECT_FALSE(made);
}

TEST_F(AudioTest, ChannelsOfAnEarlierBackendNeverReachTheNextOne) {
    auto first = std::make_shared<pf::RecordingAudio>();
    pf::setAudio(first);
    pf::SoundChannel old = tone("test-long", 5).play();
    auto second = std::make_shared<pf::RecordingAudio>();
    pf::setAudio(second);
    pf::SoundChannel fresh = tone("test-long", 5).play();
    // The clock has not moved, so the old sound still has its 5 seconds to run and this stop is a
    // real request. It must neither end the new sound nor leave a line in the second log.
    old.stop();
    EXPECT_TRUE(fresh.playing());
    EXPECT_EQ(second->log, std::vector<std::string>{"start test-long"});
}

// The mixer plays in real time, not by the test clock, so these tests use 5-second sounds that
// outlast the checks.
class MixerTest : public AudioTest {
  protected:
    void SetUp() override {
        // SDL chooses its audio driver when the subsystem starts, so the variable must be set
        // before that.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_TRUE(pf::sdl::mixer::load()) << SDL_GetError();
        ASSERT_EQ(pf::sdl::mixer::OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512), 0) << SDL_GetError();
        pf::sdl::mixer::AllocateChannels(16);
        pf::setAudio(std::make_shared<pf::sdl::MixerAudio>());
    }
    void TearDown() override {
        AudioTest::TearDown(); // the backend's chunks go before the device
        pf::sdl::mixer::CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

TEST_F(MixerTest, PlaysAndStopsOnItsChannels) {
    pf::SoundChannel a = tone("test-long", 5).play();
    EXPECT_TRUE(a.playing());
    a.stop();
    EXPECT_FALSE(a.playing());
    a.stop();
    // The next sound takes the freed mixer channel; the old handle must not cut it off.
    pf::SoundChannel b = tone("test-long-2", 5).play();
    ASSERT_TRUE(b.playing());
    a.stop();
    EXPECT_TRUE(b.playing());
    b.stop();
}

TEST_F(MixerTest, SixteenSoundsAtOnceAndNoMore) {
    std::vector<pf::SoundChannel> channels;
    for (int i = 0; i < 16; ++i)
        channels.push_back(tone("test-long", 5).play());
    for (const auto& c : channels)
        EXPECT_TRUE(c.playing());
    // The fixture allocated 16 channels and all are busy, so the seventeenth sound is refused with
    // voice 0. Stopping that empty handle must not touch the others.
    pf::SoundChannel extra = tone("test-long", 5).play();
    EXPECT_EQ(extra.voice(), 0u);
    extra.stop();
    channels[3].stop();
    EXPECT_TRUE(channels[4].playing());
    EXPECT_TRUE(tone("test-long", 5).play().playing()); // a freed channel is used again
}

// The sound is registered, but its maker returns no samples, so the mixer has nothing to start and
// the channel gets voice 0.
TEST_F(MixerTest, AnEmptySoundStartsNothing) {
    pf::SoundLibrary::instance().registerSound("test-empty", [] { return pf::SoundBuffer{}; });
    EXPECT_EQ(pf::SoundLibrary::instance().sound("test-empty").play().voice(), 0u);
}

} // namespace
