#pragma once
#include "framework/ByteBuf.h"
#include "framework/Message.h"

// A message that writes itself to bytes and reads itself back.
class Protocol : public Message {
public:
    virtual ByteBuf Serialize() = 0;
    // Reads `count` bytes of the buffer from index `start`.
    virtual void Deserialize(const ByteBuf& buf, int start, int count) = 0;
};
