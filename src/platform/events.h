#pragma once
// Events with listener identity: a listener is keyed by (owner, tag), so adding the same handler twice
// changes nothing and removing an absent one does nothing.
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pf {

class EventDispatcher;

struct Event {
    explicit Event(std::string type, bool bubbles = false) : type(std::move(type)), bubbles(bubbles) {}
    virtual ~Event() = default;
    std::string type;
    bool bubbles = false;
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;
    void stopPropagation() { stopped = true; }
    bool stopped = false;
};

// Standard type strings of the runtime.
namespace EventType {
inline const std::string ENTER_FRAME = "enterFrame";
inline const std::string ADDED_TO_STAGE = "addedToStage";
inline const std::string REMOVED_FROM_STAGE = "removedFromStage";
inline const std::string ACTIVATE = "activate";
inline const std::string DEACTIVATE = "deactivate";
inline const std::string EXITING = "exiting"; // the application is about to close
inline const std::string TIMER = "timer";
inline const std::string TIMER_COMPLETE = "timerComplete";
inline const std::string MOUSE_DOWN = "mouseDown";
inline const std::string MOUSE_UP = "mouseUp";
inline const std::string MOUSE_MOVE = "mouseMove";
inline const std::string CLICK = "click";
inline const std::string CHANGE = "change";
inline const std::string KEY_DOWN = "keyDown";
} // namespace EventType

struct ListenerKey {
    const void* owner = nullptr;
    std::uint64_t tag = 0;
    bool operator==(const ListenerKey&) const = default;
};

// A stable tag for a member-function pointer, compared by its bytes.
template <class M> std::uint64_t memberTag(M member) {
    unsigned char bytes[sizeof(M)];
    std::memcpy(bytes, &member, sizeof(M));
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

template <class T, class M> ListenerKey keyOf(const T* owner, M member) {
    return ListenerKey{static_cast<const void*>(owner), memberTag(member)};
}

using Handler = std::function<void(Event&)>;

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    void addEventListener(const std::string& type, ListenerKey key, Handler handler);
    void removeEventListener(const std::string& type, ListenerKey key);
    bool hasEventListener(const std::string& type) const;
    void removeAllEventListeners();

    // Member-function listeners: `button->addEventListener(EventType::CLICK, this, &Map::onPlay)`.
    // The handler receives the event as E; events of another class are ignored. An owner with a
    // lifetime token (a display object) that dies without removing its listener is no longer called.
    template <class T, class E> void addEventListener(const std::string& type, T* owner, void (T::*member)(E&)) {
        if constexpr (requires { owner->aliveToken(); }) {
            auto alive = owner->aliveToken();
            addEventListener(type, keyOf(owner, member), [owner, member, alive](Event& e) {
                auto token = alive.lock();
                if (!token || !*token) return;
                if (auto* typed = dynamic_cast<E*>(&e)) (owner->*member)(*typed);
            });
        } else {
            addEventListener(type, keyOf(owner, member), [owner, member](Event& e) {
                if (auto* typed = dynamic_cast<E*>(&e)) (owner->*member)(*typed);
            });
        }
    }
    template <class T, class E> void removeEventListener(const std::string& type, T* owner, void (T::*member)(E&)) {
        removeEventListener(type, keyOf(owner, member));
    }

    // Sends the event to this object's listeners and, when it bubbles, to its ancestors'.
    virtual void dispatchEvent(Event& event);

protected:
    // Runs this object's listeners for the event (the target or bubbling phase at this object).
    void invokeListeners(Event& event);
    virtual void listenersChanged(const std::string& /*type*/) {}

private:
    struct Entry {
        ListenerKey key;
        std::shared_ptr<Handler> handler;
    };
    std::map<std::string, std::vector<Entry>> m_listeners;
};

} // namespace pf
