// The framework file format read from bytes: marker, cipher, and LZMA when
// the first byte asks for it; and the cipher undoing itself.
#include <stdexcept>

#include "FuzzSupport.h"
#include "framework/FileUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bool zip = fuzz::TakeByte(data, size) & 1;
    try {
        (void)FileUtility::FileDecrypt(fuzz::Bytes(data, size), zip);
    } catch (const std::runtime_error&) {
    }
    std::vector<uint8_t> body(data, data + size);
    int len = size > 0 ? data[0] % (static_cast<int>(size) + 1) : -1;
    FileUtility::EncryptBytes(body, len);
    FileUtility::EncryptBytes(body, len);
    if (!std::equal(body.begin(), body.end(), data)) __builtin_trap();
    return 0;
}
