// LZMA-alone decoding under a small cap (keeps each run quick; the growth
// and the cap logic are the same at any size), and what decodes re-encodes
// and decodes back to itself.
#include "platform/codec/Lzma.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int64_t kCap = int64_t{1} << 20;
    auto out = platform::LzmaAloneDecompress(fuzz::Bytes(data, size), kCap);
    if (!out) return 0;
    if (static_cast<int64_t>(out->size()) > kCap) __builtin_trap();
    auto again = platform::LzmaAloneCompress(*out);
    if (!again) __builtin_trap();
    auto back = platform::LzmaAloneDecompress(*again, kCap);
    if (!back || *back != *out) __builtin_trap();
    return 0;
}
