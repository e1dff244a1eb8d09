#pragma once

#include "platform/addressables/ComponentRegistry.h"

namespace platform {

class CanvasScaler;
class HorizontalOrVerticalLayoutGroup;
class Graphic;
class Image;
class RawImage;
class Shadow;
class Text;

// Registers the canvas system's kinds with the template registry:
// "RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "GraphicRaycaster",
// "EventSystem", "Image", "RawImage", "Text", "Mask", "RectMask2D", "Shadow",
// "LayoutElement", "HorizontalLayoutGroup", "VerticalLayoutGroup",
// "GridLayoutGroup", "ContentSizeFitter", "ScrollRect", "Button", "Toggle",
// "ToggleGroup", "Slider", "InputField". Fields that name another object
// take its path from the component's object ("" for the object itself).
void RegisterUiComponentTypes();
// The template fields of the registered kinds, for kinds derived from them
// and registered elsewhere.
void SetUpCanvasScaler(CanvasScaler& s, const ComponentRegistry::Fields& f);
void SetUpGraphic(Graphic& g, const ComponentRegistry::Fields& f);
void SetUpImage(Image& i, const ComponentRegistry::Fields& f);
void SetUpRawImage(RawImage& r, const ComponentRegistry::Fields& f);
void SetUpText(Text& t, const ComponentRegistry::Fields& f);
void SetUpShadow(Shadow& s, const ComponentRegistry::Fields& f);
void SetUpLineGroup(HorizontalOrVerticalLayoutGroup& g, const ComponentRegistry::Fields& f);

}  // namespace platform
