#pragma once
// The one virtual millisecond clock. Everything timed (timers, tweens, delayed calls, display frames)
// runs from it; the SDL loop advances it by real elapsed time, tests advance it by hand.
// Within one advance, events run in time order; at one instant: due timers, then tweens and delayed
// calls, then display frames. So advance(1000) does exactly what thirty advance(33.3) would.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/events.h"

namespace pf {

class DisplayObject;
class Timer;

class Clock {
public:
    static Clock& instance();
    static constexpr int FRAMES_PER_SECOND = 30;
    static constexpr double FRAME_MS = 1000.0 / FRAMES_PER_SECOND;
    static constexpr double START_MS = 10000.0;

    double now() const { return m_now; }
    void advance(double ms);
    std::uint64_t frameCount() const { return m_frames; }

    // Display-frame listeners: every object with an enterFrame listener, shown or not.
    void addFrameListener(DisplayObject* obj);
    void removeFrameListener(DisplayObject* obj);

    // For a loop that sleeps while nothing happens: the earliest time at which a timer fires, a tween or
    // delayed call begins or ends, or a display frame falls while any object listens for frames
    // (infinity when nothing is waiting). Tweens in motion change things at every instant in between.
    double nextDeadline() const;
    bool tweensMoving() const;

    // Test hook: drops every timer, tween and frame listener and sets the time back to the start.
    void reset();

private:
    friend class Timer;
    void startTimer(std::shared_ptr<Timer> t);
    void stopTimer(Timer* t);
    double nextTimerTime() const;
    void fireTimers();
    void fireFrame();
    double nextFrameTime() const;

    double m_now = START_MS;
    double m_frameOrigin = START_MS;
    std::uint64_t m_frames = 0;
    std::uint64_t m_timerSeq = 0;
    std::vector<std::shared_ptr<Timer>> m_timers;
    // Frame listeners in the order they registered, null where one left; m_frameSlots finds an entry's
    // place, so that registering and leaving cost the same however many listen. Holes are closed once
    // they outnumber the listeners.
    std::vector<DisplayObject*> m_frameListeners;
    std::unordered_map<DisplayObject*, size_t> m_frameSlots;
};

// Milliseconds on the virtual clock, as a whole number.
inline int getTimer() { return static_cast<int>(Clock::instance().now()); }

struct TimerEvent : Event {
    using Event::Event;
};

// A repeating timer (repeatCount 0 = forever), made with create(). start() on a running timer does
// nothing; stop() then start() begins a fresh interval. The clock keeps a running timer alive.
class Timer : public EventDispatcher, public std::enable_shared_from_this<Timer> {
public:
    static std::shared_ptr<Timer> create(double delayMs, int repeatCount = 0);
    Timer(double delayMs, int repeatCount) : delay(delayMs), repeatCount(repeatCount) {}
    ~Timer() override;

    void start();
    void stop();
    void reset();
    bool running() const { return m_running; }
    int currentCount() const { return m_count; }

    double delay;
    int repeatCount;

private:
    friend class Clock;
    bool m_running = false;
    int m_count = 0;
    double m_next = 0;
    std::uint64_t m_seq = 0;
};

} // namespace pf
