#pragma once
// How often the window's loop may show a frame: at most once per display refresh, by the clock. A
// renderer's vsync is no measure of it: SDL's software renderer claims vsync it does not do, and
// virtual displays have none.
#include <limits>

namespace pf::sdl {

// Time is cut into slots of one refresh period; each turn of the loop, which shows at most one frame,
// takes a slot of its own. A turn that begins late keeps the slots where they were, so that a slightly
// late wake costs no frame; one that begins a whole period late (after a sleep) starts them afresh.
class FramePacer {
  public:
    static constexpr double DEFAULT_REFRESH_MS = 1000.0 / 60.0; // when the display does not say

    explicit FramePacer(double refreshMs = DEFAULT_REFRESH_MS) { setRefresh(refreshMs); }

    // The display's refresh period in ms; a nonsensical one (unknown, or above 1000 Hz) means 60 Hz.
    void setRefresh(double refreshMs) { m_period = refreshMs >= 1 ? refreshMs : DEFAULT_REFRESH_MS; }
    double refreshMs() const { return m_period; }

    // How long to wait from `now` (ms) before the next turn may begin; 0 when it may begin at once.
    double wait(double now) const { return now < m_next ? m_next - now : 0; }

    // A turn begins at `now` and takes the slot it falls in (or, early, the next free one); the next
    // turn waits for the slot after it.
    void begin(double now) { m_next = now < m_next + m_period ? m_next + m_period : now + m_period; }

  private:
    double m_period = DEFAULT_REFRESH_MS;
    double m_next = -std::numeric_limits<double>::infinity(); // the earliest time of the next turn
};

} // namespace pf::sdl
