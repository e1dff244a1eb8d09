#include "game/store/LzfTool.h"

#include <lzf.h>

#include <algorithm>
#include <cerrno>

namespace QoroGame {

std::optional<std::span<const uint8_t>> LzfTool::Decompress(std::span<const uint8_t> input) {
    if (input.empty()) return std::span<const uint8_t>{};
    if (input.size() > kMaxOutput) return std::nullopt;
    size_t size = std::max(kMinBuffer, input.size() * 2);
    for (;;) {
        if (_buffer.size() < size) _buffer.resize(size);
        errno = 0;
        unsigned n = lzf_decompress(input.data(), static_cast<unsigned>(input.size()), _buffer.data(),
                                    static_cast<unsigned>(_buffer.size()));
        if (n > 0) return std::span<const uint8_t>(_buffer.data(), n);
        // Only "does not fit" is worth another try; anything else is corrupt.
        if (errno != E2BIG || _buffer.size() >= kMaxOutput) return std::nullopt;
        size = std::min(_buffer.size() * 2, kMaxOutput);
    }
}

}  // namespace QoroGame
