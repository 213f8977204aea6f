#pragma once
// The retained display tree. Nodes are held by std::shared_ptr: a container owns its children, a child
// knows its parent by a plain pointer that the parent clears when it lets the child go or dies. Tweens,
// timers and delayed calls may keep nodes alive after they leave the display.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/events.h"
#include "platform/geometry.h"
#include "platform/picture.h"

namespace pf {

class DisplayObjectContainer;
class Stage;
class RenderSink;

struct MouseEvent : Event {
    MouseEvent(std::string type, double stageX, double stageY)
        : Event(std::move(type), true), stageX(stageX), stageY(stageY) {}
    double stageX, stageY;
    double localX = 0, localY = 0; // in the current target's space, set as the event travels
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0; // degrees, clockwise
    double alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;
    bool buttonMode = false;
    std::string name;

    DisplayObjectContainer* parent() const { return m_parent; }
    Stage* stage() const;
    // The object's mask: clips drawing and hit testing to the mask's bounds on the display root.
    void setMask(std::shared_ptr<DisplayObject> mask);
    const std::shared_ptr<DisplayObject>& mask() const { return m_mask; }
    bool isMask() const { return m_maskUses > 0; }

    Matrix localMatrix() const { return Matrix::compose(x, y, scaleX, scaleY, rotation); }
    Matrix concatenatedMatrix() const; // local -> display root
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Bounds of this object in `space` (nullptr = the display root).
    Rect getBounds(const DisplayObject* space) const;
    // Bounds in own coordinates, before this object's transform.
    virtual Rect localBounds() const { return Rect{}; }

    double width() const;
    double height() const;
    // Rescales so that the unrotated width (height) becomes w (h); a mirrored object stays mirrored.
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // The topmost object that takes the pointer at a point on the display root, or nullptr.
    DisplayObject* hitTest(double stageX, double stageY);
    // The same, given the parent's concatenated matrix (walks the tree once).
    virtual DisplayObject* hitTestWith(double stageX, double stageY, const Matrix& parentConcat);
    // Bounds-based test of this object's own content at a point in local coordinates.
    virtual bool hitsLocal(double lx, double ly) const;
    // Whether any visible content of this subtree lies under the point, whatever its mouseEnabled:
    // what a container with mouseChildren = false is hit by.
    virtual bool hitsContent(double stageX, double stageY, const Matrix& parentConcat) const;

    void dispatchEvent(Event& event) override;

    // Drawing: the sink receives this object's own content under the concatenated transform.
    virtual void render(RenderSink& sink, const Matrix& m, double alpha, const Rect* clip);

    // Lifetime token for things that refer to this object without owning it.
    std::weak_ptr<bool> aliveToken() const { return m_alive; }

protected:
    void listenersChanged(const std::string& type) override;
    bool clipAllows(double stageX, double stageY) const;
    friend class DisplayObjectContainer;
    void notifyStage(bool added);

private:
    DisplayObjectContainer* m_parent = nullptr;
    std::shared_ptr<DisplayObject> m_mask;
    int m_maskUses = 0;
    std::shared_ptr<bool> m_alive;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;
    bool mouseChildren = true;

    DisplayObject* addChild(DisplayObjectPtr child);
    DisplayObject* addChildAt(DisplayObjectPtr child, int index);
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    DisplayObject* getChildAt(int index) const;
    DisplayObjectPtr childPtr(int index) const;
    DisplayObject* getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    bool contains(const DisplayObject* obj) const; // itself or a descendant
    int numChildren() const { return static_cast<int>(m_children.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return m_children; }

    // Finds a named descendant and casts it: `layout->child<TextField>("money")`.
    template <class T> T* child(const std::string& childName) const {
        return dynamic_cast<T*>(getChildByName(childName));
    }
    template <class T> std::shared_ptr<T> childShared(const std::string& childName) const {
        for (auto& c : m_children)
            if (c->name == childName) return std::dynamic_pointer_cast<T>(c);
        return nullptr;
    }

    Rect localBounds() const override;
    DisplayObject* hitTestWith(double stageX, double stageY, const Matrix& parentConcat) override;
    bool hitsContent(double stageX, double stageY, const Matrix& parentConcat) const override;
    void render(RenderSink& sink, const Matrix& m, double alpha, const Rect* clip) override;

private:
    void adopt(DisplayObjectPtr child, int index);
    std::vector<DisplayObjectPtr> m_children;
};

using Sprite = DisplayObjectContainer;

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<const Picture> picture = nullptr) : m_picture(std::move(picture)) {}
    const std::shared_ptr<const Picture>& picture() const { return m_picture; }
    void setPicture(std::shared_ptr<const Picture> p) { m_picture = std::move(p); }
    Rect localBounds() const override;
    void render(RenderSink& sink, const Matrix& m, double alpha, const Rect* clip) override;

private:
    std::shared_ptr<const Picture> m_picture;
};

// Filled rectangles (masks, backgrounds, bars).
class Shape : public DisplayObject {
public:
    struct Fill {
        Rect rect;
        std::uint32_t color; // 0xRRGGBB
        double alpha;
    };
    Shape() = default;
    Shape(Rect r, std::uint32_t color, double alpha = 1) { fillRect(r, color, alpha); }
    void fillRect(Rect r, std::uint32_t color, double alpha = 1) { m_fills.push_back(Fill{r, color, alpha}); }
    void clear() { m_fills.clear(); }
    const std::vector<Fill>& fills() const { return m_fills; }
    Rect localBounds() const override;
    void render(RenderSink& sink, const Matrix& m, double alpha, const Rect* clip) override;

private:
    std::vector<Fill> m_fills;
};

enum class TextAlign { Left, Center, Right };

struct TextFormat {
    std::string font = "ui"; // a family registered with the text engine
    double size = 16;
    std::uint32_t color = 0x000000;
    TextAlign align = TextAlign::Left;
    double leading = 0;
    std::uint32_t outlineColor = 0; // drawn when outlineWidth > 0
    double outlineWidth = 0;
    bool operator==(const TextFormat&) const = default;
};

class TextField : public DisplayObject {
public:
    TextField();
    const std::string& text() const { return m_text; }
    void setText(std::string t);
    void appendText(const std::string& t) { setText(m_text + t); }
    const TextFormat& format() const { return m_format; }
    void setFormat(TextFormat f);

    // The field's box in design units; text wraps at the box width when wordWrap is on.
    double boxWidth = 100, boxHeight = 20;
    bool wordWrap = false;
    bool multiline = false;
    bool input = false; // an editable field (keyboard text goes to it while it has the focus)
    int maxChars = 0;   // input limit, 0 = none
    bool selectable = false;

    double textWidth() const;
    double textHeight() const;
    // Lines as laid out by the text engine (wrapped at the box width when wordWrap is on).
    std::vector<std::string> lines() const;

    Rect localBounds() const override { return Rect{0, 0, boxWidth, boxHeight}; }
    // A text field's width and height are its box: setting them resizes the box, not the text.
    void setWidth(double w) override;
    void setHeight(double h) override;
    void render(RenderSink& sink, const Matrix& m, double alpha, const Rect* clip) override;
    std::uint64_t revision() const { return m_revision; }

    // An input field's caret shows for one period and hides for the next, on the clock's time; whoever
    // draws it and whoever wakes to redraw it go by these two.
    static constexpr double CARET_BLINK_MS = 500;
    static bool caretShown(double now) { return std::fmod(now, 2 * CARET_BLINK_MS) < CARET_BLINK_MS; }
    static double untilCaretChanges(double now) { return CARET_BLINK_MS - std::fmod(now, CARET_BLINK_MS); }

private:
    std::string m_text;
    TextFormat m_format;
    std::uint64_t m_revision = 0;
};

// A container with numbered frames (from 1). Each frame may show its own content beneath the named
// children, which stay the same across frames. A playing clip advances one frame per display frame.
class MovieClip : public DisplayObjectContainer {
public:
    MovieClip();
    ~MovieClip() override;
    // One display object per frame (nullptr for an empty frame).
    void setFrames(std::vector<DisplayObjectPtr> frames);
    int currentFrame() const { return m_current; }
    int totalFrames() const { return static_cast<int>(m_frames.size()); }
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void play();
    void stop();
    bool isPlaying() const { return m_playing; }
    bool loop = true;
    // Runs when the clip arrives at a frame while playing (e.g. to stop at the end).
    void addFrameScript(int frame, std::function<void()> script);

    Rect localBounds() const override;
    DisplayObject* hitTestWith(double stageX, double stageY, const Matrix& parentConcat) override;
    bool hitsContent(double stageX, double stageY, const Matrix& parentConcat) const override;
    void render(RenderSink& sink, const Matrix& m, double alpha, const Rect* clip) override;

private:
    bool frameHits(double stageX, double stageY, const Matrix& parentConcat) const;
    void show(int frame);
    void onFrame(Event&);
    std::vector<DisplayObjectPtr> m_frames;
    std::vector<std::function<void()>> m_scripts;
    int m_current = 1;
    bool m_playing = false;
};

// The display root. Device units, origin top-left. Pointer input arrives here.
class Stage : public DisplayObjectContainer {
public:
    Stage(double width, double height) : m_width(width), m_height(height) {}
    double stageWidth() const { return m_width; }
    double stageHeight() const { return m_height; }
    void resize(double w, double h) { m_width = w, m_height = h; }

    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    void textInput(const std::string& utf8);
    void backspace();

    // Whether the pointer at a point would rest on a control: the object under it, or one of its
    // parents, has buttonMode (the desktop shows a hand there).
    bool controlAt(double x, double y);

    DisplayObject* focus() const { return m_focus.lock().get(); }
    void setFocus(DisplayObject* obj);

    double pointerX = 0, pointerY = 0;

    // Whether the application fills the screen; the game may set it, the shell follows it.
    enum class DisplayState { Normal, FullScreen };
    DisplayState displayState = DisplayState::Normal;

private:
    void send(DisplayObject* target, const std::string& type, double x, double y);
    double m_width, m_height;
    std::weak_ptr<DisplayObject> m_pressed;
    bool m_pressedSelf = false; // the root itself may not be held by a shared pointer
    std::weak_ptr<DisplayObject> m_focus;
};

// Drawing back end: receives leaf content with its transform (local -> device), opacity and clip.
class RenderSink {
public:
    virtual ~RenderSink() = default;
    Matrix rootToDevice; // set by renderTree; masks are placed with it
    virtual void drawPicture(const Picture& picture, const Matrix& m, double alpha, const Rect* clip) = 0;
    virtual void fillRect(const Rect& r, std::uint32_t rgb, const Matrix& m, double alpha, const Rect* clip) = 0;
    virtual void drawText(const TextField& field, const Matrix& m, double alpha, const Rect* clip) = 0;
};

void renderTree(DisplayObject& root, RenderSink& sink, const Matrix& base = Matrix{});

} // namespace pf
