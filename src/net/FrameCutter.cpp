#include "net/FrameCutter.h"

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
    ByteBuf joined;
    if (remainder.len() > 0) {
        AppendGrowing(remainder, data);
        joined = std::move(remainder);
        remainder = ByteCache::Alloc(kRemainderSize);
        data = joined.bytes();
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
