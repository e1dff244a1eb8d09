#pragma once

#include "platform/addressables/ComponentRegistry.h"

namespace platform {

class CanvasScaler;

// Registers the canvas system's kinds with the template registry:
// "RectTransform", "Canvas", "CanvasScaler", "CanvasGroup".
void RegisterUiComponentTypes();
// The template fields of a canvas scaler, for kinds of scaler registered elsewhere.
void SetUpCanvasScaler(CanvasScaler& s, const ComponentRegistry::Fields& f);

}  // namespace platform
