/*
 * Moves the shared clock by hand and checks what fires, when and in which order: timers, frame
 * listeners, tweens and delayed calls. Nothing waits for real time, since advance() runs whatever
 * falls due within the step. Listeners note the clock time or a name in a log, which is then
 * compared with exact values. The closing tests take the side of a loop that sleeps, asking for
 * the next deadline and advancing to it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/tween.h"

using pf::Clock;
namespace EventType = pf::EventType;
using pf::Timer;

namespace {

class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override { Clock::instance().reset(); }
    void TearDown() override { Clock::instance().reset(); }

    static void advance(double ms) { Clock::instance().advance(ms); }
    // Measured from where reset() puts the clock, so tests can speak of 33 or 100 ms without the
    // start offset.
    static double elapsed() { return Clock::instance().now() - Clock::START_MS; }
};

// Records the clock time of every tick and completion of a timer.
struct TickLog {
    std::vector<double> ticks;
    std::vector<double> completions;
    // The clock is read inside the handler, where it stands at the moment the tick was due and not
    // at the end of the step. One advance(100) therefore logs 33, 66 and 99.
    void onTick(pf::TimerEvent&) { ticks.push_back(Clock::instance().now() - Clock::START_MS); }
    void onComplete(pf::TimerEvent&) { completions.push_back(Clock::instance().now() - Clock::START_MS); }
    // The log registers its own address, so it must stay alive and in place for as long as the
    // timer can tick.
    void listen(Timer& t) {
        t.addEventListener(EventType::TIMER, this, &TickLog::onTick);
        t.addEventListener(EventType::TIMER_COMPLETE, this, &TickLog::onComplete);
    }
};

TEST_F(ClockTest, ClockStartsAboveOneSecond) {
    EXPECT_GT(pf::getTimer(), 1000);
}

TEST_F(ClockTest, TimerFiresAtEachInterval) {
    auto timer = Timer::create(33);
    TickLog log;
    log.listen(*timer);
    timer->start();
    advance(100);
    EXPECT_EQ(log.ticks, (std::vector<double>{33, 66, 99}));
    EXPECT_EQ(timer->currentCount(), 3);
    EXPECT_TRUE(log.completions.empty());
}

TEST_F(ClockTest, StartOnARunningTimerDoesNothingAndStopStartBeginsAFreshInterval) {
    auto timer = Timer::create(33);
    TickLog log;
    log.listen(*timer);
    timer->start();
    advance(20);
    // This comes 20 ms into the interval. Had it begun a new one, the first tick would fall at 53
    // and not at 33.
    timer->start();
    advance(20);
    EXPECT_EQ(log.ticks, std::vector<double>{33});

    // Stopping at 40 ms throws away the 7 ms run since the last tick. After the restart a full
    // interval passes first: 140 + 33 = 173, then 206.
    timer->stop();
    EXPECT_FALSE(timer->running());
    advance(100);
    EXPECT_EQ(log.ticks.size(), 1u);
    timer->start(); // at 140
    advance(70);
    EXPECT_EQ(log.ticks, (std::vector<double>{33, 173, 206}));
}

TEST_F(ClockTest, TickThatStopsAndDropsItsOwnTimer) {
    struct Battle {
        std::shared_ptr<Timer> clock = Timer::create(33);
        int ticks = 0;
        void onTick(pf::TimerEvent&) {
            ++ticks;
            // The stop must come first, since the pointer is null after the reset. That reset
            // drops the test's last reference while the timer is still dispatching, so the timer
            // has to be kept alive until the handler returns.
            clock->stop();
            clock.reset();
        }
    } battle;
    battle.clock->addEventListener(EventType::TIMER, &battle, &Battle::onTick);
    // A weak pointer watches the timer without holding it, and so shows that the clock lets go of
    // it too.
    std::weak_ptr<Timer> watch = battle.clock;
    battle.clock->start();
    // There is room for six ticks in 200 ms, so a count of 1 proves that the stop took effect.
    advance(200);
    EXPECT_EQ(battle.ticks, 1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(ClockTest, RepeatCountEndsWithTimerComplete) {
    auto timer = Timer::create(50, 3);
    TickLog log;
    log.listen(*timer);
    std::vector<std::string> order;
    timer->addEventListener(EventType::TIMER, pf::ListenerKey{&order, 1},
                            [&](pf::Event&) { order.push_back("tick"); });
    timer->addEventListener(EventType::TIMER_COMPLETE, pf::ListenerKey{&order, 2},
                            [&](pf::Event&) { order.push_back("complete"); });
    timer->start();
    advance(1000);
    EXPECT_EQ(log.ticks, (std::vector<double>{50, 100, 150}));
    EXPECT_EQ(log.completions, std::vector<double>{150});
    // The last tick and the completion share the instant 150 ms, and the tick comes first.
    EXPECT_EQ(order, (std::vector<std::string>{"tick", "tick", "tick", "complete"}));
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(timer->currentCount(), 3);

    // The count stays at 3 once the run is over, so the timer is reset before it starts again. The
    // new run begins at 1000 ms and completes at 1150.
    timer->reset();
    timer->start();
    advance(150);
    EXPECT_EQ(log.completions, (std::vector<double>{150, 1150}));
}

TEST_F(ClockTest, TimerMadeWithoutCreateRefusesToStart) {
    // This timer sits on the stack with no shared pointer owning it. Starting it must throw and
    // leave it stopped.
    Timer timer(33, 0);
    EXPECT_THROW(timer.start(), std::logic_error);
    EXPECT_FALSE(timer.running());
}

// Counts the display frames an object receives.
struct FrameCounter : pf::Sprite {
    int frames = 0;
    void onFrame(pf::Event&) { ++frames; }
    void listen() { addEventListener(EventType::ENTER_FRAME, this, &FrameCounter::onFrame); }
};

struct StepCase {
    std::string name;
    double stepMs;
};

// GoogleTest finds this by its name and uses it to show the parameter in messages.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter interface is added to the existing fixture, because TestWithParam would bring in a
// second Test base.
class DisplayFrameTest : public ClockTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DisplayFrameTest, ThirtyFramesPerSecondOnTheDisplayOrNot) {
    auto stage = std::make_shared<pf::Stage>(800, 480);
    auto shown = std::make_shared<FrameCounter>();
    auto hidden = std::make_shared<FrameCounter>();
    stage->addChild(shown);
    shown->listen();
    // This one is never added to the stage, yet it must receive the same frames.
    hidden->listen();
    hidden->listen(); // registering again changes nothing

    const double step = GetParam().stepMs;
    // Thirty steps of 1000/30 may add up to slightly less than 1000, and the margin keeps that
    // from causing an extra step. Steps of 7 ms end at 1001, still short of frame 31 at 1033.3.
    for (double t = 0; t < 1000 - 1e-3; t += step)
        advance(step);
    EXPECT_EQ(shown->frames, 30);
    EXPECT_EQ(hidden->frames, 30);
    EXPECT_EQ(Clock::instance().frameCount(), 30u);
}

INSTANTIATE_TEST_SUITE_P(StepSizes, DisplayFrameTest,
                         ::testing::Values(StepCase{"whole", 1000}, StepCase{"tenth", 100},
                                           StepCase{"displayFrame", 1000.0 / 30},
                                           StepCase{"sixtieth", 1000.0 / 60}, StepCase{"odd7", 7},
                                           StepCase{"milli", 1}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST_F(ClockTest, FrameListenerCanRemoveItselfOrOthersAndDropThem) {
    std::vector<std::string> log;
    auto a = std::make_shared<pf::Sprite>();
    auto b = std::make_shared<pf::Sprite>();
    auto c = std::make_shared<pf::Sprite>();
    auto d = std::make_shared<pf::Sprite>();
    // All four sprites share one key. Listeners belong to the sprite they were added to, so
    // removing a's leaves b's in place.
    const pf::ListenerKey key{&log, 0};
    a->addEventListener(EventType::ENTER_FRAME, key, [&](pf::Event&) {
        log.push_back("a");
        a->removeEventListener(EventType::ENTER_FRAME, key);
    });
    b->addEventListener(EventType::ENTER_FRAME, key, [&](pf::Event&) {
        log.push_back("b");
        // c and d are still due in this same frame when b removes one and destroys the other, and
        // neither may be called any more.
        c->removeEventListener(EventType::ENTER_FRAME, key);
        d.reset(); // the only holder: d dies before its turn
    });
    c->addEventListener(EventType::ENTER_FRAME, key, [&](pf::Event&) { log.push_back("c"); });
    d->addEventListener(EventType::ENTER_FRAME, key, [&](pf::Event&) { log.push_back("d"); });

    advance(1000.0 / 30);
    advance(1000.0 / 30);
    // The first frame gives a and b; a has removed itself by the second, which gives b alone.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_FALSE(a->hasEventListener(EventType::ENTER_FRAME));
}

TEST_F(ClockTest, AtOneInstantTimersRunBeforeTweensAndDelayedCallsBeforeFrames) {
    // The third display frame, a 100 ms timer tick, a delayed call and a tween's end all fall at 100 ms.
    std::vector<std::string> order;
    auto atHundred = [&](const std::string& what) {
        // The comparison is exact, so an event that missed 100 ms by a rounding error would be
        // absent from the list.
        if (elapsed() == 100) order.push_back(what);
    };
    auto timer = Timer::create(100);
    timer->addEventListener(EventType::TIMER, pf::ListenerKey{&order, 0},
                            [&](pf::Event&) { atHundred("timer"); });
    auto clip = std::make_shared<pf::Sprite>();
    clip->addEventListener(EventType::ENTER_FRAME, pf::ListenerKey{&order, 0},
                           [&](pf::Event&) { atHundred("frame"); });
    pf::Tweens::delayedCall(0.1, [&] { atHundred("delayed call"); });
    pf::TweenVars vars;
    vars.onComplete = [&] { atHundred("tween"); };
    pf::Tweens::to(clip, 0.1, {{pf::Prop::X, 10}}, vars);
    // The timer is started last and still runs first, while the frame listener was added before
    // the tween and runs after it. The kind of work decides, not the order of setting up.
    timer->start();

    advance(1000);
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "delayed call", "tween", "frame"}));
}

} // namespace

// What a sleeping loop asks the clock: when something next falls due, and whether tweens are moving.
TEST_F(ClockTest, NextDeadlineIsTheEarliestTimerTweenOrListenedFrame) {
    Clock& clock = Clock::instance();
    const double t0 = clock.now();
    EXPECT_EQ(clock.nextDeadline(), std::numeric_limits<double>::infinity()) << "nothing waits";
    EXPECT_FALSE(clock.tweensMoving());

    auto timer = Timer::create(500);
    timer->start();
    EXPECT_DOUBLE_EQ(clock.nextDeadline(), t0 + 500);

    bool called = false;
    pf::Tweens::delayedCall(0.2, [&] { called = true; });
    EXPECT_DOUBLE_EQ(clock.nextDeadline(), t0 + 200);
    EXPECT_FALSE(clock.tweensMoving()) << "a delayed call only waits";

    auto sprite = std::make_shared<pf::Sprite>();
    pf::TweenVars later;
    later.delay = 0.1;
    pf::Tweens::to(sprite, 1.0, {{pf::Prop::X, 100}}, later);
    EXPECT_DOUBLE_EQ(clock.nextDeadline(), t0 + 100) << "a waiting tween's start";
    EXPECT_FALSE(clock.tweensMoving());

    // At 150 ms the tween is under way (100 to 1100 ms), but the deadline is the delayed call at
    // 200. A loop must therefore ask tweensMoving() as well, or it would sleep through the
    // movement.
    advance(150);
    EXPECT_TRUE(clock.tweensMoving());
    EXPECT_DOUBLE_EQ(clock.nextDeadline(), t0 + 200);
    advance(100);
    EXPECT_TRUE(called);
    EXPECT_DOUBLE_EQ(clock.nextDeadline(), t0 + 500);

    // Display frames count only while someone listens for them.
    struct Listener {
        void onFrame(pf::Event&) {}
    } listener;
    sprite->addEventListener(EventType::ENTER_FRAME, &listener, &Listener::onFrame);
    EXPECT_DOUBLE_EQ(clock.nextDeadline(), Clock::START_MS + 8 * Clock::FRAME_MS); // 250 ms in: frame 8 at 266.7
    sprite->removeEventListener(EventType::ENTER_FRAME, &listener, &Listener::onFrame);
    EXPECT_DOUBLE_EQ(clock.nextDeadline(), t0 + 500);

    advance(1000); // the tween ends at 1100 ms
    EXPECT_FALSE(clock.tweensMoving());
    // The clock is at 1250 ms and the timer would tick again at 1500, so it has to stop before
    // nothing is left to wait for.
    timer->stop();
    EXPECT_EQ(clock.nextDeadline(), std::numeric_limits<double>::infinity());
}

// The windowed loop sleeps until the next deadline and then advances by what it slept: each wake must
// land on the frame it waited for, never just short of it.
TEST_F(ClockTest, AdvancingToEachDeadlineFiresEachFrame) {
    auto sprite = std::make_shared<pf::Sprite>();
    struct Listener {
        void onFrame(pf::Event&) {}
    } listener;
    sprite->addEventListener(EventType::ENTER_FRAME, &listener, &Listener::onFrame);
    Clock& clock = Clock::instance();
    for (std::uint64_t n = 1; n <= 300; ++n) {
        // A frame lasts 1000/30 ms, which binary fractions cannot hold exactly, so subtracting the
        // time and adding it back may round. Over 300 frames, a wake that fell short would leave
        // the count behind n and end the test there.
        advance(clock.nextDeadline() - clock.now());
        ASSERT_EQ(clock.frameCount(), n) << "at " << clock.now();
    }
    sprite->removeEventListener(EventType::ENTER_FRAME, &listener, &Listener::onFrame);
}
