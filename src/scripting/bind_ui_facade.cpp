#include <memory>
#include <optional>
#include <string>

#include "assets/TextureAsset.h"
#include "platform/addressables/RawAsset.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Bindings.h"

using platform::Component;

void LuaBindings::BindUiFacade(lua_State* L) {
    lua::Class<LuaUtility>(L, "LuaUtility")
        .Section("Input binding")
        .Static(
            "BindDragEvent", &LuaUtility::BindDragEvent,
            "(eventHandler, onBeginDrag(x, y), onDrag(x, y), onEndDrag(x, y), scrollRect or nil; screen px) "
            "-> none; sets the handler's drag actions, and the scroll view it forwards drags to when given")
        .Static(
            "BindPointEvent", &LuaUtility::BindPointEvent,
            "(gameObject, callback) -> none; the click action of the object's EventHandler, when it has one")
        .Static("OnBindDragEvent", &LuaUtility::OnBindDragEvent,
                "(eventHandler) -> none; clears every callback of the handler and its drag state")
        .Section("Components")
        .Static("SetComponentEnabled", &LuaUtility::SetComponentEnabled,
                "(com, enabled) -> none; enables or disables a behaviour")
        .Static("ComponentGameObjVisible", &LuaUtility::ComponentGameObjVisible,
                "(com, visible) -> none; activates or deactivates the component's object")
        .Static("IsObjectNull", &LuaUtility::IsObjectNull, "(object) -> bool; true when nil or destroyed")
        .Static("RectSetSizeWithCurrentAnchors", &LuaUtility::RectSetSizeWithCurrentAnchors,
                "(com, axis 0 horizontal / 1 vertical, size px) -> none; rectangle size along the axis, "
                "anchors kept")
        .Section("Clip animation")
        .Static("SetAnimationLayer", &LuaUtility::SetAnimationLayer,
                "(com, clipName, layer) -> none; the clip's layer")
        .Static("SimpleAnimFirst", &LuaUtility::SimpleAnimFirst,
                "(com, clipName) -> none; shows the clip's first frame")
        .Static("GetAnimLength", &LuaUtility::GetAnimLength,
                "(com, clipName) -> clip length s; 0 without the clip")
        .Static(
            "PlayAnimationByName", &LuaUtility::PlayAnimationByName,
            "(com, clipName, returnFirstSample, onDone, speed) -> play time s (length / |speed|); plays the "
            "clip, onDone once nothing plays")
        .Static("PlayAnimQueue", &LuaUtility::PlayAnimQueue,
                "(com, clipName, queueMode 0 after the others / 2 now) -> clip length s; queues the clip")
        .Static(
            "CrossFadeAnim", &LuaUtility::CrossFadeAnim,
            "(com, clipName, fadeLength s, playMode 0 same layer / 4 all) -> clip length s; cross-fades to "
            "the clip")
        .Static("CrossFadeAnimQueue", &LuaUtility::CrossFadeAnimQueue,
                "(com, clipName, fadeLength s, queueMode 0 / 2, playMode 0 / 4) -> clip length s; queued "
                "cross-fade")
        .Static("StopAllAnim", &LuaUtility::StopAllAnim,
                "(com) -> none; stops every clip, the pending onDone is dropped")
        .Static("StopPlayingAnimAndReturnSample", &LuaUtility::StopPlayingAnimAndReturnSample,
                "(com) -> none; shows the first frame of the playing clips, then stops")
        .Static("UISpriteAnimRewind", &LuaUtility::UISpriteAnimRewind,
                "(ezUISpriteAnimation) -> none; back to frame 0 and plays")
        .Section("Rectangles and transforms")
        .Static("GetRectAnchorPos", &LuaUtility::GetRectAnchorPos,
                "(com) -> Vector2 anchored position px; zero without a rectangle")
        .Static("SetAnchorPos", &LuaUtility::SetAnchorPos, "(com, x px, y px) -> none; anchored position")
        .Static("SetAnchorPosX", &LuaUtility::SetAnchorPosX,
                "(com, x px) -> none; anchored x, y kept; nothing without a rectangle")
        .Static("SetAnchorPosY", &LuaUtility::SetAnchorPosY,
                "(com, y px) -> none; anchored y, x kept; nothing without a rectangle")
        .Static("SetAnchorWidthHigh", &LuaUtility::SetAnchorWidthHigh,
                "(com, width px, height px) -> none; size delta; nothing without a rectangle")
        .Static("SetRotate", &LuaUtility::SetRotate, "(com, x deg, y deg, z deg) -> none; local Euler angles")
        .Static("SetRotateZ", &LuaUtility::SetRotateZ, "(com, z deg) -> none; local Euler z, x and y kept")
        .Static("SetScale", &LuaUtility::SetScale, "(com, x, y, z) -> none; local scale")
        .Static(
            "SetLayout", &LuaUtility::SetLayout,
            "(com, axis 0 horizontal / 1 vertical) -> none; runs that layout pass of its layout controller")
        .Static(
            "SetLayoutElementWidth", &LuaUtility::SetLayoutElementWidth,
            "(com, size px, setWidth) -> none; the layout element's preferred width (true) or height (false)")
        .Section("Raw images and textures")
        .Static(
            "RawImgLoadTexture",
            [](Component* rawImage, lua::InOut<std::shared_ptr<TextureAsset>>& texture,
               const std::optional<std::string>& key, lua::Function onImgSet, bool setNativeSize) {
                LuaUtility::RawImgLoadTexture(rawImage, texture.value, key, std::move(onImgSet),
                                              setNativeSize);
            },
            "(rawImage, textureHandle or nil, key or nil, onImgSet, setNativeSize) -> textureHandle; loads "
            "the key into the image unless the handle holds it already; a nil key hides the image")
        .Static(
            "RawImgSetTexture", &LuaUtility::RawImgSetTexture,
            "(rawImage, textureHandle or nil, setNativeSize) -> none; the handle's loaded texture, or none")
        .Static(
            "RawImgSetTexture2D",
            [](Component* rawImage, platform::Texture2D* texture, bool setNativeSize) {
                LuaUtility::RawImgSetTexture2D(rawImage, texture, setNativeSize);
            },
            "(rawImage, texture or nil, setNativeSize) -> none; sets the texture when one is given")
        .Static(
            "RawImgSetRenderTexture", &LuaUtility::RawImgSetRenderTexture,
            "(com, size px, depth bits, format, setNativeSize, cameraObject or nil) -> none; a new square "
            "render texture shown by the raw image, rendered once by the object's camera")
        .Static("RawImgSetAlpha", &LuaUtility::RawImgSetAlpha, "(rawImage, alpha 0..1) -> none; colour kept")
        .Section("Texts and input fields")
        .Static("TextSetTxt", &LuaUtility::TextSetTxt, "(com, text) -> none; the text")
        .Static("TextSetTxtReturnWidthHigh", &LuaUtility::TextSetTxtReturnWidthHigh,
                "(com, text) -> Vector2 preferred width and height px; sets the text")
        .Static("SetTextOutlineEnable", &LuaUtility::SetTextOutlineEnable,
                "(com, enable) -> none; switches the EzUIBetterOutline")
        .Static("SetBtnText", &LuaUtility::SetBtnText,
                "(button, text) -> none; the first text on the button's object or its active children")
        .Static("InputFieldFocus", &LuaUtility::InputFieldFocus, "(com) -> none; activates the input field")
        .Static("InputFieldGetText", &LuaUtility::InputFieldGetText, "(inputField) -> text")
        .Static("InputFieldSetText", &LuaUtility::InputFieldSetText, "(inputField, text) -> none; its text");
}
