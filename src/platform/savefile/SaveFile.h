#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/CodecResult.h"
#include "platform/savefile/SaveFileSettings.h"

namespace platform {

// The encrypted save-file package. A file holds a fresh random 16-byte
// initialisation vector, then the content under AES-128-CBC with PKCS#7
// padding; the key is PBKDF2-HMAC-SHA1 of the password with the vector as
// salt and 100 iterations. File names are relative to the settings' folder
// and may not leave it. Writes go through a temporary file and a rename, so a
// failed write leaves the old file. Failures are answered, never thrown;
// settings without a folder, a password or a positive buffer size throw.
class SaveFile {
  public:
    static CodecStatus Write(const SaveFileSettings& s, std::string_view name,
                             std::span<const uint8_t> content);
    // The deciphered content; a missing, short or undecipherable file (wrong
    // password, damage) fails with the reason.
    static CodecResult<std::vector<uint8_t>> Read(const SaveFileSettings& s, std::string_view name);
    static bool Exists(const SaveFileSettings& s, std::string_view name);
    // Copies the exact bytes of one file over another.
    static CodecStatus Copy(const SaveFileSettings& s, std::string_view from, std::string_view to);
    // Deletes the file; a missing file is no failure.
    static CodecStatus Delete(const SaveFileSettings& s, std::string_view name);
    // The path a name resolves to, or the reason it is refused.
    static CodecResult<std::string> PathOf(const SaveFileSettings& s, std::string_view name);

    // Tests: where initialisation vectors come from (random bytes by default).
    static void SetIvSourceForTests(std::function<void(std::span<uint8_t, 16>)> source);
    static void ResetForTests() { SetIvSourceForTests(nullptr); }
};

}  // namespace platform
