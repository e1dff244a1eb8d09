#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/AppServices.h"
#include "framework/Singleton.h"
#include "scripting/LuaGameApi.h"
#include "scripting/LuaZip.h"
#include "scripting/lua/LuaEnv.h"

// Lua's configuration defines LUA_ROOT for its own file search, which the
// sandbox does not use; the name is the host's.
#undef LUA_ROOT

// The Lua host: the one Lua environment, the script archive, the scripts'
// main module and their entry globals, driven by the application's start,
// frames, pause and quit. Not reachable from the scripts. Main thread only.
class LuaEntrance : public Singleton<LuaEntrance>, public IScriptHost {
public:
    // A folder for loose script files; the host never loads from it.
    static std::string LUA_ROOT();

    // Creates the environment and starts loading the archive; startGame runs
    // once the archive is in memory.
    void Init(std::function<void()> startGame) override;
    // Runs the main module, binds the entry globals, calls "Start" and reads
    // the rule constants. Script errors propagate.
    void Start() override;
    void Update(float deltaTime, float unscaledDeltaTime) override;
    void OnPause(bool pauseStatus) override;
    // Calls "Exit" (an error there is logged) and unbinds the globals; with
    // dispose, also closes the environment and drops the archive.
    void Relsease(bool dispose) override;
    // A protocol descriptor of the archive, served once.
    std::optional<std::vector<uint8_t>> LoadProto(const std::string& name);
    void PrintLuaStack() {}

    // The bound entry globals read by other subsystems; each empty when the
    // scripts do not define it.
    QoroGame::IGameApi* GameApi() const { return _gameApi.get(); }
    std::function<std::string(int)> TryGetSoundRes;
    std::function<std::string(const std::string&)> TryGetLanguageVal;
    std::function<std::string()> TryGetTextFont;

    LuaEnv* Env() const { return _luaEnv.get(); }
    LuaZip& Zip() { return *_luaZip; }
    // Closes the environment without calling the scripts.
    void ResetForTests();

private:
    friend class Singleton<LuaEntrance>;
    LuaEntrance();
    void BindGlobals();
    void ClearGlobals();
    void Dispose();

    std::unique_ptr<LuaEnv> _luaEnv;
    lua::Function _luaStart;
    lua::Function _luaExit;
    lua::Function _luaUpdate;
    lua::Function _luaOnPause;
    lua::Function TryShowGM;
    lua::Function TryClickGameBtn;
    std::unique_ptr<LuaGameApi> _gameApi;
    std::unique_ptr<LuaZip> _luaZip;
};
