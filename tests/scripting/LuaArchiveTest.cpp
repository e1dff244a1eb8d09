#include "LuaHostTest.h"

namespace {

namespace fs = std::filesystem;
using hosttest::HostTest;
using hosttest::Zip;

struct LuaArchiveTest : HostTest {};

TEST_F(LuaArchiveTest, ModuleNamesResolveWithDotsOrSlashes) {
    struct Case {
        const char* require;
        const char* entry;
    };
    for (Case c : {Case{"app.main", "app/main.lua"}, Case{"app/main", "app/main.lua"},
                   Case{"a.b.c", "a/b/c.lua"}, Case{"solo", "solo.lua"}}) {
        SCOPED_TRACE(c.require);
        Content(Zip({{c.entry, "return {name = ...}"}, {"app/", ""}}));
        ASSERT_TRUE(Load());
        // The module gets the name it was required by; the loader data is the entry's name.
        Env().DoString(std::string("local m, where = require('") + c.require + "') got = m.name .. '|' .. where");
        EXPECT_EQ(Env().Global<std::string>("got"), std::string(c.require) + "|" + c.entry);
        Host().ResetForTests();
    }
}

TEST_F(LuaArchiveTest, EntriesAreServedOncePerLoad) {
    Content(Zip({{"app/main.lua", "return 1"}, {"Proto/game.pb", std::string("\x0a\x00\xff", 3)}}));
    ASSERT_TRUE(Load());
    EXPECT_EQ(Eval<int>("require('app.main')"), 1);
    EXPECT_EQ(Eval<int>("require('app.main')"), 1);  // the module cache answers
    Env().DoString("package.loaded['app.main'] = nil");
    EXPECT_NE(ErrorOf("require('app.main')").find("module 'app.main' not found"), std::string::npos);

    EXPECT_EQ(Eval<std::string>("LuaUtility.LoadProto('game')"), std::string("\x0a\x00\xff", 3));
    EXPECT_TRUE(Eval<bool>("LuaUtility.LoadProto('game') == nil"));
    EXPECT_TRUE(Eval<bool>("LuaUtility.LoadProto('other') == nil"));
}

TEST_F(LuaArchiveTest, ArchivesThatCannotBeReadNeverStartTheGame) {
    // Two entries of one name: the second name is patched over the first in the bytes.
    std::vector<uint8_t> twice = Zip({{"app/main.lua", "return 1"}, {"app/mai2.lua", "return 2"}});
    std::string bytes(twice.begin(), twice.end());
    for (size_t at = bytes.find("app/mai2.lua"); at != std::string::npos; at = bytes.find("app/mai2.lua"))
        bytes.replace(at, 12, "app/main.lua");
    // An entry that unpacks past the limit, however small it is packed.
    std::string huge(LuaZip::kMaxEntryBytes + 1, ' ');

    struct Case {
        const char* what;
        std::vector<uint8_t> archive;
        const char* logged;
    };
    for (const Case& c : {Case{"repeated entry", {bytes.begin(), bytes.end()}, "occurs twice"},
                          Case{"not a zip", {'n', 'o', 'p', 'e'}, "not a zip archive"},
                          Case{"too large", Zip({{"app/main.lua", huge}}), "beyond the size limit"}}) {
        SCOPED_TRACE(c.what);
        Content(c.archive);
        EXPECT_FALSE(Load());
        EXPECT_TRUE(log.Has(c.logged));
        EXPECT_EQ(Host().Zip().EntryCount(), 0u);
        Host().ResetForTests();
        log.Clear();
    }
}

TEST_F(LuaArchiveTest, AMissingArchiveStillStartsAndStartFindsNoMainModule) {
    Content(Zip({{"other.lua", ""}}));
    fs::remove(dir / "content" / "main.zip");  // the archive cannot load
    ASSERT_TRUE(Load());
    try {
        Host().Start();
        FAIL() << "Start ran without a main module";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("module 'app/main' not found"), std::string::npos) << e.what();
    }
}

TEST_F(LuaArchiveTest, AnArchiveLoadedAlreadyCompletesInsideInit) {
    Content(Zip({{"app/main.lua", "loaded = true"}}));
    // Someone else holds the asset, so the host's load completes at once.
    platform::AsyncOperationHandle<platform::TextAsset> held =
        platform::Addressables::LoadAssetAsync<platform::TextAsset>("logic/main");
    for (int i = 0; i < 3 && !held.IsDone(); ++i) Frame();
    ASSERT_TRUE(held.IsDone());
    bool started = false;
    Host().Init([&] {
        started = true;
        Host().Start();  // the loader serves require from inside the completion
    });
    EXPECT_TRUE(started);
    EXPECT_TRUE(Eval<bool>("loaded"));
    platform::Addressables::Release(held);
}

}  // namespace
