#include "framework/LogExecutor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <latch>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "framework/EzDebug.h"
#include "framework/WorkerTestTasks.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Threads.h"

namespace fs = std::filesystem;

namespace {

class LogExecutorTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("qoro_log_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        EzDebug::SetLogger(nullptr);
        fs::remove_all(root);
    }
    fs::path logFile() const { return root / "Log" / "log"; }
    std::vector<std::string> lines() const {
        std::ifstream in(logFile());
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    fs::path root;
};

// Prefixed lines look like "2024/03/05 14:07:09:042:[1] ||...text".
const std::regex kPrefixed(R"(^\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}:\d{3}:\[(\d+)\] \|\|\.\.\.(.*)$)");

TEST(LogExecutorPrefix, CarriesTimeThreadIdAndSeparatorAndKeepsTheTextAsItIs) {
    std::smatch m;
    std::string here = LogExecutor::GetLogWithPrefix("a {0} b");
    ASSERT_TRUE(std::regex_match(here, m, kPrefixed)) << here;
    EXPECT_EQ(std::stoi(m[1]), platform::CurrentThreadId());
    EXPECT_EQ(m[2], "a {0} b");

    std::string there;
    int thereId = 0;
    std::thread([&] {
        there = LogExecutor::GetLogWithPrefix("x");
        thereId = platform::CurrentThreadId();
    }).join();
    ASSERT_TRUE(std::regex_match(there, m, kPrefixed)) << there;
    EXPECT_EQ(std::stoi(m[1]), thereId);
    EXPECT_NE(thereId, platform::CurrentThreadId());
}

TEST_F(LogExecutorTest, ClearModeAppliesWhenTheFileIsOpened) {
    struct Case {
        LogClearType mode;
        std::uintmax_t size;
        bool kept;
    };
    const std::uintmax_t max = LogExecutor::LOG_MAX_SIZE;
    for (const Case& c : {Case{LogClearType::NONE, max + 1, true}, Case{LogClearType::ONSTART, 3, false},
                          Case{LogClearType::MAXSIZE, max, true}, Case{LogClearType::MAXSIZE, max + 1, false}}) {
        fs::create_directories(logFile().parent_path());
        { std::ofstream(logFile()).put('x'); }
        fs::resize_file(logFile(), c.size);  // sparse beyond the first byte
        LogExecutor exec(c.mode, root.string());
        exec.Release();
        EXPECT_EQ(fs::file_size(logFile()), c.kept ? c.size : 0u) << static_cast<int>(c.mode) << " " << c.size;
        fs::remove(logFile());
    }
}

TEST_F(LogExecutorTest, EngineMessagesArePrefixedAndOnlyWarningsAndErrorsKeepTheirStack) {
    fs::create_directories(logFile().parent_path());
    { std::ofstream(logFile()) << "earlier run\n"; }
    LogExecutor exec(LogClearType::NONE, root.string());
    exec.IsUsePrefix = true;
    exec.RedirectVarnoLog(true);
    platform::Debug::Deliver(LogType::Warning, "careful", "  at a\n  at b");
    platform::Debug::Deliver(LogType::Log, "note", "  at c");
    exec.RedirectVarnoLog(false);
    platform::Debug::Deliver(LogType::Log, "not routed", "");
    exec.Release();

    auto got = lines();
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], "earlier run");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(got[1], m, kPrefixed)) << got[1];
    EXPECT_EQ(m[2], "careful");
    EXPECT_EQ(got[2], "  at a");
    EXPECT_EQ(got[3], "  at b");
    ASSERT_TRUE(std::regex_match(got[4], m, kPrefixed)) << got[4];
    EXPECT_EQ(m[2], "note");
}

TEST_F(LogExecutorTest, FacadeLinesAreWrittenUnprefixedUnlessSentToTheConsole) {
    LogExecutor exec(LogClearType::NONE, root.string());
    exec.IsUsePrefix = true;
    exec.RedirectVarnoLog(true);
    EzDebug::SetLogger(&exec);
    EzDebug::Log("plain {0}", 1);
    EzDebug::LogWarning("warned");
    exec.IsLogToConsole = true;
    EzDebug::Log("console");
    EzDebug::SetLogger(nullptr);
    exec.RedirectVarnoLog(false);
    exec.Release();

    auto got = lines();
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got[0], "plain 1");
    EXPECT_EQ(got[1], "warned");
    EXPECT_NE(got[2].find("at "), std::string::npos);  // the warning's stack
    std::smatch m;
    ASSERT_TRUE(std::regex_match(got.back(), m, kPrefixed)) << got.back();
    EXPECT_EQ(m[2], "console");
}

TEST_F(LogExecutorTest, ReleaseWritesEveryQueuedLineThenRefusesNewOnes) {
    LogExecutor exec(LogClearType::NONE, root.string());
    exec.RedirectVarnoLog(true);
    std::latch held(1);
    // Holds the "Log" thread until the release has begun, so the lines below are still queued then.
    exec.AddTask(std::make_shared<FnTask>([&] {
        held.count_down();
        while (exec.IsRunning()) std::this_thread::yield();
    }));
    held.wait();
    for (int i = 0; i < 50; ++i) exec.Log("line " + std::to_string(i), "", LogType::Log);
    exec.Log("App shutDown", "", LogType::Log);
    exec.Release();
    auto atRelease = lines();

    exec.Log("too late", "", LogType::Log);
    platform::Debug::Deliver(LogType::Warning, "engine, too late", "");
    exec.Release();
    EXPECT_FALSE(exec.IsRunning());
    exec.RedirectVarnoLog(false);

    ASSERT_EQ(atRelease.size(), 51u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(atRelease[i], "line " + std::to_string(i));
    EXPECT_EQ(atRelease.back(), "App shutDown");
    EXPECT_EQ(lines(), atRelease);
}

}  // namespace
