#pragma once

// Registers the UI toolkit's template kinds, the canvas system's included:
// "LuaInjector", "DlgBehavior", "CustomCanvasScaler", "StretchAdapter",
// "IconAdapter", and the component kinds an injector may name as values.
void RegisterViewComponentTypes();
