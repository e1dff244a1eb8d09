/*
 * Gives scripts a flat set of LuaUtility functions for driving UI widgets: a script passes a
 * component and plain values and can do without the widget's own class. The functions are grouped
 * into sections for images, buttons, scroll views, script lists, clones and particles. Two small
 * classes follow: EzAtlasAsset, which ChangeEzAtlasImage returns, and ParticleSystem, for scripts
 * that hold the component itself. The types that the list functions work on, LuaLoopList,
 * LuaSimpleList and LuaItem, are bound in BindLists.
 */
#include "assets/EzAtlasAsset.h"
#include "platform/engine/ParticleSystem.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Bindings.h"
#include "ui/LuaItem.h"
#include "ui/LuaSimpleList.h"

using platform::ParticleSystem;

// The functions differ in how they treat a component of the wrong kind, and the notes are where a
// script author learns it: ToggleBindEvent, InitLoop and ReleaseLoop do nothing, the CanvasGroup
// functions act if the object has a group, while ImgSetAmount and SliderSetValue demand their
// kind. Removing listeners has side effects too: ButtonUnBindOnClick clicks once and
// ToggleUnBindEvent raises a change to false, after the script's own listeners are gone, so what
// else listens still hears it.
void LuaBindings::BindControlsFacade(lua_State* L) {
    using U = LuaUtility;
    // Colours come in two packings. For ImageSetColor 0xFF000080 is red with alpha 0x80, 128 of
    // 255 or about half; for GraphicSetRGBColor the same red is 0xFF0000 and the alpha stays as it
    // was. SetLuaSimpleListCount takes effect at the next LuaSimpleListInit, so the count is set
    // first. CreateTableLayers returns the highest layer first: with num 3 the table is Layer 3,
    // Layer 2, Layer 1, so index 1 holds Layer 3. A clone goes back through the Remove function
    // that matches its Clone function.
    lua::Class<U>(L, "LuaUtility")
        .Section("Images, colours and graphics")
        .Static<&U::AtlasImageChangeSprite>(
            "AtlasImageChangeSprite",
            "(com, spriteName, nativeSize) ; the atlas image shows the atlas's sprite of that name")
        .Static(
            "ChangeEzAtlasImage", &U::ChangeEzAtlasImage,
            "(com, atlasKey, spriteName, setNativeSize) -> EzAtlasAsset or nil ; loads the atlas, then the "
            "atlas image shows its sprite")
        .Static<&U::ImageColorGray>("ImageColorGray",
                                    "(com, gray) ; image colour grey (0.5, 0.5, 0.5, 1) or white")
        .Static<&U::ImageSetColor>("ImageSetColor", "(com, 0xRRGGBBAA) ; image colour")
        .Static<&U::GraphicSetRGBColor>("GraphicSetRGBColor", "(com, 0xRRGGBB) ; graphic colour, alpha kept")
        .Static<&U::ImageSetAlpha>("ImageSetAlpha", "(com, alpha 0..1) ; image alpha, colour kept")
        .Static<&U::ImgSetAmount>("ImgSetAmount",
                                  "(image, amount 0..1) ; fill amount; the component must be an Image")
        .Static<&U::SetGraphicRaycast>("SetGraphicRaycast",
                                       "(com, on) ; whether the graphic takes pointer hits")
        .Static<&U::CanvasGroupSetAlpha>(
            "CanvasGroupSetAlpha", "(com, alpha 0..1) ; the alpha of the canvas group on its object, if any")
        .Static<&U::CanvasGroupInteractable>(
            "CanvasGroupInteractable",
            "(com, on) ; whether the canvas group on its object is interactable, if any")
        .Static<&U::CanvasGroupRaycast>(
            "CanvasGroupRaycast",
            "(com, on) ; whether the canvas group on its object blocks pointer rays, if any")
        .Section("Buttons, toggles and sliders")
        .Static<&U::ButtonBindOnClick>("ButtonBindOnClick", "(com, callback()) ; adds a click listener")
        .Static<&U::ButtonUnBindOnClick>(
            "ButtonUnBindOnClick",
            "(com, callback or nil) ; removes the script's click listeners, then clicks once for the "
            "editor's")
        .Static<&U::PointerClickBtn>(
            "PointerClickBtn",
            "(PointerEventData, button) -> bool ; whether the button's object is among the UI hits under "
            "the pointer")
        .Static<&U::ClickBtn>("ClickBtn",
                              "(PointerEventData, button) ; sends a pointer click to the button's object")
        .Static<&U::ToggleBindEvent>(
            "ToggleBindEvent",
            "(toggle, callback(isOn)) ; adds a value-changed listener; nothing for another kind")
        .Static<&U::ToggleUnBindEvent>(
            "ToggleUnBindEvent",
            "(toggle) ; removes the script's listeners, then raises the value change with false")
        .Static<&U::SetToggleValue>("SetToggleValue", "(toggle, on) ; switches it, telling the listeners")
        .Static<&U::SliderSetValue>(
            "SliderSetValue",
            "(slider, value) ; the value, clamped, telling the listeners; the component must be a Slider")
        .Static<&U::AnimSliderSetValue>("AnimSliderSetValue",
                                        "(EzUIAnimSlider, value, useAnim) ; sets the value, or glides there")
        .Section("Scroll views")
        .Static<&U::ScrollRectBindOnValueChange>(
            "ScrollRectBindOnValueChange",
            "(com, callback(Vector2 normalized position)) ; adds a value-changed listener")
        .Static<&U::ScrollRectUnBindOnValueChange>(
            "ScrollRectUnBindOnValueChange",
            "(com, callback or nil) ; removes every listener added at run time")
        .Static<&U::ScrollRectSetNormalizedPositionX>(
            "ScrollRectSetNormalizedPositionX", "(com, x) ; horizontal normalized position, clamped to 0..1")
        .Static<&U::ScrollRectSetNormalizedPositionY>(
            "ScrollRectSetNormalizedPositionY", "(com, y) ; vertical normalized position, clamped to 0..1")
        .Static<&U::ScrollRectMovementType>(
            "ScrollRectMovementType",
            "(com, moveType 0 unrestricted 1 elastic 2 clamped, inertia) ; how the content moves")
        .Static<&U::CenterOnItem>(
            "CenterOnItem",
            "(item, scroll, slide) ; centres the scroll view on the item, sliding over 1 s when slide")
        .Section("Script lists")
        .Static(
            "InitLoop", &U::InitLoop,
            "(LuaLoopList, count, onItemInit(index, LuaItem), onSetIndex(itemIndex, dataIndex)) ; fills the "
            "loop list; nothing for another kind")
        .Static<&U::ReleaseLoop>("ReleaseLoop", "(LuaLoopList) ; drops every row; nothing for another kind")
        .Static<&U::LuaSimpleListInit>("LuaSimpleListInit",
                                       "(com) ; the simple list on its object makes its rows")
        .Static<&U::SetLuaSimpleListCount>(
            "SetLuaSimpleListCount",
            "(com, count) ; the row count of the simple list on its object, made at the next init")
        .Static<&U::BindOnItemAdd>("BindOnItemAdd",
                                   "(LuaSimpleList, callback(LuaItem)) ; told of each row added")
        .Static<&U::BindOnItemRemove>("BindOnItemRemove",
                                      "(LuaSimpleList, callback(LuaItem)) ; told of each row removed")
        .Static<&U::UnBindOnItemAdd>("UnBindOnItemAdd", "(LuaSimpleList) ; clears the row-added callback")
        .Static<&U::UnBindOnItemRemove>("UnBindOnItemRemove",
                                        "(LuaSimpleList, callback ignored) ; clears the row-removed callback")
        .Static<&U::DynamicAddItem>("DynamicAddItem", "(LuaSimpleList) ; adds a row at the end")
        .Static<&U::DynamicRemoveItem>("DynamicRemoveItem",
                                       "(LuaSimpleList, LuaItem) ; removes the row; those behind it move up")
        .Static<&U::ReleaseLuaSimpleList>("ReleaseLuaSimpleList", "(LuaSimpleList) ; removes every row")
        .Section("Layers and clones")
        .Static(
            "CreateTableLayers", &U::CreateTableLayers,
            "(table, num) -> {Layer num, ..., Layer 1} ; new zero-sized layers, Layer 1 the table's first "
            "child; num at most 1000")
        .Static<&U::CloneLuaItem>("CloneLuaItem",
                                  "(LuaItem) -> LuaItem ; a pooled clone of the template item")
        .Static<&U::CloneLuaItemFromObj>(
            "CloneLuaItemFromObj",
            "(GameObject) -> LuaItem or nil ; a pooled clone of the object, its LuaItem")
        .Static<&U::RemoveLuaItem>("RemoveLuaItem",
                                   "(LuaItem, delete) ; gives the clone back to its pool, or destroys it")
        .Static<&U::CloneTransform>("CloneTransform", "(com) -> Transform ; a pooled clone of its object")
        .Static<&U::RemoveCloneTransform>(
            "RemoveCloneTransform",
            "(transform or nil, delete) ; gives the clone back to its pool, or destroys it")
        .Static<&U::DestroyAllCloneObj>("DestroyAllCloneObj",
                                        "(GameObject or nil) ; destroys the spare clones of its pool")
        .Section("Particles and scene behaviours")
        .Static<&U::PlayParticleSystem>("PlayParticleSystem",
                                        "(com or nil) ; plays the particle system on its object, if any")
        .Static<&U::StopParticleSystem>("StopParticleSystem",
                                        "(com or nil) ; stops the particle system on its object, if any")
        .Static<&U::RefreshLevelItemAnimCtrl>(
            "RefreshLevelItemAnimCtrl",
            "(com) ; the level item on its object shows its clip for where it lies now, if any");

    // There is no New here; a script gets this object from ChangeEzAtlasImage, which can also
    // return nil, so the result needs a test before Release or IsDone is called on it. Res goes
    // through a lambda whose deduced return type is never a reference, so it crosses as a value
    // and not as a reference into an asset that may be gone later.
    lua::Class<EzAtlasAsset>(L, "EzAtlasAsset")
        .Method<&EzAtlasAsset::Release>("Release")
        .Method<&EzAtlasAsset::IsDone>("IsDone")
        .Getter("Res", [](EzAtlasAsset& a) { return a.Res(); });

    // Play and Stop are bound through lambdas that take nothing but the object, which fixes the
    // call to the form without arguments; a bare member pointer carries no default arguments and
    // can't choose between overloads by itself. isPlaying is a getter, so scripts read it as a
    // property, without parentheses. PlayParticleSystem and StopParticleSystem accept nil and
    // objects without a particle system, whereas these methods need the component itself.
    lua::Class<ParticleSystem, platform::Component>(L, "ParticleSystem")
        .Getter<&ParticleSystem::isPlaying>("isPlaying")
        .Method("Play", [](ParticleSystem& p) { p.Play(); })
        .Method("Stop", [](ParticleSystem& p) { p.Stop(); });
}
