/*
 * Keeps the latest posted lines and shows them as one wrapped text over a dark strip at the bottom
 * of the stage. Posting a line and being put on a stage both lead to layout(), which sizes
 * everything from the stage, shows the board and starts its timer anew. When the timer ends, the
 * board hides and forgets its lines.
 */
#include "platform/notice_board.h"

#include <algorithm>

#include "platform/tween.h"

namespace pf {

namespace {

constexpr double DESIGN_HEIGHT = 480; // the text is sized as on the 800x480 canvas
constexpr double FONT_SIZE = 15;
constexpr double PADDING = 6;

} // namespace

NoticeBoard::NoticeBoard() {
    name = "noticeBoard";
    mouseEnabled = false;
    mouseChildren = false;
    visible = false;
    m_strip = std::make_shared<Shape>();
    m_text = std::make_shared<TextField>();
    m_text->wordWrap = true;
    m_text->multiline = true;
    addChild(m_strip);
    addChild(m_text);
    addEventListener(EventType::ADDED_TO_STAGE, this, &NoticeBoard::onAdded);
    addEventListener(EventType::ENTER_FRAME, this, &NoticeBoard::onFrame);
}

NoticeBoard::~NoticeBoard() {
    // The pending call holds a bare pointer to this board, so it must not outlive it.
    if (m_timing) Tweens::killTweensOf(this);
}

void NoticeBoard::post(const std::string& line) {
    m_lines.push_back(line);
    if (m_lines.size() > size_t(MAX_LINES)) m_lines.erase(m_lines.begin());
    layout();
}

void NoticeBoard::onAdded(Event&) {
    layout();
}

// Whatever the game adds to the display later (screens, the splash, advertisements) goes above us;
// the board climbs back to the top.
void NoticeBoard::onFrame(Event&) {
    auto* parent = this->parent();
    if (visible && parent && parent->getChildAt(parent->numChildren() - 1) != this)
        parent->setChildIndex(this, parent->numChildren() - 1);
}

void NoticeBoard::layout() {
    Stage* root = stage();
    // Off stage the lines just wait, and no timer is started, until onAdded() comes back here.
    if (!root || m_lines.empty()) return;
    const double w = root->stageWidth(), h = root->stageHeight();
    // On a stage 960 high the scale is 2, so the font is 30 and the padding 12.
    const double scale = h / DESIGN_HEIGHT;

    std::string text;
    for (const auto& line : m_lines)
        text += (text.empty() ? "" : "\n") + line;
    TextFormat format;
    format.font = "body";
    format.size = FONT_SIZE * scale;
    format.color = 0xFFFFFF;
    m_text->setFormat(format);
    m_text->boxWidth = w - 2 * PADDING * scale;
    m_text->boxHeight = h;
    m_text->setText(text);
    // Measured after width, format and text are set, and capped at the stage height so that the
    // strip never starts above the top edge.
    const double textHeight = std::min(h, m_text->textHeight() + 2 * PADDING * scale);
    m_text->boxHeight = textHeight;
    m_text->x = PADDING * scale;
    m_text->y = h - textHeight + PADDING * scale;
    m_strip->clear();
    m_strip->fillRect(Rect{0, h - textHeight, w, textHeight}, 0x000000, 0.8);
    visible = true;
    if (auto* parent = this->parent()) parent->setChildIndex(this, parent->numChildren() - 1);

    // Each new line keeps the board up for its full time.
    Tweens::killTweensOf(this);
    m_timing = true;
    Tweens::delayedCall(
        SHOW_SECONDS,
        [this] {
            m_timing = false;
            visible = false;
            // The next post then starts from an empty list instead of bringing back lines already
            // shown.
            m_lines.clear();
        },
        this);
}

} // namespace pf
