#include "platform/codec/Lzf.h"

#include <lzf.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>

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
    // Decompressing again into a larger guess after each "does not fit" cost
    // more than the whole job: room for the worst case is only address space
    // until written, so one attempt always decides.
    size_t size = std::min(LzfOutputBound(input.size()), maxOutput);
    std::unique_ptr<uint8_t[]> room(new uint8_t[size]);
    errno = 0;
    unsigned n = lzf_decompress(input.data(), static_cast<unsigned>(input.size()), room.get(),
                                static_cast<unsigned>(size));
    if (n > 0) return std::vector<uint8_t>(room.get(), room.get() + n);
    if (errno == E2BIG) return Bytes::Fail("lzf: output larger than the limit");
    return Bytes::Fail("lzf: corrupt data");
}

Bytes LzfDecompressKnownSize(std::span<const uint8_t> input, size_t outputSize) {
    if (input.size() > UINT_MAX || outputSize > UINT_MAX) return Bytes::Fail("lzf: input too large");
    // The codec reads its input before looking at the length, and a non-empty
    // input never decompresses to nothing.
    if (input.empty() || outputSize == 0) {
        if (input.empty() && outputSize == 0) return std::vector<uint8_t>{};
        return Bytes::Fail("lzf: output does not match its stated length");
    }
    std::vector<uint8_t> out(outputSize);
    errno = 0;
    unsigned n = lzf_decompress(input.data(), static_cast<unsigned>(input.size()), out.data(),
                                static_cast<unsigned>(out.size()));
    if (n == 0 && errno != E2BIG) return Bytes::Fail("lzf: corrupt data");
    if (n != outputSize) return Bytes::Fail("lzf: output does not match its stated length");
    return out;
}

}  // namespace platform
