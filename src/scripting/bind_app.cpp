/*
 * Gives scripts the application side of LuaUtility as static functions, in three sections,
 * together with the GameQuality numbers that the quality functions take and return. Each Static
 * call pairs a C++ function with the name scripts call it by and a note. The notes feed the
 * reference that WriteScriptReference produces, so they are program output and have to change
 * together with the behaviour they describe. Binding only registers the functions; they run when a
 * script calls them.
 */
#include "scripting/LuaBindings.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Bindings.h"

// LuaUtility is opened here and again in BindAssets, BindControlsFacade and BindGame, with the
// same type and name, so what scripts see as one class is spread over four functions. A new member
// needs a name that none of them uses.
void LuaBindings::BindApplication(lua_State* L) {
    lua::Class<LuaUtility>(L, "LuaUtility")
        .Section("Application services")
        .Static<&LuaUtility::SetPlayerPrefsString>(
            "SetPlayerPrefsString", "(key, value); stores the text in the engine's preferences")
        .Static<&LuaUtility::HidePatchView>(
            "HidePatchView",
            "marks the content update finished and releases its view; nothing without an update")
        .Static<&LuaUtility::GetAppConfig>(
            "GetAppConfig", "-> the deciphered application configuration as UTF-8, empty when none is held")
        .Static<&LuaUtility::SaveStr>(
            "SaveStr",
            "(text, fileName, encrypt); saves the text under the writable root, in the framework file "
            "format when encrypt is set")
        .Static<&LuaUtility::ManualUpdateLog>("ManualUpdateLog", "(text); logs it at the normal level")
        .Static<&LuaUtility::Log>(
            "Log",
            "(level 0..6: Log, Log, Log, Warning, Assert, Error, Exception, text); another level reaches "
            "only the crash-report log, which gets every line")
        .Static<&LuaUtility::IsQoroDebug>("IsQoroDebug", "-> always false")
        .Static<&LuaUtility::Gc>(
            "Gc",
            "(emptyPool); clears the template-instance pool when asked, releases queued assets, unloads "
            "unused ones and collects garbage")
        .Static<&LuaUtility::GameQuit>("GameQuit", "deletes the image cache, then quits")
        .Section("Quality presets")
        .Static<&LuaUtility::GetHardwareInfo>("GetHardwareInfo", "-> the device description")
        .Static<&LuaUtility::GetDefaultQuality>("GetDefaultQuality",
                                                "-> the GameQuality the device's score suggests")
        .Static<&LuaUtility::SetQuality>("SetQuality", "(GameQuality); InitQuality, then RefreshQuality")
        .Static<&LuaUtility::InitQuality>(
            "InitQuality",
            "(GameQuality); the render preset: shader level, textures, shadows, resolution; any "
            "value but MID and LOW is HIGH")
        .Static<&LuaUtility::RefreshQuality>(
            "RefreshQuality", "(GameQuality); the active terrain's preset; nothing without a terrain")
        .Section("Protocols, texts and camera")
        .Static<&LuaUtility::LoadProto>(
            "LoadProto",
            "(name) -> the bytes of \"Proto/{name}.pb\" from the script archive, or nil; each entry is "
            "served once");

    // The numbers come from the C++ enum, so renumbering it needs no edit here, while a new preset
    // needs its own row.
    lua::Constants(L, "GameQuality",
                   {{"HIGH", static_cast<lua_Integer>(GameQuality::HIGH)},
                    {"MID", static_cast<lua_Integer>(GameQuality::MID)},
                    {"LOW", static_cast<lua_Integer>(GameQuality::LOW)}},
                   "the quality presets");
}
