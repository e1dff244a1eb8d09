// The TCP frame cutter fed the bytes in pieces whose sizes the input picks;
// the frames must be the same however the stream is cut.
#include <vector>

#include "FuzzSupport.h"
#include "net/FrameCutter.h"

namespace {

struct Outcome {
    bool ok = true;
    std::vector<std::vector<uint8_t>> frames;
    bool operator==(const Outcome&) const = default;
};

Outcome CutInPieces(std::span<const uint8_t> stream, uint8_t piece) {
    FrameCutter cutter;
    Outcome o;
    size_t step = piece == 0 ? stream.size() : piece;
    for (size_t at = 0; at < stream.size() && o.ok; at += step) {
        auto part = stream.subspan(at, std::min(step, stream.size() - at));
        o.ok =
            cutter.Cut(part, [&](std::span<const uint8_t> f) { o.frames.emplace_back(f.begin(), f.end()); });
    }
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t piece = fuzz::TakeByte(data, size);
    auto stream = fuzz::Bytes(data, size);
    Outcome whole = CutInPieces(stream, 0);
    Outcome pieces = CutInPieces(stream, piece);
    // A broken length may be seen at different points, so only sound streams compare.
    if (whole.ok && pieces.ok && whole.frames != pieces.frames) __builtin_trap();
    return 0;
}
