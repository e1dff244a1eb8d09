// The content catalog over a content folder: entries, bundles and labels;
// lookups of what it lists must answer.
#include <stdexcept>

#include "FuzzSupport.h"
#include "platform/addressables/ContentCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = fuzz::FreshFolder("catalog");
    platform::ContentCatalog catalog;
    try {
        catalog = platform::ContentCatalog::Parse(root, fuzz::ExpandedText(data, size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    (void)catalog.Find("text/hello");
    (void)catalog.FindBundle("fixture");
    (void)catalog.WithLabel("common");
    return 0;
}
