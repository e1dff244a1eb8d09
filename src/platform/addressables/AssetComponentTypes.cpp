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
    CR::Kind<Renderer>("Renderer",
                       "Draws a mesh or sprite with its materials (none from a template; nothing is drawn headless).");
    CR::Kind<ParticleSystem>("ParticleSystem",
                             "A particle emitter the scripts play and stop; it starts stopped, copies too.");
}

}  // namespace platform
