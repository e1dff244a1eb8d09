// Object templates: parse the JSON tree, then build it in a fresh engine
// with every component kind the game registers, then tear it all down.
#include <stdexcept>

#include "FuzzSupport.h"
#include "assets/SharedResourceTypes.h"
#include "platform/addressables/AssetComponentTypes.h"
#include "platform/addressables/GameObjectTemplate.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiComponentTypes.h"
#include "presentation/EffectComponentTypes.h"
#include "presentation/PresentationComponentTypes.h"
#include "sound/SoundComponentTypes.h"
#include "ui/ListComponentTypes.h"
#include "ui/ScriptListComponentTypes.h"
#include "ui/ViewComponentTypes.h"
#include "ui/WidgetComponentTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::RegisterUiComponentTypes();
    RegisterViewComponentTypes();
    RegisterWidgetComponentTypes();
    RegisterListComponentTypes();
    RegisterScriptListComponentTypes();
    platform::RegisterAssetComponentTypes();
    RegisterSharedResourceTypes();
    RegisterPresentationComponentTypes();
    RegisterEffectComponentTypes();
    RegisterSoundComponentTypes();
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
