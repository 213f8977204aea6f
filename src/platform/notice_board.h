#pragma once
// Lines the player must see even when nobody reads stderr (a game started from a desktop menu): a
// strip along the bottom of the display, over everything, shown for a few seconds of the game clock.
// It never takes the pointer and never waits for an answer, so the game (and a scripted run) goes on.
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace pf {

class NoticeBoard : public Sprite {
  public:
    static constexpr double SHOW_SECONDS = 8;
    static constexpr int MAX_LINES = 4; // the latest ones; older lines give way

    NoticeBoard();
    ~NoticeBoard() override;

    // Shows the line (at once when on a stage, else as soon as the board is put on one).
    void post(const std::string& line);
    const std::vector<std::string>& lines() const { return m_lines; }

  private:
    void onAdded(Event&);
    void onFrame(Event&);
    void layout();

    std::vector<std::string> m_lines;
    std::shared_ptr<Shape> m_strip;
    std::shared_ptr<TextField> m_text;
    bool m_timing = false;
};

} // namespace pf
