/*
 * Implements the display tree: how nodes join and leave it, how points and rectangles pass between
 * coordinate spaces, how events travel up it, and how it is hit-tested and drawn. Hit testing and
 * drawing carry the parent's accumulated matrix downwards, while events and single-point
 * conversions climb the parent pointers. Pointer input enters at the Stage, which picks a target
 * by hit test and dispatches to it along its ancestors. Drawing enters at renderTree and reaches
 * leaves that hand their content to the sink. Objects with enterFrame listeners also register with
 * the clock, which is how playing clips advance.
 */
#include "platform/display.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/text.h"

namespace pf {

// ---- DisplayObject ----

DisplayObject::DisplayObject() : m_alive(std::make_shared<bool>(true)) {}

DisplayObject::~DisplayObject() {
    *m_alive = false;
    // The clock lists its frame listeners as plain pointers, so an object that died without
    // leaving would be called on the next frame.
    Clock::instance().removeFrameListener(this);
    if (m_mask) --m_mask->m_maskUses;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->m_parent) o = o->m_parent;
    // An object whose topmost ancestor is not a Stage is off the display, and the cast then yields
    // nullptr.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

// One object may mask several others, so the mask keeps a count of its users rather than a flag.
// The old mask is released before the new one is counted, and setting the same mask again leaves
// its count as it was.
void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (m_mask) --m_mask->m_maskUses;
    m_mask = std::move(mask);
    if (m_mask) ++m_mask->m_maskUses;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // Each ancestor's matrix goes on the left, so it applies after everything below it. A child at
    // x 10 in a parent at x 100 with scaleX 2 has its origin at 100 + 2 * 10 = 120.
    for (const DisplayObject* p = m_parent; p; p = p->m_parent) m = p->localMatrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p.x, p.y); }

Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p.x, p.y); }

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix toSpace = concatenatedMatrix();
    if (space) toSpace = space->concatenatedMatrix().inverted() * toSpace;
    Rect local = localBounds();
    // Empty content still has a position: the result is a zero-sized rectangle at the transformed
    // corner.
    if (local.empty()) {
        Point p = toSpace.apply(local.x, local.y);
        return Rect{p.x, p.y, 0, 0};
    }
    return toSpace.transformRect(local);
}

double DisplayObject::width() const { return localMatrix().transformRect(localBounds()).width; }
double DisplayObject::height() const { return localMatrix().transformRect(localBounds()).height; }

// Works from the unscaled content width, so the old scale matters only by its sign: content 50
// wide with scaleX -1 set to 100 gets scaleX -2. Content without width leaves the scale alone, as
// no factor could reach w. Rotation is ignored here, whereas width() measures after it.
void DisplayObject::setWidth(double w) {
    double base = localBounds().width;
    if (base > 0) scaleX = std::copysign(w / base, scaleX);
}

void DisplayObject::setHeight(double h) {
    double base = localBounds().height;
    if (base > 0) scaleY = std::copysign(h / base, scaleY);
}

bool DisplayObject::clipAllows(double sx, double sy) const {
    if (!m_mask) return true;
    // The test point is on the display root, hence the mask's bounds there. The mask is placed by
    // its own parents, wherever in the tree it sits.
    return m_mask->getBounds(nullptr).contains(sx, sy);
}

bool DisplayObject::hitsLocal(double lx, double ly) const { return localBounds().contains(lx, ly); }

// Ancestors contribute only their matrix; their visibility and masks are not consulted when the
// test starts at this object.
DisplayObject* DisplayObject::hitTest(double sx, double sy) {
    Matrix parentConcat = m_parent ? m_parent->concatenatedMatrix() : Matrix{};
    return hitTestWith(sx, sy, parentConcat);
}

bool DisplayObject::hitsContent(double sx, double sy, const Matrix& parentConcat) const {
    if (!visible || isMask() || !clipAllows(sx, sy)) return false;
    Matrix m = parentConcat * localMatrix();
    // A scale of 0 flattens the object, and no local point corresponds to the pointer. Alpha is
    // not tested, so a fully transparent object can still be hit although it is not drawn.
    if (!m.invertible()) return false;
    Point p = m.inverted().apply(sx, sy);
    return hitsLocal(p.x, p.y);
}

DisplayObject* DisplayObject::hitTestWith(double sx, double sy, const Matrix& parentConcat) {
    return mouseEnabled && hitsContent(sx, sy, parentConcat) ? this : nullptr;
}

void DisplayObject::dispatchEvent(Event& event) {
    event.target = this;
    // Hold the whole path alive: a listener may remove or drop any of these objects.
    std::vector<std::shared_ptr<DisplayObject>> keep;
    // The path is fixed before the first listener runs, so moving an object during dispatch does
    // not change who hears the event.
    std::vector<DisplayObject*> path;
    for (DisplayObject* o = this; o; o = o->m_parent) {
        path.push_back(o);
        if (auto s = o->weak_from_this().lock()) keep.push_back(std::move(s));
        if (!event.bubbles) break;
    }
    for (DisplayObject* o : path) {
        // The local coordinates are worked out afresh for each object on the path, just before its
        // listeners see them.
        if (auto* me = dynamic_cast<MouseEvent*>(&event)) {
            Point lp = o->globalToLocal(Point{me->stageX, me->stageY});
            me->localX = lp.x, me->localY = lp.y;
        }
        o->invokeListeners(event);
        if (event.stopped) break;
    }
}

// Keeps the clock's list in step with whether an enterFrame listener exists. A second listener
// calls addFrameListener again, which ignores an object already registered and so keeps its place
// in the frame order.
void DisplayObject::listenersChanged(const std::string& type) {
    if (type != EventType::ENTER_FRAME) return;
    if (hasEventListener(type))
        Clock::instance().addFrameListener(this);
    else
        Clock::instance().removeFrameListener(this);
}

void DisplayObject::notifyStage(bool added) {
    const std::string& type = added ? EventType::ADDED_TO_STAGE : EventType::REMOVED_FROM_STAGE;
    if (hasEventListener(type)) {
        Event e(type);
        dispatchEvent(e);
    }
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(this)) {
        // A copy, because a listener may add or remove children while the notice travels down; the
        // copy also holds them alive.
        auto kids = c->children();
        for (auto& k : kids) k->notifyStage(added);
    }
}

void DisplayObject::render(RenderSink&, const Matrix&, double, const Rect*) {}

// ---- DisplayObjectContainer ----

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children held elsewhere outlive the container and would be left pointing at freed memory.
    // They get no removed-from-stage notice here.
    for (auto& c : m_children) c->m_parent = nullptr;
}

void DisplayObjectContainer::adopt(DisplayObjectPtr child, int index) {
    // A container cannot hold itself or one of its ancestors: the tree would become a loop.
    if (!child || child.get() == this) return;
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()); c && c->contains(this)) return;
    // Must be read before the child is detached, since detaching it loses the answer.
    bool wasOnStage = child->stage() != nullptr;
    // Moving within the same parent only reorders: the child never leaves the stage, so neither
    // notice is sent.
    if (child->m_parent == this) {
        auto it = std::find(m_children.begin(), m_children.end(), child);
        m_children.erase(it);
    } else if (child->m_parent) {
        child->m_parent->removeChild(child.get());
        // removeChild has already announced the departure, so arriving on a stage counts as new
        // even if the child came from one.
        wasOnStage = false;
    }
    // Clamped only after the removal, which may have shortened the list. Adding the first of three
    // children again asks for index 3, but two remain, so it goes in at 2, the end.
    index = std::clamp(index, 0, numChildren());
    child->m_parent = this;
    m_children.insert(m_children.begin() + index, child);
    // Sent last, so that listeners find the child in its final place with its parent set.
    if (!wasOnStage && stage()) child->notifyStage(true);
}

DisplayObject* DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    // Taken before the move below empties child.
    DisplayObject* raw = child.get();
    adopt(std::move(child), numChildren());
    return raw;
}

DisplayObject* DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    DisplayObject* raw = child.get();
    adopt(std::move(child), index);
    return raw;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](auto& c) { return c.get() == child; });
    if (it == m_children.end()) return nullptr;
    return removeChildAt(static_cast<int>(it - m_children.begin()));
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObjectPtr child = m_children[static_cast<size_t>(index)];
    bool onStage = stage() != nullptr;
    m_children.erase(m_children.begin() + index);
    // Cleared before the notice, so listeners already see the child without a parent and the event
    // cannot climb into the old one. The shared pointer taken above keeps the child alive after
    // the erase.
    child->m_parent = nullptr;
    if (onStage) child->notifyStage(false);
    return child;
}

// Removes from the end and asks for the count anew each time, because a removal listener may
// itself change the list.
void DisplayObjectContainer::removeChildren() {
    while (numChildren() > 0) removeChildAt(numChildren() - 1);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return m_children[static_cast<size_t>(index)].get();
}

DisplayObjectPtr DisplayObjectContainer::childPtr(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return m_children[static_cast<size_t>(index)];
}

// Looks at direct children only; when names repeat, the lowest in drawing order wins.
DisplayObject* DisplayObjectContainer::getChildByName(const std::string& childName) const {
    for (auto& c : m_children)
        if (c->name == childName) return c.get();
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

// The index counts positions after the child has been taken out: in A, B, C, moving A to 1 leaves
// B, C and then gives B, A, C. Out-of-range indices are clamped, and no stage notices are sent.
void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;
    DisplayObjectPtr keep = m_children[static_cast<size_t>(from)];
    m_children.erase(m_children.begin() + from);
    index = std::clamp(index, 0, numChildren());
    m_children.insert(m_children.begin() + index, keep);
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent())
        if (o == this) return true;
    return false;
}

// Covers invisible children too, but not masks, which are never drawn. The union starts from the
// first child's rectangle, not from a default one: children spanning 10 to 30 and 50 to 60 give x
// 10 and width 50.
Rect DisplayObjectContainer::localBounds() const {
    Rect r;
    bool any = false;
    for (auto& c : m_children) {
        if (c->isMask()) continue;
        Rect cb = c->localBounds();
        Rect inParent = c->localMatrix().transformRect(cb);
        if (!any) r = inParent, any = true;
        else r = r.unite(inParent);
    }
    return r;
}

bool DisplayObjectContainer::hitsContent(double sx, double sy, const Matrix& parentConcat) const {
    if (!visible || isMask() || !clipAllows(sx, sy)) return false;
    Matrix m = parentConcat * localMatrix();
    for (auto& c : m_children)
        if (c->hitsContent(sx, sy, m)) return true;
    return false;
}

DisplayObject* DisplayObjectContainer::hitTestWith(double sx, double sy, const Matrix& parentConcat) {
    if (!visible || isMask() || !clipAllows(sx, sy)) return nullptr;
    // Without mouse children the container takes the pointer over any of its content, labels included.
    if (!mouseChildren) return mouseEnabled && hitsContent(sx, sy, parentConcat) ? this : nullptr;
    Matrix m = parentConcat * localMatrix();
    // Later children are drawn over earlier ones, so the last one hit is the topmost. With mouse
    // children on, the container never takes the pointer itself, so a gap between children lets it
    // through to whatever lies below; its own mouseEnabled is not consulted.
    for (int i = numChildren() - 1; i >= 0; --i)
        if (DisplayObject* hit = m_children[static_cast<size_t>(i)]->hitTestWith(sx, sy, m)) return hit;
    return nullptr;
}

namespace {
// The clip for a subtree: the parent's clip narrowed by this object's mask (on the display root).
bool narrowClip(const DisplayObject& o, const Matrix& base, const Rect* clip, Rect& out) {
    // Mask rectangles are axis-aligned on the device.
    if (!o.mask()) return false;
    // The mask is placed through its own ancestors and then taken to the device, independently of
    // the masked object's matrix.
    Matrix maskM = base * o.mask()->concatenatedMatrix();
    Rect mb = maskM.transformRect(o.mask()->localBounds());
    out = clip ? mb.intersect(*clip) : mb;
    return true;
}
} // namespace

// Draws one node with its subtree, or skips both. The narrowed clip lives in this call and is
// passed down by pointer, so a sink must not keep it. Opacity multiplies on the way: 0.5 inside
// 0.5 draws at 0.25.
void renderNode(DisplayObject& o, RenderSink& sink, const Matrix& parentM, double parentAlpha, const Rect* clip) {
    if (!o.visible || o.isMask() || o.alpha <= 0) return;
    Rect narrowed;
    if (narrowClip(o, sink.rootToDevice, clip, narrowed)) {
        if (narrowed.empty()) return;
        clip = &narrowed;
    }
    o.render(sink, parentM * o.localMatrix(), parentAlpha * o.alpha, clip);
}

void DisplayObjectContainer::render(RenderSink& sink, const Matrix& m, double a, const Rect* clip) {
    for (auto& c : m_children) renderNode(*c, sink, m, a, clip);
}

void renderTree(DisplayObject& root, RenderSink& sink, const Matrix& base) {
    // Must be set before the walk, because narrowClip places masks with it.
    sink.rootToDevice = base;
    Matrix parentM = base;
    // A root that is itself inside a tree keeps its place on the display, but its ancestors'
    // opacity and masks are not applied.
    if (root.parent()) parentM = base * root.parent()->concatenatedMatrix();
    renderNode(root, sink, parentM, 1.0, nullptr);
}

// ---- Bitmap, Shape ----

Rect Bitmap::localBounds() const { return m_picture ? Rect{0, 0, m_picture->width, m_picture->height} : Rect{}; }

void Bitmap::render(RenderSink& sink, const Matrix& m, double a, const Rect* clip) {
    if (m_picture) sink.drawPicture(*m_picture, m, a, clip);
}

Rect Shape::localBounds() const {
    Rect r;
    bool any = false;
    for (auto& f : m_fills) {
        if (!any) r = f.rect, any = true;
        else r = r.unite(f.rect);
    }
    return r;
}

void Shape::render(RenderSink& sink, const Matrix& m, double a, const Rect* clip) {
    for (auto& f : m_fills) sink.fillRect(f.rect, f.color, m, a * f.alpha, clip);
}

// ---- TextField ----

TextField::TextField() = default;

// The limit applies to text set by the program as well as to typed text, and cuts from the end:
// with maxChars 5, "abcdefg" becomes "abcde". Setting equal text leaves the revision alone. The
// revision counts changes of text and format only, not of the box or wordWrap.
void TextField::setText(std::string t) {
    if (maxChars > 0 && utf8Length(t) > static_cast<size_t>(maxChars)) {
        while (utf8Length(t) > static_cast<size_t>(maxChars)) t = utf8DropLast(t);
    }
    if (t == m_text) return;
    m_text = std::move(t);
    ++m_revision;
}

void TextField::setFormat(TextFormat f) {
    if (f == m_format) return;
    m_format = std::move(f);
    ++m_revision;
}

double TextField::textWidth() const {
    return textEngine().layout(m_text, m_format, wordWrap ? boxWidth : 0).width;
}

double TextField::textHeight() const {
    return textEngine().layout(m_text, m_format, wordWrap ? boxWidth : 0).height;
}

std::vector<std::string> TextField::lines() const {
    return textEngine().layout(m_text, m_format, wordWrap ? boxWidth : 0).lines;
}

// Divides by the scale so that the box measures w as the parent sees it: at scaleX 2, a width of
// 200 makes a box of 100. A scale of 0 takes w as it is, avoiding the division, and a negative w
// gives 0.
void TextField::setWidth(double w) { boxWidth = std::max(0.0, scaleX != 0 ? w / std::abs(scaleX) : w); }

void TextField::setHeight(double h) { boxHeight = std::max(0.0, scaleY != 0 ? h / std::abs(scaleY) : h); }

void TextField::render(RenderSink& sink, const Matrix& m, double a, const Rect* clip) { sink.drawText(*this, m, a, clip); }

// ---- MovieClip ----

MovieClip::MovieClip() = default;
MovieClip::~MovieClip() = default;

// Drops all frame scripts, so they must be added after the frames. Frame objects do not become
// children: they have no parent set here and get no stage notices, so drawing and hit testing must
// supply the clip's matrix.
void MovieClip::setFrames(std::vector<DisplayObjectPtr> frames) {
    m_frames = std::move(frames);
    m_scripts.assign(m_frames.size(), nullptr);
    m_current = 1;
}

// The upper limit is at least 1, as std::clamp needs limits in order even for a clip without
// frames. Such a clip stays at frame 1 of 0, which is why users of m_current check it against
// totalFrames().
void MovieClip::show(int frame) { m_current = std::clamp(frame, 1, std::max(1, totalFrames())); }

void MovieClip::gotoAndStop(int frame) {
    stop();
    show(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    show(frame);
    play();
}

// The guard keeps to one listener per clip, so that a repeated play() cannot advance it twice per
// display frame.
void MovieClip::play() {
    if (m_playing) return;
    m_playing = true;
    addEventListener(EventType::ENTER_FRAME, this, &MovieClip::onFrame);
}

void MovieClip::stop() {
    if (!m_playing) return;
    m_playing = false;
    removeEventListener(EventType::ENTER_FRAME, this, &MovieClip::onFrame);
}

// Frames outside the range are ignored, and a second script for a frame replaces the first.
// Scripts run from onFrame alone, not on gotoAndStop or gotoAndPlay.
void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (frame >= 1 && frame <= totalFrames()) m_scripts[static_cast<size_t>(frame - 1)] = std::move(script);
}

// Steps one frame and then runs that frame's script. A looping clip of three frames goes 1, 2, 3,
// 1; without loop it stays on 3 and stops at the following display frame.
void MovieClip::onFrame(Event&) {
    if (totalFrames() <= 1) return;
    int next = m_current + 1;
    if (next > totalFrames()) {
        if (!loop) {
            stop();
            return;
        }
        next = 1;
    }
    show(next);
    if (auto& s = m_scripts[static_cast<size_t>(next - 1)]) {
        // The script may replace itself or the whole frame list, which would destroy the function
        // while it runs.
        auto copy = s;
        copy();
    }
}

Rect MovieClip::localBounds() const {
    Rect r = DisplayObjectContainer::localBounds();
    if (m_current >= 1 && m_current <= totalFrames()) {
        if (auto& f = m_frames[static_cast<size_t>(m_current - 1)]) {
            Rect fb = f->localMatrix().transformRect(f->localBounds());
            r = r.empty() ? fb : r.unite(fb);
        }
    }
    return r;
}

bool MovieClip::frameHits(double sx, double sy, const Matrix& parentConcat) const {
    if (m_current < 1 || m_current > totalFrames()) return false;
    const auto& f = m_frames[static_cast<size_t>(m_current - 1)];
    return f && f->hitsContent(sx, sy, parentConcat * localMatrix());
}

bool MovieClip::hitsContent(double sx, double sy, const Matrix& parentConcat) const {
    if (!visible || isMask() || !clipAllows(sx, sy)) return false;
    return DisplayObjectContainer::hitsContent(sx, sy, parentConcat) || frameHits(sx, sy, parentConcat);
}

// Children come first because they are drawn above the frame content. A hit on that content
// returns the clip itself, since the frame object is not part of the tree. With mouseChildren off,
// the container's test calls the overridden hitsContent and so already includes the frame.
DisplayObject* MovieClip::hitTestWith(double sx, double sy, const Matrix& parentConcat) {
    if (!visible || isMask() || !clipAllows(sx, sy)) return nullptr;
    if (DisplayObject* hit = DisplayObjectContainer::hitTestWith(sx, sy, parentConcat)) return hit;
    return mouseEnabled && frameHits(sx, sy, parentConcat) ? this : nullptr;
}

void MovieClip::render(RenderSink& sink, const Matrix& m, double a, const Rect* clip) {
    if (m_current >= 1 && m_current <= totalFrames()) {
        if (auto& f = m_frames[static_cast<size_t>(m_current - 1)]) {
            if (f->visible && f->alpha > 0) f->render(sink, m * f->localMatrix(), a * f->alpha, clip);
        }
    }
    DisplayObjectContainer::render(sink, m, a, clip);
}

// ---- Stage ----

void Stage::send(DisplayObject* target, const std::string& type, double x, double y) {
    if (!target) return;
    MouseEvent e(type, x, y);
    target->dispatchEvent(e);
}

void Stage::pointerDown(double x, double y) {
    pointerX = x, pointerY = y;
    DisplayObject* target = hitTest(x, y);
    if (!target) target = this;
    m_pressed = target->weak_from_this();
    m_pressedSelf = target == this;
    // Focus moves before the event goes out, so a listener can still change it. Pressing anything
    // but an input field leaves the focus where it was.
    if (auto* tf = dynamic_cast<TextField*>(target); tf && tf->input) setFocus(tf);
    send(target, EventType::MOUSE_DOWN, x, y);
}

bool Stage::controlAt(double x, double y) {
    for (DisplayObject* o = hitTest(x, y); o; o = o->parent())
        if (o->buttonMode) return true;
    return false;
}

void Stage::pointerMove(double x, double y) {
    pointerX = x, pointerY = y;
    DisplayObject* target = hitTest(x, y);
    send(target ? target : this, EventType::MOUSE_MOVE, x, y);
}

void Stage::pointerUp(double x, double y) {
    pointerX = x, pointerY = y;
    DisplayObject* target = hitTest(x, y);
    if (!target) target = this;
    // A mouse-up listener may remove the target, which must survive until the click below.
    auto keep = target->weak_from_this().lock();
    auto pressed = m_pressed.lock();
    // A click needs press and release on the same object: pressing A and releasing over B sends B
    // a mouse-up only. If the pressed object has died meanwhile, the lock gives null and there is
    // no click.
    bool sameTarget = target == this ? m_pressedSelf : pressed && pressed.get() == target;
    // The press is used up before any listener runs, so it cannot count for a later release.
    m_pressed.reset();
    m_pressedSelf = false;
    send(target, EventType::MOUSE_UP, x, y);
    if (sameTarget) send(target, EventType::CLICK, x, y);
}

// Focus does not keep the object alive; once it is gone, focus() returns nullptr. An object not
// held by a shared pointer cannot take the focus.
void Stage::setFocus(DisplayObject* obj) {
    m_focus = obj ? obj->weak_from_this() : std::weak_ptr<DisplayObject>();
}

void Stage::textInput(const std::string& utf8) {
    auto* tf = dynamic_cast<TextField*>(focus());
    if (!tf || !tf->input) return;
    // Typed text goes at the end, and setText applies maxChars. The change event follows even when
    // the limit left the text as it was.
    tf->setText(tf->text() + utf8);
    Event e(EventType::CHANGE, true);
    tf->dispatchEvent(e);
}

void Stage::backspace() {
    auto* tf = dynamic_cast<TextField*>(focus());
    if (!tf || !tf->input) return;
    tf->setText(utf8DropLast(tf->text()));
    Event e(EventType::CHANGE, true);
    tf->dispatchEvent(e);
}

} // namespace pf
