#pragma once

// Registers the UI toolkit's template kinds, the canvas system's included:
// "LuaInjector", "DlgBehavior", "CustomCanvasScaler", "StretchAdapter",
// "IconAdapter", "Camera" and "CameraAdapter".
void RegisterViewComponentTypes();
