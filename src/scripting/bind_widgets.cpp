#include <lua.hpp>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/EzDebug.h"
#include "platform/addressables/RawAsset.h"
#include "platform/addressables/Sprite.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaCallback.h"
#include "scripting/lua/Bindings.h"
#include "ui/BtnExtend.h"
#include "ui/CameraAdapter.h"
#include "ui/ClickHandler.h"
#include "ui/CustomCanvasScaler.h"
#include "ui/DialogItem.h"
#include "ui/DragIn.h"
#include "ui/DragItemView.h"
#include "ui/DragSupport.h"
#include "ui/DropSupport.h"
#include "ui/EzUIAnimSlider.h"
#include "ui/EzUIAtlasImage.h"
#include "ui/EzUIBetterOutline.h"
#include "ui/EzUIEmpty4Raycast.h"
#include "ui/EzUIMirror.h"
#include "ui/EzUIPressScale.h"
#include "ui/EzUISpriteAnimation.h"
#include "ui/HoleMask.h"
#include "ui/IconAdapter.h"
#include "ui/ListViewSizeKeeper.h"
#include "ui/LongPressEventTrigger.h"
#include "ui/RawImageUVScroll.h"
#include "ui/SimpleAnim.h"
#include "ui/SingleToggle.h"
#include "ui/StretchAdapter.h"
#include "ui/SubImage.h"
#include "ui/UiProgress.h"
#include "ui/UiRotateAni.h"
#include "ui/VerticalAnimateLayout.h"
#include "ui/ViewDialog.h"
#include "ui/ViewPopBar.h"

using namespace platform;

namespace {

template <class T>
bool Bound(lua_State* L) {
    return lua::StateData::Of(L).Find(typeid(T)) != nullptr;
}

// Sprites, atlases and materials cross as the objects they are; the asset
// family owns their classes, so they are taken here as any object and checked.
template <class T>
T* As(Object* o, const char* what) {
    if (!o) return nullptr;
    auto* t = dynamic_cast<T*>(o);
    if (!t) throw std::invalid_argument(std::string("a ") + what + " expected, got " + o->name());
    return t;
}

// The listeners of a control's event, reached from Lua through the control:
// once the control is destroyed, touching its event is an error.
template <class Ev>
struct ScriptEvent {
    Ref<Object> owner;
    Ev& (*get)(Object&) = nullptr;

    Ev& event() const {
        Object* o = owner.get();
        if (!o) throw std::runtime_error("attempt to use the event of a destroyed object");
        return get(*o);
    }
};

// `Get` names the event: a member function answering it or a data member.
template <auto Get, class T>
auto EventOf(T& self) {
    using Ev = std::remove_cvref_t<decltype(std::invoke(Get, self))>;
    auto e = std::make_shared<ScriptEvent<Ev>>();
    e->owner = &self;
    e->get = [](Object& o) -> Ev& { return std::invoke(Get, static_cast<T&>(o)); };
    return e;
}

template <class Ev>
struct EventBinder;
template <class... A>
struct EventBinder<UiEvent<A...>> {
    using E = ScriptEvent<UiEvent<A...>>;
    static void Bind(lua_State* L, const char* name) {
        lua::Class<E>(L, name)
            .Method(
                "AddListener",
                [](E& e, lua::Function fn) {
                    return e.event().AddListener(LuaCallback<A...>(std::move(fn)));
                },
                "(fn) -> token; adds a run-time listener (a failing one is logged); 0 for nil")
            .Method(
                "RemoveListener", [](E& e, int token) { e.event().RemoveListener(token); },
                "(token from AddListener); removes that listener")
            .Method(
                "RemoveAllListeners", [](E& e) { e.event().RemoveAllListeners(); },
                "drops the run-time listeners; the template's own stay")
            .Method(
                "Invoke", [](E& e, std::remove_cvref_t<A>... args) { e.event().Invoke(args...); },
                "(the event's arguments); runs the template's listeners, then the run-time ones")
            .Getter(
                "listenerCount", [](E& e) { return e.event().listenerCount(); }, "the run-time listeners");
    }
};

void BindEvents(lua_State* L) {
    EventBinder<UiEvent<>>::Bind(L, "UiEvent");
    EventBinder<UiEvent<bool>>::Bind(L, "UiEventBool");
    EventBinder<UiEvent<float>>::Bind(L, "UiEventFloat");
    EventBinder<UiEvent<Vector2>>::Bind(L, "UiEventVector2");
    EventBinder<UiEvent<const std::string&>>::Bind(L, "UiEventString");
    EventBinder<UiEvent<GameObject*>>::Bind(L, "UiEventGameObject");
}

// Rectangles and paddings cross as copies: changing one changes nothing
// until it is written back.
void BindCopies(lua_State* L) {
    if (!Bound<Rect>(L))
        lua::Class<Rect>(L, "Rect")
            .Static(
                "New",
                [](float x, float y, float width, float height) {
                    return std::make_shared<Rect>(Rect{x, y, width, height});
                },
                "(x, y, width, height) -> Rect")
            .Field("x", &Rect::x, "left edge")
            .Field("y", &Rect::y, "bottom edge")
            .Field("width", &Rect::width)
            .Field("height", &Rect::height)
            .Getter("xMin", &Rect::xMin)
            .Getter("yMin", &Rect::yMin)
            .Getter("xMax", &Rect::xMax)
            .Getter("yMax", &Rect::yMax)
            .Getter("size", &Rect::size, "Vector2 (width, height)")
            .Getter("center", &Rect::center, "Vector2");
    if (!Bound<RectOffset>(L))
        lua::Class<RectOffset>(L, "RectOffset")
            .Static(
                "New",
                [](int left, int right, int top, int bottom) {
                    return std::make_shared<RectOffset>(RectOffset{left, right, top, bottom});
                },
                "(left, right, top, bottom) -> RectOffset, in pixels")
            .Field("left", &RectOffset::left)
            .Field("right", &RectOffset::right)
            .Field("top", &RectOffset::top)
            .Field("bottom", &RectOffset::bottom)
            .Getter("horizontal", &RectOffset::horizontal, "left + right")
            .Getter("vertical", &RectOffset::vertical, "top + bottom");
}

void BindRects(lua_State* L) {
    lua::Class<Transform, Component>(L, "Transform")
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex,
                "() -> index among its parent's children, from 0")
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex, "(index from 0); moves it among its siblings")
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling, "drawn first among its siblings")
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling, "drawn last among its siblings");

    using RT = RectTransform;
    lua::Class<RT, Transform>(L, "RectTransform")
        .Getter("anchorMin", &RT::anchorMin, "Vector2, 0..1 of the parent")
        .Setter("anchorMin", &RT::set_anchorMin)
        .Getter("anchorMax", &RT::anchorMax, "Vector2, 0..1 of the parent")
        .Setter("anchorMax", &RT::set_anchorMax)
        .Getter("pivot", &RT::pivot, "Vector2, 0..1 of its own rectangle")
        .Setter("pivot", &RT::set_pivot)
        .Getter("anchoredPosition", &RT::anchoredPosition, "Vector2, the pivot from the anchors, in units")
        .Setter("anchoredPosition", &RT::set_anchoredPosition)
        .Getter("sizeDelta", &RT::sizeDelta, "Vector2, the size beyond the anchors' span, in units")
        .Setter("sizeDelta", &RT::set_sizeDelta)
        .Getter("offsetMin", &RT::offsetMin, "Vector2, the lower-left corner from its anchor")
        .Setter("offsetMin", &RT::set_offsetMin)
        .Getter("offsetMax", &RT::offsetMax, "Vector2, the upper-right corner from its anchor")
        .Setter("offsetMax", &RT::set_offsetMax)
        .Getter(
            "rect", [](RT& r) { return std::make_shared<Rect>(r.rect()); },
            "a copy of the rectangle in local space, from the pivot")
        .Method("SetSizeWithCurrentAnchors", &RT::SetSizeWithCurrentAnchors,
                "(axis: 0 horizontal, 1 vertical; size in units); anchors kept")
        .Method(
            "GetWorldCorners",
            [](RT& r, Vector3& bl, Vector3& tl, Vector3& tr, Vector3& br) {
                auto c = r.GetWorldCorners();
                bl = c[0], tl = c[1], tr = c[2], br = c[3];
            },
            "() -> four Vector3: bottom-left, top-left, top-right, bottom-right, in world space")
        .Method(
            "GetLocalCorners",
            [](RT& r, Vector3& bl, Vector3& tl, Vector3& tr, Vector3& br) {
                auto c = r.GetLocalCorners();
                bl = c[0], tl = c[1], tr = c[2], br = c[3];
            },
            "() -> four Vector3 as GetWorldCorners, in local space");
}

void BindCanvas(lua_State* L) {
    lua::Class<UIBehaviour, Behaviour>(L, "UIBehaviour");

    lua::Class<Canvas, Behaviour>(L, "Canvas")
        .Getter("sortingOrder", &Canvas::sortingOrder, "integer; higher draws and takes pointers first")
        .Setter("sortingOrder", &Canvas::set_sortingOrder)
        .Getter("overrideSorting", &Canvas::overrideSorting, "a nested canvas sorts by its own order")
        .Setter("overrideSorting", &Canvas::set_overrideSorting)
        .Getter("renderMode", &Canvas::renderMode, "0 overlay, 1 camera, 2 world")
        .Setter("renderMode", &Canvas::set_renderMode)
        .Getter("scaleFactor", &Canvas::scaleFactor, "screen pixels per canvas unit")
        .Setter("scaleFactor", &Canvas::set_scaleFactor)
        .Getter("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
        .Setter("referencePixelsPerUnit", &Canvas::set_referencePixelsPerUnit)
        .Getter("targetDisplay", &Canvas::targetDisplay, "display index from 0")
        .Setter("targetDisplay", &Canvas::set_targetDisplay)
        .Getter("isRootCanvas", &Canvas::isRootCanvas, "no canvas above it")
        .Getter("rootCanvas", &Canvas::rootCanvas, "the top canvas of its hierarchy")
        .Getter("renderingSize", &Canvas::renderingSize, "Vector2, in pixels");

    lua::Class<CanvasGroup, Component>(L, "CanvasGroup")
        .Getter("alpha", &CanvasGroup::alpha, "0..1, multiplies the graphics below")
        .Setter("alpha", &CanvasGroup::set_alpha, "clamped to 0..1")
        .Getter("interactable", &CanvasGroup::interactable, "the controls below take input")
        .Setter("interactable", &CanvasGroup::set_interactable)
        .Getter("blocksRaycasts", &CanvasGroup::blocksRaycasts, "the graphics below catch pointers")
        .Setter("blocksRaycasts", &CanvasGroup::set_blocksRaycasts)
        .Getter("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .Setter("ignoreParentGroups", &CanvasGroup::set_ignoreParentGroups);

    lua::Class<CanvasScaler, UIBehaviour>(L, "CanvasScaler")
        .Getter("uiScaleMode", &CanvasScaler::uiScaleMode, "0 constant pixel size, 1 scale with screen size")
        .Setter("uiScaleMode", &CanvasScaler::set_uiScaleMode)
        .Getter("scaleFactor", &CanvasScaler::scaleFactor)
        .Setter("scaleFactor", &CanvasScaler::set_scaleFactor)
        .Getter("referenceResolution", &CanvasScaler::referenceResolution, "Vector2, in pixels")
        .Setter("referenceResolution", &CanvasScaler::set_referenceResolution)
        .Getter("screenMatchMode", &CanvasScaler::screenMatchMode,
                "0 match width or height, 1 expand, 2 shrink")
        .Setter("screenMatchMode", &CanvasScaler::set_screenMatchMode)
        .Getter("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, "0 width .. 1 height")
        .Setter("matchWidthOrHeight", &CanvasScaler::set_matchWidthOrHeight)
        .Getter("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit)
        .Setter("referencePixelsPerUnit", &CanvasScaler::set_referencePixelsPerUnit);
    lua::Class<CustomCanvasScaler, CanvasScaler>(L, "CustomCanvasScaler");
}

void BindGraphics(lua_State* L) {
    lua::Class<Graphic, UIBehaviour>(L, "Graphic")
        .Getter("color", &Graphic::color, "Color")
        .Setter("color", &Graphic::set_color)
        .Getter("raycastTarget", &Graphic::raycastTarget, "catches pointers")
        .Setter("raycastTarget", &Graphic::set_raycastTarget)
        .Getter(
            "material", [](Graphic& g) -> Object* { return g.material(); }, "the material, or nil")
        .Setter("material", [](Graphic& g, Object* m) { g.set_material(As<Material>(m, "Material")); })
        .Getter("rectTransform", &Graphic::rectTransform)
        .Getter("canvas", &Graphic::canvas, "the nearest enabled canvas on its object or above")
        .Method("SetNativeSize", &Graphic::SetNativeSize, "sizes it to its content's own size")
        .Method("SetAllDirty", &Graphic::SetAllDirty, "rebuilds its mesh, material and layout")
        .Method("SetVerticesDirty", &Graphic::SetVerticesDirty, "rebuilds its mesh");

    lua::Class<Image, Graphic>(L, "Image")
        .Getter(
            "sprite", [](Image& i) -> Object* { return i.sprite(); }, "the Sprite, or nil")
        .Setter("sprite", [](Image& i, Object* s) { i.set_sprite(As<Sprite>(s, "Sprite")); })
        .Getter("type", &Image::type, "0 simple, 1 sliced, 2 tiled, 3 filled")
        .Setter("type", &Image::set_type)
        .Getter("preserveAspect", &Image::preserveAspect)
        .Setter("preserveAspect", &Image::set_preserveAspect)
        .Getter("fillCenter", &Image::fillCenter)
        .Setter("fillCenter", &Image::set_fillCenter)
        .Getter("fillMethod", &Image::fillMethod,
                "0 horizontal, 1 vertical, 2 radial 90, 3 radial 180, 4 radial 360")
        .Setter("fillMethod", &Image::set_fillMethod, "starts again from the first origin")
        .Getter("fillAmount", &Image::fillAmount, "0..1")
        .Setter("fillAmount", &Image::set_fillAmount, "clamped to 0..1")
        .Getter("fillClockwise", &Image::fillClockwise)
        .Setter("fillClockwise", &Image::set_fillClockwise)
        .Getter("fillOrigin", &Image::fillOrigin, "the edge or corner the fill starts from, per method")
        .Setter("fillOrigin", &Image::set_fillOrigin)
        .Getter("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Setter("pixelsPerUnitMultiplier", &Image::set_pixelsPerUnitMultiplier)
        .Getter("pixelsPerUnit", &Image::pixelsPerUnit, "sprite pixels per canvas unit")
        .Getter("preferredWidth", &Image::preferredWidth, "the sprite's width in canvas units")
        .Getter("preferredHeight", &Image::preferredHeight, "the sprite's height in canvas units");

    lua::Class<RawImage, Graphic>(L, "RawImage")
        .Getter("texture", &RawImage::texture, "the texture asset, or nil")
        .Setter("texture", &RawImage::set_texture)
        .Getter(
            "uvRect", [](RawImage& r) { return std::make_shared<Rect>(r.uvRect()); },
            "a copy of the part of the texture drawn, 0..1")
        .Setter("uvRect",
                [](RawImage& r, Rect* uv) {
                    if (!uv) throw std::invalid_argument("uvRect needs a Rect");
                    r.set_uvRect(*uv);
                })
        .Getter("textureSize", &RawImage::textureSize, "Vector2 in pixels; (0, 0) when not known");

    lua::Class<Text, Graphic>(L, "Text")
        .Getter("text", &Text::text, "the label, UTF-8")
        .Setter("text", &Text::set_text)
        .Getter("font", &Text::font, "the font's name; empty for the built-in one")
        .Setter("font", &Text::set_font)
        .Getter("fontSize", &Text::fontSize, "in pixels")
        .Setter("fontSize", &Text::set_fontSize)
        .Getter("fontStyle", &Text::fontStyle, "0 normal, 1 bold, 2 italic, 3 bold and italic")
        .Setter("fontStyle", &Text::set_fontStyle)
        .Getter("lineSpacing", &Text::lineSpacing, "times the font size")
        .Setter("lineSpacing", &Text::set_lineSpacing)
        .Getter("preferredWidth", &Text::preferredWidth, "the width of the text on one line, in pixels")
        .Getter("preferredHeight", &Text::preferredHeight, "a line per line break, in pixels");

    lua::Class<Mask, UIBehaviour>(L, "Mask")
        .Getter("showMaskGraphic", &Mask::showMaskGraphic, "the masking graphic is drawn too")
        .Setter("showMaskGraphic", &Mask::set_showMaskGraphic)
        .Getter("graphic", &Mask::graphic, "the graphic on its object that masks")
        .Method("MaskEnabled", &Mask::MaskEnabled, "() -> active, enabled and with a graphic");
    lua::Class<RectMask2D, UIBehaviour>(L, "RectMask2D")
        .Getter("padding", &RectMask2D::padding, "Vector4: left, bottom, right, top insets")
        .Setter("padding", &RectMask2D::set_padding)
        .Getter("softness", &RectMask2D::softness, "Vector2, in units")
        .Setter("softness", &RectMask2D::set_softness, "negative parts become 0");

    lua::Class<BaseMeshEffect, UIBehaviour>(L, "BaseMeshEffect")
        .Getter("graphic", &BaseMeshEffect::graphic, "the graphic on its object it works on");
    lua::Class<Shadow, BaseMeshEffect>(L, "Shadow")
        .Getter("effectColor", &Shadow::effectColor, "Color")
        .Setter("effectColor", &Shadow::set_effectColor)
        .Getter("effectDistance", &Shadow::effectDistance, "Vector2, in units")
        .Setter("effectDistance", &Shadow::set_effectDistance)
        .Getter("useGraphicAlpha", &Shadow::useGraphicAlpha, "the copy takes the graphic's alpha too")
        .Setter("useGraphicAlpha", &Shadow::set_useGraphicAlpha);
}

void BindControls(lua_State* L) {
    lua::Class<Selectable, UIBehaviour>(L, "Selectable")
        .Getter("interactable", &Selectable::interactable, "takes input (canvas groups above have a say too)")
        .Setter("interactable", &Selectable::set_interactable)
        .Getter("targetGraphic", &Selectable::targetGraphic, "the graphic showing its state")
        .Setter("targetGraphic", &Selectable::set_targetGraphic)
        .Method("IsInteractable", &Selectable::IsInteractable,
                "() -> interactable, and no canvas group says no")
        .Method("Select", &Selectable::Select, "makes it the event system's selected object");

    lua::Class<Button, Selectable>(L, "Button")
        .Getter(
            "onClick", [](Button& b) { return EventOf<&Button::onClick>(b); }, "UiEvent, run on a click");

    lua::Class<Toggle, Selectable>(L, "Toggle")
        .Getter("isOn", &Toggle::isOn)
        .Setter("isOn", &Toggle::set_isOn, "the listeners hear of a change")
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify, "(on); the listeners hear nothing")
        .Getter("group", &Toggle::group, "the ToggleGroup, or nil")
        .Setter("group", &Toggle::set_group)
        .Getter(
            "onValueChanged", [](Toggle& t) { return EventOf<&Toggle::onValueChanged>(t); },
            "UiEventBool, run with the new value");

    lua::Class<ToggleGroup, UIBehaviour>(L, "ToggleGroup")
        .Getter("allowSwitchOff", &ToggleGroup::allowSwitchOff, "all of them may be off")
        .Setter("allowSwitchOff", &ToggleGroup::set_allowSwitchOff)
        .Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn, "() -> one of them is on")
        .Method("ActiveToggles", &ToggleGroup::ActiveToggles, "() -> a list of the toggles that are on")
        .Method("GetFirstActiveToggle", &ToggleGroup::GetFirstActiveToggle,
                "() -> the first toggle on, or nil")
        .Method(
            "SetAllTogglesOff", [](ToggleGroup& g, bool notify) { g.SetAllTogglesOff(notify); },
            "(notify); turns every toggle off")
        .Method(
            "SetAllTogglesOff", [](ToggleGroup& g) { g.SetAllTogglesOff(); },
            "turns every toggle off, telling them")
        .Method(
            "NotifyToggleOn", [](ToggleGroup& g, Toggle* t, bool notify) { g.NotifyToggleOn(t, notify); },
            "(toggle, notify); turns the others off; an error for a toggle not in the group")
        .Method(
            "NotifyToggleOn", [](ToggleGroup& g, Toggle* t) { g.NotifyToggleOn(t); },
            "(toggle); turns the others off, telling them")
        .Method("RegisterToggle", &ToggleGroup::RegisterToggle, "(toggle); makes it a member")
        .Method("UnregisterToggle", &ToggleGroup::UnregisterToggle, "(toggle); no longer a member")
        .Method("EnsureValidState", &ToggleGroup::EnsureValidState, "one toggle on unless all may be off");

    lua::Class<Slider, Selectable>(L, "Slider")
        .Getter("value", &Slider::value)
        .Setter("value", &Slider::set_value, "clamped (and rounded); the listeners hear of a change")
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify,
                "(value); the listeners hear nothing")
        .Getter("minValue", &Slider::minValue)
        .Setter("minValue", &Slider::set_minValue)
        .Getter("maxValue", &Slider::maxValue)
        .Setter("maxValue", &Slider::set_maxValue)
        .Method("SetRange", &Slider::SetRange, "(min, max); both bounds, the lower first whatever the order")
        .Getter("wholeNumbers", &Slider::wholeNumbers, "the value is rounded, halves to even")
        .Setter("wholeNumbers", &Slider::set_wholeNumbers)
        .Getter("direction", &Slider::direction,
                "0 left to right, 1 right to left, 2 bottom to top, 3 top to bottom")
        .Setter("direction", &Slider::set_direction)
        .Getter("normalizedValue", &Slider::normalizedValue, "0..1 between the bounds")
        .Setter("normalizedValue", &Slider::set_normalizedValue)
        .Getter("fillRect", &Slider::fillRect, "RectTransform stretched to the value, or nil")
        .Setter("fillRect", &Slider::set_fillRect)
        .Getter("handleRect", &Slider::handleRect, "RectTransform placed at the value, or nil")
        .Setter("handleRect", &Slider::set_handleRect)
        .Getter(
            "onValueChanged", [](Slider& s) { return EventOf<&Slider::onValueChanged>(s); },
            "UiEventFloat, run with the new value");

    lua::Class<ScrollRect, UIBehaviour>(L, "ScrollRect")
        .Getter("content", &ScrollRect::content, "the RectTransform that scrolls")
        .Setter("content", &ScrollRect::set_content)
        .Getter("viewport", &ScrollRect::viewport, "the RectTransform it is seen through, or nil for its own")
        .Setter("viewport", &ScrollRect::set_viewport)
        .Getter("horizontal", &ScrollRect::horizontal, "scrolls sideways")
        .Setter("horizontal", &ScrollRect::set_horizontal)
        .Getter("vertical", &ScrollRect::vertical, "scrolls up and down")
        .Setter("vertical", &ScrollRect::set_vertical)
        .Getter("movementType", &ScrollRect::movementType, "0 unrestricted, 1 elastic, 2 clamped")
        .Setter("movementType", &ScrollRect::set_movementType)
        .Getter("elasticity", &ScrollRect::elasticity, "seconds to spring back")
        .Setter("elasticity", &ScrollRect::set_elasticity)
        .Getter("inertia", &ScrollRect::inertia, "keeps moving after a drag")
        .Setter("inertia", &ScrollRect::set_inertia)
        .Getter("decelerationRate", &ScrollRect::decelerationRate, "velocity kept per second, 0..1")
        .Setter("decelerationRate", &ScrollRect::set_decelerationRate)
        .Getter("velocity", &ScrollRect::velocity, "Vector2, units per second")
        .Setter("velocity", &ScrollRect::set_velocity)
        .Method("StopMovement", &ScrollRect::StopMovement, "velocity becomes 0")
        .Getter("normalizedPosition", &ScrollRect::normalizedPosition,
                "Vector2, 0..1 per axis; (0, 0) bottom left")
        .Setter("normalizedPosition", &ScrollRect::set_normalizedPosition)
        .Getter("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                "0 left .. 1 right")
        .Setter("horizontalNormalizedPosition", &ScrollRect::set_horizontalNormalizedPosition)
        .Getter("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition, "0 bottom .. 1 top")
        .Setter("verticalNormalizedPosition", &ScrollRect::set_verticalNormalizedPosition)
        .Getter(
            "onValueChanged", [](ScrollRect& s) { return EventOf<&ScrollRect::onValueChanged>(s); },
            "UiEventVector2, run with the normalized position when the content moves");

    lua::Class<InputField, Selectable>(L, "InputField")
        .Getter("text", &InputField::text)
        .Setter("text", &InputField::set_text, "the listeners hear of a change")
        .Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify,
                "(text); the listeners hear nothing")
        .Getter("characterLimit", &InputField::characterLimit, "characters at most; 0 for no limit")
        .Setter("characterLimit", &InputField::set_characterLimit)
        .Getter("contentType", &InputField::contentType,
                "0 standard, 1 autocorrected, 2 integer, 3 decimal, 4 alphanumeric, 5 name, 6 email, 7 "
                "password, 8 pin, 9 custom")
        .Setter("contentType", &InputField::set_contentType)
        .Getter("lineType", &InputField::lineType, "0 single line, 1 multi-line submit, 2 multi-line newline")
        .Setter("lineType", &InputField::set_lineType)
        .Getter("readOnly", &InputField::readOnly)
        .Setter("readOnly", &InputField::set_readOnly)
        .Getter("textComponent", &InputField::textComponent, "the Text showing it")
        .Setter("textComponent", &InputField::set_textComponent)
        .Getter("placeholder", &InputField::placeholder, "the graphic shown while it is empty")
        .Setter("placeholder", &InputField::set_placeholder)
        .Getter("isFocused", &InputField::isFocused, "takes typed text")
        .Method("ActivateInputField", &InputField::ActivateInputField, "takes the focus")
        .Method("DeactivateInputField", &InputField::DeactivateInputField,
                "gives the focus up, ending the edit")
        .Getter(
            "onValueChanged", [](InputField& f) { return EventOf<&InputField::onValueChanged>(f); },
            "UiEventString, run with the new text")
        .Getter(
            "onEndEdit", [](InputField& f) { return EventOf<&InputField::onEndEdit>(f); },
            "UiEventString, run with the text when editing ends");
}

void BindLayout(lua_State* L) {
    lua::Class<LayoutGroup, UIBehaviour>(L, "LayoutGroup")
        .Getter(
            "padding", [](LayoutGroup& g) { return std::make_shared<RectOffset>(g.padding()); },
            "a copy of the RectOffset around the children, in pixels")
        .Setter("padding",
                [](LayoutGroup& g, RectOffset* p) {
                    if (!p) throw std::invalid_argument("padding needs a RectOffset");
                    g.set_padding(*p);
                })
        .Getter("childAlignment", &LayoutGroup::childAlignment,
                "0 upper left, 1 upper centre, 2 upper right, 3..5 middle, 6..8 lower")
        .Setter("childAlignment", &LayoutGroup::set_childAlignment)
        .Getter("minWidth", &LayoutGroup::minWidth)
        .Getter("preferredWidth", &LayoutGroup::preferredWidth)
        .Getter("flexibleWidth", &LayoutGroup::flexibleWidth)
        .Getter("minHeight", &LayoutGroup::minHeight)
        .Getter("preferredHeight", &LayoutGroup::preferredHeight)
        .Getter("flexibleHeight", &LayoutGroup::flexibleHeight);

    using HV = HorizontalOrVerticalLayoutGroup;
    lua::Class<HV, LayoutGroup>(L, "HorizontalOrVerticalLayoutGroup")
        .Getter("spacing", &HV::spacing, "between children, in units")
        .Setter("spacing", &HV::set_spacing)
        .Getter("childForceExpandWidth", &HV::childForceExpandWidth)
        .Setter("childForceExpandWidth", &HV::set_childForceExpandWidth)
        .Getter("childForceExpandHeight", &HV::childForceExpandHeight)
        .Setter("childForceExpandHeight", &HV::set_childForceExpandHeight)
        .Getter("childControlWidth", &HV::childControlWidth)
        .Setter("childControlWidth", &HV::set_childControlWidth)
        .Getter("childControlHeight", &HV::childControlHeight)
        .Setter("childControlHeight", &HV::set_childControlHeight)
        .Getter("childScaleWidth", &HV::childScaleWidth)
        .Setter("childScaleWidth", &HV::set_childScaleWidth)
        .Getter("childScaleHeight", &HV::childScaleHeight)
        .Setter("childScaleHeight", &HV::set_childScaleHeight)
        .Getter("reverseArrangement", &HV::reverseArrangement, "the last child first")
        .Setter("reverseArrangement", &HV::set_reverseArrangement);
    lua::Class<HorizontalLayoutGroup, HV>(L, "HorizontalLayoutGroup");
    lua::Class<VerticalLayoutGroup, HV>(L, "VerticalLayoutGroup");
    lua::Class<VerticalAnimateLayout, VerticalLayoutGroup>(L, "VerticalAnimateLayout")
        .Field("AnimateTime", &VerticalAnimateLayout::AnimateTime,
               "seconds a child takes to glide to its new place")
        .Field("ease", &VerticalAnimateLayout::ease, "the glide's ease, by ease number")
        .Field("refreshTotalTime", &VerticalAnimateLayout::refreshTotalTime,
               "seconds ForceRefresh keeps rebuilding the layout")
        .Method("ForceRefresh", &VerticalAnimateLayout::ForceRefresh,
                "rebuilds every frame for refreshTotalTime seconds, while children's sizes settle");

    using G = GridLayoutGroup;
    lua::Class<G, LayoutGroup>(L, "GridLayoutGroup")
        .Getter("startCorner", &G::startCorner, "0 upper left, 1 upper right, 2 lower left, 3 lower right")
        .Setter("startCorner", &G::set_startCorner)
        .Getter("startAxis", &G::startAxis, "0 fills rows first, 1 columns first")
        .Setter("startAxis", &G::set_startAxis)
        .Getter("cellSize", &G::cellSize, "Vector2, in units")
        .Setter("cellSize", &G::set_cellSize)
        .Getter("spacing", &G::spacing, "Vector2, in units")
        .Setter("spacing", &G::set_spacing)
        .Getter("constraint", &G::constraint, "0 flexible, 1 fixed column count, 2 fixed row count")
        .Setter("constraint", &G::set_constraint)
        .Getter("constraintCount", &G::constraintCount, "columns or rows under a fixed constraint")
        .Setter("constraintCount", &G::set_constraintCount);

    using LE = LayoutElement;
    lua::Class<LE, UIBehaviour>(L, "LayoutElement")
        .Getter("ignoreLayout", &LE::ignoreLayout, "the layout above leaves it alone")
        .Setter("ignoreLayout", &LE::set_ignoreLayout)
        .Getter("minWidth", &LE::minWidth, "in units; -1 for unset")
        .Setter("minWidth", &LE::set_minWidth)
        .Getter("minHeight", &LE::minHeight, "in units; -1 for unset")
        .Setter("minHeight", &LE::set_minHeight)
        .Getter("preferredWidth", &LE::preferredWidth, "in units; -1 for unset")
        .Setter("preferredWidth", &LE::set_preferredWidth)
        .Getter("preferredHeight", &LE::preferredHeight, "in units; -1 for unset")
        .Setter("preferredHeight", &LE::set_preferredHeight)
        .Getter("flexibleWidth", &LE::flexibleWidth, "share of the space left; -1 for unset")
        .Setter("flexibleWidth", &LE::set_flexibleWidth)
        .Getter("flexibleHeight", &LE::flexibleHeight, "share of the space left; -1 for unset")
        .Setter("flexibleHeight", &LE::set_flexibleHeight)
        .Getter("layoutPriority", &LE::layoutPriority, "the highest priority's values are used")
        .Setter("layoutPriority", &LE::set_layoutPriority);

    lua::Class<ContentSizeFitter, UIBehaviour>(L, "ContentSizeFitter")
        .Getter("horizontalFit", &ContentSizeFitter::horizontalFit,
                "0 unconstrained, 1 min size, 2 preferred size")
        .Setter("horizontalFit", &ContentSizeFitter::set_horizontalFit)
        .Getter("verticalFit", &ContentSizeFitter::verticalFit,
                "0 unconstrained, 1 min size, 2 preferred size")
        .Setter("verticalFit", &ContentSizeFitter::set_verticalFit);
}

void BindAnimationWidgets(lua_State* L) {
    using SA = SimpleAnim;
    auto cb = [](lua::Function f) { return LuaCallback<>(std::move(f)); };
    lua::Class<SA, Behaviour>(L, "SimpleAnim")
        .Getter(
            "Animation", [](SA& a) -> Component* { return a.Animation(); },
            "the clip player on its object, or nil")
        .Method(
            "PlayAnim",
            [cb](SA& a, const std::string& name, bool returnFirstSample, lua::Function done, float speed) {
                return a.PlayAnim(name, returnFirstSample, cb(std::move(done)), speed);
            },
            "(name, returnFirstSample, done, speed) -> play time in seconds; done runs once nothing plays, "
            "or at once when it cannot play (0)")
        .Method(
            "PlayAnim",
            [cb](SA& a, const std::string& name, bool returnFirstSample, lua::Function done) {
                return a.PlayAnim(name, returnFirstSample, cb(std::move(done)));
            },
            "(name[, returnFirstSample[, done]]) -> play time in seconds, at speed 1")
        .Method("SampleAnim", &SA::SampleAnim, "(name, normalizedTime 0..1); shows that pose")
        .Method("SampleAnimFirst", &SA::SampleAnimFirst, "(name); shows the clip's first frame")
        .Method("IsPlaying", &SA::IsPlaying, "(name) -> that clip plays")
        .Method("SetAnimLayer", &SA::SetAnimLayer, "(name, layer) -> false when the clip is missing")
        .Method("GetAnimLength", &SA::GetAnimLength, "(name) -> length in seconds; 0 when missing")
        .Method("PlayQueue", &SA::PlayQueue,
                "(name, queueMode: 0 after the others, 2 now) -> length in seconds")
        .Method(
            "PlayQueue", [](SA& a, const std::string& name) { return a.PlayQueue(name); },
            "(name) -> length in seconds; after the others")
        .Method("CrossFadeAnim", &SA::CrossFadeAnim,
                "(name, fadeLength seconds, playMode: 0 same layer, 4 all) -> length in seconds")
        .Method(
            "CrossFadeAnim",
            [](SA& a, const std::string& name, float fade) { return a.CrossFadeAnim(name, fade); },
            "(name, fadeLength seconds) -> length in seconds")
        .Method(
            "CrossFadeAnim", [](SA& a, const std::string& name) { return a.CrossFadeAnim(name); },
            "(name) -> length in seconds; fades over 0.3 s")
        .Method("CrossFadeQueue", &SA::CrossFadeQueue,
                "(name, fadeLength seconds, queueMode, playMode) -> length in seconds")
        .Method(
            "CrossFadeQueue",
            [](SA& a, const std::string& name, float fade) { return a.CrossFadeQueue(name, fade); },
            "(name, fadeLength seconds) -> length in seconds")
        .Method(
            "CrossFadeQueue", [](SA& a, const std::string& name) { return a.CrossFadeQueue(name); },
            "(name) -> length in seconds; fades over 0.3 s")
        .Method("StopAllAnim", &SA::StopAllAnim, "stops; the pending callback is dropped uncalled")
        .Method("StopAnimAndReturnFirstSample", &SA::StopAnimAndReturnFirstSample,
                "playing clips show their first frame, then stop; the pending callback is dropped");

    using SPA = EzUISpriteAnimation;
    lua::Class<SPA, UIBehaviour>(L, "EzUISpriteAnimation")
        .Field("ImageSource", &SPA::ImageSource, "the EzUIAtlasImage whose sprite flips")
        .Field("ControlType", &SPA::ControlType, "1 driven by AnimIndex, 2 at FPS")
        .Field("AnimIndex", &SPA::AnimIndex, "the frame an animation asks for, from 0")
        .Field("FPS", &SPA::FPS, "frames per second")
        .Field("RandomStartFrame", &SPA::RandomStartFrame, "Play starts at a random frame")
        .Field("NativeSize", &SPA::NativeSize)
        .Field("IsPlaying", &SPA::IsPlaying)
        .Field("Foward", &SPA::Foward, "plays forward")
        .Field("AutoPlay", &SPA::AutoPlay, "plays on its first frame")
        .Field("Loop", &SPA::Loop, "wraps round at the ends")
        .Getter("FrameCount", &SPA::FrameCount, "the sprite frames")
        .Getter("curFrame", &SPA::curFrame, "the frame shown, from 0")
        .Method("Play", &SPA::Play, "plays forward")
        .Method("PlayReverse", &SPA::PlayReverse, "plays backward")
        .Method("Pause", &SPA::Pause)
        .Method("Resume", &SPA::Resume)
        .Method("Stop", &SPA::Stop, "back to frame 0, stopped")
        .Method("Rewind", &SPA::Rewind, "back to frame 0, then Play");

    lua::Class<UiProgress, Behaviour>(L, "UiProgress")
        .Field("slider", &UiProgress::slider, "the Slider showing the progress")
        .Method(
            "StartProgress",
            [](UiProgress& p, lua::Function progress) {
                if (progress.IsNull()) return p.StartProgress({});
                p.StartProgress([progress]() -> float {
                    try {
                        return progress.Call<float>();
                    } catch (const std::exception& e) {
                        LogScriptFailure(e);
                        return 0;
                    }
                });
            },
            "(fn() -> 0..1); shows the bar at 0, then sets it from fn every frame")
        .Method("ProgressOver", &UiProgress::ProgressOver, "hides the bar; fn is still called");

    lua::Class<UiRotateAni, Behaviour>(L, "UiRotateAni")
        .Field("speed", &UiRotateAni::speed, "turns of 90 degrees per second")
        .Method("Reset", &UiRotateAni::Reset, "back to no rotation");

    lua::Class<RawImageUVScroll, Behaviour>(L, "RawImageUVScroll")
        .Field("Speed", &RawImageUVScroll::Speed, "Vector2, uv units per second (unscaled time)")
        .Field("Direction", &RawImageUVScroll::Direction, "multiplies Speed");
}

void BindImageWidgets(lua_State* L) {
    lua::Class<EzUIAtlasImage, Image>(L, "EzUIAtlasImage")
        .Getter("SpriteName", &EzUIAtlasImage::SpriteName, "the sprite's name; empty without one")
        .Setter("SpriteName", &EzUIAtlasImage::set_SpriteName,
                "the atlas's sprite of that name; empty removes the sprite")
        .Method("ChangeSprite", &EzUIAtlasImage::ChangeSprite,
                "(name, nativeSize); nativeSize sizes it to the sprite")
        .Method(
            "ChangeSprite", [](EzUIAtlasImage& i, const std::string& name) { i.ChangeSprite(name); },
            "(name)")
        .Method(
            "SetAtlas",
            [](EzUIAtlasImage& i, Object* atlas, const std::string& name, bool nativeSize) {
                i.SetAtlas(As<SpriteAtlas>(atlas, "SpriteAtlas"), name, nativeSize);
            },
            "(atlas or nil to keep it, name, nativeSize)")
        .Method(
            "SetAtlas",
            [](EzUIAtlasImage& i, Object* atlas, const std::string& name) {
                i.SetAtlas(As<SpriteAtlas>(atlas, "SpriteAtlas"), name);
            },
            "(atlas or nil to keep it, name)")
        .Getter(
            "spriteAtlas", [](EzUIAtlasImage& i) -> Object* { return i.spriteAtlas(); }, "the atlas, or nil");

    lua::Class<EzUIAnimSlider, Slider>(L, "EzUIAnimSlider")
        .Field("Speed", &EzUIAnimSlider::Speed, "value units per second while gliding")
        .Method("SetValue", &EzUIAnimSlider::SetValue, "(amount, anim); with anim the value glides there")
        .Getter("gliding", &EzUIAnimSlider::gliding);

    lua::Class<SubImage, RawImage>(L, "SubImage")
        .Field("_BloodSlider", &SubImage::_BloodSlider, "the Slider whose value sets the visible width");

    lua::Class<HoleMask, Graphic>(L, "HoleMask")
        .Field("hole", &HoleMask::hole, "the RectTransform marking the hole")
        .Field("target", &HoleMask::target, "the RectTransform followed every frame, or nil")
        .Field("isTargetOnTopUi", &HoleMask::isTargetOnTopUi)
        .Method("HoleFor", &HoleMask::HoleFor,
                "(target, isTop, follow); shows the mask with a hole over target")
        .Method("StopHole", &HoleMask::StopHole, "forgets the target and hides the mask")
        .Method("SetTarget", &HoleMask::SetTarget, "(minX, minY, maxX, maxY) in the mask's local space")
        .Method("LocHoleToTarget", &HoleMask::LocHoleToTarget, "(target); places the hole over it once")
        .Getter("targetMin", &HoleMask::targetMin, "Vector2, local space")
        .Getter("targetMax", &HoleMask::targetMax, "Vector2, local space");

    lua::Class<EzUIEmpty4Raycast, Graphic>(L, "EzUIEmpty4Raycast");

    lua::Class<EzUIMirror, BaseMeshEffect>(L, "EzUIMirror")
        .Getter("mirrorType", &EzUIMirror::mirrorType, "0 horizontal, 1 vertical, 2 quarter")
        .Setter("mirrorType", &EzUIMirror::set_mirrorType)
        .Getter("rectTransform", &EzUIMirror::rectTransform)
        .Method("SetNativeSize", &EzUIMirror::SetNativeSize,
                "the content's size, doubled along the mirrored axes");
    lua::Class<EzUIBetterOutline, Shadow>(L, "EzUIBetterOutline");
}

void BindButtonWidgets(lua_State* L) {
    lua::Class<BtnExtend, Behaviour>(L, "BtnExtend")
        .Getter("IsInteractable", &BtnExtend::IsInteractable)
        .Setter("IsInteractable", &BtnExtend::set_IsInteractable,
                "also the button's; every target takes its normal or disabled look");

    lua::Class<EzUIPressScale, Behaviour>(L, "EzUIPressScale")
        .Field("Scale", &EzUIPressScale::Scale, "Vector3, times the rest scale while pressed")
        .Getter("initScale", &EzUIPressScale::initScale, "Vector3, the rest scale")
        .Getter("desScale", &EzUIPressScale::desScale, "Vector3, the pressed scale");

    lua::Class<SingleToggle, Behaviour>(L, "SingleToggle")
        .Field("active", &SingleToggle::active, "objects and behaviours on while it is on")
        .Field("inactive", &SingleToggle::inactive, "objects and behaviours off while it is on")
        .Method("Turn", &SingleToggle::Turn, "(on)")
        .Method("On", &SingleToggle::On)
        .Method("Off", &SingleToggle::Off);
}

void BindInputWidgets(lua_State* L) {
    lua::Class<DragSupport, Behaviour>(L, "DragSupport")
        .Getter(
            "onDropOff", [](DragSupport& s) { return EventOf<&DragSupport::onDropOff>(s); },
            "UiEvent, run when a drag ends where no target takes it")
        .Field("dragIgnore", &DragSupport::dragIgnore, "the GameObject counting as dropped back, or nil")
        .Getter("CanDrag", &DragSupport::CanDrag, "a drag may start")
        .Setter("CanDrag", &DragSupport::set_CanDrag);

    lua::Class<DropSupport, Behaviour>(L, "DropSupport")
        .Getter(
            "dropOn", [](DropSupport& s) { return EventOf<&DropSupport::dropOn>(s); },
            "UiEventGameObject, run with the dragged object when dropped here");

    lua::Class<DragIn, Behaviour>(L, "DragIn")
        .Field("rTrans", &DragIn::rTrans, "the layer's RectTransform")
        .Field("DragOriginal", &DragIn::DragOriginal, "the GameObject being dragged, or nil")
        .Field("dragTrans", &DragIn::dragTrans, "the RectTransform of the dragged copy")
        .Field("isDragging", &DragIn::isDragging)
        .Field("droped", &DragIn::droped, "a target took the drag")
        .Method("StopDrag", &DragIn::StopDrag, "ends the drag, destroying the copy")
        .StaticGetter(
            "theInstance", [] { return DragIn::Instance(); }, "the drag layer of the scene, or nil");

    lua::Class<DragItemView, Behaviour>(L, "DragItemView")
        .Field("root", &DragItemView::root, "the RectTransform the pointer is mapped into")
        .Field("rectTransform", &DragItemView::rectTransform, "the RectTransform that follows")
        .Field("itemImage", &DragItemView::itemImage, "follows only while this Image is enabled")
        .Field("screenPos", &DragItemView::screenPos, "Vector2, the last mapped point");

    using LP = LongPressEventTrigger;
    lua::Class<LP, UIBehaviour>(L, "LongPressEventTrigger")
        .Field("_scrollRect", &LP::_scrollRect, "the ScrollRect drags are handed to, or nil")
        .Field("durationOnPress", &LP::durationOnPress, "seconds held before a long press")
        .Field("timePress", &LP::timePress, "seconds held so far")
        .Field("timeChecked", &LP::timeChecked, "counting")
        .Field("longPressed", &LP::longPressed, "the long press has fired")
        .Getter(
            "onLongPress", [](LP& t) { return EventOf<&LP::onLongPress>(t); },
            "UiEvent, run once held long enough")
        .Getter(
            "onLongPressCancel", [](LP& t) { return EventOf<&LP::onLongPressCancel>(t); },
            "UiEvent, run when a fired long press ends");

    lua::Class<ClickHandler, Behaviour>(L, "ClickHandler")
        .Setter(
            "onClick", [](ClickHandler& h, lua::Function f) { h.onClick = LuaCallback<>(std::move(f)); },
            "fn() run on a click, or nil");
}

void BindMessageWidgets(lua_State* L) {
    using DI = DialogItem;
    lua::Class<DI, Behaviour>(L, "DialogItem")
        .Field("_root", &DI::_root, "the GameObject of the bubble's body")
        .Field("_contenText", &DI::_contenText, "the Text showing the bubble's text")
        .Field("_animInTime", &DI::_animInTime, "seconds to appear")
        .Field("_animOutTime", &DI::_animOutTime, "seconds to disappear")
        .Getter("IsDone", &DI::IsDone, "it has started to disappear")
        .Getter("RealStart", &DI::RealStart, "it has appeared and counts down")
        .Getter("Duration", &DI::Duration, "seconds left; negative stays until removed")
        .Getter("Text", &DI::Text)
        .Getter("Target", &DI::Target, "the Transform it belongs to")
        .Getter("OwnerId", &DI::OwnerId, "the key of its target")
        .Method(
            "Init",
            [](DI& d, int64_t ownerId, float duration, const std::string& text, Transform* target, float x,
               float y, float z, lua::Function done) {
                d.Init(ownerId, duration, text, target, x, y, z, LuaCallback<int64_t>(std::move(done)));
            },
            "(ownerId, duration seconds, text, target, x, y, z, done(ownerId)); hidden until Show")
        .Method("Show", &DI::Show, "grows in and fades in")
        .Method("Destroy", &DI::Destroy, "back to the clone pool at once");

    lua::Class<ViewDialog, Behaviour>(L, "ViewDialog")
        .Field("_dialogItem", &ViewDialog::_dialogItem, "the DialogItem template")
        .Method("ShowDialog", &ViewDialog::ShowDialog,
                "(target, text, duration seconds, deltaX, deltaY, deltaZ); queues a bubble for target")
        .Method(
            "ShowDialog",
            [](ViewDialog& v, Transform* target, const std::string& text, float duration) {
                v.ShowDialog(target, text, duration);
            },
            "(target, text, duration seconds); queues a bubble for target")
        .Method("ClearDialog", &ViewDialog::ClearDialog, "(target); drops its waiting bubbles")
        .Method("DestroyDialog", &ViewDialog::DestroyDialog,
                "(target); removes its shown and waiting bubbles")
        .Method("Shown", &ViewDialog::Shown, "(target) -> the DialogItem shown for it, or nil")
        .Method("PendingCount", &ViewDialog::PendingCount, "(target) -> its waiting bubbles");

    lua::Class<ViewPopBar, Behaviour>(L, "ViewPopBar")
        .Field("_text", &ViewPopBar::_text, "the Text of the toast")
        .Field("_image", &ViewPopBar::_image, "the Image of its icon")
        .Field("_canvasGroup", &ViewPopBar::_canvasGroup, "the CanvasGroup faded")
        .Field("_showTime", &ViewPopBar::_showTime, "seconds to fade in")
        .Field("_hideTime", &ViewPopBar::_hideTime, "seconds to fade out")
        .Method(
            "Show",
            [](ViewPopBar& b, const std::string& text, const std::string& sprite, float duration,
               lua::Function done) { b.Show(text, sprite, duration, LuaCallback<>(std::move(done))); },
            "(text, spriteName or empty, duration seconds, done()); done, replacing an earlier one, runs "
            "once the "
            "bar runs out of toasts")
        .Method(
            "Show", [](ViewPopBar& b, const std::string& text, float duration) { b.Show(text, duration); },
            "(text, duration seconds); cuts a running toast short and follows it");
}

void BindAdapters(lua_State* L) {
    if (!Bound<Camera>(L)) lua::Class<Camera, Behaviour>(L, "Camera");

    using SK = ListViewSizeKeeper;
    lua::Class<SK, Behaviour>(L, "ListViewSizeKeeper")
        .Getter("PaddingLeft", &SK::PaddingLeft, "in units")
        .Setter("PaddingLeft", &SK::set_PaddingLeft)
        .Getter("PaddingRight", &SK::PaddingRight, "in units")
        .Setter("PaddingRight", &SK::set_PaddingRight)
        .Getter("PaddingTop", &SK::PaddingTop, "in units")
        .Setter("PaddingTop", &SK::set_PaddingTop)
        .Getter("PaddingBottom", &SK::PaddingBottom, "in units")
        .Setter("PaddingBottom", &SK::set_PaddingBottom)
        .Field("GroupPosition", &SK::GroupPosition, "where the stack sits in the rectangle")
        .Field("isHorizontal", &SK::isHorizontal)
        .Field("spacing", &SK::spacing, "Vector2, in units")
        .Method("SetPadding", &SK::SetPadding, "(first, last in units) before and after the elements")
        .Method("UpdateSizeAndElements", &SK::UpdateSizeAndElements, "lays the elements out and sizes itself")
        .Method("GetSpacing", &SK::GetSpacing, "() -> the spacing along its axis")
        .Method("RectT", &SK::RectT, "() -> its RectTransform");

    lua::Class<IconAdapter, Behaviour>(L, "IconAdapter")
        .Method("ResetSize", &IconAdapter::ResetSize, "scales it to its parent's size over 152 x 152");
    lua::Class<StretchAdapter, Behaviour>(L, "StretchAdapter");
    lua::Class<CameraAdapter, Behaviour>(L, "CameraAdapter")
        .Field("targetCamera", &CameraAdapter::targetCamera, "the Camera fitted")
        .Method("Resize", &CameraAdapter::Resize, "fits the field of view to the screen's aspect");
}

}  // namespace

void LuaBindings::BindWidgets(lua_State* L) {
    BindEvents(L);
    BindCopies(L);
    BindRects(L);
    BindCanvas(L);
    BindGraphics(L);
    BindControls(L);
    BindLayout(L);
    BindAnimationWidgets(L);
    BindImageWidgets(L);
    BindButtonWidgets(L);
    BindInputWidgets(L);
    BindMessageWidgets(L);
    BindAdapters(L);
}
