#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "LuaTest.h"

namespace {

TEST(LuaEnvTest, ScriptsGetOnlyTheListedLibraries) {
    LuaEnv env;
    for (const char* check : {"io == nil", "debug == nil", "dofile == nil", "loadfile == nil",
                              "os.execute == nil", "os.getenv == nil", "os.remove == nil", "os.exit == nil",
                              "package.loadlib == nil", "package.path == nil", "package.cpath == nil",
                              "#package.searchers == 2", "type(os.time()) == 'number'",
                              "type(os.clock()) == 'number'", "os.date('!%Y', 0) == '1970'",
                              "string.format('%d', 3) == '3'", "table.concat({1, 2}) == '12'",
                              "math.type(1) == 'integer'", "utf8.char(72) == 'H'",
                              "coroutine.wrap(function() coroutine.yield(1) end)() == 1",
                              "load('return 1')() == 1"}) {
        EXPECT_TRUE(Eval<bool>(env, check)) << check;
    }
}

TEST(LuaEnvTest, BinaryChunksAreRefused) {
    LuaEnv env;
    env.DoString("dumped = string.dump(function() return 1 end)");
    for (const char* load : {"load(dumped)", "load(dumped, 'x', 'b')", "load(dumped, 'x', 'bt', {})",
                             "load(function() local d = dumped dumped = nil return d end)"}) {
        EXPECT_TRUE(Eval<bool>(env, std::string("select(2, ") + load + "):find('binary') ~= nil")) << load;
    }
    env.DoString("dumped = string.dump(function() return 1 end)");
    auto dumped = env.Global<std::string>("dumped");
    EXPECT_THROW(env.DoString(dumped), ScriptError);
}

TEST(LuaEnvTest, RequireAsksPreloadThenTheLoadersInOrder) {
    LuaEnv env;
    std::map<std::string, std::string> files = {{"app/main.lua", "return {name = 'main'}"},
                                                {"app/broken.lua", "return {"},
                                                {"app/fails.lua", "error('at load')"}};
    std::string asked;
    env.AddLoader([&](std::string& name) -> std::optional<std::string> {
        asked += name + ";";
        return std::nullopt;
    });
    env.AddLoader([&](std::string& name) -> std::optional<std::string> {
        for (char& c : name)
            if (c == '.') c = '/';
        name += ".lua";
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    });
    env.DoString("main, where = require('app.main')");
    EXPECT_EQ(Eval<std::string>(env, "main.name"), "main");
    EXPECT_EQ(env.Global<std::string>("where"), "app/main.lua");  // the name as the loader left it
    EXPECT_EQ(asked, "app.main;");
    EXPECT_TRUE(Eval<bool>(env, "require('app.main') == package.loaded['app.main']"));
    EXPECT_EQ(asked, "app.main;");  // answered from the module cache

    EXPECT_NE(ErrorOf(env, "require('nothing')").find("no module 'nothing' in the host's loaders"),
              std::string::npos);
    EXPECT_NE(ErrorOf(env, "require('app.broken')").find("error loading module 'app.broken'"), std::string::npos);
    EXPECT_NE(ErrorOf(env, "require('app.fails')").find("app/fails.lua:1: at load"), std::string::npos);
}

int OpenAnswer(lua_State* L) {
    lua_pushinteger(L, 42);
    return 1;
}

TEST(LuaEnvTest, BuiltinsArePreloaded) {
    LuaEnv env;
    env.AddBuiltin("answer", OpenAnswer);
    EXPECT_EQ(Eval<int>(env, "require('answer')"), 42);
}

}  // namespace
