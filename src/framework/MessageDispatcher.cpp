/*
 * Keeps handler lists by message type and publishes over a copy of the list. A handler dropped
 * during a publication is therefore still called by it, and one added waits for the next.
 */
#include "framework/MessageDispatcher.h"

void MessageDispatcher::Subscribe(int msgType, MessageHandle msgHandle) {
    if (!msgHandle) return;
    handlers[msgType].push_back(std::move(msgHandle));
}

void MessageDispatcher::Unsubscribe(int msgType, const MessageHandle& msgHandle, bool keepEvent) {
    auto it = handlers.find(msgType);
    if (!msgHandle || it == handlers.end()) return;
    auto& list = it->second;
    // Searches from the back so that, of several equal subscriptions, the newest goes and the
    // older ones keep their places.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == msgHandle) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    if (list.empty() && !keepEvent) handlers.erase(it);
}

void MessageDispatcher::UnsubscribeAll(int msgType, bool keepEvent) {
    auto it = handlers.find(msgType);
    if (it == handlers.end()) return;
    if (keepEvent) it->second.clear();
    else handlers.erase(it);
}

void MessageDispatcher::Publish(const Message& message) {
    auto it = handlers.find(message.type());
    if (it == handlers.end() || it->second.empty()) return;
    // Handlers may subscribe or unsubscribe; this publication goes to those present now.
    auto snapshot = it->second;
    // The destructor does the counting down, so the depth is right again even when a handler
    // throws.
    struct Depth {
        int& n;
        explicit Depth(int& c) : n(++c) {}
        ~Depth() { --n; }
    } depth(handleInCall);
    for (auto& h : snapshot) h(message);
}
