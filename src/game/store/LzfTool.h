#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace QoroGame {

// Raw LZF decompression into one buffer that is kept and only grows. The
// buffer always has room for the largest output the input could give, so one
// pass decides; room never written costs no memory.
class LzfTool {
public:
    static constexpr size_t kMinBuffer = 256;
    static constexpr size_t kMaxOutput = size_t{64} << 20;

    // The bytes produced, valid until the next call; none for corrupt data or
    // output above kMaxOutput.
    std::optional<std::span<const uint8_t>> Decompress(std::span<const uint8_t> input);

private:
  std::unique_ptr<uint8_t[]> _buffer;
  size_t _capacity = 0;
};

}  // namespace QoroGame
