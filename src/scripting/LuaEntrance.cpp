/*
 * Runs the scripts' life cycle around a single Lua environment. Init builds the environment,
 * registers bindings, built-in modules and the archive loader, then starts the archive load. Start
 * runs the main module, captures its globals and shares some of them with the UI, the sound
 * buttons and the game interface. Update and OnPause forward to the captured functions, and
 * Relsease calls the exit function before withdrawing everything that was shared.
 */
#include "scripting/LuaEntrance.h"

#include <lua.hpp>

#include "framework/EzDebug.h"
#include "framework/UITools.h"
#include "game/data/HitScoreTool.h"
#include "game/streak/StreakData.h"
#include "platform/engine/Application.h"
#include "scripting/LuaBindings.h"
#include "scripting/modules/PbModule.h"
#include "scripting/modules/RapidJsonModule.h"
#include "sound/QoroSoundButtonTool.h"

namespace {

// The last of require's searchers: a module no loader has is named by the
// file the content folder would hold it in. Lua calls only, so that an error
// raised on the way unwinds no C++ object.
int NameMissingModule(lua_State* L) {
    // For "app.main" the result is "no scripts/app/main.lua". Returning a string rather than a
    // function tells require that nothing was found, and it adds the text to its error message.
    const char* name = lua_tostring(L, 1);
    if (!name) return 0;
    lua_pushstring(L, "no scripts/");
    luaL_gsub(L, name, ".", "/");
    lua_pushstring(L, ".lua");
    lua_concat(L, 3);
    return 1;
}

void AddSearcher(lua_State* L, lua_CFunction searcher) {
    lua_getglobal(L, LUA_LOADLIBNAME);
    lua_getfield(L, -1, "searchers");
    lua_pushcfunction(L, searcher);
    // Appends at length + 1, so with four searchers present the new one becomes the fifth and is
    // asked after them.
    lua_rawseti(L, -2, static_cast<lua_Integer>(lua_rawlen(L, -2)) + 1);
    lua_pop(L, 2);
}

}  // namespace

std::string LuaEntrance::LUA_ROOT() { return platform::Application::dataPath() + "/LuaRoot"; }

LuaEntrance::LuaEntrance() : _luaZip(std::make_unique<LuaZip>()) {}

void LuaEntrance::Init(std::function<void()> startGame) {
    if (_luaEnv) Dispose();  // a second start replaces the first environment
    _luaEnv = std::make_unique<LuaEnv>();
    LuaBindings::BindAll(_luaEnv->L());
    _luaEnv->AddBuiltin("rapidjson", RapidJsonModule::Open);
    _luaEnv->AddBuiltin("pb", PbModule::Open);
    EzDebug::Log("Load in zip");
    // In place before the load starts: an archive loaded already completes at once.
    _luaEnv->AddLoader([zip = _luaZip.get()](std::string& name) { return zip->Load(name); });
    AddSearcher(_luaEnv->L(), NameMissingModule);
    _luaZip->LoadMain(std::move(startGame));
}

void LuaEntrance::Start() {
    // Does nothing before Init or after the environment is disposed of.
    if (!_luaEnv) return;
    EzDebug::Log("lua start");
    _luaEnv->DoString("require ('app/main')", "chunk");
    // The main module has to run first, since it defines the globals that are read here.
    BindGlobals();
    if (_luaStart) _luaStart.Call();
    // These come after BindGlobals, so the scripts' game interface is already bound when they run.
    QoroGame::HitScoreTool::Init();
    QoroGame::StreakData::Init();
}

void LuaEntrance::BindGlobals() {
    // Each global is read once: a script that later assigns another function to Update does not
    // change the one called every frame.
    lua::Table g = _luaEnv->Globals();
    _luaStart = g.Get<lua::Function>("Start");
    _luaExit = g.Get<lua::Function>("Exit");
    _luaUpdate = g.Get<lua::Function>("Update");
    _luaOnPause = g.Get<lua::Function>("OnPause");
    TryShowGM = g.Get<lua::Function>("TryShowGM");
    TryClickGameBtn = g.Get<lua::Function>("TryClickGameBtn");
    auto api = g.Get<lua::Table>("GameApi");
    _gameApi = api ? std::make_unique<LuaGameApi>(std::move(api)) : nullptr;
    // Without a GameApi table this binds null, which replaces any interface bound before.
    QoroGame::IGameApi::Bind(_gameApi.get());
    TryGetSoundRes = g.Get<std::function<std::string(int)>>("TryGetSoundRes");
    TryGetLanguageVal = g.Get<std::function<std::string(const std::string&)>>("TryGetLanguageVal");
    TryGetTextFont = g.Get<std::function<std::string()>>("TryGetTextFont");
    UITools::SetLuaLookups({TryGetLanguageVal, TryGetTextFont});
    QoroSoundButtonTool::SetSoundResLookup(TryGetSoundRes);
}

void LuaEntrance::ClearGlobals() {
    _luaStart = {};
    _luaExit = {};
    _luaUpdate = {};
    _luaOnPause = {};
    TryShowGM = {};
    TryClickGameBtn = {};
    // Unbound before the object is destroyed, so that no dangling pointer stays bound. An
    // interface that someone else has bound since is left in place.
    if (_gameApi && QoroGame::IGameApi::Bound() == _gameApi.get()) QoroGame::IGameApi::Bind(nullptr);
    _gameApi.reset();
    TryGetSoundRes = nullptr;
    TryGetLanguageVal = nullptr;
    TryGetTextFont = nullptr;
    UITools::SetLuaLookups({});
    QoroSoundButtonTool::SetSoundResLookup(nullptr);
}

void LuaEntrance::Update(float deltaTime, float unscaledDeltaTime) {
    if (_luaUpdate) _luaUpdate.Call(deltaTime, unscaledDeltaTime);
    // The environment ticks even when the scripts define no Update, and after Update when they do.
    if (_luaEnv) _luaEnv->Tick();
}

void LuaEntrance::OnPause(bool pauseStatus) {
    if (_luaOnPause) _luaOnPause.Call(pauseStatus);
}

void LuaEntrance::Relsease(bool dispose) {
    if (!_luaEnv) return;
    if (_luaExit) {
        lua::Function exit = std::move(_luaExit);  // the reference goes with this call
        try {
            exit.Call();
        } catch (const std::exception& e) {
            // Quitting goes on: the environment, the workers and the log still have to close.
            EzDebug::LogException("LuaEntrance Exit failed: ", e);
        }
    }
    // Runs with or without dispose. When the environment is kept, later frames still tick it but
    // call no script Update.
    ClearGlobals();
    if (dispose) Dispose();
}

void LuaEntrance::Dispose() {
    // The script references and the lookups handed to other subsystems go while the Lua state is
    // still open.
    ClearGlobals();
    _luaEnv.reset();
    _luaZip->CloseZip();
}

std::optional<std::vector<uint8_t>> LuaEntrance::LoadProto(const std::string& name) {
    return _luaZip->LoadProto(name);
}

void LuaEntrance::ResetForTests() {
    // The environment has to go first, because its loader holds a raw pointer to the LuaZip
    // replaced below.
    Dispose();
    _luaZip = std::make_unique<LuaZip>();
}
