#pragma once

namespace platform {

// Registers the template types of the headless graphics: "Image" (no
// fields), "Slider" (`minValue`, `maxValue`, `value`) and "Renderer".
void RegisterAssetComponentTypes();

}  // namespace platform
