// Object templates: parse the JSON tree, then build it in a fresh engine
// with every component kind the game registers, then tear it all down.
#include <stdexcept>

#include "FuzzSupport.h"
#include "app/ComponentTypes.h"
#include "platform/addressables/GameObjectTemplate.h"
#include "platform/engine/Engine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterComponentTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<platform::GameObjectTemplate> t;
    try {
        t = platform::GameObjectTemplate::Parse(fuzz::Text(data, size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    platform::Engine engine;
    try {
        t->Build(nullptr);
        // A frame runs the new components' first updates.
        engine.Step();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
