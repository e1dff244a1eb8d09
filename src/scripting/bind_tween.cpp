/*
 * Registers the tween calls of LuaUtility, where a script names a component, a duration and a
 * target value and gets a tween running on it. The first group of makers answers a numeric id,
 * which the script passes back to ask about the tween, kill it, or set its ease or kill handler.
 * The second group answers nothing, so those tweens cannot be addressed by id afterwards. Paths
 * take two steps: CreateTweenPath builds the path object, and DoPath later runs it and answers an
 * id like the first group.
 */
#include "presentation/QoroTweenPath.h"
#include "presentation/QoroTweenPathPrefab.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Bindings.h"

// Durations are in seconds and delays in milliseconds (0 is none); `onComplete` runs when the tween
// completes and replaces any earlier completion callback. Eases and rotate modes go by number.
void LuaBindings::BindTween(lua_State* L) {
    using MakePath = std::shared_ptr<QoroTweenPath> (*)(int, platform::Component*);
    using MakeBuilder = std::shared_ptr<QoroTweenPathPrefab> (*)(platform::Component*);
    // Mind the two units in one argument list: a duration of 0.5 and a delay of 500 both mean half
    // a second. Id 0 stands for no tween and KillTweenById ignores it, so a script may pass on a
    // maker's result unchecked. CreateTweenPath is an overloaded function, so its address is
    // ambiguous until a static_cast to MakePath or MakeBuilder picks one; both are then registered
    // under one Lua name. CreateTweenPath(3, com) gives a path of three points,
    // CreateTweenPath(parent) a builder. Keep their order when adding overloads.
    lua::Class<LuaUtility>(L, "LuaUtility")
        .Section("Tweens")
        .Static<&LuaUtility::IsTweening>("IsTweening", "(tween id) -> whether the id is held")
        .Static<&LuaUtility::KillTweenById>(
            "KillTweenById",
            "(tween id); kills the tween without completing it; 0 or an id not held does nothing")
        .Static<&LuaUtility::KillAllTween>(
            "KillAllTween", "(com); kills, without completing them, the tweens of the component's transform")
        .Static<&LuaUtility::SetTweenOnKill>(
            "SetTweenOnKill",
            "(tween id, onKill); onKill also runs when the tween is killed, completion included")
        .Static<&LuaUtility::SetTweenEase>(
            "SetTweenEase",
            "(tween id, ease); ease by number: 0 Unset, 1 Linear, 2 InSine, 3 OutSine, ... 6 OutQuad, "
            "... 35 InOutFlash")
        .Static<&LuaUtility::SetTweenAnimationCurve>(
            "SetTweenAnimationCurve",
            "(tween id, com, curveName); eases the tween by the named curve of the SimpleAnim on com's "
            "object; nothing without the tween, the SimpleAnim or the curve")
        // Makers answering an id.
        .Static<&LuaUtility::DoCanvasFade>(
            "DoCanvasFade",
            "(com, duration s, from, to, delay ms, onComplete) -> tween id, 0 without a canvas group; "
            "fades the canvas group's alpha")
        .Static<&LuaUtility::DoAlpha>(
            "DoAlpha",
            "(com, duration s, from, to, delay ms, onComplete) -> tween id, 0 without either; fades the "
            "graphic's alpha, else the canvas group's")
        .Static<&LuaUtility::DoAnchorPos>(
            "DoAnchorPos",
            "(com, duration s, x, y, delay ms, onComplete) -> tween id, 0 without a rectangle; moves "
            "the anchored position")
        .Static<&LuaUtility::DoAnchorPosX>(
            "DoAnchorPosX",
            "(com, duration s, x, delay ms, onComplete) -> tween id, 0 without a rectangle; moves the "
            "anchored x")
        .Static<&LuaUtility::DoAnchorPosY>(
            "DoAnchorPosY",
            "(com, duration s, y, delay ms, onComplete) -> tween id, 0 without a rectangle; moves the "
            "anchored y")
        .Static<&LuaUtility::DoScale>(
            "DoScale", "(com, duration s, scale, delay ms, onComplete) -> tween id; the uniform local scale")
        .Static<&LuaUtility::DoRotate>(
            "DoRotate",
            "(com, duration s, x, y, z degrees, delay ms, onComplete) -> tween id; rotates to the Euler "
            "angles")
        .Static<&LuaUtility::DoShake>(
            "DoShake",
            "(com, duration s, strength x, strength y, vibrato, randomness, delay ms, onComplete) -> "
            "tween id, 0 without a rectangle; shakes the anchored position, fading out")
        .Static<&LuaUtility::DoCoin>(
            "DoCoin",
            "(text com, oldNum, newNum, duration s, tween id to replace, onComplete) -> tween id; "
            "counts the text with thousands grouping; without a text answers the id given")
        .Static<&LuaUtility::DoPath>(
            "DoPath",
            "(path, duration s, delay ms, onComplete) -> tween id, 0 for a nil path; moves the path's "
            "MoveTran through its points")
        // Makers without one.
        .Static<&LuaUtility::DoSliderAnim>(
            "DoSliderAnim",
            "(com, duration s, value, onComplete); kills the slider's tweens, then tweens its value")
        .Static<&LuaUtility::DoAnchorPosWithEase>(
            "DoAnchorPosWithEase",
            "(com, duration s, x, y, ease, delay ms, onComplete); moves the anchored position")
        .Static<&LuaUtility::DoWidth>(
            "DoWidth",
            "(com, duration s, width, keepAnchorPos); the rectangle's width; keepAnchorPos holds the "
            "anchored position it started at")
        .Static<&LuaUtility::DoRotateWithRotateMode>(
            "DoRotateWithRotateMode",
            "(com, duration s, x, y, z degrees, rotateMode 0..3, delay ms, onComplete); rotates to the "
            "Euler angles")
        .Static<&LuaUtility::DoRotateZWithRotateMode>(
            "DoRotateZWithRotateMode",
            "(com, duration s, z degrees, rotateMode 0..3, ease, delay ms, onComplete); rotates about z "
            "only")
        .Static<&LuaUtility::DoTransformLookat>(
            "DoTransformLookat",
            "(object, target, duration s, onComplete); turns the object about the vertical axis toward "
            "the target")
        .Static<&LuaUtility::DorouletteRotateAnim>(
            "DorouletteRotateAnim",
            "(com, duration s, rotateZ degrees, onComplete); calls back at once: no object carries a "
            "roulette tween yet")
        .Static<&LuaUtility::PlayItemToTargetPos>(
            "PlayItemToTargetPos",
            "(item, parent, target, count, range, duration s, position or nil); flies count copies of "
            "the item from random points within range of position to the target")
        .Static<&LuaUtility::PlayerButtlePos>(
            "PlayerButtlePos",
            "(com, target, duration s); moves the component to the target's world position")
        // Path helpers; the two-argument form first, so a lone component takes the builder.
        .Section("Tween paths")
        .Static("CreateTweenPath", static_cast<MakePath>(&LuaUtility::CreateTweenPath),
                "(length, com) -> a path of length zero points moving the component, nil for a negative "
                "length or a nil component")
        .Static("CreateTweenPath", static_cast<MakeBuilder>(&LuaUtility::CreateTweenPath),
                "(parent) -> a path builder over the parent's rectangle, nil without one")
        .Static<&LuaUtility::GetAnchorPos>(
            "GetAnchorPos",
            "(parent, world) -> the anchored position in parent that the main camera sees where world "
            "is; (0, 0) without a camera or either rectangle");
}
