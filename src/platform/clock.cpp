#include "platform/clock.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/display.h"
#include "platform/tween.h"

namespace pf {

namespace {
// Event times closer than this to the end of an advance count as reached: many small advances add up
// to a hair less than one large one, and must still fire what lies exactly at the end.
constexpr double SLACK_MS = 1e-6;
} // namespace

Clock& Clock::instance() {
    // Never destroyed: display objects and timers held by other statics still reach it at exit.
    static Clock* const clock = new Clock();
    return *clock;
}

void Clock::reset() {
    for (auto& t : m_timers) t->m_running = false;
    m_timers.clear();
    m_frameListeners.clear();
    m_frameSlots.clear();
    Tweens::killAll();
    m_now = START_MS;
    m_frameOrigin = START_MS;
    m_frames = 0;
}

void Clock::addFrameListener(DisplayObject* obj) {
    if (m_frameSlots.emplace(obj, m_frameListeners.size()).second) m_frameListeners.push_back(obj);
}

void Clock::removeFrameListener(DisplayObject* obj) {
    auto it = m_frameSlots.find(obj);
    if (it == m_frameSlots.end()) return;
    m_frameListeners[it->second] = nullptr;
    m_frameSlots.erase(it);
    // A frame walks its own copy of the list, so the holes can be closed at any time. The list is empty
    // whenever nothing listens.
    if (m_frameSlots.empty()) {
        m_frameListeners.clear();
    } else if (m_frameListeners.size() > 32 && m_frameListeners.size() > 2 * m_frameSlots.size()) {
        size_t kept = 0;
        for (DisplayObject* o : m_frameListeners) {
            if (!o) continue;
            m_frameSlots[o] = kept;
            m_frameListeners[kept++] = o;
        }
        m_frameListeners.resize(kept);
    }
}

void Clock::startTimer(std::shared_ptr<Timer> t) {
    t->m_running = true;
    t->m_next = m_now + std::max(1.0, t->delay);
    t->m_seq = ++m_timerSeq;
    m_timers.push_back(std::move(t));
}

void Clock::stopTimer(Timer* t) {
    t->m_running = false;
    auto it = std::find_if(m_timers.begin(), m_timers.end(), [t](auto& p) { return p.get() == t; });
    if (it != m_timers.end()) m_timers.erase(it);
}

double Clock::nextTimerTime() const {
    double next = std::numeric_limits<double>::infinity();
    for (auto& t : m_timers) next = std::min(next, t->m_next);
    return next;
}

void Clock::fireTimers() {
    // Due timers in order of their due time, then of their start; a tick may stop or start timers.
    while (true) {
        std::shared_ptr<Timer> due;
        for (auto& t : m_timers) {
            if (t->m_next > m_now) continue;
            if (!due || t->m_next < due->m_next || (t->m_next == due->m_next && t->m_seq < due->m_seq)) due = t;
        }
        if (!due) return;
        due->m_next += std::max(1.0, due->delay);
        ++due->m_count;
        bool finished = due->repeatCount > 0 && due->m_count >= due->repeatCount;
        if (finished) stopTimer(due.get());
        TimerEvent tick(EventType::TIMER);
        due->dispatchEvent(tick);
        if (finished) {
            TimerEvent done(EventType::TIMER_COMPLETE);
            due->dispatchEvent(done);
        }
    }
}

void Clock::fireFrame() {
    ++m_frames;
    // Those registered when the frame begins, in their order, each only if still registered at its turn.
    std::vector<DisplayObject*> snapshot;
    snapshot.reserve(m_frameSlots.size());
    for (DisplayObject* obj : m_frameListeners)
        if (obj) snapshot.push_back(obj);
    for (DisplayObject* obj : snapshot) {
        if (!m_frameSlots.count(obj)) continue;
        std::shared_ptr<DisplayObject> keep = obj->weak_from_this().lock();
        Event e(EventType::ENTER_FRAME);
        obj->dispatchEvent(e);
    }
}

// Frame n lies at n * 1000 / 30 exactly (every third frame on a whole millisecond), not at n times a
// rounded period; advance and nextDeadline both take it from here, so a loop that sleeps until the
// deadline wakes to the frame.
double Clock::nextFrameTime() const {
    return m_frameOrigin + static_cast<double>(m_frames + 1) * 1000.0 / FRAMES_PER_SECOND;
}

void Clock::advance(double ms) {
    if (ms < 0) ms = 0;
    double target = m_now + ms;
    while (true) {
        double nextFrame = nextFrameTime();
        double next = std::min({nextTimerTime(), Tweens::nextEventTime(), nextFrame});
        if (next > target + SLACK_MS) break;
        m_now = std::max(m_now, next);
        fireTimers();
        Tweens::step(m_now);
        if (nextFrame <= m_now) fireFrame();
    }
    m_now = std::max(m_now, target);
    Tweens::step(m_now);
}

double Clock::nextDeadline() const {
    double next = std::min(nextTimerTime(), Tweens::nextEventTime());
    if (!m_frameListeners.empty())
        next = std::min(next, nextFrameTime());
    return next;
}

bool Clock::tweensMoving() const { return Tweens::anyMoving(); }

std::shared_ptr<Timer> Timer::create(double delayMs, int repeatCount) {
    return std::make_shared<Timer>(delayMs, repeatCount);
}

Timer::~Timer() = default;

void Timer::start() {
    if (m_running) return;
    // The clock keeps a running timer alive, so that a tick may drop the last other reference.
    auto self = weak_from_this().lock();
    if (!self) throw std::logic_error("pf::Timer must be made with Timer::create");
    Clock::instance().startTimer(std::move(self));
}

void Timer::stop() {
    if (!m_running) return;
    Clock::instance().stopTimer(this);
}

void Timer::reset() {
    stop();
    m_count = 0;
}

} // namespace pf
