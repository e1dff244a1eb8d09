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
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "presentation/QoroDogManager.h"
#include "presentation/QoroTweenPath.h"
#include "presentation/QoroTweenPathPrefab.h"
#include "presentation/QoroUIClickHandler.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaCallback.h"
#include "scripting/LuaStaticProperty.h"
#include "scripting/lua/Bindings.h"

using namespace platform;

namespace {

template <class T>
bool Bound(lua_State* L) {
    return lua::StateData::Of(L).Find(typeid(T)) != nullptr;
}

// The singleton lives for the whole run: Lua holds it without owning it.
int PushDogManager(lua_State* L) {
    lua::Push(L, std::shared_ptr<QoroDogManager>(&QoroDogManager::theInstance(), [](QoroDogManager*) {}));
    return 1;
}

// Enumerations reach the scripts as tables of their numbers.
void EnumTable(lua_State* L, const char* name, std::initializer_list<std::pair<const char*, int>> values) {
    lua_createtable(L, 0, static_cast<int>(values.size()));
    for (const auto& [key, value] : values) {
        lua_pushinteger(L, value);
        lua_setfield(L, -2, key);
    }
    lua_setglobal(L, name);
}

void BindTweenPaths(lua_State* L) {
    lua::Class<QoroTweenPath>(L, "QoroTweenPath")
        .Static("New", [] { return std::make_shared<QoroTweenPath>(); })
        .Getter("MoveTran", [](QoroTweenPath& p) { return p.MoveTran.get(); })
        .Setter("MoveTran", [](QoroTweenPath& p, Transform* t) { p.MoveTran = t; })
        .Field("Path", &QoroTweenPath::Path)
        .Method("AddPoint", &QoroTweenPath::AddPoint);

    using Prefab = QoroTweenPathPrefab;
    lua::Class<Prefab>(L, "QoroTweenPathPrefab")
        .Static("New", [](Camera* cam, RectTransform* at) { return std::make_shared<Prefab>(cam, at); })
        .Static("New", [](RectTransform* origin) { return std::make_shared<Prefab>(origin); })
        .Static("GetAnchorPos", &Prefab::GetAnchorPos)
        .Getter("MainCamera", [](Prefab& p) { return p.MainCamera.get(); })
        .Getter("OriginTran", [](Prefab& p) { return p.OriginTran.get(); })
        .Getter("PointLength", &Prefab::PointLength)
        .Method("AddPoint", &Prefab::AddPoint)
        .Method("AddRect", &Prefab::AddRect)
        // The bare form first: a lone mover still reaches the path maker.
        .Method("GetPath", [](Prefab& p) { return p.GetPath(); })
        .Method("GetPath",
                [](Prefab& p, Component* mover, bool isRandom) {
                    return std::shared_ptr<QoroTweenPath>(p.GetPath(mover, isRandom));
                })
        .Method("GetRandomPath", &Prefab::GetRandomPath);

    EnumTable(L, "TweenPointType", {{"Point", 0}, {"Rect", 1}});
    EnumTable(L, "TweenPointRandomType",
              {{"StandAlone", 0}, {"CommonDir", 1}, {"CommonVector", 2}, {"NoRandom", 3}});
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
                if (!image && rawImage) image = rawImage->GetComponent<RawImage>();
                m.Init(address, image, scale, posX, posY, posZ, eulerX, eulerY, eulerZ,
                       LuaCallback<>(std::move(callBack)));
            })
        .Method("LoadButterfly", &QoroDogManager::LoadButterfly)
        .Method("DestroyButterfly", &QoroDogManager::DestroyButterfly)
        .Method("DestroyDog", &QoroDogManager::DestroyDog);
    luaprop::StaticProperty(L, "QoroDogManager", "theInstance", lua::Protect<PushDogManager>);
}

void BindClickHandler(lua_State* L) {
    // Handlers get a copy of the event: the engine's own does not outlive the click.
    lua::Class<PointerEventData>(L, "PointerEventData")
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

    lua::Class<QoroUIClickHandler, Behaviour>(L, "QoroUIClickHandler")
        .Method("BindOnClick",
                [](QoroUIClickHandler& h, lua::Function func) {
                    auto call = LuaCallback<std::shared_ptr<PointerEventData>>(std::move(func));
                    if (!call) return h.UnBindOnClick();
                    h.BindOnClick([call = std::move(call)](PointerEventData& e) {
                        call(std::make_shared<PointerEventData>(e));
                    });
                })
        .Method("UnBindOnClick", &QoroUIClickHandler::UnBindOnClick);
}

}  // namespace

void LuaBindings::BindPresentation(lua_State* L) {
    // The path builder takes cameras; the engine family does not bind them.
    if (!Bound<Camera>(L)) lua::Class<Camera, Behaviour>(L, "Camera");
    BindTweenPaths(L);
    BindDogManager(L);
    BindClickHandler(L);
}
