#pragma once

// A message with an integer type, published through a MessageDispatcher.
class Message {
public:
    virtual ~Message() = default;
    virtual int type() const = 0;
};
