// qoro as a process: stopped by a signal in the middle of an endless script,
// and killed outright while it writes its files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "QoroChild.h"
#include "platform/engine/Application.h"
#include "platform/savefile/SaveFile.h"
#include "services/StorageManager.h"

namespace fs = std::filesystem;

namespace {

using qoro_test::Child;
using qoro_test::ContentWithMain;
using qoro_test::Describe;
using qoro_test::ReadAll;
using qoro_test::Spawn;

struct QoroProcessTest : ::testing::Test {
    fs::path root = qoro_test::TestFolder("proc");
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
};

// A script that never returns from Update still lets a signal end the run
// through the quit: Exit runs and the log closes.
TEST_F(QoroProcessTest, ASignalStopsAnEndlessScriptAndTheQuitRuns) {
    const char* main = R"(
function Update()
  print('spinning')
  while true do end
end
function Exit() LuaUtility.Log(1, 'exit after the stop') end
)";
    fs::path content = ContentWithMain(QORO_SOURCE_DIR "/content/demo", root / "content", main);
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(::strsignal(sig));
        fs::path run = root / ("run" + std::to_string(sig));
        Child qoro = Spawn({"--content", content.string(), "--run-dir", run.string()}, root / "err.txt");
        ASSERT_GT(qoro.pid, 0);
        std::optional<std::string> line;
        while ((line = qoro.ReadLine()) && *line != "spinning") {
        }
        ASSERT_TRUE(line) << ReadAll(root / "err.txt");  // it reached the loop
        ::kill(qoro.pid, sig);
        int status = qoro.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << Describe(status);
        EXPECT_EQ(WEXITSTATUS(status), 5);
        std::string log = ReadAll(run / "Log" / "log");
        EXPECT_NE(log.find("the program is quitting"), std::string::npos);
        EXPECT_NE(log.find("exit after the stop"), std::string::npos);
        EXPECT_NE(log.rfind("App shutDown"), std::string::npos);
    }
}

// A line logged while the program runs on is in the file within a short wait,
// with no later line, quit or error to push it there: a kill then keeps it.
TEST_F(QoroProcessTest, AKillKeepsTheLinesLoggedBeforeIt) {
    const char* main = R"(
function Start()
  LuaUtility.Log(1, 'marker before the kill')
  print('logged')
end
function Update() end
)";
    fs::path content = ContentWithMain(QORO_SOURCE_DIR "/content/demo", root / "content", main);
    fs::path run = root / "run";
    Child qoro = Spawn({"--content", content.string(), "--run-dir", run.string(), "--realtime"}, root / "err.txt");
    ASSERT_GT(qoro.pid, 0);
    std::optional<std::string> line;
    while ((line = qoro.ReadLine()) && *line != "logged") {
    }
    ASSERT_TRUE(line) << ReadAll(root / "err.txt");
    // The wait is the program's own; this only bounds a hang.
    auto logged = [&] { return ReadAll(run / "Log" / "log").find("marker before the kill") != std::string::npos; };
    for (int i = 0; i < 60000 && !logged(); ++i) ::usleep(1000);
    ::kill(qoro.pid, SIGKILL);
    int status = qoro.Wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << Describe(status);
    std::string log = ReadAll(run / "Log" / "log");
    EXPECT_NE(log.find("App start"), std::string::npos) << log;
    EXPECT_NE(log.find("marker before the kill"), std::string::npos) << log;
    EXPECT_LT(log.find("App start"), log.find("marker before the kill"));
}

// The values the kill fixture writes: "<n>|<n>,<n>,...|<hash of the body>".
int64_t Hash(const std::string& text) {
    int64_t h = 7;
    for (unsigned char c : text) h = (h * 31 + c) % 2147483647;
    return h;
}

// The counter of a whole value, or nothing when it is cut or mixed.
std::optional<long> CounterOf(const std::string& value) {
    size_t bar = value.find('|'), last = value.rfind('|');
    if (bar == std::string::npos || last == bar) return std::nullopt;
    long n = std::stol(value.substr(0, bar));
    std::string body = value.substr(bar + 1, last - bar - 1), expected;
    for (long i = 0; i < 1 + (n * 7) % 500; ++i) expected += std::to_string(n) + ",";
    if (body != expected || value.substr(last + 1) != std::to_string(Hash(body))) return std::nullopt;
    return n;
}

// What a run left: the counters of the preferences, the save and its backup,
// nothing for a file not written yet.
struct Written {
    std::optional<long> prefs, save, backup;
};

Written Inspect(const fs::path& run) {
    Written w;
    if (fs::exists(run / "prefs.json")) {
        std::string text = ReadAll(run / "prefs.json");
        rapidjson::Document d;
        d.Parse(text.c_str(), text.size());
        EXPECT_FALSE(d.HasParseError()) << "prefs.json does not parse: " << text.substr(0, 200);
        if (!d.HasParseError() && d.IsObject() && d.HasMember("value") && d["value"].IsString() &&
            d.HasMember("count") && d["count"].IsString()) {
            auto n = CounterOf(d["value"].GetString());
            EXPECT_TRUE(n) << "prefs.json holds a damaged value";
            EXPECT_EQ(std::to_string(n.value_or(-1)), d["count"].GetString()) << "prefs.json mixes two saves";
            w.prefs = n;
        } else {
            ADD_FAILURE() << "prefs.json lacks its keys: " << text.substr(0, 200);
        }
    }
    for (const auto& entry : fs::directory_iterator(run))
        EXPECT_EQ(entry.path().filename().string().find("prefs.json.bad"), std::string::npos)
            << "a start found the preferences unreadable";

    const platform::SaveFileSettings& s = *StorageManager::theInstance().settings();
    for (auto [name, into] : {std::pair{"kill.sav", &w.save}, std::pair{"kill.sav.bac", &w.backup}}) {
        if (!platform::SaveFile::Exists(s, name)) continue;
        auto bytes = platform::SaveFile::Read(s, name);
        EXPECT_TRUE(bytes.ok()) << name << ": " << bytes.error();
        if (!bytes.ok()) continue;
        auto n = CounterOf(std::string(bytes->begin(), bytes->end()));
        EXPECT_TRUE(n) << name << " holds a damaged value";
        *into = n;
    }
    return w;
}

// Killed at moments spread over start-up and its writing frames, qoro leaves
// each file whole, old or new: the preferences parse and hold one frame's
// pair, the save and its backup decipher to a whole value, none goes back,
// and the next start goes on from the save.
TEST_F(QoroProcessTest, KillsWhileWritingLeaveEveryFileWhole) {
    std::string main = ReadAll(QORO_FIXTURES_DIR "/app/killwrite/scripts/app/main.lua");
    ASSERT_FALSE(main.empty());
    fs::path content = ContentWithMain(QORO_FIXTURES_DIR "/app/killwrite", root / "content", main);
    fs::path run = root / "run";
    fs::create_directories(run);
    platform::Application::set_persistentDataPath(run.string());
    StorageManager::theInstance().Init();  // the settings the program reads its save with

    // The CPU time of a start and its first frames here (a sanitizer build
    // takes several times longer): the kills fall after it, among the writes.
    Child probe = Spawn({"--content", content.string(), "--run-dir", (root / "probe").string(), "--frames", "2"},
                        root / "err.txt");
    ASSERT_GT(probe.pid, 0);
    probe.Wait(nullptr);
    const long start = std::max(probe.cpuMicros, 1000L);

    std::mt19937 rng(20240611);
    std::uniform_int_distribution<long> cpuMicros(start, start * 4);
    const std::vector<std::string> args = {"--content",  content.string(), "--run-dir",
                                           run.string(), "--frames",       "100000"};
    Written last;
    int killed = 0;
    for (int k = 0; k < 20; ++k) {
        long at = cpuMicros(rng);
        SCOPED_TRACE("kill " + std::to_string(k) + " after " + std::to_string(at) + " us of CPU");
        Child qoro = Spawn(args, root / "err.txt", at);
        ASSERT_GT(qoro.pid, 0);
        std::vector<std::string> lines;
        int status = qoro.Wait(&lines);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPROF) << Describe(status);
        ++killed;
        // It went on from the save the previous kill left.
        if (!lines.empty()) {
            EXPECT_EQ(lines.front(), "start " + std::to_string(last.save.value_or(0)));
        }

        Written now = Inspect(run);
        if (HasFailure()) break;
        for (auto [before, after, what] :
             {std::tuple{last.prefs, now.prefs, "prefs"}, std::tuple{last.save, now.save, "save"},
              std::tuple{last.backup, now.backup, "backup"}}) {
            if (!before) continue;
            ASSERT_TRUE(after) << what << " went missing";
            EXPECT_GE(*after, *before) << what << " went back";
        }
        // The save is written first in a frame, then its backup, then the preferences.
        EXPECT_LE(now.prefs.value_or(-1), now.save.value_or(-1));
        EXPECT_LE(now.backup.value_or(-1), now.save.value_or(-1));
        last = now;
    }
    EXPECT_EQ(killed, 20);
    EXPECT_GT(last.save.value_or(0), 0) << "no kill came after the first write";

    // A run left to end by itself starts from the last save and clears what the kills left behind.
    Child qoro =
        Spawn({"--content", content.string(), "--run-dir", run.string(), "--frames", "3"}, root / "err.txt");
    std::vector<std::string> lines;
    int status = qoro.Wait(&lines);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 4) << Describe(status);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "start " + std::to_string(last.save.value_or(0)));
    for (const auto& entry : fs::directory_iterator(run)) {
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.find("tmp") == std::string::npos) << name << " left behind";
    }
    StorageManager::theInstance().ResetForTests();
    platform::Application::Reset();
}

}  // namespace
