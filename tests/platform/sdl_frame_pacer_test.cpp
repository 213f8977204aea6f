// How often the window's loop shows a frame, on the virtual clock: at most once per display refresh,
// whatever the sleeps and the frames' own cost.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/random.h"
#include "platform/sdl/frame_pacer.h"

using pf::Clock;
using pf::sdl::FramePacer;

namespace {

class FramePacing : public ::testing::Test {
  protected:
    void SetUp() override { Clock::instance().reset(); }
    void TearDown() override { Clock::instance().reset(); }

    static double now() { return Clock::instance().now(); }
    static void pass(double ms) { Clock::instance().advance(ms); }

    // The loop's turns for `seconds`: each waits as the pacer says, in whole milliseconds as SDL_Delay
    // sleeps, plus what `late` adds, then costs `work` ms. Returns the times the turns began.
    static std::vector<double> turns(
        FramePacer& pacer, double seconds, double work,
        const std::function<double()>& late = [] { return 0.0; }) {
        std::vector<double> begun;
        const double end = now() + seconds * 1000;
        while (now() < end) {
            if (double wait = pacer.wait(now()); wait > 0) pass(std::ceil(wait) + late());
            pacer.begin(now());
            begun.push_back(now());
            pass(work);
        }
        return begun;
    }
};

TEST_F(FramePacing, AtMostOneFramePerRefreshAndNoneLostToLateWakes) {
    pf::Random jitter(7);
    struct Case {
        const char* name;
        double refreshMs;
        double work;
        std::function<double()> late;
        double fewest, most; // frames a second (one more in ten seconds for where they start)
    };
    const Case cases[] = {
        {"a cheap frame at 60 Hz", 1000.0 / 60, 0.5, [] { return 0.0; }, 59.5, 60.1},
        {"no cost at all (vsync claimed, not done)", 1000.0 / 60, 0, [] { return 0.0; }, 59.5, 60.1},
        {"wakes up to 3 ms late", 1000.0 / 60, 2, [&] { return 3 * jitter.next(); }, 59.5, 60.1},
        {"a 144 Hz display", 1000.0 / 144, 1, [] { return 0.0; }, 143, 144.1},
        {"frames dearer than a refresh", 1000.0 / 60, 25, [] { return 0.0; }, 39.9, 40.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::instance().reset();
        FramePacer pacer(c.refreshMs);
        const std::vector<double> begun = turns(pacer, 10, c.work, c.late);
        const double perSecond = static_cast<double>(begun.size()) / 10;
        EXPECT_GE(perSecond, c.fewest);
        EXPECT_LE(perSecond, c.most);
        // Over any second, never more frames than refreshes (one more for where the second starts).
        const double second = 1000, allowed = std::floor(second / c.refreshMs + 1e-9) + 1;
        for (size_t i = 0, j = 0; i < begun.size(); ++i) {
            while (begun[i] - begun[j] >= second)
                ++j;
            ASSERT_LE(static_cast<double>(i - j + 1), allowed) << "the second before " << begun[i];
        }
    }
}

TEST_F(FramePacing, AfterASleepTheFirstFrameGoesAtOnceAndAnEarlyWakeWaits) {
    FramePacer pacer;
    EXPECT_EQ(pacer.wait(now()), 0) << "the first turn";
    pacer.begin(now());
    pass(5); // an event woke the loop a third of a refresh later
    EXPECT_NEAR(pacer.wait(now()), 1000.0 / 60 - 5, 1e-9);
    pass(pacer.wait(now()));
    pacer.begin(now());
    pass(400); // a still screen slept
    EXPECT_EQ(pacer.wait(now()), 0);
    pacer.begin(now());
    EXPECT_NEAR(pacer.wait(now()), 1000.0 / 60, 1e-9) << "the slots start again from the wake";
}

TEST_F(FramePacing, AnUnknownRefreshIsSixtyHertz) {
    for (double unknown : {0.0, -1.0, 0.5, std::nan("")}) {
        FramePacer pacer(unknown);
        EXPECT_DOUBLE_EQ(pacer.refreshMs(), 1000.0 / 60) << unknown;
    }
    EXPECT_DOUBLE_EQ(FramePacer(1000.0 / 75).refreshMs(), 1000.0 / 75);
}

} // namespace
