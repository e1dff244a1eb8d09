/*
 * Drives the script host from a zipped main module through start, update, pause and release, and
 * checks what crosses between Lua and C++. The LuaHostEntryTest cases call the host directly:
 * Content and Load bring the archive into memory, Start runs the main module, and Relsease runs
 * Exit and can dispose of the environment. The LuaHostRoadTest cases let GameApp make those calls
 * while the engine steps frames. Since kMain notes its calls in a Lua table, call order is checked
 * by reading that table, which has to happen before the environment is disposed of.
 */
#include "LuaHostTest.h"
#include "framework/GameApp.h"
#include "framework/Global.h"
#include "platform/engine/GameObject.h"

namespace {

namespace fs = std::filesystem;
using hosttest::HostTest;
using hosttest::Zip;

// A main module defining every entry global; each call is recorded in `calls`.
const char* kMain = R"(
calls = {}
local function note(text) calls[#calls + 1] = text end
function Start() note('Start') end
function Exit() note('Exit') end
function Update(dt, unscaled) note(string.format('Update %.3f %.3f', dt, unscaled)) end
function OnPause(paused) note('OnPause ' .. tostring(paused)) end
function TryShowGM() note('TryShowGM') end
function TryClickGameBtn(text) note('TryClickGameBtn') end
function TryGetSoundRes(id) return 'clip' .. id end
function TryGetLanguageVal(key) return 'text of ' .. key end
function TryGetTextFont() return 'font' end
GameApi = {
  ints = {[6] = 10, [7] = 3, [8] = 2, [9] = 1, [28] = 4, [29] = 3, [30] = 2},
  GetConstInt = function(self, id) note('int ' .. id) return self.ints[id] end,
  GetConstFloat = function(self, id) note('float ' .. id) return 0.5 end,
  HandleResponse = function(self, r) note('response ' .. r.ResultCode) end,
}
)";

// Joins the notes inside Lua and reads back one string, so a single comparison covers which calls
// were made and their order, as in "Start;int 6;int 7".
std::string Calls(LuaEnv& env) {
    env.DoString("__calls = table.concat(calls, ';')");
    return env.Global<std::string>("__calls");
}

struct LuaHostEntryTest : HostTest {};

TEST_F(LuaHostEntryTest, StartBindsTheGlobalsCallsStartThenReadsTheConstants) {
    Content(Zip({{"app/main.lua", kMain}}));
    // Load only brings the archive into memory; the main module runs in Start below.
    ASSERT_TRUE(Load());
    EXPECT_TRUE(log.Has("Load in zip"));
    Host().Start();
    EXPECT_TRUE(log.Has("lua start"));
    // Start comes before the first constant, so a script may still prepare its GameApi table
    // there. The integer constants are read before the float ones.
    EXPECT_EQ(Calls(Env()), "Start;int 6;int 7;int 8;int 9;int 28;int 29;int 30;float 2;float 3;float 4");
    // The scripts' ints[6] = 10 replaces the default base score of 100.
    EXPECT_EQ(QoroGame::HitScoreTool::BaseScore, 10);
    EXPECT_EQ(QoroGame::HitScoreTool::BaseHitRecord, 2);
    // Streak bonuses: half of the summed scores of the first 4, 5 and 6 cards, rounded up.
    EXPECT_GT(QoroGame::StreakData::GetAddScore(0), 0);

    ASSERT_NE(Host().GameApi(), nullptr);
    EXPECT_EQ(QoroGame::IGameApi::Bound(), Host().GameApi());
    EXPECT_EQ(Host().TryGetSoundRes(7), "clip7");
    EXPECT_EQ(UITools::GetLanguage("hello"), "text of hello");
    EXPECT_EQ(UITools::GetTextFont(), "font");

    Host().Update(0.5f, 0.25f);
    Host().OnPause(true);
    // Disposing also unbinds the game interface and empties the host's function members, so
    // nothing on the C++ side still points into the closed environment.
    Host().Relsease(true);
    EXPECT_EQ(Host().Env(), nullptr);
    EXPECT_EQ(QoroGame::IGameApi::Bound(), nullptr);
    // TryGetSoundRes is a callable member, so it can be tested for being empty; a caller has to do
    // so once the host is released.
    EXPECT_FALSE(Host().TryGetSoundRes);
    EXPECT_EQ(UITools::GetLanguage("hello"), "");  // the lookups went with the scripts
}

// A main module that defines none of the entry globals is valid: each hook is skipped, and without
// a GameApi table no interface is made and no constants are read.
TEST_F(LuaHostEntryTest, AbsentGlobalsAreSkipped) {
    Content(Zip({{"app/main.lua", "x = 1"}}));
    ASSERT_TRUE(Load());
    Host().Start();
    Host().Update(0.1f, 0.1f);
    Host().OnPause(false);
    EXPECT_EQ(Host().GameApi(), nullptr);
    EXPECT_EQ(QoroGame::HitScoreTool::BaseScore, 100);  // the defaults stay
    Host().Relsease(true);
    EXPECT_EQ(Host().Env(), nullptr);
}

// Each case breaks one entry point and names the step whose call should throw. "none" stands for
// an error that stays inside the host, as the one in Exit does.
TEST_F(LuaHostEntryTest, ScriptErrorsReachTheCallerExceptInExit) {
    struct Case {
        const char* what;
        const char* main;
        const char* step;  // where the error shows
    };
    for (Case c : {Case{"main module", "error('main broke')", "start"},
                   Case{"Start", "function Start() error('start broke') end function Update() seen = true end",
                        "start"},
                   Case{"Update", "function Update() error('update broke') end", "update"},
                   Case{"Exit", "function Exit() exited = (exited or 0) + 1 error('exit broke') end", "none"}}) {
        SCOPED_TRACE(c.what);
        Content(Zip({{"app/main.lua", c.main}}));
        ASSERT_TRUE(Load());
        std::string step = "none";
        try {
            Host().Start();
            Host().Update(0.1f, 0.1f);
        } catch (const ScriptError& e) {
            // Lua puts the chunk and line before an error message, so the text is searched for
            // rather than compared whole. A message with neither start text counts as an update
            // error.
            step = std::string(e.what()).find("start broke") != std::string::npos ||
                           std::string(e.what()).find("main broke") != std::string::npos
                       ? "start"
                       : "update";
        }
        EXPECT_EQ(step, c.step);
        // The module raised before defining anything, yet the environment is still there to be
        // asked.
        if (std::string(c.what) == "main module") {
            EXPECT_TRUE(Eval<bool>("Start == nil"));
        }
        if (std::string(c.what) == "Start") {
            Host().Update(0.1f, 0.1f);  // the globals were bound before Start ran
            EXPECT_TRUE(Eval<bool>("seen"));
        }
        Host().Relsease(true);  // an error in Exit is logged, and the environment still goes
        EXPECT_EQ(Host().Env(), nullptr);
        // The log has the message in the Exit case and in no other; the remaining errors reach the
        // caller instead.
        EXPECT_EQ(log.Has("exit broke"), std::string(c.what) == "Exit");
        // Each round loads a different archive, so the host is reset and the log emptied before
        // the next one. A leftover line would spoil the check above.
        Host().ResetForTests();
        log.Clear();
    }
}

// Release without dispose runs Exit once and leaves the environment open, so the script's own
// counter can still be read and shows 1.
TEST_F(LuaHostEntryTest, ReleaseWithoutDisposeKeepsTheEnvironmentForALaterDispose) {
    Content(Zip({{"app/main.lua", "exits = 0 function Exit() exits = exits + 1 end"}}));
    ASSERT_TRUE(Load());
    Host().Start();
    Host().Relsease(false);
    ASSERT_NE(Host().Env(), nullptr);
    EXPECT_EQ(Eval<int>("exits"), 1);
    Host().Relsease(true);  // Exit is unbound now: this only disposes
    EXPECT_EQ(Host().Env(), nullptr);
}

// A module the archive lacks is named by its file under scripts/.
TEST_F(LuaHostEntryTest, AMissingModuleIsNamedByItsFile) {
    struct Case {
        const char* entry;  // the archive's one file
        const char* text;
        const char* said;
    };
    // Dots and slashes in a module name lead to the same file: app.robot and app/robot both become
    // scripts/app/robot.lua. In the last case it is the host's own main module that is absent, and
    // the message has the same form.
    for (Case c : {Case{"app/main.lua", "require('app.robot')", "no scripts/app/robot.lua"},
                   Case{"app/main.lua", "require('app/robot')", "no scripts/app/robot.lua"},
                   Case{"lib/other.lua", "", "no scripts/app/main.lua"}}) {
        SCOPED_TRACE(c.text);
        Content(Zip({{c.entry, c.text}}));
        ASSERT_TRUE(Load());
        try {
            Host().Start();
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << "started";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
    }
}

// A constant the scripts answer nil for keeps its default; the start goes on.
TEST_F(LuaHostEntryTest, ANilConstantKeepsItsDefault) {
    QoroGame::HitScoreTool::ResetForTests();
    // Only id 6 gets a value; for any other id the function ends without returning one, which
    // counts as nil. The float function returns nil outright.
    Content(Zip({{"app/main.lua", "GameApi = {GetConstInt = function(self, id) if id == 6 then return 40 end end,"
                                  " GetConstFloat = function() return nil end}"}}));
    ASSERT_TRUE(Load());
    ASSERT_NO_THROW(Host().Start());
    // The answered constant is taken, 40 in place of 100, while the three below stay at their
    // defaults.
    EXPECT_EQ(QoroGame::HitScoreTool::BaseScore, 40);
    EXPECT_EQ(QoroGame::HitScoreTool::BaseAddScore, 30);
    EXPECT_EQ(QoroGame::HitScoreTool::Stage, 5);
    EXPECT_EQ(QoroGame::HitScoreTool::BaseHitRecord, 5);
    EXPECT_EQ(QoroGame::StreakData::GetAddScore(0), 0) << "a nil share gives no streak bonus";
}

// Both constant functions exist, so Start succeeds; the absent functions raise only when called.
TEST_F(LuaHostEntryTest, AGameInterfaceWithoutTheFunctionRaisesItsName) {
    Content(Zip({{"app/main.lua", "GameApi = {GetConstInt = function() return 1 end,"
                                  " GetConstFloat = function() return 1 end}"}}));
    ASSERT_TRUE(Load());
    Host().Start();
    try {
        Host().GameApi()->HandleResponse(std::make_shared<QoroGame::QoroResponse>());
        FAIL();
    } catch (const ScriptError& e) {
        // The whole message is compared, so no script position may stand before it.
        EXPECT_STREQ(e.what(), "no such function HandleResponse");
    }
    EXPECT_THROW(Host().GameApi()->GetConstString(1), ScriptError);
}

// The application object walks the road with the Lua host installed.
struct LuaHostRoadTest : HostTest {
    GameApp* app = nullptr;
    // The application is shut down while the fixture's services still exist; the base class then
    // destroys the engine. The tests also quit by themselves, so a second Quit has to be harmless.
    void TearDown() override {
        if (engine) engine->Quit();
        HostTest::TearDown();
    }
    void StartApp(bool encrypt) {
        AppServices::Get().scriptHost = &Host();
        auto* go = platform::GameObject::Create("App");
        // The object stays inactive until the encryption flag is set, so that the component wakes
        // with the right setting. The script host is installed earlier for the same reason.
        go->SetActive(false);
        app = go->AddComponent<GameApp>();
        app->IsEncryipt = encrypt;
        go->SetActive(true);
        EzDebug::SetLogger(&log);  // over the application's log file
    }
};

TEST_F(LuaHostRoadTest, AnEncipheredArchivePlaysPausesAndQuitsThroughTheApplication) {
    std::vector<uint8_t> archive = Zip({{"app/main.lua", kMain}});
    // Enciphers in place, before the four marker bytes are put in front; the marker itself stays
    // plain.
    FileUtility::EncryptBytes(archive);
    archive.insert(archive.begin(), {'a', 'n', 'y', '!'});  // the marker is not checked
    Content(archive);
    StartApp(true);
    // Half-second frames make the time passed to Update easy to recognise: "Update 0.500 0.500"
    // for scaled and unscaled time.
    for (int i = 0; i < 4; ++i) Frame(0.5);
    ASSERT_TRUE(app->IsPlay());
    ASSERT_NE(Host().Env(), nullptr);
    engine->SendPause(true);
    engine->SendPause(false);
    // Copied out before the quit, since the Lua table goes with the environment.
    std::string calls = Calls(Env());
    // Position 0 means that no hook or constant read came before Start.
    EXPECT_EQ(calls.find("Start;"), 0u);
    EXPECT_NE(calls.find("Update 0.500 0.500"), std::string::npos);
    EXPECT_NE(calls.find("OnPause true;OnPause false"), std::string::npos);
    // True when the part occurs and no second match starts after the first, so a pause delivered
    // twice would fail.
    auto once = [&](const std::string& part) {
        size_t at = calls.find(part);
        return at != std::string::npos && calls.find(part, at + 1) == std::string::npos;
    };
    EXPECT_TRUE(once("OnPause true"));

    engine->Quit();
    EXPECT_EQ(Host().Env(), nullptr);  // Exit ran and the environment went
}

TEST_F(LuaHostRoadTest, APlainArchiveIsNotDecipheredAndAnErrorInExitDoesNotStopTheQuit) {
    Content(Zip({{"app/main.lua", "function Exit() error('exit broke') end"}}));
    StartApp(false);
    // Three frames at the default step are enough for the application to reach play.
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(app->IsPlay());
    engine->Quit();
    EXPECT_TRUE(log.Has("exit broke"));
    EXPECT_EQ(Host().Env(), nullptr);
    EXPECT_EQ(EzDebug::Logger(), nullptr);  // logging stopped after the scripts
}

}  // namespace
