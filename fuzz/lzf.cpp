// Raw LZF decoding: the codec adapter that doubles its output, and the level
// store's tool that keeps one growing buffer.
#include "platform/codec/Lzf.h"
#include "FuzzSupport.h"
#include "game/store/LzfTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kCap = size_t{1} << 20;
    auto in = fuzz::Bytes(data, size);
    auto out = platform::LzfDecompress(in, kCap);
    if (out && out->size() > kCap) __builtin_trap();
    static QoroGame::LzfTool tool;  // kept across inputs, as the store keeps it
    auto viaTool = tool.Decompress(in);
    if (out && viaTool && !std::equal(out->begin(), out->end(), viaTool->begin(), viaTool->end()))
        __builtin_trap();
    return 0;
}
