#pragma once
#include <cstdint>
#include <functional>
#include <span>

#include "framework/ByteBuf.h"

// Cuts a received byte stream into frames of a 4-byte big-endian payload
// length followed by the payload, keeping an incomplete frame for the next
// call. Used by one receive at a time.
class FrameCutter {
public:
    // Longest payload accepted; a longer announced length is a broken stream.
    static constexpr int32_t kMaxPayload = 64 << 20;

    FrameCutter();

    // Hands each complete payload to `onFrame`, in order. A frame is taken
    // only while more than 4 bytes are at hand, so an empty payload that ends
    // the data waits for more. False for a negative or oversized length: the
    // stream cannot be read on, and nothing more is kept.
    bool Cut(std::span<const uint8_t> data, const std::function<void(std::span<const uint8_t>)>& onFrame);
    // Drops a kept partial frame (a new connection starts a new stream).
    void Reset();
    int pending() const { return remainder.len(); }

private:
    ByteBuf remainder;
};
