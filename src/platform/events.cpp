/*
 * Keeps an ordered list of handlers for each event type and runs them when such an event is
 * dispatched. dispatchEvent sets the target, then invokeListeners calls the handlers in the order
 * they were added. A change to a list ends in listenersChanged, where a subclass can react.
 */
#include "platform/events.h"

#include <algorithm>

namespace pf {

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListener(const std::string& type, ListenerKey key, Handler handler) {
    auto& list = m_listeners[type];
    for (const auto& e : list)
        if (e.key == key) return;
    // Every registration gets its own shared handler, and invokeListeners recognises the entry by
    // that pointer.
    list.push_back(Entry{key, std::make_shared<Handler>(std::move(handler))});
    listenersChanged(type);
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerKey key) {
    auto it = m_listeners.find(type);
    if (it == m_listeners.end()) return;
    auto& list = it->second;
    auto pos = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.key == key; });
    if (pos == list.end()) return;
    list.erase(pos);
    // The empty list goes before the hook runs, so hasEventListener already answers false there.
    if (list.empty()) m_listeners.erase(it);
    listenersChanged(type);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = m_listeners.find(type);
    return it != m_listeners.end() && !it->second.empty();
}

void EventDispatcher::removeAllEventListeners() {
    // The hook may change m_listeners, so the loop walks a copy.
    auto types = m_listeners;
    m_listeners.clear();
    for (auto& [type, list] : types) listenersChanged(type);
}

void EventDispatcher::invokeListeners(Event& event) {
    auto it = m_listeners.find(event.type);
    if (it == m_listeners.end()) return;
    // A listener may add or remove listeners (its own or others'): call a snapshot, and skip entries
    // that were removed meanwhile.
    std::vector<Entry> snapshot = it->second;
    event.currentTarget = this;
    for (const auto& entry : snapshot) {
        auto now = m_listeners.find(event.type);
        if (now == m_listeners.end()) break;
        // Compares the handler pointer, not the key: a listener removed and added again during
        // this dispatch is a new entry and waits for the next event.
        bool present = std::any_of(now->second.begin(), now->second.end(),
                                   [&](const Entry& e) { return e.handler == entry.handler; });
        if (!present) continue;
        auto keep = entry.handler;
        (*keep)(event);
    }
}

void EventDispatcher::dispatchEvent(Event& event) {
    event.target = this;
    invokeListeners(event);
}

} // namespace pf
