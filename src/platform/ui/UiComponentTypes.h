#pragma once

#include "platform/addressables/ComponentRegistry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform {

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
template <class T>
void GraphicFields(ComponentRegistry::Kind<T>& k) {
    k.Field("color", &Graphic::color, &Graphic::set_color, "Tint multiplied into what is drawn.")
        .Field("raycastTarget", &Graphic::raycastTarget, &Graphic::set_raycastTarget,
               "Whether pointer events can hit it.");
}

template <class T>
void ImageFields(ComponentRegistry::Kind<T>& k) {
    GraphicFields(k);
    k.Enum("type", &Image::type, &Image::set_type, ComponentRegistry::Numbered({"Simple", "Sliced", "Tiled", "Filled"}),
           "How the sprite fills the rectangle.")
        .Field("preserveAspect", &Image::preserveAspect, &Image::set_preserveAspect,
               "Simple and filled images keep the sprite's aspect ratio.")
        .Field("fillCenter", &Image::fillCenter, &Image::set_fillCenter,
               "Sliced and tiled images draw their middle part.")
        .Enum("fillMethod", &Image::fillMethod, &Image::set_fillMethod,
              ComponentRegistry::Numbered({"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"}),
              "How a filled image grows.")
        .Enum("fillOrigin", &Image::fillOrigin, &Image::set_fillOrigin, ComponentRegistry::Range(0, 3),
              "The side or corner a filled image grows from.")
        .Field("fillAmount", &Image::fillAmount, &Image::set_fillAmount, "Part shown of a filled image, 0 to 1.")
        .Field("fillClockwise", &Image::fillClockwise, &Image::set_fillClockwise,
               "Radial fills grow clockwise.")
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier, &Image::set_pixelsPerUnitMultiplier,
               "Scales the sprite's border for sliced and tiled images.");
}

template <class T>
void TextFields(ComponentRegistry::Kind<T>& k) {
    GraphicFields(k);
    k.Field("text", &Text::text, &Text::set_text, "The string shown.")
        .Field("font", &Text::font, &Text::set_font, "The font's name.")
        .Field("fontSize", &Text::fontSize, &Text::set_fontSize, "Size of the letters in canvas units.")
        .Enum("fontStyle", &Text::fontStyle, &Text::set_fontStyle,
              ComponentRegistry::Numbered({"Normal", "Bold", "Italic", "BoldAndItalic"}), "The font's style.")
        .Field("lineSpacing", &Text::lineSpacing, &Text::set_lineSpacing, "Line height as a multiple of the font's.");
}

template <class T>
void CanvasScalerFields(ComponentRegistry::Kind<T>& k) {
    k.Enum("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::set_uiScaleMode,
           ComponentRegistry::Numbered({"ConstantPixelSize", "ScaleWithScreenSize"}), "How the canvas scales.")
        .Field("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::set_scaleFactor,
               "The scale with a constant pixel size.")
        .Field("referenceResolution", &CanvasScaler::referenceResolution, &CanvasScaler::set_referenceResolution,
               "The screen size the layout was made for, when scaling with the screen.")
        .Enum("screenMatchMode", &CanvasScaler::screenMatchMode, &CanvasScaler::set_screenMatchMode,
              ComponentRegistry::Numbered({"MatchWidthOrHeight", "Expand", "Shrink"}),
              "How width and height are weighed when the screen's shape differs.")
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::set_matchWidthOrHeight,
               "0 matches the width, 1 the height, in between blends (logarithmically).")
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit,
               &CanvasScaler::set_referencePixelsPerUnit, "Sprite pixels per canvas unit.");
}

// "padding" is [left, right, top, bottom] in whole units.
FieldInfo LayoutPaddingField();

template <class T>
void LayoutGroupFields(ComponentRegistry::Kind<T>& k) {
    k.Custom(LayoutPaddingField())
        .Enum("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::set_childAlignment,
              ComponentRegistry::Numbered({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                           "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"}),
              "Where the children sit when they do not fill the group.");
}

template <class T>
void LineGroupFields(ComponentRegistry::Kind<T>& k) {
    using G = HorizontalOrVerticalLayoutGroup;
    LayoutGroupFields(k);
    k.Field("spacing", &G::spacing, &G::set_spacing, "Space between children.")
        .Field("childForceExpandWidth", &G::childForceExpandWidth, &G::set_childForceExpandWidth,
               "Children share any spare width.")
        .Field("childForceExpandHeight", &G::childForceExpandHeight, &G::set_childForceExpandHeight,
               "Children share any spare height.")
        .Field("childControlWidth", &G::childControlWidth, &G::set_childControlWidth,
               "The group sets its children's widths.")
        .Field("childControlHeight", &G::childControlHeight, &G::set_childControlHeight,
               "The group sets its children's heights.")
        .Field("childScaleWidth", &G::childScaleWidth, &G::set_childScaleWidth,
               "Children's x scale counts in their size.")
        .Field("childScaleHeight", &G::childScaleHeight, &G::set_childScaleHeight,
               "Children's y scale counts in their size.")
        .Field("reverseArrangement", &G::reverseArrangement, &G::set_reverseArrangement,
               "Children are placed last first.");
}

template <class T>
void SelectableFields(ComponentRegistry::Kind<T>& k) {
    k.Field("interactable", &Selectable::interactable, &Selectable::set_interactable, "It takes input.")
        .Link("targetGraphic", &Selectable::targetGraphic, &Selectable::set_targetGraphic, "Image",
              "The graphic that shows its state.");
}

}  // namespace platform
