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

// The input as text, where one that starts "#repeat N:PIECE\n" stands for
// PIECE written N times (N up to 1000000) followed by the rest: inputs far
// longer than -max_len lets the fuzzer make, such as JSON nested 200000 deep,
// from a seed of a few bytes. Anything else is the text as it is.
inline std::string ExpandedText(const uint8_t* data, size_t size) {
    std::string text = Text(data, size);
    constexpr std::string_view kTag = "#repeat ";
    if (text.compare(0, kTag.size(), kTag) != 0) return text;
    size_t colon = text.find(':', kTag.size()), newline = text.find('\n', colon);
    if (colon == std::string::npos || newline == std::string::npos || colon == kTag.size() ||
        colon - kTag.size() > 7)
        return text;
    size_t count = 0;
    for (size_t i = kTag.size(); i < colon; ++i) {
        if (text[i] < '0' || text[i] > '9') return text;
        count = count * 10 + static_cast<size_t>(text[i] - '0');
    }
    const std::string piece = text.substr(colon + 1, newline - colon - 1);
    if (count > 1000000 || piece.empty() || piece.size() > 16) return text;
    std::string out;
    out.reserve(piece.size() * count + (text.size() - newline - 1));
    for (size_t i = 0; i < count; ++i) out += piece;
    return out + text.substr(newline + 1);
}

// A folder of this process's own under the system's temporary folder, made
// empty on each call and removed when the run ends (a crash leaves it to look at).
inline std::filesystem::path FreshFolder(const std::string& name) {
    struct Base {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("qoro_fuzz_" + std::to_string(::getpid()));
        ~Base() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Base base;
    std::filesystem::path dir = base.path / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace fuzz
