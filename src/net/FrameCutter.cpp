#include "net/FrameCutter.h"

#include <algorithm>

#include "framework/ByteCache.h"

namespace {

constexpr int kRemainderSize = 1024;

void AppendGrowing(ByteBuf& b, std::span<const uint8_t> bytes) {
    int n = static_cast<int>(bytes.size());
    if (!b.CanAppend(n)) b = ByteCache::Reserve(b, b.len() + n);
    b.Append(bytes);
}

int32_t BigEndianAt(std::span<const uint8_t> d, size_t at) {
    return static_cast<int32_t>((uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) |
                                uint32_t{d[at + 3]});
}

}  // namespace

FrameCutter::FrameCutter() : remainder(ByteCache::Alloc(kRemainderSize)) {}

void FrameCutter::Reset() { remainder = ByteCache::Alloc(kRemainderSize); }

bool FrameCutter::Cut(std::span<const uint8_t> data, const std::function<void(std::span<const uint8_t>)>& onFrame) {
    // A kept partial frame takes only the bytes it lacks, so a large frame
    // arriving in many small receives is copied once, not once a receive.
    if (remainder.len() > 0) {
        auto take = [&](size_t want) {
            size_t n = std::min(want, data.size());
            if (n > 0) AppendGrowing(remainder, data.first(n));
            data = data.subspan(n);
        };
        if (remainder.len() < 4) take(4 - static_cast<size_t>(remainder.len()));
        if (remainder.len() < 4) return true;
        int32_t length = BigEndianAt(remainder.bytes(), 0);
        if (length < 0 || length > kMaxPayload) {
            Reset();
            return false;
        }
        const size_t total = static_cast<size_t>(length) + 4;
        take(total - static_cast<size_t>(remainder.len()));
        if (static_cast<size_t>(remainder.len()) < total) return true;
        if (length == 0 && data.empty()) return true;  // an empty payload waits for more bytes
        // The handler may start a new stream (and reset the cutter) while it holds the payload.
        ByteBuf frame = std::move(remainder);
        remainder = ByteCache::Alloc(kRemainderSize);
        onFrame(frame.bytes().subspan(4));
    }
    size_t offset = 0;
    while (data.size() - offset > 4) {
        int32_t length = BigEndianAt(data, offset);
        if (length < 0 || length > kMaxPayload) {
            Reset();
            return false;
        }
        if (data.size() - offset < static_cast<size_t>(length) + 4) break;
        onFrame(data.subspan(offset + 4, static_cast<size_t>(length)));
        offset += static_cast<size_t>(length) + 4;
    }
    if (offset < data.size()) AppendGrowing(remainder, data.subspan(offset));
    return true;
}
