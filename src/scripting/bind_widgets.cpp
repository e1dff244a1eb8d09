/*
 * Registers the UI widget classes in a Lua state, so that scripts can read and set their
 * properties, call their methods and listen to their events. BindWidgets runs one function per
 * widget family, with base classes ahead of the classes derived from them. Control events cross as
 * ScriptEvent handles that look their control up again at each use, rectangles and paddings cross
 * as shared copies, and sprites, atlases and materials cross as Object pointers whose type is
 * checked on the way in. Script functions are wrapped in LuaCallback before a widget gets them,
 * except the progress function, which has a closure of its own.
 */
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

// Tells whether T already has a class in this Lua state, by looking its typeid up in the state's
// own data. BindCopies and BindAdapters ask this before registering Rect, RectOffset and Camera,
// so a class bound earlier keeps its members. The answer holds for one state: a second lua_State
// is asked afresh.
template <class T>
bool Bound(lua_State* L) {
    return lua::StateData::Of(L).Find(typeid(T)) != nullptr;
}

// Sprites, atlases and materials cross as the objects they are; the asset
// family owns their classes, so they are taken here as any object and checked.
template <class T>
T* As(Object* o, const char* what) {
    // Nil is a valid value here and passes through as a null pointer, so assigning nil to a sprite
    // or material reaches the setter as null instead of raising an error. What null means is up to
    // the setter.
    if (!o) return nullptr;
    // The cast checks the object's real type at run time, since the parameter accepts any Object.
    // A static_cast would compile too, but would hand a Material to code expecting a Sprite.
    auto* t = dynamic_cast<T*>(o);
    // The message ends with the object's name, not its type: passing an object named "glow" where
    // a Sprite is wanted gives "a Sprite expected, got glow".
    if (!t) throw std::invalid_argument(std::string("a ") + what + " expected, got " + o->name());
    return t;
}

// The listeners of a control's event, reached from Lua through the control:
// once the control is destroyed, touching its event is an error.
template <class Ev>
struct ScriptEvent {
    // A Ref and not a plain pointer, because a script may keep the event handle long after the
    // control is gone. event() relies on this reading as null once the control has been destroyed.
    Ref<Object> owner;
    // Finds the event inside the owner. It is a plain function pointer, so ScriptEvent depends on
    // the event type alone: controls of different classes with the same event signature share one
    // ScriptEvent type and one Lua class. EventOf fills it in together with owner.
    Ev& (*get)(Object&) = nullptr;

    // Looks the event up again at each call and returns a reference into the control itself.
    // Callers use the reference at once and do not store it, because it is valid only while the
    // control lives. The bound methods below go through here, so they share the check for a
    // destroyed control.
    Ev& event() const {
        Object* o = owner.get();
        // Without this check the next line would dereference a null pointer when a script uses an
        // event it saved before the control was destroyed.
        if (!o) throw std::runtime_error("attempt to use the event of a destroyed object");
        return get(*o);
    }
};

// `Get` names the event: a member function answering it or a data member.
template <auto Get, class T>
auto EventOf(T& self) {
    using Ev = std::remove_cvref_t<decltype(std::invoke(Get, self))>;
    // A new handle is made at each read of an event property, so two reads of button.onClick give
    // two handles that reach the same event. A listener token obtained through one therefore works
    // through the other. std::invoke is what lets Get be either a member function or a data
    // member.
    auto e = std::make_shared<ScriptEvent<Ev>>();
    // Only the control is remembered, not the address of its event, so the destroyed check in
    // event() covers the event too.
    e->owner = &self;
    // The lambda captures nothing, as Get and T are template arguments, and that is what allows it
    // to become a function pointer. The static_cast needs no check at run time: owner was set from
    // a T& on the line above, so the object handed back is a T.
    e->get = [](Object& o) -> Ev& { return std::invoke(Get, static_cast<T&>(o)); };
    return e;
}

// Left without a body on purpose of the specialization below: binding a type that is not a UiEvent
// fails to compile.
template <class Ev>
struct EventBinder;
// Takes the argument types A out of the event type, so that one body serves events with no
// argument and events with several. The same A types the listener's callback and the parameters of
// Invoke.
template <class... A>
struct EventBinder<UiEvent<A...>> {
    using E = ScriptEvent<UiEvent<A...>>;
    static void Bind(lua_State* L, const char* name) {
        // The name is the Lua class name for this one signature. ScriptEvent<UiEvent<bool>> and
        // ScriptEvent<UiEvent<float>> are unrelated C++ types, so they need separate names and
        // separate registrations. Invoke takes its arguments with references and const stripped:
        // for UiEvent<const std::string&> it receives a std::string by value, which stays alive
        // while the listeners run.
        lua::Class<E>(L, name)
            .Method(
                "AddListener",
                [](E& e, lua::Function fn) {
                    // The function moves into a LuaCallback typed with the event's own arguments,
                    // so a listener on a UiEvent<bool> is called with one boolean. The integer
                    // returned is the key RemoveListener takes. A script that wants to unsubscribe
                    // must keep it, as handing in the same function again removes nothing.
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

// Registers one handle class per event signature. The event getters further down return a
// ScriptEvent of one of these types, so a widget event with a new signature needs a line here as
// well as its getter. The class names appear in the getters' doc strings, for instance
// UiEventFloat for a slider, and must agree with them.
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
    // The whole chain up to the semicolon is the body of this if. When Rect is already bound, none
    // of these members are added and scripts see the earlier class as it stands. A statement
    // placed after the semicolon would run in both cases.
    if (!Bound<Rect>(L))
        lua::Class<Rect>(L, "Rect")
            .Static(
                "New",
                [](float x, float y, float width, float height) {
                    // The value is put in a shared_ptr of its own, so the Lua object belongs to no
                    // widget. New(10, 20, 30, 40) puts the left edge at 10 and the bottom edge at
                    // 20, with width 30 and height 40; the last two are a size, not the opposite
                    // corner.
                    return std::make_shared<Rect>(Rect{x, y, width, height});
                },
                "(x, y, width, height) -> Rect")
            .Field("x", &Rect::x, "left edge")
            .Field("y", &Rect::y, "bottom edge")
            .Field("width", &Rect::width)
            .Field("height", &Rect::height)
            .Getter<&Rect::xMin>("xMin")
            .Getter<&Rect::yMin>("yMin")
            .Getter<&Rect::xMax>("xMax")
            .Getter<&Rect::yMax>("yMax")
            .Getter<&Rect::size>("size", "Vector2 (width, height)")
            .Getter<&Rect::center>("center", "Vector2");
    // Guarded in the same way but on its own, so a state that already has Rect can still get
    // RectOffset from here.
    if (!Bound<RectOffset>(L))
        lua::Class<RectOffset>(L, "RectOffset")
            .Static(
                "New",
                [](int left, int right, int top, int bottom) {
                    // The order is left, right, top, bottom: New(1, 2, 3, 4) gives horizontal 3
                    // and vertical 7. It differs from the padding of RectMask2D, a Vector4 in the
                    // order left, bottom, right, top, so numbers cannot be carried from one to the
                    // other unchanged.
                    return std::make_shared<RectOffset>(RectOffset{left, right, top, bottom});
                },
                "(left, right, top, bottom) -> RectOffset, in pixels")
            .Field("left", &RectOffset::left)
            .Field("right", &RectOffset::right)
            .Field("top", &RectOffset::top)
            .Field("bottom", &RectOffset::bottom)
            .Getter<&RectOffset::horizontal>("horizontal", "left + right")
            .Getter<&RectOffset::vertical>("vertical", "top + bottom");
}

// Binds the two transform classes. The sibling methods sit on Transform because order among
// siblings decides drawing order: index 0 is drawn first and so lies beneath later siblings that
// overlap it.
void BindRects(lua_State* L) {
    lua::Class<Transform, Component>(L, "Transform")
        .Method<&Transform::GetSiblingIndex>("GetSiblingIndex",
                                             "() -> index among its parent's children, from 0")
        .Method<&Transform::SetSiblingIndex>("SetSiblingIndex", "(index from 0); moves it among its siblings")
        .Method<&Transform::SetAsFirstSibling>("SetAsFirstSibling", "drawn first among its siblings")
        .Method<&Transform::SetAsLastSibling>("SetAsLastSibling", "drawn last among its siblings");

    using RT = RectTransform;
    // Anchors and pivot are fractions, while positions, offsets and sizes are in units. sizeDelta
    // is an addition to the span of the anchors: with anchors 0 to 1 on a parent 200 wide, a
    // sizeDelta x of -20 gives a width of 180, and with both anchors at one point sizeDelta is the
    // size itself. The rect property has no setter here, so a script changes the rectangle through
    // the other properties.
    lua::Class<RT, Transform>(L, "RectTransform")
        .Getter<&RT::anchorMin>("anchorMin", "Vector2, 0..1 of the parent")
        .Setter<&RT::set_anchorMin>("anchorMin")
        .Getter<&RT::anchorMax>("anchorMax", "Vector2, 0..1 of the parent")
        .Setter<&RT::set_anchorMax>("anchorMax")
        .Getter<&RT::pivot>("pivot", "Vector2, 0..1 of its own rectangle")
        .Setter<&RT::set_pivot>("pivot")
        .Getter<&RT::anchoredPosition>("anchoredPosition", "Vector2, the pivot from the anchors, in units")
        .Setter<&RT::set_anchoredPosition>("anchoredPosition")
        .Getter<&RT::sizeDelta>("sizeDelta", "Vector2, the size beyond the anchors' span, in units")
        .Setter<&RT::set_sizeDelta>("sizeDelta")
        .Getter<&RT::offsetMin>("offsetMin", "Vector2, the lower-left corner from its anchor")
        .Setter<&RT::set_offsetMin>("offsetMin")
        .Getter<&RT::offsetMax>("offsetMax", "Vector2, the upper-right corner from its anchor")
        .Setter<&RT::set_offsetMax>("offsetMax")
        .Getter(
            "rect", [](RT& r) { return std::make_shared<Rect>(r.rect()); },
            "a copy of the rectangle in local space, from the pivot")
        .Method<&RT::SetSizeWithCurrentAnchors>(
            "SetSizeWithCurrentAnchors", "(axis: 0 horizontal, 1 vertical; size in units); anchors kept")
        .Method(
            "GetWorldCorners",
            [](RT& r, Vector3& bl, Vector3& tl, Vector3& tr, Vector3& br) {
                // The four Vector3 references are outputs: the script passes no arguments and
                // receives the values as four results. The corners run clockwise from the bottom
                // left, and this order is part of the contract with scripts, which unpack them by
                // position.
                auto c = r.GetWorldCorners();
                bl = c[0], tl = c[1], tr = c[2], br = c[3];
            },
            "() -> four Vector3: bottom-left, top-left, top-right, bottom-right, in world space")
        .Method(
            "GetLocalCorners",
            [](RT& r, Vector3& bl, Vector3& tl, Vector3& tr, Vector3& br) {
                // Filled in the same way as the world corners, so a script can switch between the
                // two calls without changing how it unpacks the results.
                auto c = r.GetLocalCorners();
                bl = c[0], tl = c[1], tr = c[2], br = c[3];
            },
            "() -> four Vector3 as GetWorldCorners, in local space");
}

void BindCanvas(lua_State* L) {
    // Bound without members of its own, so that the UI classes registered after it can name it as
    // their base.
    lua::Class<UIBehaviour, Behaviour>(L, "UIBehaviour");

    // Canvas derives from Behaviour directly and not from UIBehaviour. rootCanvas, isRootCanvas
    // and renderingSize have getters alone, since they are answers and not settings. A nested
    // canvas has to have overrideSorting on before its own sortingOrder counts.
    lua::Class<Canvas, Behaviour>(L, "Canvas")
        .Getter<&Canvas::sortingOrder>("sortingOrder", "integer; higher draws and takes pointers first")
        .Setter<&Canvas::set_sortingOrder>("sortingOrder")
        .Getter<&Canvas::overrideSorting>("overrideSorting", "a nested canvas sorts by its own order")
        .Setter<&Canvas::set_overrideSorting>("overrideSorting")
        .Getter<&Canvas::renderMode>("renderMode", "0 overlay, 1 camera, 2 world")
        .Setter<&Canvas::set_renderMode>("renderMode")
        .Getter<&Canvas::scaleFactor>("scaleFactor", "screen pixels per canvas unit")
        .Setter<&Canvas::set_scaleFactor>("scaleFactor")
        .Getter<&Canvas::referencePixelsPerUnit>("referencePixelsPerUnit")
        .Setter<&Canvas::set_referencePixelsPerUnit>("referencePixelsPerUnit")
        .Getter<&Canvas::targetDisplay>("targetDisplay", "display index from 0")
        .Setter<&Canvas::set_targetDisplay>("targetDisplay")
        .Getter<&Canvas::isRootCanvas>("isRootCanvas", "no canvas above it")
        .Getter<&Canvas::rootCanvas>("rootCanvas", "the top canvas of its hierarchy")
        .Getter<&Canvas::renderingSize>("renderingSize", "Vector2, in pixels");

    // These settings reach down the hierarchy and are not copied into the widgets below. A button
    // under a group with interactable off can still read true for its own interactable;
    // Selectable.IsInteractable is the call that takes the groups into account.
    lua::Class<CanvasGroup, Component>(L, "CanvasGroup")
        .Getter<&CanvasGroup::alpha>("alpha", "0..1, multiplies the graphics below")
        .Setter<&CanvasGroup::set_alpha>("alpha", "clamped to 0..1")
        .Getter<&CanvasGroup::interactable>("interactable", "the controls below take input")
        .Setter<&CanvasGroup::set_interactable>("interactable")
        .Getter<&CanvasGroup::blocksRaycasts>("blocksRaycasts", "the graphics below catch pointers")
        .Setter<&CanvasGroup::set_blocksRaycasts>("blocksRaycasts")
        .Getter<&CanvasGroup::ignoreParentGroups>("ignoreParentGroups")
        .Setter<&CanvasGroup::set_ignoreParentGroups>("ignoreParentGroups");

    // The modes cross as integers, and matchWidthOrHeight goes with screenMatchMode 0: there 0
    // follows the width, 1 the height, and 0.5 weighs both alike. scaleFactor is bound on Canvas
    // too; these are separate properties of separate components, so a script has to pick the one
    // it means.
    lua::Class<CanvasScaler, UIBehaviour>(L, "CanvasScaler")
        .Getter<&CanvasScaler::uiScaleMode>("uiScaleMode", "0 constant pixel size, 1 scale with screen size")
        .Setter<&CanvasScaler::set_uiScaleMode>("uiScaleMode")
        .Getter<&CanvasScaler::scaleFactor>("scaleFactor")
        .Setter<&CanvasScaler::set_scaleFactor>("scaleFactor")
        .Getter<&CanvasScaler::referenceResolution>("referenceResolution", "Vector2, in pixels")
        .Setter<&CanvasScaler::set_referenceResolution>("referenceResolution")
        .Getter<&CanvasScaler::screenMatchMode>("screenMatchMode",
                                                "0 match width or height, 1 expand, 2 shrink")
        .Setter<&CanvasScaler::set_screenMatchMode>("screenMatchMode")
        .Getter<&CanvasScaler::matchWidthOrHeight>("matchWidthOrHeight", "0 width .. 1 height")
        .Setter<&CanvasScaler::set_matchWidthOrHeight>("matchWidthOrHeight")
        .Getter<&CanvasScaler::referencePixelsPerUnit>("referencePixelsPerUnit")
        .Setter<&CanvasScaler::set_referencePixelsPerUnit>("referencePixelsPerUnit");
    // Adds no members: scripts use the CanvasScaler properties on it. The class entry gives such
    // objects a Lua type of their own.
    lua::Class<CustomCanvasScaler, CanvasScaler>(L, "CustomCanvasScaler");
}

// Binds Graphic and the drawable classes, then the masks and mesh effects that work on a graphic.
// Graphic comes first, as Image, RawImage and Text derive from it here, and so do several widgets
// in BindImageWidgets.
void BindGraphics(lua_State* L) {
    // The material getter widens its result to Object*, so it crosses as a general object, and the
    // setter narrows it again with As. Any Object other than a Material, or nil, raises an error
    // before set_material is reached.
    lua::Class<Graphic, UIBehaviour>(L, "Graphic")
        .Getter<&Graphic::color>("color", "Color")
        .Setter<&Graphic::set_color>("color")
        .Getter<&Graphic::raycastTarget>("raycastTarget", "catches pointers")
        .Setter<&Graphic::set_raycastTarget>("raycastTarget")
        .Getter(
            "material", [](Graphic& g) -> Object* { return g.material(); }, "the material, or nil")
        .Setter("material", [](Graphic& g, Object* m) { g.set_material(As<Material>(m, "Material")); })
        .Getter<&Graphic::rectTransform>("rectTransform")
        .Getter<&Graphic::canvas>("canvas", "the nearest enabled canvas on its object or above")
        .Method<&Graphic::SetNativeSize>("SetNativeSize", "sizes it to its content's own size")
        .Method<&Graphic::SetAllDirty>("SetAllDirty", "rebuilds its mesh, material and layout")
        .Method<&Graphic::SetVerticesDirty>("SetVerticesDirty", "rebuilds its mesh");

    // Order matters when a script sets up a filled image: assigning fillMethod resets the origin.
    // Setting fillOrigin to 2 and then fillMethod to 4 leaves the first origin, so fillMethod has
    // to come first. The meaning of an origin number depends on the method chosen.
    lua::Class<Image, Graphic>(L, "Image")
        .Getter(
            "sprite", [](Image& i) -> Object* { return i.sprite(); }, "the Sprite, or nil")
        .Setter("sprite", [](Image& i, Object* s) { i.set_sprite(As<Sprite>(s, "Sprite")); })
        .Getter<&Image::type>("type", "0 simple, 1 sliced, 2 tiled, 3 filled")
        .Setter<&Image::set_type>("type")
        .Getter<&Image::preserveAspect>("preserveAspect")
        .Setter<&Image::set_preserveAspect>("preserveAspect")
        .Getter<&Image::fillCenter>("fillCenter")
        .Setter<&Image::set_fillCenter>("fillCenter")
        .Getter<&Image::fillMethod>("fillMethod",
                                    "0 horizontal, 1 vertical, 2 radial 90, 3 radial 180, 4 radial 360")
        .Setter<&Image::set_fillMethod>("fillMethod", "starts again from the first origin")
        .Getter<&Image::fillAmount>("fillAmount", "0..1")
        .Setter<&Image::set_fillAmount>("fillAmount", "clamped to 0..1")
        .Getter<&Image::fillClockwise>("fillClockwise")
        .Setter<&Image::set_fillClockwise>("fillClockwise")
        .Getter<&Image::fillOrigin>("fillOrigin", "the edge or corner the fill starts from, per method")
        .Setter<&Image::set_fillOrigin>("fillOrigin")
        .Getter<&Image::pixelsPerUnitMultiplier>("pixelsPerUnitMultiplier")
        .Setter<&Image::set_pixelsPerUnitMultiplier>("pixelsPerUnitMultiplier")
        .Getter<&Image::pixelsPerUnit>("pixelsPerUnit", "sprite pixels per canvas unit")
        .Getter<&Image::preferredWidth>("preferredWidth", "the sprite's width in canvas units")
        .Getter<&Image::preferredHeight>("preferredHeight", "the sprite's height in canvas units");

    // uvRect is read and written whole. Changing x on the value just read alters a copy; the
    // script has to take the rectangle, change it and assign it back. A width of 0.5 draws half of
    // the texture's width. Here texture has a typed getter and setter, so it needs no As check.
    lua::Class<RawImage, Graphic>(L, "RawImage")
        .Getter<&RawImage::texture>("texture", "the texture asset, or nil")
        .Setter<&RawImage::set_texture>("texture")
        .Getter(
            "uvRect", [](RawImage& r) { return std::make_shared<Rect>(r.uvRect()); },
            "a copy of the part of the texture drawn, 0..1")
        .Setter("uvRect",
                [](RawImage& r, Rect* uv) {
                    // A nil from Lua arrives as a null pointer, which the next line would
                    // dereference. The throw turns that into an error that names the property, and
                    // the old rectangle stays in place.
                    if (!uv) throw std::invalid_argument("uvRect needs a Rect");
                    r.set_uvRect(*uv);
                })
        .Getter<&RawImage::textureSize>("textureSize", "Vector2 in pixels; (0, 0) when not known");

    // preferredWidth measures the text as one line and preferredHeight counts line breaks, so they
    // are the natural size of the text and not the size of its rectangle. For a label that wraps
    // in a narrow rectangle they do not describe the wrapped block.
    lua::Class<Text, Graphic>(L, "Text")
        .Getter<&Text::text>("text", "the label, UTF-8")
        .Setter<&Text::set_text>("text")
        .Getter<&Text::font>("font", "the font's name; empty for the built-in one")
        .Setter<&Text::set_font>("font")
        .Getter<&Text::fontSize>("fontSize", "in pixels")
        .Setter<&Text::set_fontSize>("fontSize")
        .Getter<&Text::fontStyle>("fontStyle", "0 normal, 1 bold, 2 italic, 3 bold and italic")
        .Setter<&Text::set_fontStyle>("fontStyle")
        .Getter<&Text::lineSpacing>("lineSpacing", "times the font size")
        .Setter<&Text::set_lineSpacing>("lineSpacing")
        .Getter<&Text::preferredWidth>("preferredWidth", "the width of the text on one line, in pixels")
        .Getter<&Text::preferredHeight>("preferredHeight", "a line per line break, in pixels");

    // Masking depends on a graphic on the same object. The component can be enabled and still mask
    // nothing when there is no such graphic, which is why scripts get MaskEnabled besides the
    // usual enabled state.
    lua::Class<Mask, UIBehaviour>(L, "Mask")
        .Getter<&Mask::showMaskGraphic>("showMaskGraphic", "the masking graphic is drawn too")
        .Setter<&Mask::set_showMaskGraphic>("showMaskGraphic")
        .Getter<&Mask::graphic>("graphic", "the graphic on its object that masks")
        .Method<&Mask::MaskEnabled>("MaskEnabled", "() -> active, enabled and with a graphic");
    // Clips by rectangle and has no graphic property, unlike Mask. The padding parts are insets in
    // the order left, bottom, right, top: (10, 0, 0, 0) moves the left clipping edge 10 inwards.
    lua::Class<RectMask2D, UIBehaviour>(L, "RectMask2D")
        .Getter<&RectMask2D::padding>("padding", "Vector4: left, bottom, right, top insets")
        .Setter<&RectMask2D::set_padding>("padding")
        .Getter<&RectMask2D::softness>("softness", "Vector2, in units")
        .Setter<&RectMask2D::set_softness>("softness", "negative parts become 0");

    // The common base of the mesh effects. Shadow below and EzUIMirror in BindImageWidgets derive
    // from it and get the graphic property through it.
    lua::Class<BaseMeshEffect, UIBehaviour>(L, "BaseMeshEffect")
        .Getter<&BaseMeshEffect::graphic>("graphic", "the graphic on its object it works on");
    // Also the base of EzUIBetterOutline, which is registered later without members of its own.
    // These colour, distance and alpha properties are therefore how a script adjusts that outline,
    // and removing one here removes it there.
    lua::Class<Shadow, BaseMeshEffect>(L, "Shadow")
        .Getter<&Shadow::effectColor>("effectColor", "Color")
        .Setter<&Shadow::set_effectColor>("effectColor")
        .Getter<&Shadow::effectDistance>("effectDistance", "Vector2, in units")
        .Setter<&Shadow::set_effectDistance>("effectDistance")
        .Getter<&Shadow::useGraphicAlpha>("useGraphicAlpha", "the copy takes the graphic's alpha too")
        .Setter<&Shadow::set_useGraphicAlpha>("useGraphicAlpha");
}

// Binds the controls. Their events have getters but no setters, so a script can add and remove
// listeners yet cannot replace an event, and with it the listeners that came with the template.
void BindControls(lua_State* L) {
    // interactable is the control's own flag, and IsInteractable() is that flag combined with the
    // canvas groups above. A script that greys out a control writes the first; one that asks
    // whether a click will be accepted calls the second.
    lua::Class<Selectable, UIBehaviour>(L, "Selectable")
        .Getter<&Selectable::interactable>("interactable", "takes input (canvas groups above have a say too)")
        .Setter<&Selectable::set_interactable>("interactable")
        .Getter<&Selectable::targetGraphic>("targetGraphic", "the graphic showing its state")
        .Setter<&Selectable::set_targetGraphic>("targetGraphic")
        .Method<&Selectable::IsInteractable>("IsInteractable",
                                             "() -> interactable, and no canvas group says no")
        .Method<&Selectable::Select>("Select", "makes it the event system's selected object");

    lua::Class<Button, Selectable>(L, "Button")
        .Getter(
            "onClick", [](Button& b) { return EventOf<&Button::onClick>(b); }, "UiEvent, run on a click");

    // There are two ways to change the state. Writing isOn tells the listeners, whereas
    // SetIsOnWithoutNotify stays silent, which suits a script that copies stored settings into the
    // control: its own onValueChanged listener is not called back for the change.
    lua::Class<Toggle, Selectable>(L, "Toggle")
        .Getter<&Toggle::isOn>("isOn")
        .Setter<&Toggle::set_isOn>("isOn", "the listeners hear of a change")
        .Method<&Toggle::SetIsOnWithoutNotify>("SetIsOnWithoutNotify", "(on); the listeners hear nothing")
        .Getter<&Toggle::group>("group", "the ToggleGroup, or nil")
        .Setter<&Toggle::set_group>("group")
        .Getter(
            "onValueChanged", [](Toggle& t) { return EventOf<&Toggle::onValueChanged>(t); },
            "UiEventBool, run with the new value");

    // SetAllTogglesOff and NotifyToggleOn are each bound twice under one name, with and without
    // the notify argument. Default arguments are not part of a C++ function's type, so the shorter
    // form needs a lambda whose call leaves the argument out. In both cases leaving it out tells
    // the toggles' listeners.
    lua::Class<ToggleGroup, UIBehaviour>(L, "ToggleGroup")
        .Getter<&ToggleGroup::allowSwitchOff>("allowSwitchOff", "all of them may be off")
        .Setter<&ToggleGroup::set_allowSwitchOff>("allowSwitchOff")
        .Method<&ToggleGroup::AnyTogglesOn>("AnyTogglesOn", "() -> one of them is on")
        .Method<&ToggleGroup::ActiveToggles>("ActiveToggles", "() -> a list of the toggles that are on")
        .Method<&ToggleGroup::GetFirstActiveToggle>("GetFirstActiveToggle",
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
        .Method<&ToggleGroup::RegisterToggle>("RegisterToggle", "(toggle); makes it a member")
        .Method<&ToggleGroup::UnregisterToggle>("UnregisterToggle", "(toggle); no longer a member")
        .Method<&ToggleGroup::EnsureValidState>("EnsureValidState", "one toggle on unless all may be off");

    // SetRange sorts its bounds, so SetRange(10, 0) gives a minimum of 0 and a maximum of 10. With
    // wholeNumbers on, halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    // normalizedValue is the position between the bounds, so with a range of 10 to 30 a value of
    // 15 reads as 0.25.
    lua::Class<Slider, Selectable>(L, "Slider")
        .Getter<&Slider::value>("value")
        .Setter<&Slider::set_value>("value", "clamped (and rounded); the listeners hear of a change")
        .Method<&Slider::SetValueWithoutNotify>("SetValueWithoutNotify",
                                                "(value); the listeners hear nothing")
        .Getter<&Slider::minValue>("minValue")
        .Setter<&Slider::set_minValue>("minValue")
        .Getter<&Slider::maxValue>("maxValue")
        .Setter<&Slider::set_maxValue>("maxValue")
        .Method<&Slider::SetRange>("SetRange", "(min, max); both bounds, the lower first whatever the order")
        .Getter<&Slider::wholeNumbers>("wholeNumbers", "the value is rounded, halves to even")
        .Setter<&Slider::set_wholeNumbers>("wholeNumbers")
        .Getter<&Slider::direction>("direction",
                                    "0 left to right, 1 right to left, 2 bottom to top, 3 top to bottom")
        .Setter<&Slider::set_direction>("direction")
        .Getter<&Slider::normalizedValue>("normalizedValue", "0..1 between the bounds")
        .Setter<&Slider::set_normalizedValue>("normalizedValue")
        .Getter<&Slider::fillRect>("fillRect", "RectTransform stretched to the value, or nil")
        .Setter<&Slider::set_fillRect>("fillRect")
        .Getter<&Slider::handleRect>("handleRect", "RectTransform placed at the value, or nil")
        .Setter<&Slider::set_handleRect>("handleRect")
        .Getter(
            "onValueChanged", [](Slider& s) { return EventOf<&Slider::onValueChanged>(s); },
            "UiEventFloat, run with the new value");

    // decelerationRate is the share of velocity kept per second: at 0.5, a speed of 100 units
    // falls to 50 after one second and 25 after two, while 0 stops at once. The vertical position
    // counts from the bottom, so a list scrolled to its top has verticalNormalizedPosition 1 and
    // not 0.
    lua::Class<ScrollRect, UIBehaviour>(L, "ScrollRect")
        .Getter<&ScrollRect::content>("content", "the RectTransform that scrolls")
        .Setter<&ScrollRect::set_content>("content")
        .Getter<&ScrollRect::viewport>("viewport", "the RectTransform it is seen through, or nil for its own")
        .Setter<&ScrollRect::set_viewport>("viewport")
        .Getter<&ScrollRect::horizontal>("horizontal", "scrolls sideways")
        .Setter<&ScrollRect::set_horizontal>("horizontal")
        .Getter<&ScrollRect::vertical>("vertical", "scrolls up and down")
        .Setter<&ScrollRect::set_vertical>("vertical")
        .Getter<&ScrollRect::movementType>("movementType", "0 unrestricted, 1 elastic, 2 clamped")
        .Setter<&ScrollRect::set_movementType>("movementType")
        .Getter<&ScrollRect::elasticity>("elasticity", "seconds to spring back")
        .Setter<&ScrollRect::set_elasticity>("elasticity")
        .Getter<&ScrollRect::inertia>("inertia", "keeps moving after a drag")
        .Setter<&ScrollRect::set_inertia>("inertia")
        .Getter<&ScrollRect::decelerationRate>("decelerationRate", "velocity kept per second, 0..1")
        .Setter<&ScrollRect::set_decelerationRate>("decelerationRate")
        .Getter<&ScrollRect::velocity>("velocity", "Vector2, units per second")
        .Setter<&ScrollRect::set_velocity>("velocity")
        .Method<&ScrollRect::StopMovement>("StopMovement", "velocity becomes 0")
        .Getter<&ScrollRect::normalizedPosition>("normalizedPosition",
                                                 "Vector2, 0..1 per axis; (0, 0) bottom left")
        .Setter<&ScrollRect::set_normalizedPosition>("normalizedPosition")
        .Getter<&ScrollRect::horizontalNormalizedPosition>("horizontalNormalizedPosition",
                                                           "0 left .. 1 right")
        .Setter<&ScrollRect::set_horizontalNormalizedPosition>("horizontalNormalizedPosition")
        .Getter<&ScrollRect::verticalNormalizedPosition>("verticalNormalizedPosition", "0 bottom .. 1 top")
        .Setter<&ScrollRect::set_verticalNormalizedPosition>("verticalNormalizedPosition")
        .Getter(
            "onValueChanged", [](ScrollRect& s) { return EventOf<&ScrollRect::onValueChanged>(s); },
            "UiEventVector2, run with the normalized position when the content moves");

    // onValueChanged reports changes of the text and onEndEdit the end of an edit, and
    // DeactivateInputField counts as such an end. A script that writes the text from inside its
    // own change listener should use SetTextWithoutNotify, so that the write does not call the
    // listener again.
    lua::Class<InputField, Selectable>(L, "InputField")
        .Getter<&InputField::text>("text")
        .Setter<&InputField::set_text>("text", "the listeners hear of a change")
        .Method<&InputField::SetTextWithoutNotify>("SetTextWithoutNotify",
                                                   "(text); the listeners hear nothing")
        .Getter<&InputField::characterLimit>("characterLimit", "characters at most; 0 for no limit")
        .Setter<&InputField::set_characterLimit>("characterLimit")
        .Getter<&InputField::contentType>(
            "contentType",
            "0 standard, 1 autocorrected, 2 integer, 3 decimal, 4 alphanumeric, 5 name, 6 email, 7 "
            "password, 8 pin, 9 custom")
        .Setter<&InputField::set_contentType>("contentType")
        .Getter<&InputField::lineType>("lineType", "0 single line, 1 multi-line submit, 2 multi-line newline")
        .Setter<&InputField::set_lineType>("lineType")
        .Getter<&InputField::readOnly>("readOnly")
        .Setter<&InputField::set_readOnly>("readOnly")
        .Getter<&InputField::textComponent>("textComponent", "the Text showing it")
        .Setter<&InputField::set_textComponent>("textComponent")
        .Getter<&InputField::placeholder>("placeholder", "the graphic shown while it is empty")
        .Setter<&InputField::set_placeholder>("placeholder")
        .Getter<&InputField::isFocused>("isFocused", "takes typed text")
        .Method<&InputField::ActivateInputField>("ActivateInputField", "takes the focus")
        .Method<&InputField::DeactivateInputField>("DeactivateInputField",
                                                   "gives the focus up, ending the edit")
        .Getter(
            "onValueChanged", [](InputField& f) { return EventOf<&InputField::onValueChanged>(f); },
            "UiEventString, run with the new text")
        .Getter(
            "onEndEdit", [](InputField& f) { return EventOf<&InputField::onEndEdit>(f); },
            "UiEventString, run with the text when editing ends");
}

void BindLayout(lua_State* L) {
    // The six size properties are results of the layout and have getters alone. childAlignment
    // counts by rows of three: 5 is row 1, column 2, which is middle right. padding is a copy, so
    // a script changes the RectOffset it read and assigns it back for the group to take it.
    lua::Class<LayoutGroup, UIBehaviour>(L, "LayoutGroup")
        .Getter(
            "padding", [](LayoutGroup& g) { return std::make_shared<RectOffset>(g.padding()); },
            "a copy of the RectOffset around the children, in pixels")
        .Setter("padding",
                [](LayoutGroup& g, RectOffset* p) {
                    // Nil arrives as a null pointer and would be dereferenced on the next line, so
                    // it is refused here and the group keeps its old padding.
                    if (!p) throw std::invalid_argument("padding needs a RectOffset");
                    g.set_padding(*p);
                })
        .Getter<&LayoutGroup::childAlignment>(
            "childAlignment", "0 upper left, 1 upper centre, 2 upper right, 3..5 middle, 6..8 lower")
        .Setter<&LayoutGroup::set_childAlignment>("childAlignment")
        .Getter<&LayoutGroup::minWidth>("minWidth")
        .Getter<&LayoutGroup::preferredWidth>("preferredWidth")
        .Getter<&LayoutGroup::flexibleWidth>("flexibleWidth")
        .Getter<&LayoutGroup::minHeight>("minHeight")
        .Getter<&LayoutGroup::preferredHeight>("preferredHeight")
        .Getter<&LayoutGroup::flexibleHeight>("flexibleHeight");

    using HV = HorizontalOrVerticalLayoutGroup;
    // The spacing, expand, control and scale switches are shared by the horizontal and vertical
    // groups and bound once on this base. The two concrete classes that follow therefore have
    // nothing to add, and a property needed by both belongs here.
    lua::Class<HV, LayoutGroup>(L, "HorizontalOrVerticalLayoutGroup")
        .Getter<&HV::spacing>("spacing", "between children, in units")
        .Setter<&HV::set_spacing>("spacing")
        .Getter<&HV::childForceExpandWidth>("childForceExpandWidth")
        .Setter<&HV::set_childForceExpandWidth>("childForceExpandWidth")
        .Getter<&HV::childForceExpandHeight>("childForceExpandHeight")
        .Setter<&HV::set_childForceExpandHeight>("childForceExpandHeight")
        .Getter<&HV::childControlWidth>("childControlWidth")
        .Setter<&HV::set_childControlWidth>("childControlWidth")
        .Getter<&HV::childControlHeight>("childControlHeight")
        .Setter<&HV::set_childControlHeight>("childControlHeight")
        .Getter<&HV::childScaleWidth>("childScaleWidth")
        .Setter<&HV::set_childScaleWidth>("childScaleWidth")
        .Getter<&HV::childScaleHeight>("childScaleHeight")
        .Setter<&HV::set_childScaleHeight>("childScaleHeight")
        .Getter<&HV::reverseArrangement>("reverseArrangement", "the last child first")
        .Setter<&HV::set_reverseArrangement>("reverseArrangement");
    lua::Class<HorizontalLayoutGroup, HV>(L, "HorizontalLayoutGroup");
    lua::Class<VerticalLayoutGroup, HV>(L, "VerticalLayoutGroup");
    // AnimateTime, ease and refreshTotalTime are bound as data members, so a write stores the
    // value and runs no setter. AnimateTime concerns the glide of one child, while
    // refreshTotalTime is how long ForceRefresh goes on rebuilding.
    lua::Class<VerticalAnimateLayout, VerticalLayoutGroup>(L, "VerticalAnimateLayout")
        .Field("AnimateTime", &VerticalAnimateLayout::AnimateTime,
               "seconds a child takes to glide to its new place")
        .Field("ease", &VerticalAnimateLayout::ease, "the glide's ease, by ease number")
        .Field("refreshTotalTime", &VerticalAnimateLayout::refreshTotalTime,
               "seconds ForceRefresh keeps rebuilding the layout")
        .Method<&VerticalAnimateLayout::ForceRefresh>(
            "ForceRefresh",
            "rebuilds every frame for refreshTotalTime seconds, while children's sizes settle");

    using G = GridLayoutGroup;
    // constraintCount has a meaning only with constraint 1 or 2: constraint 1 with a count of 3
    // puts seven children in rows of 3, 3 and 1. Spacing is a Vector2 here but a single number on
    // the horizontal and vertical groups.
    lua::Class<G, LayoutGroup>(L, "GridLayoutGroup")
        .Getter<&G::startCorner>("startCorner", "0 upper left, 1 upper right, 2 lower left, 3 lower right")
        .Setter<&G::set_startCorner>("startCorner")
        .Getter<&G::startAxis>("startAxis", "0 fills rows first, 1 columns first")
        .Setter<&G::set_startAxis>("startAxis")
        .Getter<&G::cellSize>("cellSize", "Vector2, in units")
        .Setter<&G::set_cellSize>("cellSize")
        .Getter<&G::spacing>("spacing", "Vector2, in units")
        .Setter<&G::set_spacing>("spacing")
        .Getter<&G::constraint>("constraint", "0 flexible, 1 fixed column count, 2 fixed row count")
        .Setter<&G::set_constraint>("constraint")
        .Getter<&G::constraintCount>("constraintCount", "columns or rows under a fixed constraint")
        .Setter<&G::set_constraintCount>("constraintCount");

    using LE = LayoutElement;
    // For the sizes, -1 means that this element has no say, and 0 is a real value. Writing 0 to
    // preferredWidth asks for no width, so a script that wants to withdraw a setting has to write
    // -1. flexibleWidth is a weight: elements with 1 and 3 share 80 spare units as 20 and 60.
    lua::Class<LE, UIBehaviour>(L, "LayoutElement")
        .Getter<&LE::ignoreLayout>("ignoreLayout", "the layout above leaves it alone")
        .Setter<&LE::set_ignoreLayout>("ignoreLayout")
        .Getter<&LE::minWidth>("minWidth", "in units; -1 for unset")
        .Setter<&LE::set_minWidth>("minWidth")
        .Getter<&LE::minHeight>("minHeight", "in units; -1 for unset")
        .Setter<&LE::set_minHeight>("minHeight")
        .Getter<&LE::preferredWidth>("preferredWidth", "in units; -1 for unset")
        .Setter<&LE::set_preferredWidth>("preferredWidth")
        .Getter<&LE::preferredHeight>("preferredHeight", "in units; -1 for unset")
        .Setter<&LE::set_preferredHeight>("preferredHeight")
        .Getter<&LE::flexibleWidth>("flexibleWidth", "share of the space left; -1 for unset")
        .Setter<&LE::set_flexibleWidth>("flexibleWidth")
        .Getter<&LE::flexibleHeight>("flexibleHeight", "share of the space left; -1 for unset")
        .Setter<&LE::set_flexibleHeight>("flexibleHeight")
        .Getter<&LE::layoutPriority>("layoutPriority", "the highest priority's values are used")
        .Setter<&LE::set_layoutPriority>("layoutPriority");

    // The two axes are set apart from each other: horizontalFit 0 with verticalFit 2 leaves the
    // width alone and sizes the height to its content, which is the usual setup for a wrapping
    // text.
    lua::Class<ContentSizeFitter, UIBehaviour>(L, "ContentSizeFitter")
        .Getter<&ContentSizeFitter::horizontalFit>("horizontalFit",
                                                   "0 unconstrained, 1 min size, 2 preferred size")
        .Setter<&ContentSizeFitter::set_horizontalFit>("horizontalFit")
        .Getter<&ContentSizeFitter::verticalFit>("verticalFit",
                                                 "0 unconstrained, 1 min size, 2 preferred size")
        .Setter<&ContentSizeFitter::set_verticalFit>("verticalFit");
}

void BindAnimationWidgets(lua_State* L) {
    using SA = SimpleAnim;
    // Turns a script function into the callback type PlayAnim takes. The lambdas below capture cb
    // by value, because they stay in the Lua state after this function has returned and a
    // reference to the local would dangle.
    auto cb = [](lua::Function f) { return LuaCallback<>(std::move(f)); };
    // Shorter forms are separate lambdas under the same name, since C++ default arguments are lost
    // once a function is passed as a pointer. The forms of CrossFadeAnim and CrossFadeQueue
    // without a fade length use 0.3 s. StopAllAnim drops the pending callback, so a script must
    // not leave cleanup to done alone if something else can stop the clip.
    lua::Class<SA, Behaviour>(L, "SimpleAnim")
        .Getter(
            "Animation", [](SA& a) -> Component* { return a.Animation(); },
            "the clip player on its object, or nil")
        .Method(
            "PlayAnim",
            [cb](SA& a, const std::string& name, bool returnFirstSample, lua::Function done, float speed) {
                // The returned time is counted at the given speed: a clip of 2 s played at speed 2
                // takes 1 s. A result of 0 means the clip could not play, and done has then been
                // run already, before the script sees the return value.
                return a.PlayAnim(name, returnFirstSample, cb(std::move(done)), speed);
            },
            "(name, returnFirstSample, done, speed) -> play time in seconds; done runs once nothing plays, "
            "or at once when it cannot play (0)")
        .Method(
            "PlayAnim",
            [cb](SA& a, const std::string& name, bool returnFirstSample, lua::Function done) {
                // Speed is left out, so the C++ default applies. A script that wants another speed
                // has to give all four arguments.
                return a.PlayAnim(name, returnFirstSample, cb(std::move(done)));
            },
            "(name[, returnFirstSample[, done]]) -> play time in seconds, at speed 1")
        .Method<&SA::SampleAnim>("SampleAnim", "(name, normalizedTime 0..1); shows that pose")
        .Method<&SA::SampleAnimFirst>("SampleAnimFirst", "(name); shows the clip's first frame")
        .Method<&SA::IsPlaying>("IsPlaying", "(name) -> that clip plays")
        .Method<&SA::SetAnimLayer>("SetAnimLayer", "(name, layer) -> false when the clip is missing")
        .Method<&SA::GetAnimLength>("GetAnimLength", "(name) -> length in seconds; 0 when missing")
        .Method<&SA::PlayQueue>("PlayQueue",
                                "(name, queueMode: 0 after the others, 2 now) -> length in seconds")
        .Method(
            "PlayQueue", [](SA& a, const std::string& name) { return a.PlayQueue(name); },
            "(name) -> length in seconds; after the others")
        .Method<&SA::CrossFadeAnim>(
            "CrossFadeAnim", "(name, fadeLength seconds, playMode: 0 same layer, 4 all) -> length in seconds")
        .Method(
            "CrossFadeAnim",
            [](SA& a, const std::string& name, float fade) { return a.CrossFadeAnim(name, fade); },
            "(name, fadeLength seconds) -> length in seconds")
        .Method(
            "CrossFadeAnim", [](SA& a, const std::string& name) { return a.CrossFadeAnim(name); },
            "(name) -> length in seconds; fades over 0.3 s")
        .Method<&SA::CrossFadeQueue>("CrossFadeQueue",
                                     "(name, fadeLength seconds, queueMode, playMode) -> length in seconds")
        .Method(
            "CrossFadeQueue",
            [](SA& a, const std::string& name, float fade) { return a.CrossFadeQueue(name, fade); },
            "(name, fadeLength seconds) -> length in seconds")
        .Method(
            "CrossFadeQueue", [](SA& a, const std::string& name) { return a.CrossFadeQueue(name); },
            "(name) -> length in seconds; fades over 0.3 s")
        .Method<&SA::StopAllAnim>("StopAllAnim", "stops; the pending callback is dropped uncalled")
        .Method<&SA::StopAnimAndReturnFirstSample>(
            "StopAnimAndReturnFirstSample",
            "playing clips show their first frame, then stop; the pending callback is dropped");

    using SPA = EzUISpriteAnimation;
    // ControlType decides which field drives the picture: with 1 the frame follows AnimIndex, with
    // 2 it advances at FPS, where 24 frames at 12 per second take 2 s. The Lua names repeat the
    // C++ members letter for letter, Foward included, and scripts find them by that spelling.
    lua::Class<SPA, UIBehaviour>(L, "EzUISpriteAnimation")
        .Field("ImageSource", &SPA::ImageSource, "the EzUIAtlasImage whose sprite flips")
        .Field("SpriteFrames", &SPA::SpriteFrames,
               "the frames' sprite names: the image's atlas's sprites when it has an atlas, else the shared "
               "sprites of those names")
        .Field("ControlType", &SPA::ControlType, "1 driven by AnimIndex, 2 at FPS")
        .Field("AnimIndex", &SPA::AnimIndex, "the frame an animation asks for, from 0")
        .Field("FPS", &SPA::FPS, "frames per second")
        .Field("RandomStartFrame", &SPA::RandomStartFrame, "Play starts at a random frame")
        .Field("NativeSize", &SPA::NativeSize)
        .Field("IsPlaying", &SPA::IsPlaying)
        .Field("Foward", &SPA::Foward, "plays forward")
        .Field("AutoPlay", &SPA::AutoPlay, "plays on its first frame")
        .Field("Loop", &SPA::Loop, "wraps round at the ends")
        .Getter<&SPA::FrameCount>("FrameCount", "the sprite frames")
        .Getter<&SPA::curFrame>("curFrame", "the frame shown, from 0")
        .Method<&SPA::Play>("Play", "plays forward")
        .Method<&SPA::PlayReverse>("PlayReverse", "plays backward")
        .Method<&SPA::Pause>("Pause")
        .Method<&SPA::Resume>("Resume")
        .Method<&SPA::Stop>("Stop", "back to frame 0, stopped")
        .Method<&SPA::Rewind>("Rewind", "back to frame 0, then Play");

    // The bar asks for its progress instead of being told: StartProgress hands over a function
    // that the widget calls per frame. ProgressOver hides the bar without releasing that function,
    // so it has to stay callable afterwards.
    lua::Class<UiProgress, Behaviour>(L, "UiProgress")
        .Field("slider", &UiProgress::slider, "the Slider showing the progress")
        .Method(
            "StartProgress",
            [](UiProgress& p, lua::Function progress) {
                // A nil function becomes an empty C++ function. Wrapping it in the closure below
                // instead would give a function that looks set and fails at each call.
                // StartProgress returns nothing, so this return merely leaves the lambda early.
                if (progress.IsNull()) return p.StartProgress({});
                // The closure holds its own copy of the Lua function, because the parameter ends
                // with this call while the bar goes on calling. It also catches script errors, as
                // its caller is the widget's frame update and not a script.
                p.StartProgress([progress]() -> float {
                    try {
                        // The result goes to the bar as it is, with no clamping here, so the
                        // script function is expected to stay within 0 to 1.
                        return progress.Call<float>();
                    } catch (const std::exception& e) {
                        // The failure is logged and goes no further. As the function is called
                        // again on the next frame, a script that keeps failing writes a log entry
                        // per frame. Exceptions not derived from std::exception are not caught.
                        LogScriptFailure(e);
                        // The bar needs a number even after a failure, so it drops to 0 for that
                        // frame and recovers when a later call succeeds.
                        return 0;
                    }
                });
            },
            "(fn() -> 0..1); shows the bar at 0, then sets it from fn every frame")
        .Method<&UiProgress::ProgressOver>("ProgressOver", "hides the bar; fn is still called");

    // speed counts quarter turns: 1 is 90 degrees per second and a full turn takes 4 s, while 4
    // makes one full turn per second.
    lua::Class<UiRotateAni, Behaviour>(L, "UiRotateAni")
        .Field("speed", &UiRotateAni::speed, "turns of 90 degrees per second")
        .Method<&UiRotateAni::Reset>("Reset", "back to no rotation");

    // One uv unit is the full texture, so a Speed x of 0.25 scrolls one texture width in 4 s
    // before Direction is applied. Unscaled time means that the scrolling goes on while game time
    // is slowed or paused.
    lua::Class<RawImageUVScroll, Behaviour>(L, "RawImageUVScroll")
        .Field("Speed", &RawImageUVScroll::Speed, "Vector2, uv units per second (unscaled time)")
        .Field("Direction", &RawImageUVScroll::Direction, "multiplies Speed");
}

void BindImageWidgets(lua_State* L) {
    // Sprites are picked by name from the image's atlas. The names are strings chosen at run time,
    // so a misspelt one is not caught when the binding is built. The forms without nativeSize
    // leave that argument to the C++ default.
    lua::Class<EzUIAtlasImage, Image>(L, "EzUIAtlasImage")
        .Getter<&EzUIAtlasImage::SpriteName>("SpriteName", "the sprite's name; empty without one")
        .Setter<&EzUIAtlasImage::set_SpriteName>("SpriteName",
                                                 "the atlas's sprite of that name; empty removes the sprite")
        .Method<&EzUIAtlasImage::ChangeSprite>("ChangeSprite",
                                               "(name, nativeSize); nativeSize sizes it to the sprite")
        .Method(
            "ChangeSprite", [](EzUIAtlasImage& i, const std::string& name) { i.ChangeSprite(name); },
            "(name)")
        .Method(
            "SetAtlas",
            [](EzUIAtlasImage& i, Object* atlas, const std::string& name, bool nativeSize) {
                // Nil passes through As as a null pointer, and for SetAtlas null means that the
                // current atlas stays. That is how a script changes the name alone. An object of
                // another type raises an error before the image is touched.
                i.SetAtlas(As<SpriteAtlas>(atlas, "SpriteAtlas"), name, nativeSize);
            },
            "(atlas or nil to keep it, name, nativeSize)")
        .Method(
            "SetAtlas",
            [](EzUIAtlasImage& i, Object* atlas, const std::string& name) {
                // Takes the same checked path as the longer form and leaves nativeSize at its C++
                // default.
                i.SetAtlas(As<SpriteAtlas>(atlas, "SpriteAtlas"), name);
            },
            "(atlas or nil to keep it, name)")
        .Getter(
            "spriteAtlas", [](EzUIAtlasImage& i) -> Object* { return i.spriteAtlas(); }, "the atlas, or nil");

    // Speed is in units of the slider's value, not in the 0 to 1 range: gliding from 20 to 80 at
    // Speed 30 takes 2 s. The jump or glide is chosen per call with the second argument of
    // SetValue, and gliding tells whether the movement is still under way.
    lua::Class<EzUIAnimSlider, Slider>(L, "EzUIAnimSlider")
        .Field("Speed", &EzUIAnimSlider::Speed, "value units per second while gliding")
        .Method<&EzUIAnimSlider::SetValue>("SetValue", "(amount, anim); with anim the value glides there")
        .Getter<&EzUIAnimSlider::gliding>("gliding");

    lua::Class<SubImage, RawImage>(L, "SubImage")
        .Field("_BloodSlider", &SubImage::_BloodSlider, "the Slider whose value sets the visible width");

    // The hole can be placed in three ways: HoleFor shows the mask over a target and can follow
    // it, LocHoleToTarget places the hole once, and SetTarget takes the edges directly, in the
    // mask's local space and not in screen pixels. targetMin and targetMax can be read but not
    // assigned.
    lua::Class<HoleMask, Graphic>(L, "HoleMask")
        .Field("hole", &HoleMask::hole, "the RectTransform marking the hole")
        .Field("target", &HoleMask::target, "the RectTransform followed every frame, or nil")
        .Field("isTargetOnTopUi", &HoleMask::isTargetOnTopUi)
        .Method<&HoleMask::HoleFor>("HoleFor",
                                    "(target, isTop, follow); shows the mask with a hole over target")
        .Method<&HoleMask::StopHole>("StopHole", "forgets the target and hides the mask")
        .Method<&HoleMask::SetTarget>("SetTarget", "(minX, minY, maxX, maxY) in the mask's local space")
        .Method<&HoleMask::LocHoleToTarget>("LocHoleToTarget", "(target); places the hole over it once")
        .Getter<&HoleMask::targetMin>("targetMin", "Vector2, local space")
        .Getter<&HoleMask::targetMax>("targetMax", "Vector2, local space");

    // Registered without members of its own; raycastTarget and the other Graphic properties are
    // what scripts use on it.
    lua::Class<EzUIEmpty4Raycast, Graphic>(L, "EzUIEmpty4Raycast");

    // SetNativeSize allows for the mirrored copy. For content of 100 x 40, the horizontal type
    // gives 200 x 40, the vertical 100 x 80 and the quarter 200 x 80. The mirror is an effect
    // beside the graphic, so this method is distinct from the graphic's own SetNativeSize, which
    // knows only the content.
    lua::Class<EzUIMirror, BaseMeshEffect>(L, "EzUIMirror")
        .Getter<&EzUIMirror::mirrorType>("mirrorType", "0 horizontal, 1 vertical, 2 quarter")
        .Setter<&EzUIMirror::set_mirrorType>("mirrorType")
        .Getter<&EzUIMirror::rectTransform>("rectTransform")
        .Method<&EzUIMirror::SetNativeSize>("SetNativeSize",
                                            "the content's size, doubled along the mirrored axes");
    lua::Class<EzUIBetterOutline, Shadow>(L, "EzUIBetterOutline");
}

void BindButtonWidgets(lua_State* L) {
    // A plain record: the targets of a BtnExtend cross as copies each way.
    lua::Class<BtnTarget>(L, "BtnTarget")
        .Static("New", [] { return std::make_shared<BtnTarget>(); })
        .Field("targetGraphic", &BtnTarget::targetGraphic, "the Graphic coloured by the looks without Swap")
        .Field("transtion", &BtnTarget::transtion, "0 None or 1 ColorTint: by colour; 2 Swap: by sprite")
        .Field("initColor", &BtnTarget::initColor, "Color of the normal look")
        .Field("pressColor", &BtnTarget::pressColor, "Color of the pressed look")
        .Field("disableColor", &BtnTarget::disableColor, "Color of the disabled look")
        .Field("normalSprite", &BtnTarget::normalSprite, "the shared sprite's name for the normal look")
        .Field("pressSprite", &BtnTarget::pressSprite, "the shared sprite's name for the pressed look")
        .Field("disableSprite", &BtnTarget::disableSprite, "the shared sprite's name for the disabled look")
        .Field("targetImage", &BtnTarget::targetImage, "the Image that shows the sprites with Swap")
        .Field("setNativeSize", &BtnTarget::setNativeSize, "a sprite shown sizes the image to itself")
        .Method<&BtnTarget::OnNormal>("OnNormal", "shows the normal look")
        .Method<&BtnTarget::OnPress>("OnPress", "shows the pressed look")
        .Method<&BtnTarget::OnDisable>("OnDisable", "shows the disabled look")
        .Method<&BtnTarget::Init>("Init", "takes the normal look from targetGraphic as it is now");

    // The targets are stored in the component by value. Changing a BtnTarget read from the list
    // therefore leaves the button as it was until the list is assigned back. That assignment
    // replaces the records and applies no look; writing IsInteractable afterwards makes the
    // targets show their normal or disabled look.
    lua::Class<BtnExtend, Behaviour>(L, "BtnExtend")
        .Getter(
            "_btnTargets",
            [](BtnExtend& self) {
                // Builds a new list of separately owned records. Pointers into _btnTargets would
                // dangle as soon as the setter clears it, while these copies stay valid for as
                // long as the script keeps them.
                std::vector<std::shared_ptr<BtnTarget>> out;
                out.reserve(self._btnTargets.size());
                for (const BtnTarget& t : self._btnTargets) out.push_back(std::make_shared<BtnTarget>(t));
                return out;
            },
            "copied each way: change the records, then assign the list back")
        .Setter("_btnTargets",
                [](BtnExtend& self, const std::vector<std::shared_ptr<BtnTarget>>& list) {
                    // Emptying first makes the assignment a replacement and not an addition. It
                    // cannot harm the incoming list, even one read from this same button, because
                    // those records are copies with owners of their own.
                    self._btnTargets.clear();
                    // Nil entries are skipped, since dereferencing them would be an error. A list
                    // of three with nil in the middle stores two records, so the third becomes the
                    // second and later reads give it that index.
                    for (const auto& t : list)
                        if (t) self._btnTargets.push_back(*t);
                })
        .Field("_button", &BtnExtend::_button, "the Button whose looks it extends")
        .Getter<&BtnExtend::IsInteractable>("IsInteractable")
        .Setter<&BtnExtend::set_IsInteractable>(
            "IsInteractable", "also the button's; every target takes its normal or disabled look");

    // Scale is a factor on the rest scale and not a scale of its own: with a rest scale of 2 and a
    // factor of 0.9 the pressed scale is 1.8. initScale and desScale can be read but not assigned
    // from Lua.
    lua::Class<EzUIPressScale, Behaviour>(L, "EzUIPressScale")
        .Field("Scale", &EzUIPressScale::Scale, "Vector3, times the rest scale while pressed")
        .Getter<&EzUIPressScale::initScale>("initScale", "Vector3, the rest scale")
        .Getter<&EzUIPressScale::desScale>("desScale", "Vector3, the pressed scale");

    // The two lists are opposites: Turn(true) switches the entries of active on and those of
    // inactive off, and Turn(false) does the reverse. An object wanted in both states belongs in
    // neither list.
    lua::Class<SingleToggle, Behaviour>(L, "SingleToggle")
        .Field("active", &SingleToggle::active, "objects and behaviours on while it is on")
        .Field("inactive", &SingleToggle::inactive, "objects and behaviours off while it is on")
        .Method<&SingleToggle::Turn>("Turn", "(on)")
        .Method<&SingleToggle::On>("On")
        .Method<&SingleToggle::Off>("Off");
}

// Binds the pointer widgets. A drag involves three of them: DragSupport on the object that can be
// dragged, DropSupport on a place that takes it, and DragIn, the layer holding the state of the
// drag in progress. A drop ends in dropOn at the target or, when no target takes it, in onDropOff
// at the source.
void BindInputWidgets(lua_State* L) {
    lua::Class<DragSupport, Behaviour>(L, "DragSupport")
        .Getter(
            "onDropOff", [](DragSupport& s) { return EventOf<&DragSupport::onDropOff>(s); },
            "UiEvent, run when a drag ends where no target takes it")
        .Field("dragIgnore", &DragSupport::dragIgnore, "the GameObject counting as dropped back, or nil")
        .Getter<&DragSupport::CanDrag>("CanDrag", "a drag may start")
        .Setter<&DragSupport::set_CanDrag>("CanDrag");

    // The listener receives the dragged GameObject, so one function can serve several targets and
    // tell from its argument what was dropped.
    lua::Class<DropSupport, Behaviour>(L, "DropSupport")
        .Getter(
            "dropOn", [](DropSupport& s) { return EventOf<&DropSupport::dropOn>(s); },
            "UiEventGameObject, run with the dragged object when dropped here");

    // theInstance is a static getter that asks DragIn::Instance() at each read. A scene without a
    // drag layer gives nil, so a script has to check the value before it uses it, and reading it
    // afresh is better than keeping it across scenes. StopDrag destroys the dragged copy, so
    // dragTrans must not be relied on after that.
    lua::Class<DragIn, Behaviour>(L, "DragIn")
        .Field("rTrans", &DragIn::rTrans, "the layer's RectTransform")
        .Field("DragOriginal", &DragIn::DragOriginal, "the GameObject being dragged, or nil")
        .Field("dragTrans", &DragIn::dragTrans, "the RectTransform of the dragged copy")
        .Field("isDragging", &DragIn::isDragging)
        .Field("droped", &DragIn::droped, "a target took the drag")
        .Method<&DragIn::StopDrag>("StopDrag", "ends the drag, destroying the copy")
        .StaticGetter(
            "theInstance", [] { return DragIn::Instance(); }, "the drag layer of the scene, or nil");

    lua::Class<DragItemView, Behaviour>(L, "DragItemView")
        .Field("root", &DragItemView::root, "the RectTransform the pointer is mapped into")
        .Field("rectTransform", &DragItemView::rectTransform, "the RectTransform that follows")
        .Field("itemImage", &DragItemView::itemImage, "follows only while this Image is enabled")
        .Field("screenPos", &DragItemView::screenPos, "Vector2, the last mapped point");

    using LP = LongPressEventTrigger;
    // timePress runs up towards durationOnPress, and longPressed marks that the event has fired.
    // With a duration of 0.5 s, a release at 0.3 s runs neither event; a release at 0.8 s has run
    // onLongPress at 0.5 s and then runs onLongPressCancel. With _scrollRect set, drags that start
    // on this object still scroll the list.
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

    // onClick holds a single callback here: assigning a second function replaces the first, unlike
    // Button.onClick, whose event keeps a list of listeners. There is a setter but no getter, so a
    // script cannot read the function back to restore it later.
    lua::Class<ClickHandler, Behaviour>(L, "ClickHandler")
        .Setter(
            "onClick", [](ClickHandler& h, lua::Function f) { h.onClick = LuaCallback<>(std::move(f)); },
            "fn() run on a click, or nil");
}

void BindMessageWidgets(lua_State* L) {
    using DI = DialogItem;
    // A bubble goes through a fixed course: Init fills it in while it stays hidden, Show makes it
    // appear, RealStart turns true once the countdown runs, and IsDone once it starts to
    // disappear. A negative duration skips the countdown, so such a bubble has to be removed by a
    // call. After Destroy the object is back in the pool and may be used for another bubble, so a
    // script should drop its reference.
    lua::Class<DI, Behaviour>(L, "DialogItem")
        .Field("_root", &DI::_root, "the GameObject of the bubble's body")
        .Field("_contenText", &DI::_contenText, "the Text showing the bubble's text")
        .Field("_animInTime", &DI::_animInTime, "seconds to appear")
        .Field("_animOutTime", &DI::_animOutTime, "seconds to disappear")
        .Getter<&DI::IsDone>("IsDone", "it has started to disappear")
        .Getter<&DI::RealStart>("RealStart", "it has appeared and counts down")
        .Getter<&DI::Duration>("Duration", "seconds left; negative stays until removed")
        .Getter<&DI::Text>("Text")
        .Getter<&DI::Target>("Target", "the Transform it belongs to")
        .Getter<&DI::OwnerId>("OwnerId", "the key of its target")
        .Method(
            "Init",
            [](DI& d, int64_t ownerId, float duration, const std::string& text, Transform* target, float x,
               float y, float z, lua::Function done) {
                // The callback is typed with int64_t, so done receives the ownerId given here. One
                // script function can therefore serve many bubbles and tell them apart by that
                // key.
                d.Init(ownerId, duration, text, target, x, y, z, LuaCallback<int64_t>(std::move(done)));
            },
            "(ownerId, duration seconds, text, target, x, y, z, done(ownerId)); hidden until Show")
        .Method<&DI::Show>("Show", "grows in and fades in")
        .Method<&DI::Destroy>("Destroy", "back to the clone pool at once");

    // Bubbles are queued per target. With one shown and two waiting, PendingCount gives 2;
    // ClearDialog then drops the two and lets the shown one finish, whereas DestroyDialog removes
    // all three.
    lua::Class<ViewDialog, Behaviour>(L, "ViewDialog")
        .Field("_dialogItem", &ViewDialog::_dialogItem, "the DialogItem template")
        .Method<&ViewDialog::ShowDialog>(
            "ShowDialog",
            "(target, text, duration seconds, deltaX, deltaY, deltaZ); queues a bubble for target")
        .Method(
            "ShowDialog",
            [](ViewDialog& v, Transform* target, const std::string& text, float duration) {
                // Leaves the three offsets out, so the C++ defaults place the bubble.
                v.ShowDialog(target, text, duration);
            },
            "(target, text, duration seconds); queues a bubble for target")
        .Method<&ViewDialog::ClearDialog>("ClearDialog", "(target); drops its waiting bubbles")
        .Method<&ViewDialog::DestroyDialog>("DestroyDialog",
                                            "(target); removes its shown and waiting bubbles")
        .Method<&ViewDialog::Shown>("Shown", "(target) -> the DialogItem shown for it, or nil")
        .Method<&ViewDialog::PendingCount>("PendingCount", "(target) -> its waiting bubbles");

    // The two Show forms differ in more than length: the longer one takes an icon name and a
    // completion callback. A later done replaces an earlier one, which is then not run, so a
    // script must not expect one call of done per toast.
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
    // CameraAdapter below exposes a Camera, so the type needs a class in this state. This bare one
    // is a fallback for when none exists, and a Camera class with members bound earlier is left
    // alone. The check looks back only: it cannot see a registration that comes later.
    if (!Bound<Camera>(L)) lua::Class<Camera, Behaviour>(L, "Camera");

    using SK = ListViewSizeKeeper;
    // GroupPosition, isHorizontal and spacing are plain members, so writing them stores the value
    // and lays nothing out by itself; UpdateSizeAndElements does that. SetPadding and GetSpacing
    // follow the axis in use: with isHorizontal on and a spacing of (8, 4), GetSpacing gives 8.
    lua::Class<SK, Behaviour>(L, "ListViewSizeKeeper")
        .Getter<&SK::PaddingLeft>("PaddingLeft", "in units")
        .Setter<&SK::set_PaddingLeft>("PaddingLeft")
        .Getter<&SK::PaddingRight>("PaddingRight", "in units")
        .Setter<&SK::set_PaddingRight>("PaddingRight")
        .Getter<&SK::PaddingTop>("PaddingTop", "in units")
        .Setter<&SK::set_PaddingTop>("PaddingTop")
        .Getter<&SK::PaddingBottom>("PaddingBottom", "in units")
        .Setter<&SK::set_PaddingBottom>("PaddingBottom")
        .Field("GroupPosition", &SK::GroupPosition, "where the stack sits in the rectangle")
        .Field("isHorizontal", &SK::isHorizontal)
        .Field("spacing", &SK::spacing, "Vector2, in units")
        .Method<&SK::SetPadding>("SetPadding", "(first, last in units) before and after the elements")
        .Method<&SK::UpdateSizeAndElements>("UpdateSizeAndElements", "lays the elements out and sizes itself")
        .Method<&SK::GetSpacing>("GetSpacing", "() -> the spacing along its axis")
        .Method<&SK::RectT>("RectT", "() -> its RectTransform");

    // The result is a scale and not a size: under a parent of 76 x 76 the icon gets a scale of
    // 0.5. It is worked out from the parent as it is at the call, so a script that resizes the
    // parent can call it again.
    lua::Class<IconAdapter, Behaviour>(L, "IconAdapter")
        .Method<&IconAdapter::ResetSize>("ResetSize", "scales it to its parent's size over 152 x 152");
    lua::Class<StretchAdapter, Behaviour>(L, "StretchAdapter");
    // Resize works from the aspect of the screen. A script that assigns another targetCamera can
    // call it to fit that camera, because targetCamera is a plain member and the write itself fits
    // nothing.
    lua::Class<CameraAdapter, Behaviour>(L, "CameraAdapter")
        .Field("targetCamera", &CameraAdapter::targetCamera, "the Camera fitted")
        .Method<&CameraAdapter::Resize>("Resize", "fits the field of view to the screen's aspect");
}

}  // namespace

// Binds the widget families into one state. Apart from Rect, RectOffset and Camera, the classes
// are registered without asking whether they exist, so this is meant to run once per state. A new
// class goes into the function of its family, below the class it names as its base.
void LuaBindings::BindWidgets(lua_State* L) {
    BindEvents(L);
    // Rect and RectOffset are bound ahead of the classes whose properties hand them out:
    // RectTransform, RawImage and LayoutGroup.
    BindCopies(L);
    BindRects(L);
    // Registers UIBehaviour, the base named by classes in the graphics, controls, layout,
    // animation and input functions that follow, so it stays ahead of them.
    BindCanvas(L);
    BindGraphics(L);
    BindControls(L);
    BindLayout(L);
    BindAnimationWidgets(L);
    // Stays after BindGraphics and BindControls: its classes derive from Image, RawImage, Graphic,
    // BaseMeshEffect and Shadow of the first and from Slider of the second.
    BindImageWidgets(L);
    BindButtonWidgets(L);
    BindInputWidgets(L);
    BindMessageWidgets(L);
    BindAdapters(L);
}
