// The script archive: a zip in memory read into the module cache, then
// modules and protocol descriptors taken out of it.
#include <stdexcept>

#include "FuzzSupport.h"
#include "scripting/LuaZip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LuaZip zip;
    try {
        zip.CacheAllEntry(fuzz::Bytes(data, size));
    } catch (const std::exception&) {
        return 0;
    }
    for (const char* module : {"app.main", "app/main", "main"}) {
        std::string name = module;
        (void)zip.Load(name);
    }
    (void)zip.LoadProto("game");
    zip.CloseZip();
    return 0;
}
