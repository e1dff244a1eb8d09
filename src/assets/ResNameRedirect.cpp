#include "assets/ResNameRedirect.h"

#include <algorithm>

const std::string ResNameRedirect::NAME_ENCRYPT_KEY = QORO_NAME_ENCRYPT_KEY;

const std::vector<uint8_t>& ResNameRedirect::GetFileEncryptKeyCode() {
    if (!NAME_ENCRYPT_KEY_CODE) NAME_ENCRYPT_KEY_CODE.emplace(NAME_ENCRYPT_KEY.begin(), NAME_ENCRYPT_KEY.end());
    return *NAME_ENCRYPT_KEY_CODE;
}

void ResNameRedirect::EncryptBytes(std::span<uint8_t> body, int len) {
    // A length past the end covers the whole array rather than running off it.
    size_t n = len < 0 ? body.size() : std::min(body.size(), static_cast<size_t>(len));
    const std::vector<uint8_t>& key = GetFileEncryptKeyCode();
    for (size_t i = 0; i < n; ++i) body[i] ^= key[i % key.size()];
}
