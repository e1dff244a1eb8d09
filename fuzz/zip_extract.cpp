// Zip reading: the directory, each entry's bytes, and extraction to a folder,
// which must never write outside it.
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/codec/Zip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto archive = platform::ZipArchive::OpenMemory(std::vector<uint8_t>(data, data + size));
    if (!archive) return 0;
    for (size_t i = 0; i < archive->Entries().size(); ++i) (void)archive->Read(i);
    std::filesystem::path dir = fuzz::FreshFolder("zip_extract");
    std::filesystem::path out = dir / "out";
    std::filesystem::create_directories(out);
    (void)archive->ExtractTo(out.string());
    // Anything beside "out" was written through an escaping name.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename() != "out") __builtin_trap();
    return 0;
}
