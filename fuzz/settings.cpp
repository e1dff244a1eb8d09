// The content folder's settings file.
#include "FuzzSupport.h"
#include "platform/addressables/RuntimeSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto settings = platform::RuntimeSettings::Parse(fuzz::ExpandedText(data, size), &error);
    if (!settings && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
