/*
 * Registers the types that scripts use to build and drive views: a minimal set of engine classes,
 * the injector that fills a script table with objects, and the view and layer classes. BindUi runs
 * the three binders in that order, so the engine bases are present before the UI classes that
 * derive from them. At run time a script asks ViewLocator for a view, receives a DlgView in its
 * callback, and uses the view's injector to put the view's objects into its own table.
 */
#include <lua.hpp>

#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/EzDebug.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "scripting/BindUi.h"
#include "scripting/LuaCallback.h"
#include "scripting/LuaScriptTable.h"
#include "scripting/lua/Bindings.h"
#include "ui/DlgView.h"
#include "ui/Injection.h"
#include "ui/LRAdapterBehaviour.h"
#include "ui/LuaInjector.h"
#include "ui/ViewLocator.h"

using namespace platform;

namespace {

// Tells whether T already has a binding in this Lua state. The lookup goes by C++ type and not by
// the Lua name, and the answer belongs to this state alone.
template <class T>
bool Bound(lua_State* L) {
    return lua::StateData::Of(L).Find(typeid(T)) != nullptr;
}

// The engine types the views hand out. The engine family binds them in full;
// what is bound here is the minimum a script needs to hold one, tell what it
// is and pass it back, and only where that family has not run, so that the
// UI family also works alone and no member is bound twice.
void BindEngineTypes(lua_State* L) {
    // Each type has its own guard, so a state where only some are bound gets just the rest. The
    // order runs from base to derived: Object, then GameObject and Component, then Behaviour and
    // Transform, then RectTransform.
    if (!Bound<Object>(L))
        lua::Class<Object>(L, "Object")
            .Getter("name", [](Object& o) { return o.name(); })
            .Method<&Object::GetInstanceID>("GetInstanceID");
    if (!Bound<GameObject>(L))
        lua::Class<GameObject, Object>(L, "GameObject")
            .Getter<&GameObject::transform>("transform")
            .Getter<&GameObject::activeSelf>("activeSelf")
            .Method<&GameObject::SetActive>("SetActive");
    if (!Bound<Component>(L))
        lua::Class<Component, Object>(L, "Component")
            .Getter<&Component::gameObject>("gameObject")
            .Getter<&Component::transform>("transform");
    // Has no members of its own here; it exists as the link between Component and the UI classes
    // that name Behaviour as their base.
    if (!Bound<Behaviour>(L)) lua::Class<Behaviour, Component>(L, "Behaviour");
    if (!Bound<Transform>(L))
        lua::Class<Transform, Component>(L, "Transform")
            .Getter<&Transform::parent>("parent")
            .Getter<&Transform::childCount>("childCount")
            .Method<&Transform::GetChild>("GetChild");
    // Comes last in the chain because its base, Transform, has to be bound by then. Only the two
    // layout values are readable, and neither can be set through this minimal binding.
    if (!Bound<RectTransform>(L))
        lua::Class<RectTransform, Transform>(L, "RectTransform")
            .Getter<&RectTransform::anchoredPosition>("anchoredPosition")
            .Getter<&RectTransform::sizeDelta>("sizeDelta");
    // Adapters cross only to be registered with the view layers.
    lua::Class<LRAdapterBehaviour, Behaviour>(L, "LRAdapterBehaviour");
}

// Binds the record type and then the injector that holds a list of them. Scripts work on separate
// shared records, never on the elements inside the injector's own vector.
void BindInjector(lua_State* L) {
    // A plain record: the list of an injector crosses as copies each way.
    lua::Class<Injection>(L, "Injection")
        .Static("New", [] { return std::make_shared<Injection>(); })
        .Field("key", &Injection::key,
               "where Inject writes the value: \"name\", \"a.b.name\", \"list#N\" or \"a.name#N\"")
        .Getter(
            "value", [](Injection& i) { return ScriptObject{i.value.get()}; }, "the object, as its class")
        .Setter("value", [](Injection& i, ScriptObject v) { i.value = v.object; })
        .Field("typeName", &Injection::typeName, "written by the editor, read by nothing")
        .Field("asComponent", &Injection::asComponent, "the value must be a component");

    lua::Class<LuaInjector, Behaviour>(L, "LuaInjector")
        .Getter(
            "injections",
            [](LuaInjector& self) {
                // The vector stores Injection by value, and a pointer into it would dangle once
                // the vector is reassigned or grows, so every record is copied into its own shared
                // object. Changing injections[1].key in a script thus alters only a copy; the
                // injector sees it when the list is assigned back.
                std::vector<std::shared_ptr<Injection>> out;
                out.reserve(self.injections.size());
                for (const Injection& i : self.injections) out.push_back(std::make_shared<Injection>(i));
                return out;
            },
            "copied each way: change the records, then assign the list back")
        .Setter("injections",
                [](LuaInjector& self, const std::vector<std::shared_ptr<Injection>>& list) {
                    // Assignment replaces the whole list instead of merging. Clearing first does
                    // not harm the incoming records, because they are separate objects even when
                    // they came from this same injector.
                    self.injections.clear();
                    // Emptied together with the list, so no entry from before the assignment
                    // outlives the injections it was stored beside.
                    self.templateKinds.clear();
                    // Null records are skipped, so the stored list can be shorter than the
                    // assigned one and later records move up.
                    for (const auto& i : list)
                        if (i) self.injections.push_back(*i);
                })
        .Method(
            "Inject",
            [](LuaInjector& self, lua::Arg t) {
                // Checked before the wrapper is built, so a wrong argument raises a script error
                // and nothing is written.
                if (!lua_istable(t.L, t.index)) lua::ThrowExpected(t.L, t.index, "table");
                // The wrapper refers to the table by state and stack index, so it is made for this
                // one call, while the argument is still in its slot.
                LuaScriptTable table(t.L, t.index);
                self.Inject(table);
            },
            "(t); writes every injection's object into the table t by its key")
        .Method(
            "GetObject",
            [](LuaInjector& self, const std::string& name) { return ScriptObject{self.GetObject(name)}; },
            "(name) -> the object of the first injection with exactly that key, or nil");
}

// Binds a single view and the locator that loads views into layers. Both loading calls take a
// script function and run it through CallScript.
void BindViews(lua_State* L) {
    // Load captures onLoaded by value, which keeps the script function held for as long as the
    // view keeps the closure. The callback gets no argument and also runs when no instance
    // arrived, so a script has to check the outcome itself, for example through GetSiblingIndex
    // answering -1.
    lua::Class<DlgView>(L, "DlgView")
        .Method(
            "Load", [](DlgView& v, lua::Function onLoaded) { v.Load([onLoaded] { CallScript(onLoaded); }); },
            "(onLoaded); loads an instance; onLoaded runs once, also when none arrived")
        .Method<&DlgView::Release>("Release", "gives the instance back to the pool")
        .Method<&DlgView::SetRoot>("SetRoot", "(root); fills the anchor rectangle of root")
        .Method<&DlgView::DisplayAsLast>("DisplayAsLast")
        .Method<&DlgView::DisplayAsFirst>("DisplayAsFirst")
        .Method<&DlgView::GetSiblingIndex>("GetSiblingIndex", "-> the index, -1 without an instance")
        .Method<&DlgView::SetSiblingIndex>("SetSiblingIndex",
                                           "(index); below 0 is first, at or past the child count last")
        .Method<&DlgView::GetVisible>("GetVisible")
        .Method<&DlgView::SetVisible>("SetVisible")
        .Method<&DlgView::SetAlpha>("SetAlpha", "(alpha 0..1)")
        .Getter<&DlgView::Injector>("Injector");

    // GetInstance is a getter despite its name: a script writes ViewLocator.GetInstance without
    // parentheses, and must expect nil until the locator's object has woken. NeedLRAdapter is a
    // property whose setter does work at once, while the entries made with Field below are plain
    // reads and writes of data members.
    lua::Class<ViewLocator, Behaviour>(L, "ViewLocator")
        .StaticGetter("GetInstance", &ViewLocator::GetInstance,
                      "the view layers, read without a call; nil until their object wakes")
        .Method(
            "LoadView",
            [](ViewLocator& self, const std::string& key, lua::Function callback, int layer) {
                // The closure owns a copy of the script function, because this lambda's own
                // argument is gone once LoadView returns. Layers count from 0 here, so layer 0 in
                // this call is the same layer as 1 in LuaUtility.LoadView.
                self.LoadView(
                    key, [callback](const std::shared_ptr<DlgView>& v) { CallScript(callback, v); }, layer);
            },
            "(key, callback(view), layer from 0, the lowest; LuaUtility.LoadView counts from 1); the view "
            "reaches the callback also when loading failed")
        .Method<&ViewLocator::AdapterHeight>(
            "AdapterHeight",
            "layer heights for the root's size: narrower than 4:3 gets the 4:3 height of its width")
        .Method<&ViewLocator::AdapterLiftAndRight>("AdapterLiftAndRight", "(autoCheck)")
        .Method<&ViewLocator::AddLRAdapter>("AddLRAdapter")
        .Method<&ViewLocator::RemoveAdapter>("RemoveAdapter")
        .Getter<&ViewLocator::NeedLRAdapter>("NeedLRAdapter", "on checks the orientation now and every frame")
        .Setter<&ViewLocator::SetNeedLRAdapter>("NeedLRAdapter")
        .Getter<&ViewLocator::ScreenSize>("ScreenSize",
                                          "the layer size AdapterHeight computed; (0, 0) before")
        .Getter(
            "layers", [](ViewLocator& self) { return self.layers; }, "the layer rectangles, lowest first")
        .Field("DeviceModel", &ViewLocator::DeviceModel)
        .Field("IsIPhone", &ViewLocator::IsIPhone)
        .Field("LRAdapterPixs", &ViewLocator::LRAdapterPixs,
               "inset of the left/right adapters on the cut-out side, canvas units")
        .Field("ScreenOrientation", &ViewLocator::ScreenOrientation,
               "0 undetermined, 1 portrait, 2 upside down, 3 landscape left, 4 landscape right");
}

}  // namespace

// Entry point of the UI family. It can run before or without the engine family's full binding of
// the shared types, but if both run, the engine family has to go first for the guards in
// BindEngineTypes to see its work.
void BindUi(lua_State* L) {
    // Has to come first: LuaInjector and ViewLocator both name Behaviour as their base.
    BindEngineTypes(L);
    BindInjector(L);
    BindViews(L);
}
