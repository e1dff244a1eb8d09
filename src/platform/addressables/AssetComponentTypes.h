#pragma once

namespace platform {

// Registers the template types of the headless graphics, "Renderer" and
// "ParticleSystem", with the UI model's types.
void RegisterAssetComponentTypes();

}  // namespace platform
