#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Helpers shared by the fuzz harnesses. Each harness feeds one parser of
// outside bytes; any crash, sanitizer report or leak is a finding.
namespace fuzz {

inline std::span<const uint8_t> Bytes(const uint8_t* data, size_t size) {
    return {data, size};
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Takes the first byte as a choice of options, leaving the rest as the input.
inline uint8_t TakeByte(const uint8_t*& data, size_t& size) {
    if (size == 0) return 0;
    uint8_t b = data[0];
    ++data;
    --size;
    return b;
}

// A folder of this process's own under the system's temporary folder, made
// empty on each call.
inline std::filesystem::path FreshFolder(const std::string& name) {
    static const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("qoro_fuzz_" + std::to_string(::getpid()));
    std::filesystem::path dir = base / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace fuzz
