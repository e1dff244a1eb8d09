#pragma once
#include <string>

namespace platform {

// How serialised values would be written; raw reads and writes take content as it is.
enum class SaveFormat { Json };

// One settings object of the save-file package. Every file is enciphered with
// AES-128 under `password`.
struct SaveFileSettings {
    std::string folder;    // every file name resolves inside it
    std::string password;  // never logged
    SaveFormat format = SaveFormat::Json;
    int bufferSize = 2048;  // bytes per read or write of the file
};

}  // namespace platform
