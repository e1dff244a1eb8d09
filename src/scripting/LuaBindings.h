#pragma once
#include <lua.hpp>

// The classes the scripts reach, bound into a Lua state family by family
// (one bind_<area>.cpp each). BindAll binds them all, bases first.
class LuaBindings {
public:
    static void BindAll(lua_State* L);

    // Scene objects, components and transforms.
    static void BindEngine(lua_State* L);
    // LuaUtility: application services, quality presets and protocol descriptors.
    static void BindApplication(lua_State* L);
    // LuaUtility: views and assets, with the asset handles (the views
    // themselves are the UI family's, BindUi).
    static void BindAssets(lua_State* L);
    // LuaUtility: the card-game requests.
    static void BindGame(lua_State* L);
    // The responses and script records the card game hands the scripts.
    static void BindRecords(lua_State* L);
    // LuaUtility: sound, with the pooled players it hands out.
    static void BindSound(lua_State* L);
    // LuaUtility: platform calls, protocols and texts; the web request, its
    // handlers and its result record.
    static void BindNet(lua_State* L);
    // The platform-service singletons (social network, analytics, ads,
    // purchases, save store) and the app-event record.
    static void BindServices(lua_State* L);
    // The presentation classes the scripts reach: tween paths and their
    // builder, the 3D model manager and the click handler.
    static void BindPresentation(lua_State* L);
    // LuaUtility: the tweens, with the registry of the ones held by id.
    static void BindTween(lua_State* L);
    // The component kinds of the UI canvas and of the widgets, as classes.
    static void BindWidgets(lua_State* L);
    // LuaUtility: input binding, components, clip animation, rectangles and
    // transforms, raw images and textures, texts and input fields.
    static void BindUiFacade(lua_State* L);
    // LuaUtility: images and colours, buttons, toggles, sliders, scroll views,
    // script lists, layers and clones, particles and scene behaviours.
    static void BindControlsFacade(lua_State* L);
};
