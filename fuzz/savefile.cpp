// The save store reading a file it did not write: the bytes (split into the
// file and, when the first byte says so, its integrity companion) are put on
// disk and read back through the decipher and the tag checks.
#include <fstream>

#include "FuzzSupport.h"
#include "platform/savefile/SaveFile.h"

namespace {

void Put(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t split = fuzz::TakeByte(data, size);
    std::filesystem::path dir = fuzz::FreshFolder("savefile");
    platform::SaveFileSettings settings{dir.string(), "fuzz-password"};
    auto in = fuzz::Bytes(data, size);
    if (split & 1) {
        // A companion of the first (split >> 1) * 2 bytes, clipped to the input.
        size_t macSize = std::min<size_t>(size, static_cast<size_t>(split >> 1) * 2);
        Put(dir / "slot.mac", in.first(macSize));
        in = in.subspan(macSize);
    }
    Put(dir / "slot", in);
    auto content = platform::SaveFile::Read(settings, "slot");
    if (content) {
        // What reads must write and read back the same.
        if (!platform::SaveFile::Write(settings, "again", *content)) __builtin_trap();
        auto back = platform::SaveFile::Read(settings, "again");
        if (!back || *back != *content) __builtin_trap();
    }
    return 0;
}
