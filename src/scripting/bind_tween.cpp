#include "presentation/QoroTweenPath.h"
#include "presentation/QoroTweenPathPrefab.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Bindings.h"

void LuaBindings::BindTween(lua_State* L) {
    using MakePath = std::shared_ptr<QoroTweenPath> (*)(int, platform::Component*);
    using MakeBuilder = std::shared_ptr<QoroTweenPathPrefab> (*)(platform::Component*);
    lua::Class<LuaUtility>(L, "LuaUtility")
        .Static("IsTweening", &LuaUtility::IsTweening)
        .Static("KillTweenById", &LuaUtility::KillTweenById)
        .Static("KillAllTween", &LuaUtility::KillAllTween)
        .Static("SetTweenOnKill", &LuaUtility::SetTweenOnKill)
        .Static("SetTweenEase", &LuaUtility::SetTweenEase)
        .Static("SetTweenAnimationCurve", &LuaUtility::SetTweenAnimationCurve)
        // Makers answering an id.
        .Static("DoCanvasFade", &LuaUtility::DoCanvasFade)
        .Static("DoAlpha", &LuaUtility::DoAlpha)
        .Static("DoAnchorPos", &LuaUtility::DoAnchorPos)
        .Static("DoAnchorPosX", &LuaUtility::DoAnchorPosX)
        .Static("DoAnchorPosY", &LuaUtility::DoAnchorPosY)
        .Static("DoScale", &LuaUtility::DoScale)
        .Static("DoRotate", &LuaUtility::DoRotate)
        .Static("DoShake", &LuaUtility::DoShake)
        .Static("DoCoin", &LuaUtility::DoCoin)
        .Static("DoPath", &LuaUtility::DoPath)
        // Makers without one.
        .Static("DoSliderAnim", &LuaUtility::DoSliderAnim)
        .Static("DoAnchorPosWithEase", &LuaUtility::DoAnchorPosWithEase)
        .Static("DoWidth", &LuaUtility::DoWidth)
        .Static("DoRotateWithRotateMode", &LuaUtility::DoRotateWithRotateMode)
        .Static("DoRotateZWithRotateMode", &LuaUtility::DoRotateZWithRotateMode)
        .Static("DoTransformLookat", &LuaUtility::DoTransformLookat)
        .Static("DorouletteRotateAnim", &LuaUtility::DorouletteRotateAnim)
        .Static("PlayItemToTargetPos", &LuaUtility::PlayItemToTargetPos)
        .Static("PlayerButtlePos", &LuaUtility::PlayerButtlePos)
        // Path helpers; the two-argument form first, so a lone component takes the builder.
        .Static("CreateTweenPath", static_cast<MakePath>(&LuaUtility::CreateTweenPath))
        .Static("CreateTweenPath", static_cast<MakeBuilder>(&LuaUtility::CreateTweenPath))
        .Static("GetAnchorPos", &LuaUtility::GetAnchorPos);
}
