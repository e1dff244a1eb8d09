// The package reader: its directory, and every entry unpacked, which must
// never hand out more bytes than the directory gives the entry.
#include <span>

#include "FuzzSupport.h"
#include "platform/codec/ZipIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto index = platform::ZipIndex::OpenView(std::span<const uint8_t>(data, size));
    if (!index) return 0;
    platform::ZipInflater inflater;
    const auto& entries = index->Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        uint64_t got = 0;
        auto st = inflater.Unpack(*index, i, [&](const uint8_t*, size_t n) {
            got += n;
            return n <= platform::ZipInflater::kChunk;
        });
        if (got > entries[i].size) __builtin_trap();
        if (st && got != entries[i].size) __builtin_trap();
    }
    return 0;
}
