#include "platform/codec/Lzf.h"

#include <lzf.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace platform {

using Bytes = CodecResult<std::vector<uint8_t>>;

Bytes LzfCompress(std::span<const uint8_t> input) {
    if (input.empty()) return std::vector<uint8_t>{};
    if (input.size() > UINT_MAX / 2) return Bytes::Fail("lzf: input too large");
    // Incompressible data grows by at most one byte in 32, plus a little.
    std::vector<uint8_t> out(input.size() + input.size() / 16 + 64);
    unsigned n = lzf_compress(input.data(), static_cast<unsigned>(input.size()), out.data(),
                              static_cast<unsigned>(out.size()));
    if (n == 0) return Bytes::Fail("lzf: compression failed");
    out.resize(n);
    return out;
}

Bytes LzfDecompress(std::span<const uint8_t> input, size_t maxOutput) {
    if (input.empty()) return std::vector<uint8_t>{};
    if (input.size() > UINT_MAX) return Bytes::Fail("lzf: input too large");
    maxOutput = std::min<size_t>(maxOutput, UINT_MAX);
    size_t size = std::min(std::max<size_t>(input.size() * 2, 64), maxOutput);
    std::vector<uint8_t> out;
    for (;;) {
        out.resize(size);
        errno = 0;
        unsigned n = lzf_decompress(input.data(), static_cast<unsigned>(input.size()), out.data(),
                                    static_cast<unsigned>(out.size()));
        if (n > 0) {
            out.resize(n);
            return out;
        }
        if (errno != E2BIG) return Bytes::Fail("lzf: corrupt data");
        if (size >= maxOutput) return Bytes::Fail("lzf: output larger than the limit");
        size = std::min(size * 2, maxOutput);
    }
}

}  // namespace platform
