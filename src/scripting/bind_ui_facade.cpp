/*
 * Puts the static UI helpers of LuaUtility within reach of Lua scripts. One call builds a single
 * registration chain; a script call then goes through the binding layer, which turns Lua values
 * into C++ arguments, and on into a LuaUtility function. Two raw image entries pass through small
 * lambdas that settle the argument types first. The string beside an entry gives its signature,
 * units and result, and the Section calls group entries by topic. No state is kept here: what a
 * call changes lives in the component it is given or in a handle the script holds.
 */
#include <memory>
#include <optional>
#include <string>

#include "assets/TextureAsset.h"
#include "platform/addressables/RawAsset.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Bindings.h"

using platform::Component;

// The whole binding is one statement, so entries are added inside the chain, before its final
// semicolon. The quoted names are what scripts look up at run time. Renaming a LuaUtility function
// stops this code from compiling, while changing a quoted name shows up only when a script uses
// it. The signature strings are plain text as well, so a changed parameter list needs its string
// changed by hand.
void LuaBindings::BindUiFacade(lua_State* L) {
    // The entries are static: scripts call them on the class table and pass the object to work on
    // as the first argument. Modes cross as bare integers, so argument order matters. For
    // CrossFadeAnimQueue the queue mode comes before the play mode: a call ending in 0.3, 2, 4
    // fades over 0.3 s, starts now and affects all layers, whereas 4, 2 would put each code in the
    // wrong place.
    lua::Class<LuaUtility>(L, "LuaUtility")
        .Section("Input binding")
        .Static(
            "BindDragEvent", &LuaUtility::BindDragEvent,
            "(eventHandler, onBeginDrag(x, y), onDrag(x, y), onEndDrag(x, y), scrollRect or nil; screen px) "
            "-> none; sets the handler's drag actions, and the scroll view it forwards drags to when given")
        .Static(
            "BindPointEvent", &LuaUtility::BindPointEvent,
            "(gameObject, callback) -> none; the click action of the object's EventHandler, when it has one")
        .Static<&LuaUtility::OnBindDragEvent>(
            "OnBindDragEvent",
            "(eventHandler) -> none; clears every callback of the handler and its drag state")
        .Section("Components")
        .Static<&LuaUtility::SetComponentEnabled>("SetComponentEnabled",
                                                  "(com, enabled) -> none; enables or disables a behaviour")
        .Static<&LuaUtility::ComponentGameObjVisible>(
            "ComponentGameObjVisible",
            "(com, visible) -> none; activates or deactivates the component's object")
        .Static<&LuaUtility::IsObjectNull>("IsObjectNull", "(object) -> bool; true when nil or destroyed")
        .Static<&LuaUtility::RectSetSizeWithCurrentAnchors>(
            "RectSetSizeWithCurrentAnchors",
            "(com, axis 0 horizontal / 1 vertical, size px) -> none; rectangle size along the axis, "
            "anchors kept")
        .Section("Clip animation")
        .Static<&LuaUtility::SetAnimationLayer>("SetAnimationLayer",
                                                "(com, clipName, layer) -> none; the clip's layer")
        .Static<&LuaUtility::SimpleAnimFirst>("SimpleAnimFirst",
                                              "(com, clipName) -> none; shows the clip's first frame")
        .Static<&LuaUtility::GetAnimLength>("GetAnimLength",
                                            "(com, clipName) -> clip length s; 0 without the clip")
        .Static(
            "PlayAnimationByName", &LuaUtility::PlayAnimationByName,
            "(com, clipName, returnFirstSample, onDone, speed) -> play time s (length / |speed|); plays the "
            "clip, onDone once nothing plays")
        .Static<&LuaUtility::PlayAnimQueue>(
            "PlayAnimQueue",
            "(com, clipName, queueMode 0 after the others / 2 now) -> clip length s; queues the clip")
        .Static(
            "CrossFadeAnim", &LuaUtility::CrossFadeAnim,
            "(com, clipName, fadeLength s, playMode 0 same layer / 4 all) -> clip length s; cross-fades to "
            "the clip")
        .Static<&LuaUtility::CrossFadeAnimQueue>(
            "CrossFadeAnimQueue",
            "(com, clipName, fadeLength s, queueMode 0 / 2, playMode 0 / 4) -> clip length s; queued "
            "cross-fade")
        .Static<&LuaUtility::StopAllAnim>("StopAllAnim",
                                          "(com) -> none; stops every clip, the pending onDone is dropped")
        .Static<&LuaUtility::StopPlayingAnimAndReturnSample>(
            "StopPlayingAnimAndReturnSample",
            "(com) -> none; shows the first frame of the playing clips, then stops")
        .Static<&LuaUtility::UISpriteAnimRewind>("UISpriteAnimRewind",
                                                 "(ezUISpriteAnimation) -> none; back to frame 0 and plays")
        .Section("Rectangles and transforms")
        .Static<&LuaUtility::GetRectAnchorPos>(
            "GetRectAnchorPos", "(com) -> Vector2 anchored position px; zero without a rectangle")
        .Static<&LuaUtility::SetAnchorPos>("SetAnchorPos", "(com, x px, y px) -> none; anchored position")
        .Static<&LuaUtility::SetAnchorPosX>(
            "SetAnchorPosX", "(com, x px) -> none; anchored x, y kept; nothing without a rectangle")
        .Static<&LuaUtility::SetAnchorPosY>(
            "SetAnchorPosY", "(com, y px) -> none; anchored y, x kept; nothing without a rectangle")
        .Static<&LuaUtility::SetAnchorWidthHigh>(
            "SetAnchorWidthHigh",
            "(com, width px, height px) -> none; size delta; nothing without a rectangle")
        .Static<&LuaUtility::SetRotate>("SetRotate", "(com, x deg, y deg, z deg) -> none; local Euler angles")
        .Static<&LuaUtility::SetRotateZ>("SetRotateZ", "(com, z deg) -> none; local Euler z, x and y kept")
        .Static<&LuaUtility::SetScale>("SetScale", "(com, x, y, z) -> none; local scale")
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
                // The handle is an in-out argument: texture.value is the slot the loader works on,
                // and the slot goes back to the script as the result. The script has to store that
                // result and pass it in next time. With a nil handle and key "a" the image is
                // loaded; with the returned handle and "a" again the load is skipped. A nil key
                // arrives as an empty optional, which is distinct from an empty string.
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
                // The lambda fixes the parameters as a Component and a Texture2D pointer. A nil
                // texture arrives as a null pointer and leaves the image as it was, unlike
                // RawImgSetTexture, where a nil handle takes the texture away.
                LuaUtility::RawImgSetTexture2D(rawImage, texture, setNativeSize);
            },
            "(rawImage, texture or nil, setNativeSize) -> none; sets the texture when one is given")
        .Static(
            "RawImgSetRenderTexture", &LuaUtility::RawImgSetRenderTexture,
            "(com, size px, depth bits, format, setNativeSize, cameraObject or nil) -> none; a new square "
            "render texture shown by the raw image, rendered once by the object's camera")
        .Static<&LuaUtility::RawImgSetAlpha>("RawImgSetAlpha", "(rawImage, alpha 0..1) -> none; colour kept")
        .Section("Texts and input fields")
        .Static<&LuaUtility::TextSetTxt>("TextSetTxt", "(com, text) -> none; the text")
        .Static<&LuaUtility::TextSetTxtReturnWidthHigh>(
            "TextSetTxtReturnWidthHigh",
            "(com, text) -> Vector2 preferred width and height px; sets the text")
        .Static<&LuaUtility::SetTextOutlineEnable>("SetTextOutlineEnable",
                                                   "(com, enable) -> none; switches the EzUIBetterOutline")
        .Static<&LuaUtility::SetBtnText>(
            "SetBtnText",
            "(button, text) -> none; the first text on the button's object or its active children")
        .Static<&LuaUtility::InputFieldFocus>("InputFieldFocus", "(com) -> none; activates the input field")
        .Static<&LuaUtility::InputFieldGetText>("InputFieldGetText", "(inputField) -> text")
        .Static<&LuaUtility::InputFieldSetText>("InputFieldSetText", "(inputField, text) -> none; its text");
}
