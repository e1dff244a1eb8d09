/*
 * Carries out UI and scene requests that Lua scripts make on components: it looks up the control
 * behind a component and changes it, or hooks a script function to its event. Click, toggle and
 * scroll listeners pass through one shared table, which pairs a control and its function with the
 * token needed to take the listener off, so binding and unbinding must both use the helpers here.
 * List callbacks are single slots on the list instead, and clones are handed to CachedClone.
 * Several helpers raise an error on a nil argument, while a control that is merely absent is often
 * ignored.
 */
#include <lua.hpp>

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/EzAtlasAsset.h"
#include "framework/CachedClone.h"
#include "framework/EzDebug.h"
#include "framework/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEvent.h"
#include "presentation/QoroBhvLevelItemHideAnimCtrl.h"
#include "scripting/LuaCallback.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Bindings.h"
#include "ui/EzUIAnimSlider.h"
#include "ui/EzUIAtlasImage.h"
#include "ui/LuaItem.h"
#include "ui/LuaLoopList.h"
#include "ui/LuaSimpleList.h"

using namespace platform;

namespace {

using component_args::Require;

// Inclusive limit: CreateTableLayers accepts 1000 and rejects 1001 before it creates any object.
constexpr int kMaxTableLayers = 1000;

// `argument` is the parameter's position counted from 1, used for the error. PointerClickBtn
// passes 2 for its button because the pointer event comes first.
Component* NotNull(Component* com, int argument = 1) {
    if (!com) throw component_args::NilComponent(argument);
    return com;
}

// Serves pointers such as lists, items and game objects, with `kind` finishing the message, as in
// "not a list". The error names argument 1, so use this overload for a helper's first parameter
// only.
template <class T>
T* NotNull(T* p, const char* kind) {
    if (!p) throw std::runtime_error(component_args::Nil(1) + ", not " + kind);
    return p;
}

// Two handles can refer to the same Lua function, so the values themselves are pushed and
// compared. lua_rawequal runs no metamethods. An empty first handle, or handles from different
// states, never match. A script must therefore pass the same function value to unbind as it did to
// bind; an equal-looking new closure may not match.
bool SameFunction(const lua::Function& a, const lua::Function& b) {
    lua_State* L = a.state();
    if (!L || L != b.state()) return false;
    a.Push(L);
    b.Push(L);
    bool same = lua_rawequal(L, -1, -2);
    // Both pushed values come off again, leaving the script's stack as it was found.
    lua_pop(L, 2);
    return same;
}

// The listeners the scripts added to controls' events, so that one can be
// taken off again by the function it was made for. Entries of destroyed
// controls are dropped as the table is next used.
struct ScriptListener {
    // Tests false once the control is gone, which is what the sweep in ScriptListeners looks for.
    // It is compared by address when listeners are removed.
    Ref<Object> owner;
    lua::Function fn;
    // What AddListener returned for this listener, and the only handle RemoveListener takes here.
    int token;
};

// Each call sweeps out dead entries before handing over the table, which can shift the others. The
// returned reference stays good, but an iterator or element pointer taken earlier must not be used
// after another call.
std::vector<ScriptListener>& ScriptListeners() {
    static std::vector<ScriptListener> all;
    std::erase_if(all, [](const ScriptListener& l) { return !l.owner; });
    return all;
}

template <class... A>
void AddScriptListener(Object* owner, UiEvent<A...>& event, lua::Function fn) {
    // An empty function adds neither a listener nor a table entry, so there is nothing to undo
    // later.
    if (!fn) return;
    // The lambda copies `fn`, and that copy has to be made before the next statement moves `fn`
    // into the table.
    int token = event.AddListener([fn](A... args) { CallScript(fn, args...); });
    ScriptListeners().push_back({owner, std::move(fn), token});
}

// Takes off the listener made for `fn` when given, then every run-time listener.
template <class... A>
void RemoveScriptListeners(Object* owner, UiEvent<A...>& event, const lua::Function& fn) {
    auto& all = ScriptListeners();
    if (fn) {
        auto it = std::find_if(all.begin(), all.end(), [&](const ScriptListener& l) {
            return l.owner.get() == owner && SameFunction(l.fn, fn);
        });
        // Only the first match is handled here. If the function was bound twice, the second
        // listener falls to the wholesale removal below.
        if (it != all.end()) {
            event.RemoveListener(it->token);
            all.erase(it);
        }
    }
    event.RemoveAllListeners();
    // The event is empty by now, so the owner's remaining entries would hold tokens that no longer
    // mean anything. Entries are matched by owner and not by event, which holds while a control
    // has just one script-bound event, as buttons, toggles and scroll views do here.
    std::erase_if(all, [owner](const ScriptListener& l) { return l.owner.get() == owner; });
}

// Returns shared ownership, so the event data lives at least as long as the caller's copy. The
// error text names argument 1, so the event has to be the first parameter.
std::shared_ptr<PointerEventData> PointerEvent(lua::Arg a) {
    auto data = lua::Stack<std::shared_ptr<PointerEventData>>::Check(a.L, a.index);
    if (!data) throw std::runtime_error(component_args::Nil(1) + ", not a pointer event");
    return data;
}

// The world point of a rectangle's centre, however its pivot lies.
Vector3 WidgetCentre(RectTransform* rt) {
    // localPosition places the pivot in the parent's space, so the step from pivot to centre is
    // added first. With pivot (0, 1) and a 200 by 100 rectangle that step is (100, -50); with
    // pivot (0.5, 0.5) it is zero. A rectangle with no parent already has its local point in world
    // space.
    Rect r = rt->rect();
    Vector2 pivot = rt->pivot();
    Vector3 local = rt->localPosition() + Vector3{(0.5f - pivot.x) * r.width, (0.5f - pivot.y) * r.height, 0};
    Transform* parent = rt->parent();
    return parent ? parent->TransformPoint(local) : local;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// ---- Images, colours and graphics ----

void LuaUtility::AtlasImageChangeSprite(Component* com, const std::string& spriteName, bool nativeSize) {
    if (auto* image = GetComponent<EzUIAtlasImage>(com, "EzUIAtlasImage"))
        image->ChangeSprite(spriteName, nativeSize);
}

std::shared_ptr<EzAtlasAsset> LuaUtility::ChangeEzAtlasImage(Component* com, const std::string& atlasKey,
                                                             const std::string& spriteName,
                                                             bool setNativeSize) {
    auto* image = GetComponent<EzUIAtlasImage>(com, "EzUIAtlasImage");
    if (!image) return nullptr;
    auto atlas = std::make_shared<EzAtlasAsset>();
    // The image may be destroyed before the load reports back, so the callback holds a Ref and
    // tests it rather than keeping the raw pointer.
    Ref<EzUIAtlasImage> target = image;
    atlas->Load(atlasKey, [target, spriteName, setNativeSize](SpriteAtlas* loaded) {
        if (loaded && target) target->SetAtlas(loaded, spriteName, setNativeSize);
    });
    return atlas;
}

// Both cases write a whole colour with alpha 1. An earlier tint or transparency is overwritten and
// does not come back when gray is turned off.
void LuaUtility::ImageColorGray(Component* com, bool gray) {
    if (auto* image = GetComponent<Image>(com, "Image"))
        image->set_color(gray ? Color{0.5f, 0.5f, 0.5f, 1} : Color{1, 1, 1, 1});
}

void LuaUtility::ImageSetColor(Component* com, uint32_t rgba) {
    if (auto* image = GetComponent<Image>(com, "Image")) image->set_color(Utils::Parse_RGBA_Color(rgba));
}

void LuaUtility::GraphicSetRGBColor(Component* com, uint32_t rgb) {
    auto* graphic = GetComponent<Graphic>(com, "Graphic");
    if (!graphic) return;
    Color c = Utils::Parse_RGB_Color(rgb);
    // The packed value supplies only red, green and blue, so the graphic's present alpha is
    // carried over; a half-transparent graphic stays half-transparent.
    c.a = graphic->color().a;
    graphic->set_color(c);
}

void LuaUtility::ImageSetAlpha(Component* com, float alpha) {
    auto* image = GetComponent<Image>(com, "Image");
    if (!image) return;
    Color c = image->color();
    c.a = alpha;
    image->set_color(c);
}

// The result of Require is used without a test, unlike the GetComponent lookups nearby, which skip
// the change when they yield null.
void LuaUtility::ImgSetAmount(Component* image, float amount) {
    Require<Image>(image, "Image")->set_fillAmount(amount);
}

void LuaUtility::SetGraphicRaycast(Component* com, bool raycast) {
    if (auto* graphic = GetComponent<Graphic>(com, "Graphic")) graphic->set_raycastTarget(raycast);
}

// A nil component is an error, but a component whose object has no CanvasGroup is left alone. The
// next two helpers follow the same rule.
void LuaUtility::CanvasGroupSetAlpha(Component* com, float alpha) {
    if (auto* group = NotNull(com)->GetComponent<CanvasGroup>()) group->set_alpha(alpha);
}

void LuaUtility::CanvasGroupInteractable(Component* com, bool interactable) {
    if (auto* group = NotNull(com)->GetComponent<CanvasGroup>()) group->set_interactable(interactable);
}

void LuaUtility::CanvasGroupRaycast(Component* com, bool blocksRaycasts) {
    if (auto* group = NotNull(com)->GetComponent<CanvasGroup>()) group->set_blocksRaycasts(blocksRaycasts);
}

// ---- Buttons, toggles and sliders ----

void LuaUtility::ButtonBindOnClick(Component* com, lua::Function callback) {
    if (auto* button = GetComponent<Button>(com, "Button"))
        AddScriptListener(button, button->onClick(), std::move(callback));
}

void LuaUtility::ButtonUnBindOnClick(Component* com, lua::Function callback) {
    auto* button = GetComponent<Button>(com, "Button");
    if (!button) return;
    RemoveScriptListeners(button, button->onClick(), callback);
    button->onClick().Invoke();
}

// Sends no click; it only answers whether the pointer is over the button. Every raycast hit
// counts, so a button lying under something else still gives true, but the hit must be on the
// button's own object, not on a child. Without a current event system the answer is false.
bool LuaUtility::PointerClickBtn(lua::Arg pointerEvent, Component* button) {
    std::shared_ptr<PointerEventData> data = PointerEvent(pointerEvent);
    GameObject* target = NotNull(button, 2)->gameObject();
    EventSystem* events = EventSystem::current();
    if (!events) return false;
    std::vector<RaycastResult> hits;
    events->RaycastAll(*data, hits);
    return std::any_of(hits.begin(), hits.end(),
                       [target](const RaycastResult& r) { return r.gameObject.get() == target; });
}

// Hands the event straight to the button's object with no hit test, so a script that cares where
// the pointer is should ask PointerClickBtn first.
void LuaUtility::ClickBtn(lua::Arg pointerEvent, Component* button) {
    std::shared_ptr<PointerEventData> data = PointerEvent(pointerEvent);
    ExecuteEvents::Execute<IPointerClickHandler>(NotNull(button, 2)->gameObject(), *data,
                                                 &IPointerClickHandler::OnPointerClick);
}

// The component passed must itself be the Toggle. The cast does not search its object, so any
// other component, or nil, binds nothing.
void LuaUtility::ToggleBindEvent(Component* toggle, lua::Function callback) {
    if (auto* t = dynamic_cast<Toggle*>(toggle))
        AddScriptListener(t, t->onValueChanged(), std::move(callback));
}

void LuaUtility::ToggleUnBindEvent(Component* toggle) {
    auto* t = GetComponent<Toggle>(toggle, "Toggle");
    if (!t) return;
    // The empty function skips the search for one listener and goes directly to removing them all.
    RemoveScriptListeners(t, t->onValueChanged(), lua::Function{});
    t->onValueChanged().Invoke(false);
}

void LuaUtility::SetToggleValue(Component* toggle, bool on) {
    if (auto* t = GetComponent<Toggle>(toggle, "Toggle")) t->set_isOn(on);
}

void LuaUtility::SliderSetValue(Component* slider, float value) {
    Require<Slider>(slider, "Slider")->set_value(value);
}

void LuaUtility::AnimSliderSetValue(Component* slider, float value, bool useAnim) {
    Require<EzUIAnimSlider>(slider, "EzUIAnimSlider")->SetValue(value, useAnim);
}

// ---- Scroll views ----

void LuaUtility::ScrollRectBindOnValueChange(Component* com, lua::Function callback) {
    if (auto* scroll = GetComponent<ScrollRect>(com, "ScrollRect"))
        AddScriptListener(scroll, scroll->onValueChanged(), std::move(callback));
}

// Raises no event after the removal, unlike the button and toggle counterparts.
void LuaUtility::ScrollRectUnBindOnValueChange(Component* com, lua::Function callback) {
    if (auto* scroll = GetComponent<ScrollRect>(com, "ScrollRect"))
        RemoveScriptListeners(scroll, scroll->onValueChanged(), callback);
}

void LuaUtility::ScrollRectSetNormalizedPositionX(Component* com, float value) {
    if (auto* scroll = GetComponent<ScrollRect>(com, "ScrollRect"))
        scroll->set_horizontalNormalizedPosition(Clamp01(value));
}

void LuaUtility::ScrollRectSetNormalizedPositionY(Component* com, float value) {
    if (auto* scroll = GetComponent<ScrollRect>(com, "ScrollRect"))
        scroll->set_verticalNormalizedPosition(Clamp01(value));
}

void LuaUtility::ScrollRectMovementType(Component* com, int moveType, bool inertia) {
    // Checked before the cast, which would otherwise produce an enum value with no meaning. A bad
    // number is an error even when there is no scroll view.
    if (moveType < 0 || moveType > 2)
        throw std::invalid_argument("movement type " + std::to_string(moveType) + " is not 0..2");
    auto* scroll = GetComponent<ScrollRect>(com, "ScrollRect");
    if (!scroll) return;
    scroll->set_movementType(static_cast<ScrollRect::MovementType>(moveType));
    scroll->set_inertia(inertia);
}

void LuaUtility::CenterOnItem(Component* item, Component* scrollCom, bool slide) {
    auto* itemRect = GetComponent<RectTransform>(item, "RectTransform");
    auto* scroll = GetComponent<ScrollRect>(scrollCom, "ScrollRect", 2);
    if (!itemRect || !scroll) return;
    RectTransform* viewport = scroll->viewport();
    RectTransform* content = scroll->content();
    if (!viewport || !content) return;

    // The content's bounds in the scroll view's own space.
    Transform* scrollSpace = scroll->transform();
    // _Corners is a member used as scratch space, so its contents last only until the next call.
    _Corners = content->GetWorldCorners();
    constexpr float kMax = std::numeric_limits<float>::max();
    // Starting inside out lets the first corner replace both limits. The lower start for `hi` is
    // -max(), since a float's min() is the smallest positive normal value.
    Vector3 lo{kMax, kMax, kMax}, hi{-kMax, -kMax, -kMax};
    for (Vector3 corner : _Corners) {
        Vector3 p = scrollSpace->InverseTransformPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    Bounds contentBounds;
    contentBounds.SetMinMax(lo, hi);
    Rect viewRect = viewport->rect();
    Bounds viewBounds(Vector3{viewRect.center()}, Vector3{viewRect.size()});

    Vector3 itemPoint = viewport->InverseTransformPoint(WidgetCentre(itemRect));
    Vector3 contentPoint = viewport->InverseTransformPoint(WidgetCentre(content));
    Vector3 diff = contentPoint - itemPoint;

    Vector2 shift;
    Rect contentRect = content->rect();
    // An axis is shifted only if it scrolls and its content is larger than the view; otherwise
    // there is no travel to divide by. Content 1000 wide in a view 400 wide, both unscaled, has
    // 600 of travel, so a difference of 150 is a shift of 0.25.
    if (scroll->horizontal() && contentRect.width > viewRect.width)
        shift.x = diff.x / (contentBounds.size().x - viewBounds.size().x);
    if (scroll->vertical() && contentRect.height > viewRect.height)
        shift.y = diff.y / (contentBounds.size().y - viewBounds.size().y);

    Vector2 now = scroll->normalizedPosition();
    Vector2 target{Clamp01(now.x - shift.x), Clamp01(now.y - shift.y)};
    if (!slide) {
        scroll->set_normalizedPosition(target);
        return;
    }
    // The tween can outlast this call and the scroll view, so both of its functions check the Ref
    // before touching the view.
    Ref<ScrollRect> view = scroll;
    Tweens::To([view] { return view ? view->normalizedPosition() : Vector2{}; },
               [view](Vector2 v) {
                   if (view) view->set_normalizedPosition(v);
               },
               target, 1.0f)
        .SetTarget(scroll);
}

// ---- Script lists ----

void LuaUtility::InitLoop(Component* com, int count, lua::Function onItemInit, lua::Function onSetIndex) {
    // Nil raises an error, while a component that is not itself a LuaLoopList is ignored.
    auto* list = dynamic_cast<LuaLoopList*>(NotNull(com));
    if (!list) return;
    // Both handlers are replaced before Init, so any call made from within it reaches the new
    // functions. Clearing first means an empty function leaves no handler, not the one from an
    // earlier setup.
    list->onSetValue = nullptr;
    if (onSetIndex)
        list->onSetValue = [onSetIndex](int item, int data) { CallScript(onSetIndex, item, data); };
    list->onItemInit = nullptr;
    if (onItemInit)
        list->onItemInit = [onItemInit](int index, LuaItem* row) { CallScript(onItemInit, index, row); };
    list->Init(count);
}

// Empties the list only; the two handlers set by InitLoop stay in place.
void LuaUtility::ReleaseLoop(Component* com) {
    if (auto* list = dynamic_cast<LuaLoopList*>(NotNull(com))) list->ResetList(0);
}

void LuaUtility::LuaSimpleListInit(Component* com) {
    if (auto* list = GetComponent<LuaSimpleList>(com, "LuaSimpleList")) list->Init();
}

// Only stores the number, without calling Init as ReleaseLuaSimpleList does.
void LuaUtility::SetLuaSimpleListCount(Component* com, int count) {
    if (auto* list = GetComponent<LuaSimpleList>(com, "LuaSimpleList")) list->Count = count;
}

// The list has one slot for this, so a new callback replaces the old one and an empty callback
// just clears it. The null check in the first statement also covers the use of `list` in the
// second.
void LuaUtility::BindOnItemAdd(LuaSimpleList* list, lua::Function callback) {
    NotNull(list, "a list")->OnItemAddAction = nullptr;
    if (callback) list->OnItemAddAction = [callback](LuaItem* item) { CallScript(callback, item); };
}

void LuaUtility::BindOnItemRemove(LuaSimpleList* list, lua::Function callback) {
    NotNull(list, "a list")->OnItemRemoveAction = nullptr;
    if (callback) list->OnItemRemoveAction = [callback](LuaItem* item) { CallScript(callback, item); };
}

void LuaUtility::UnBindOnItemAdd(LuaSimpleList* list) {
    NotNull(list, "a list")->OnItemAddAction = nullptr;
}

// One slot means there is no listener to pick out, so the function a script passes is not needed.
void LuaUtility::UnBindOnItemRemove(LuaSimpleList* list, lua::Function /*ignored*/) {
    NotNull(list, "a list")->OnItemRemoveAction = nullptr;
}

void LuaUtility::DynamicAddItem(LuaSimpleList* list) {
    NotNull(list, "a list")->DynamicAddItem();
}

void LuaUtility::DynamicRemoveItem(LuaSimpleList* list, LuaItem* item) {
    NotNull(list, "a list")->DynamicRemoveItem(item);
}

void LuaUtility::ReleaseLuaSimpleList(LuaSimpleList* list) {
    // Count is zeroed first so that Init runs on an empty list.
    NotNull(list, "a list")->Count = 0;
    list->Init();
}

// ---- Layers and clones ----

std::vector<Transform*> LuaUtility::CreateTableLayers(Component* table, int num) {
    Transform* under = NotNull(table)->transform();
    std::vector<Transform*> layers;
    // Zero or less gives an empty result. This also keeps a negative number from becoming a huge
    // size in the reserve below.
    if (num <= 0) return layers;
    // A table stacks a few layers; a count far past that is a mistake in the
    // script, which would otherwise run out of memory making them.
    if (num > kMaxTableLayers)
        throw std::invalid_argument(platform::Format("CreateTableLayers: {0} layers asked for, at most {1}", num,
                                                     kMaxTableLayers));
    layers.reserve(static_cast<size_t>(num));
    // Counting down while moving each new layer to the front leaves the siblings in rising order,
    // ahead of children already there. For 3, the children read Layer 1, Layer 2, Layer 3, but the
    // returned vector holds Layer 3, Layer 2, Layer 1.
    for (int k = num; k >= 1; --k) {
        GameObject* go = GameObject::CreateWith<RectTransform>(platform::Format("Layer {0}", k));
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetParent(under, false);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 0);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 0);
        rt->SetAsFirstSibling();
        layers.push_back(rt);
    }
    return layers;
}

LuaItem* LuaUtility::CloneLuaItem(LuaItem* item) {
    return CachedClone::Clone(NotNull(item, "an item"));
}

LuaItem* LuaUtility::CloneLuaItemFromObj(GameObject* go) {
    CachedClone* copy = CachedClone::CloneFromObj(NotNull(go, "an object"));
    // The copy comes back as its CachedClone, so the LuaItem is looked up on the copy's object;
    // the result is null if there is no copy or it carries no LuaItem.
    return copy ? copy->gameObject()->GetComponent<LuaItem>() : nullptr;
}

void LuaUtility::RemoveLuaItem(LuaItem* item, bool del) {
    CachedClone::RemoveClone(NotNull(item, "an item")->gameObject(), del);
}

Transform* LuaUtility::CloneTransform(Component* com) {
    return CachedClone::Clone(NotNull(com)->transform());
}

// Nil is accepted here, whereas CloneTransform raises an error for it.
void LuaUtility::RemoveCloneTransform(Component* tran, bool del) {
    if (tran) CachedClone::RemoveClone(tran->gameObject(), del);
}

// The clones are reached through the CachedClone on `go` itself; a nil object, or one without that
// component, is left alone.
void LuaUtility::DestroyAllCloneObj(GameObject* go) {
    if (CachedClone* pool = go ? go->GetComponent<CachedClone>() : nullptr) pool->DestroyAllClones();
}

// ---- Particles and scene behaviours ----

void LuaUtility::PlayParticleSystem(Component* com) {
    if (auto* particles = com ? com->GetComponent<ParticleSystem>() : nullptr) particles->Play();
}

void LuaUtility::StopParticleSystem(Component* com) {
    if (auto* particles = com ? com->GetComponent<ParticleSystem>() : nullptr) particles->Stop();
}

void LuaUtility::RefreshLevelItemAnimCtrl(Component* com) {
    if (auto* ctrl = com ? com->GetComponent<QoroBhvLevelItemHideAnimCtrl>() : nullptr)
        ctrl->OnValueChange({0, 0});
}
