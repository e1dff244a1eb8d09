#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The single point where asset keys could map to other stored names (the
// mapping is the identity), and the byte scrambler that goes with it.
class ResNameRedirect {
public:
    // 12 ASCII characters, a build setting.
    static const std::string NAME_ENCRYPT_KEY;

    static std::string GetRedirectName(const std::string& name) { return name; }
    // XORs the first `len` bytes of body (all of them when len < 0) with the
    // key bytes; applying it twice restores the data.
    static void EncryptBytes(std::span<uint8_t> body, int len);
    static const std::vector<uint8_t>& GetFileEncryptKeyCode();

private:
    static inline std::optional<std::vector<uint8_t>> NAME_ENCRYPT_KEY_CODE;
};
