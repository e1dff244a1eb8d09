#pragma once
#include <unordered_map>
#include <vector>

#include "framework/EventDispatcher.h"
#include "framework/Message.h"

// A handler of published messages.
using MessageHandle = EventListener<Message>;

// Message handlers by integer message type, called in subscription order.
// Main thread only.
class MessageDispatcher {
public:
    static constexpr int MaxCallDepth = 5;

    MessageDispatcher() { handlers.reserve(32); }

    // The same handler subscribed twice is called twice.
    void Subscribe(int msgType, MessageHandle msgHandle);
    // Drops the handler's last subscription; the type stays known while
    // handlers remain or when keepEvent is set.
    void Unsubscribe(int msgType, const MessageHandle& msgHandle, bool keepEvent = false);
    void UnsubscribeAll(int msgType, bool keepEvent = false);
    void UnsubscribeAndClearAllEvents() { handlers.clear(); }
    void Publish(const Message& message);

    bool IsKnownType(int msgType) const { return handlers.count(msgType) != 0; }
    // The number of Publish calls under way.
    int HandleInCall() const { return handleInCall; }

private:
    std::unordered_map<int, std::vector<MessageHandle>> handlers;
    int handleInCall = 0;
};
