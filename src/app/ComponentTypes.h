#pragma once
// Every component kind the program's templates may name, registered in one
// place so the first scene and the template fuzzer cannot drift apart.
#include "assets/SharedResourceTypes.h"
#include "platform/addressables/AssetComponentTypes.h"
#include "presentation/EffectComponentTypes.h"
#include "presentation/PresentationComponentTypes.h"
#include "sound/SoundComponentTypes.h"
#include "ui/ListComponentTypes.h"
#include "ui/ScriptListComponentTypes.h"
#include "ui/ViewComponentTypes.h"
#include "ui/WidgetComponentTypes.h"

// The canvas system's own kinds come in with the view kinds.
inline void RegisterComponentTypes() {
    RegisterViewComponentTypes();
    RegisterWidgetComponentTypes();
    RegisterListComponentTypes();
    RegisterScriptListComponentTypes();
    platform::RegisterAssetComponentTypes();
    RegisterSharedResourceTypes();
    RegisterPresentationComponentTypes();
    RegisterEffectComponentTypes();
    RegisterSoundComponentTypes();
}
