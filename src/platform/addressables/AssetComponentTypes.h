#pragma once

namespace platform {

// Registers the template types of the headless graphics: "Image" (no
// fields), "Slider" (`minValue`, `maxValue`, `value`), "Renderer" and
// "ParticleSystem" (no fields).
void RegisterAssetComponentTypes();

}  // namespace platform
