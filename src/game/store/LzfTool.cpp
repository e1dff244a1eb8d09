#include "game/store/LzfTool.h"

#include <lzf.h>

#include <algorithm>

#include "platform/codec/Lzf.h"

namespace QoroGame {

std::optional<std::span<const uint8_t>> LzfTool::Decompress(std::span<const uint8_t> input) {
    if (input.empty()) return std::span<const uint8_t>{};
    if (input.size() > kMaxOutput) return std::nullopt;
    size_t size = std::min(std::max(kMinBuffer, platform::LzfOutputBound(input.size())), kMaxOutput);
    if (_capacity < size) {
        _buffer.reset(new uint8_t[size]);  // left unwritten: only what is produced is touched
        _capacity = size;
    }
    unsigned n = lzf_decompress(input.data(), static_cast<unsigned>(input.size()), _buffer.get(),
                                static_cast<unsigned>(size));
    // No output means corrupt data, or more than kMaxOutput.
    if (n == 0) return std::nullopt;
    return std::span<const uint8_t>(_buffer.get(), n);
}

}  // namespace QoroGame
