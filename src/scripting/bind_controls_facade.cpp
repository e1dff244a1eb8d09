#include "assets/EzAtlasAsset.h"
#include "platform/engine/ParticleSystem.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Bindings.h"
#include "ui/LuaItem.h"
#include "ui/LuaSimpleList.h"

using platform::ParticleSystem;

void LuaBindings::BindControlsFacade(lua_State* L) {
    using U = LuaUtility;
    lua::Class<U>(L, "LuaUtility")
        .Section("Images, colours and graphics")
        .Static("AtlasImageChangeSprite", &U::AtlasImageChangeSprite,
                "(com, spriteName, nativeSize) ; the atlas image shows the atlas's sprite of that name")
        .Static(
            "ChangeEzAtlasImage", &U::ChangeEzAtlasImage,
            "(com, atlasKey, spriteName, setNativeSize) -> EzAtlasAsset or nil ; loads the atlas, then the "
            "atlas image shows its sprite")
        .Static("ImageColorGray", &U::ImageColorGray,
                "(com, gray) ; image colour grey (0.5, 0.5, 0.5, 1) or white")
        .Static("ImageSetColor", &U::ImageSetColor, "(com, 0xRRGGBBAA) ; image colour")
        .Static("GraphicSetRGBColor", &U::GraphicSetRGBColor, "(com, 0xRRGGBB) ; graphic colour, alpha kept")
        .Static("ImageSetAlpha", &U::ImageSetAlpha, "(com, alpha 0..1) ; image alpha, colour kept")
        .Static("ImgSetAmount", &U::ImgSetAmount,
                "(image, amount 0..1) ; fill amount; the component must be an Image")
        .Static("SetGraphicRaycast", &U::SetGraphicRaycast,
                "(com, on) ; whether the graphic takes pointer hits")
        .Static("CanvasGroupSetAlpha", &U::CanvasGroupSetAlpha,
                "(com, alpha 0..1) ; the alpha of the canvas group on its object, if any")
        .Static("CanvasGroupInteractable", &U::CanvasGroupInteractable,
                "(com, on) ; whether the canvas group on its object is interactable, if any")
        .Static("CanvasGroupRaycast", &U::CanvasGroupRaycast,
                "(com, on) ; whether the canvas group on its object blocks pointer rays, if any")
        .Section("Buttons, toggles and sliders")
        .Static("ButtonBindOnClick", &U::ButtonBindOnClick, "(com, callback()) ; adds a click listener")
        .Static("ButtonUnBindOnClick", &U::ButtonUnBindOnClick,
                "(com, callback or nil) ; removes the script's click listeners, then clicks once for the "
                "editor's")
        .Static("PointerClickBtn", &U::PointerClickBtn,
                "(PointerEventData, button) -> bool ; whether the button's object is among the UI hits under "
                "the pointer")
        .Static("ClickBtn", &U::ClickBtn,
                "(PointerEventData, button) ; sends a pointer click to the button's object")
        .Static("ToggleBindEvent", &U::ToggleBindEvent,
                "(toggle, callback(isOn)) ; adds a value-changed listener; nothing for another kind")
        .Static("ToggleUnBindEvent", &U::ToggleUnBindEvent,
                "(toggle) ; removes the script's listeners, then raises the value change with false")
        .Static("SetToggleValue", &U::SetToggleValue, "(toggle, on) ; switches it, telling the listeners")
        .Static("SliderSetValue", &U::SliderSetValue,
                "(slider, value) ; the value, clamped, telling the listeners; the component must be a Slider")
        .Static("AnimSliderSetValue", &U::AnimSliderSetValue,
                "(EzUIAnimSlider, value, useAnim) ; sets the value, or glides there")
        .Section("Scroll views")
        .Static("ScrollRectBindOnValueChange", &U::ScrollRectBindOnValueChange,
                "(com, callback(Vector2 normalized position)) ; adds a value-changed listener")
        .Static("ScrollRectUnBindOnValueChange", &U::ScrollRectUnBindOnValueChange,
                "(com, callback or nil) ; removes every listener added at run time")
        .Static("ScrollRectSetNormalizedPositionX", &U::ScrollRectSetNormalizedPositionX,
                "(com, x) ; horizontal normalized position, clamped to 0..1")
        .Static("ScrollRectSetNormalizedPositionY", &U::ScrollRectSetNormalizedPositionY,
                "(com, y) ; vertical normalized position, clamped to 0..1")
        .Static("ScrollRectMovementType", &U::ScrollRectMovementType,
                "(com, moveType 0 unrestricted 1 elastic 2 clamped, inertia) ; how the content moves")
        .Static("CenterOnItem", &U::CenterOnItem,
                "(item, scroll, slide) ; centres the scroll view on the item, sliding over 1 s when slide")
        .Section("Script lists")
        .Static(
            "InitLoop", &U::InitLoop,
            "(LuaLoopList, count, onItemInit(index, LuaItem), onSetIndex(itemIndex, dataIndex)) ; fills the "
            "loop list; nothing for another kind")
        .Static("ReleaseLoop", &U::ReleaseLoop, "(LuaLoopList) ; drops every row; nothing for another kind")
        .Static("LuaSimpleListInit", &U::LuaSimpleListInit,
                "(com) ; the simple list on its object makes its rows")
        .Static("SetLuaSimpleListCount", &U::SetLuaSimpleListCount,
                "(com, count) ; the row count of the simple list on its object, made at the next init")
        .Static("BindOnItemAdd", &U::BindOnItemAdd,
                "(LuaSimpleList, callback(LuaItem)) ; told of each row added")
        .Static("BindOnItemRemove", &U::BindOnItemRemove,
                "(LuaSimpleList, callback(LuaItem)) ; told of each row removed")
        .Static("UnBindOnItemAdd", &U::UnBindOnItemAdd, "(LuaSimpleList) ; clears the row-added callback")
        .Static("UnBindOnItemRemove", &U::UnBindOnItemRemove,
                "(LuaSimpleList, callback ignored) ; clears the row-removed callback")
        .Static("DynamicAddItem", &U::DynamicAddItem, "(LuaSimpleList) ; adds a row at the end")
        .Static("DynamicRemoveItem", &U::DynamicRemoveItem,
                "(LuaSimpleList, LuaItem) ; removes the row; those behind it move up")
        .Static("ReleaseLuaSimpleList", &U::ReleaseLuaSimpleList, "(LuaSimpleList) ; removes every row")
        .Section("Layers and clones")
        .Static(
            "CreateTableLayers", &U::CreateTableLayers,
            "(table, num) -> {Layer num, ..., Layer 1} ; new zero-sized layers, Layer 1 the table's first "
            "child")
        .Static("CloneLuaItem", &U::CloneLuaItem,
                "(LuaItem) -> LuaItem ; a pooled clone of the template item")
        .Static("CloneLuaItemFromObj", &U::CloneLuaItemFromObj,
                "(GameObject) -> LuaItem or nil ; a pooled clone of the object, its LuaItem")
        .Static("RemoveLuaItem", &U::RemoveLuaItem,
                "(LuaItem, delete) ; gives the clone back to its pool, or destroys it")
        .Static("CloneTransform", &U::CloneTransform, "(com) -> Transform ; a pooled clone of its object")
        .Static("RemoveCloneTransform", &U::RemoveCloneTransform,
                "(transform or nil, delete) ; gives the clone back to its pool, or destroys it")
        .Static("DestroyAllCloneObj", &U::DestroyAllCloneObj,
                "(GameObject or nil) ; destroys the spare clones of its pool")
        .Section("Particles and scene behaviours")
        .Static("PlayParticleSystem", &U::PlayParticleSystem,
                "(com or nil) ; plays the particle system on its object, if any")
        .Static("StopParticleSystem", &U::StopParticleSystem,
                "(com or nil) ; stops the particle system on its object, if any")
        .Static("RefreshLevelItemAnimCtrl", &U::RefreshLevelItemAnimCtrl,
                "(com) ; the level item on its object shows its clip for where it lies now, if any");

    lua::Class<EzAtlasAsset>(L, "EzAtlasAsset")
        .Method("Release", &EzAtlasAsset::Release)
        .Method("IsDone", &EzAtlasAsset::IsDone)
        .Getter("Res", [](EzAtlasAsset& a) { return a.Res(); });

    lua::Class<ParticleSystem, platform::Component>(L, "ParticleSystem")
        .Getter("isPlaying", &ParticleSystem::isPlaying)
        .Method("Play", [](ParticleSystem& p) { p.Play(); })
        .Method("Stop", [](ParticleSystem& p) { p.Stop(); });
}
