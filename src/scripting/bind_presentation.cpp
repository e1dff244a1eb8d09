/*
 * Registers the visual components for Lua: tween paths, the 3D model manager, click handling, the
 * coin flight and the UI masks. Lambdas stand in where a C++ signature does not suit a script:
 * they unwrap handles to plain pointers, turn Lua functions into LuaCallback objects and give the
 * singleton a pointer that frees nothing. BindPresentation is the entry point and makes sure
 * Camera has a class before the groups run, and the mask group does the same for Graphic. Both
 * checks keep a class that was registered earlier in the same Lua state.
 */
#include <lua.hpp>

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "presentation/QoroBhvCoinsFlyAnimCtrl.h"
#include "presentation/QoroDogManager.h"
#include "presentation/QoroTweenPath.h"
#include "presentation/QoroTweenPathPrefab.h"
#include "presentation/QoroUICircularMask.h"
#include "presentation/QoroUIClickHandler.h"
#include "presentation/QoroUICloudMask.h"
#include "presentation/QoroUIHollowOutMask.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaCallback.h"
#include "scripting/lua/Bindings.h"

using namespace platform;

namespace {

// Looks the type up in the binding data of this one Lua state; null means no class is registered
// for it yet. The answer covers only what has run so far, so the order of the binding calls
// decides it.
template <class T>
bool Bound(lua_State* L) {
    return lua::StateData::Of(L).Find(typeid(T)) != nullptr;
}

// The singleton lives for the whole run: Lua holds it without owning it.

void BindTweenPaths(lua_State* L) {
    // MoveTran is a handle, not a plain pointer, so it is unwrapped with get() on reading and
    // assigned from a raw pointer on writing. That is why it has a getter and setter pair where
    // Path is a Field.
    lua::Class<QoroTweenPath>(L, "QoroTweenPath")
        .Static("New", [] { return std::make_shared<QoroTweenPath>(); })
        .Getter("MoveTran", [](QoroTweenPath& p) { return p.MoveTran.get(); })
        .Setter("MoveTran", [](QoroTweenPath& p, Transform* t) { p.MoveTran = t; })
        .Field("Path", &QoroTweenPath::Path)
        .Method<&QoroTweenPath::AddPoint>("AddPoint");

    using Prefab = QoroTweenPathPrefab;
    // The two New forms differ in their arguments: a camera with a rect, or an origin alone.
    // MainCamera and OriginTran have getters but no setters here, so a script settles them by the
    // form of New it calls.
    lua::Class<Prefab>(L, "QoroTweenPathPrefab")
        .Static("New", [](Camera* cam, RectTransform* at) { return std::make_shared<Prefab>(cam, at); })
        .Static("New", [](RectTransform* origin) { return std::make_shared<Prefab>(origin); })
        .Static<&Prefab::GetAnchorPos>("GetAnchorPos")
        .Getter("MainCamera", [](Prefab& p) { return p.MainCamera.get(); })
        .Getter("OriginTran", [](Prefab& p) { return p.OriginTran.get(); })
        .Getter<&Prefab::PointLength>("PointLength")
        .Method<&Prefab::AddPoint>("AddPoint")
        .Method<&Prefab::AddRect>("AddRect")
        // The bare form first: a lone mover still reaches the path maker.
        .Method("GetPath", [](Prefab& p) { return p.GetPath(); })
        .Method("GetPath",
                [](Prefab& p, Component* mover, bool isRandom) {
                    // Converting to shared_ptr makes the script a holder of the path, which then
                    // stays alive for as long as the script keeps it.
                    return std::shared_ptr<QoroTweenPath>(p.GetPath(mover, isRandom));
                })
        .Method<&Prefab::GetRandomPath>("GetRandomPath");

    // The numbers in both tables are written out, not taken from a C++ enum, so a change to the
    // values on the C++ side has to be repeated here by hand.
    lua::Constants(L, "TweenPointType", {{"Point", 0}, {"Rect", 1}},
                   "the kinds of point of a tween path builder");
    lua::Constants(L, "TweenPointRandomType",
                   {{"StandAlone", 0}, {"CommonDir", 1}, {"CommonVector", 2}, {"NoRandom", 3}},
                   "how a tween path builder scatters its points");
}

void BindDogManager(lua_State* L) {
    lua::Class<QoroDogManager>(L, "QoroDogManager")
        .Getter("dogPrefab", [](QoroDogManager& m) { return m.dogPrefab.get(); })
        .Method(
            "Init",
            [](QoroDogManager& m, const std::string& address, Component* rawImage, float scale, float posX,
               float posY, float posZ, float eulerX, float eulerY, float eulerZ, lua::Function callBack) {
                // The raw image itself, or the one on the component's object.
                auto* image = dynamic_cast<RawImage*>(rawImage);
                // Lets a script pass another component of the same object, for example its
                // RectTransform, and still reach the image. A null argument skips the lookup, so
                // Init then receives a null image.
                if (!image && rawImage) image = rawImage->GetComponent<RawImage>();
                // The floats are passed by position: scale first, then three for the position and
                // three for the Euler angles. Swapping two of them would still compile. The
                // callback gets no arguments.
                m.Init(address, image, scale, posX, posY, posZ, eulerX, eulerY, eulerZ,
                       LuaCallback<>(std::move(callBack)));
            })
        .Method<&QoroDogManager::LoadButterfly>("LoadButterfly")
        .Method<&QoroDogManager::DestroyButterfly>("DestroyButterfly")
        .Method<&QoroDogManager::DestroyDog>("DestroyDog")
        .StaticGetter(
            "theInstance",
            [] {
                // The deleter does nothing on purpose. When Lua drops its last reference the count
                // reaches zero, and a default deleter would then delete the singleton. Each read
                // makes a new control block, which does no harm because none of them frees the
                // object.
                return std::shared_ptr<QoroDogManager>(&QoroDogManager::theInstance(),
                                                       [](QoroDogManager*) {});
            },
            "the 3D model manager");
}

void BindClickHandler(lua_State* L) {
    // Handlers get a copy of the event: the engine's own does not outlive the click.
    lua::Class<PointerEventData>(L, "PointerEventData")
        .Static(
            "New",
            [](float x, float y) {
                auto e = std::make_shared<PointerEventData>();
                // Both points get the same value, so New(100, 50) describes a press at (100, 50)
                // that has not moved since. The other members keep the defaults of
                // PointerEventData.
                e->position = e->pressPosition = {x, y};
                return e;
            },
            "(x, y screen px) -> a left-button pointer event at that point, for scripts that drive the UI "
            "themselves (LuaUtility.PointerClickBtn, ClickBtn)")
        .Getter("pointerId", [](PointerEventData& e) { return e.pointerId; })
        .Getter("button", [](PointerEventData& e) { return static_cast<int>(e.button); })
        .Getter("position", [](PointerEventData& e) { return e.position; })
        .Getter("delta", [](PointerEventData& e) { return e.delta; })
        .Getter("pressPosition", [](PointerEventData& e) { return e.pressPosition; })
        .Getter("clickTime", [](PointerEventData& e) { return e.clickTime; })
        .Getter("clickCount", [](PointerEventData& e) { return e.clickCount; })
        .Getter("pointerEnter", [](PointerEventData& e) { return e.pointerEnter.get(); })
        .Getter("pointerPress", [](PointerEventData& e) { return e.rawPointerPress.get(); })
        .Getter("pointerClick", [](PointerEventData& e) { return e.pointerClick.get(); });

    // Bound clicks reach the script as PointerEventData, the class registered just above.
    lua::Class<QoroUIClickHandler, Behaviour>(L, "QoroUIClickHandler")
        .Method("BindOnClick",
                [](QoroUIClickHandler& h, lua::Function func) {
                    auto call = LuaCallback<std::shared_ptr<PointerEventData>>(std::move(func));
                    // An empty callback removes the current binding instead of installing a
                    // handler with nothing to call.
                    if (!call) return h.UnBindOnClick();
                    // The callback is moved into the closure, so it lives as long as the handler
                    // keeps the closure and does not depend on this call's locals.
                    h.BindOnClick([call = std::move(call)](PointerEventData& e) {
                        // Each click makes its own copy under shared ownership. A script may store
                        // it and read it later, and two clicks never share one object.
                        call(std::make_shared<PointerEventData>(e));
                    });
                })
        .Method<&QoroUIClickHandler::UnBindOnClick>("UnBindOnClick");
}

void BindCoinsFly(lua_State* L) {
    using Ctrl = QoroBhvCoinsFlyAnimCtrl;
    // The fields and the Set methods prepare a burst, and CoinsFly starts one.
    lua::Class<Ctrl, Behaviour>(L, "QoroBhvCoinsFlyAnimCtrl")
        .Field("ExpansionMode", &Ctrl::ExpansionMode,
               "int; 0 coins spread sideways and rise, 1 they scatter in a disc")
        .Field("MoveHorizontalFactor", &Ctrl::MoveHorizontalFactor,
               "width of the sideways spread, local units")
        .Field("MoveUpFactor", &Ctrl::MoveUpFactor, "rise of the sideways spread, local units")
        .Field("MoveRadiusFactor", &Ctrl::MoveRadiusFactor, "radius of the scatter, local units")
        .Field("ExpansionTime", &Ctrl::ExpansionTime, "seconds of spreading")
        .Field("AnimationSpeed", &Ctrl::AnimationSpeed, "flight speed, local units per second")
        .Field("MaxAnimTime", &Ctrl::MaxAnimTime, "longest flight, seconds")
        .Field("TargetRect", &Ctrl::TargetRect, "RectTransform; where the coins fly to")
        .Field("ItemPrefab", &Ctrl::ItemPrefab, "GameObject; the coin template, its parent holds the coins")
        .Method<&Ctrl::SetCoinsCount>(
            "SetCoinsCount",
            "(coins per burst, wave size, wave delay milliseconds); a wave holds wave size - 1 coins")
        .Method<&Ctrl::SetExpansionParam>(
            "SetExpansionParam",
            "(mode, width and radius, rise, duration seconds); the spreading of later bursts")
        .Method<&Ctrl::SetAnimSpeed>("SetAnimSpeed", "(speed local units per second, longest flight seconds)")
        .Method(
            "CoinsFly",
            [](Ctrl& c, float sx, float sy, float ss, float ts, lua::Function animPointCB) {
                // Unlike BindOnClick, the callback is not tested here; an empty one is passed on,
                // and CoinsFly deals with it. The int it delivers is the point of the animation, 0
                // or 1.
                c.CoinsFly(sx, sy, ss, ts, LuaCallback<int>(std::move(animPointCB)));
            },
            "(x, y local point, start scale, end scale, function(point) or nil); one burst; the callback "
            "hears 0 when the first coin has spread and 1 when it has arrived");
}

void BindMasks(lua_State* L) {
    using Circle = QoroUICircularMask;
    // Going by the help texts, Range 300 with RangeOffset 900 starts the radius at 1200 and leaves
    // 900 units to cover, which takes 1.5 s at 600 units per second. The SetMaskAnchorPos methods
    // end in Show and so restart the reveal; writing the AnchorPos field by itself does not.
    lua::Class<Circle, Behaviour>(L, "QoroUICircularMask")
        .Field("Anchor", &Circle::Anchor, "Vector2; reference point as fractions of the rectangle")
        .Field("AnchorPos", &Circle::AnchorPos, "Vector2; the centre from Anchor, rectangle units")
        .Field("Range", &Circle::Range, "int; the radius the reveal settles at")
        .Field("Speed", &Circle::Speed, "int; radius units per second, signed")
        .Field("RangeOffset", &Circle::RangeOffset, "int; how far from Range the radius starts")
        .Method<&Circle::Show>("Show", "starts the radius at Range + RangeOffset")
        .Method<&Circle::SetMaskAnchorPos>("SetMaskAnchorPos", "(x, y); AnchorPos, then Show")
        .Method<&Circle::SetMaskAnchorPosX>("SetMaskAnchorPosX", "(x); AnchorPos.x, then Show")
        .Method<&Circle::SetMaskAnchorPosY>("SetMaskAnchorPosY", "(y); AnchorPos.y, then Show");

    using Cloud = QoroUICloudMask;
    // Init compares its two arguments to choose the side: (0, 1) hangs the clouds from the left
    // edge, while (1, 0) and equal values do not.
    lua::Class<Cloud, Behaviour>(L, "QoroUICloudMask")
        .Field("CloudPrefab", &Cloud::CloudPrefab, "RectTransform; the cloud template")
        .Field("GridWidth", &Cloud::GridWidth, "kept, not used by the layout")
        .Field("GridSpacingX", &Cloud::GridSpacingX, "column spacing; its sign follows the side")
        .Field("GridSpacingY", &Cloud::GridSpacingY, "row spacing")
        .Method<&Cloud::Init>("Init",
                              "(x, y); clouds hang from the left edge when x < y; before Show and Hide")
        .Method<&Cloud::Show>("Show", "(tween bool); fades in over 0.2 s with tween, else at once")
        .Method<&Cloud::Hide>("Hide", "(tween bool); at once with tween, else fades out over 0.2 s");

    // The widget family binds graphics with their members when it has them.
    if (!Bound<Graphic>(L)) lua::Class<Graphic, Behaviour>(L, "Graphic");
    // Graphic has a class by now, either the full one from the widget family or the bare one from
    // the line above. The hole is placed once per call, so a script has to call SetTarget again
    // after the target moves.
    lua::Class<QoroUIHollowOutMask, Graphic>(L, "QoroUIHollowOutMask")
        .Method<&QoroUIHollowOutMask::SetTarget>(
            "SetTarget",
            "(Transform or nil, offset Vector3, width, height); the hole around the target, now only");
}

}  // namespace

// Run this after the engine and widget families when they are to supply Camera and Graphic. The
// fallbacks made here have no members of their own, and Bound cannot see a registration that comes
// later.
void LuaBindings::BindPresentation(lua_State* L) {
    // The path builder takes cameras; the engine family does not bind them.
    if (!Bound<Camera>(L)) lua::Class<Camera, Behaviour>(L, "Camera");
    // Needs the Camera class from the line above, because the path builder's New accepts a camera
    // and MainCamera returns one.
    BindTweenPaths(L);
    BindDogManager(L);
    BindClickHandler(L);
    BindCoinsFly(L);
    // None of these groups names a class that another of them registers, so they do not depend on
    // their order among themselves.
    BindMasks(L);
}
