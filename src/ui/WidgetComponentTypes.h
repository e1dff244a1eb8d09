#pragma once

// Registers the template kinds of the small widgets: "SimpleAnim",
// "UiProgress", "EzUIAtlasImage", "EzUISpriteAnimation", "EzUIAnimSlider",
// "BtnExtend", "EzUIPressScale", "UiRotateAni", "RawImageUVScroll",
// "SingleToggle", "SubImage", and the mesh effects.
void RegisterWidgetComponentTypes();
