#include "platform/addressables/AssetComponentTypes.h"

#include "platform/addressables/ComponentRegistry.h"
#include "platform/addressables/Renderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/ui/UiComponentTypes.h"

namespace platform {

void RegisterAssetComponentTypes() {
    using CR = ComponentRegistry;
    // Shared-resource templates name images and sliders: those come with the UI model's types.
    RegisterUiComponentTypes();
    CR::Register<Renderer>("Renderer");
    CR::Register<ParticleSystem>("ParticleSystem");
}

}  // namespace platform
