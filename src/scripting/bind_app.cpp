#include "scripting/LuaBindings.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Bindings.h"

void LuaBindings::BindApplication(lua_State* L) {
    lua::Class<LuaUtility>(L, "LuaUtility")
        .Static("SetPlayerPrefsString", &LuaUtility::SetPlayerPrefsString)
        .Static("HidePatchView", &LuaUtility::HidePatchView)
        .Static("GetAppConfig", &LuaUtility::GetAppConfig)
        .Static("SaveStr", &LuaUtility::SaveStr)
        .Static("ManualUpdateLog", &LuaUtility::ManualUpdateLog)
        .Static("Log", &LuaUtility::Log)
        .Static("IsQoroDebug", &LuaUtility::IsQoroDebug)
        .Static("Gc", &LuaUtility::Gc)
        .Static("GameQuit", &LuaUtility::GameQuit)
        // Quality presets.
        .Static("GetHardwareInfo", &LuaUtility::GetHardwareInfo)
        .Static("GetDefaultQuality", &LuaUtility::GetDefaultQuality)
        .Static("SetQuality", &LuaUtility::SetQuality)
        .Static("InitQuality", &LuaUtility::InitQuality)
        .Static("RefreshQuality", &LuaUtility::RefreshQuality)
        // Protocols.
        .Static("LoadProto", &LuaUtility::LoadProto);

    lua_createtable(L, 0, 3);
    for (GameQuality q : {GameQuality::HIGH, GameQuality::MID, GameQuality::LOW}) {
        lua_pushinteger(L, static_cast<int>(q));
        lua_setfield(L, -2, q == GameQuality::HIGH ? "HIGH" : q == GameQuality::MID ? "MID" : "LOW");
    }
    lua_setglobal(L, "GameQuality");
}
