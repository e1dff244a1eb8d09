// qoro stopped by a signal while its scripts loop where no instruction hook
// can reach them, or in the Exit that the quit runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "QoroChild.h"

namespace fs = std::filesystem;

namespace {

using qoro_test::Child;
using qoro_test::DemoWithMain;
using qoro_test::Describe;
using qoro_test::ReadAll;
using qoro_test::Spawn;

struct QoroStopTest : ::testing::Test {
    fs::path root = qoro_test::TestFolder("stop");
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Starts qoro on `main` and reads its output up to the line `until`.
    Child StartUntil(const std::string& name, const std::string& main, const std::string& until) {
        fs::path content = DemoWithMain(root / ("content_" + name), main);
        Child qoro = Spawn({"--content", content.string(), "--run-dir", (root / name).string()},
                           root / ("err_" + name + ".txt"));
        std::optional<std::string> line;
        while (qoro.pid > 0 && (line = qoro.ReadLine()) && *line != until) {
        }
        EXPECT_TRUE(line) << name << " never printed " << until << ": " << ReadAll(root / ("err_" + name + ".txt"));
        return qoro;
    }
    std::string Log(const std::string& name) { return ReadAll(root / name / "Log" / "log"); }
};

// Where a script loops after the stop, the quit gets its grace time and the
// run then ends as interrupted, with everything logged until then in the file.
TEST_F(QoroStopTest, AStopEndsTheRunWhereverTheScriptsLoop) {
    struct Case {
        std::string name, main, ready = "looping";
    };
    const std::vector<Case> cases = {
        {"exit", R"(
function Start() LuaUtility.Log(1, 'started') end
function Update() print('looping') while true do end end
function Exit() while true do end end
)"},
        {"finalizer", R"(
function Start() LuaUtility.Log(1, 'started') end
function Update()
  setmetatable({}, {__gc = function() print('looping') while true do end end})
  collectgarbage()
end
)"},
        {"handler", R"(
function Start() LuaUtility.Log(1, 'started') end
function Update() xpcall(error, function() print('looping') while true do end end) end
)"},
        // The match itself prints its first find, "b", before it meets the
        // a's: no script instruction comes between the line and the long part.
        {"pattern", R"(
function Start() LuaUtility.Log(1, 'started') end
function Update() string.gsub('b' .. string.rep('a', 60), string.rep('a*', 60) .. 'b', print) end
)", "b"},
    };
    // All at once: each waits out the same grace time.
    std::vector<Child> runs;
    for (const Case& c : cases) runs.push_back(StartUntil(c.name, c.main, c.ready));
    for (const Child& run : runs)
        if (run.pid > 0) ::kill(run.pid, SIGTERM);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        if (runs[i].pid <= 0) continue;
        int status = runs[i].Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << Describe(status);
        std::string log = Log(cases[i].name);
        EXPECT_NE(log.find("started"), std::string::npos) << log;
        EXPECT_NE(log.find("the quit did not end within 5 s of the stop signal"), std::string::npos) << log;
    }
}

// A second signal does not wait for the grace time to run out.
TEST_F(QoroStopTest, ASecondSignalEndsTheRunAtOnce) {
    Child qoro = StartUntil("exit", R"(
function Update() print('looping') while true do end end
function Exit() print('exiting') while true do end end
)",
                            "looping");
    ASSERT_GT(qoro.pid, 0);
    ::kill(qoro.pid, SIGINT);  // the first: Update is interrupted, the quit runs Exit
    std::optional<std::string> line;
    while ((line = qoro.ReadLine()) && *line != "exiting") {
    }
    ASSERT_TRUE(line);
    ::kill(qoro.pid, SIGINT);
    int status = qoro.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << Describe(status);
    EXPECT_EQ(WEXITSTATUS(status), 5);
    std::string log = Log("exit");
    EXPECT_NE(log.find("the program is quitting"), std::string::npos) << log;
    EXPECT_NE(log.find("a second stop signal"), std::string::npos) << log;
}

}  // namespace
