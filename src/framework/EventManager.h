/*
 * Gives the process one shared dispatcher, reached through static calls that forward to the
 * inherited methods. Listeners stay until removed or cleared, so one bound to an object must be
 * removed before that object dies.
 */
#pragma once
#include "framework/EventDispatcher.h"

// The process-wide event dispatcher, with a static facade over it.
class EventManager : public EventDispatcher {
public:
    static EventManager& Instance() {
        static EventManager instance;
        return instance;
    }
    // Forgets every key (tests).
    static void ResetForTests() { Instance().Clear(); }

    template <class... Args>
    static void AddListener(EventKey key, EventListener<Args...> listener) {
        Instance().AddEventListener(key, std::move(listener));
    }
    template <class... Args>
    static void RemoveListener(EventKey key, const EventListener<Args...>& listener) {
        Instance().RemoveEventListener(key, listener);
    }
    // No conversion is made between argument types: a long reaches no listener that takes an int.
    template <class... Args>
    static void TriggerEvent(EventKey key, const Args&... args) {
        Instance().DispatchEvent(key, args...);
    }

private:
    EventManager() = default;
};
