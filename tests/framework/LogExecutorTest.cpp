#include "framework/LogExecutor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/EzDebug.h"
#include "framework/WorkerTestTasks.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Threads.h"
#include "support/PrefixedLine.h"

namespace fs = std::filesystem;

namespace {

class LogExecutorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("qoro_log_" + std::to_string(::getpid()) + "_" +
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

TEST(LogExecutorPrefix, CarriesTimeThreadIdAndSeparatorAndKeepsTheTextAsItIs) {
    int id = 0;
    std::string text;
    std::string here = LogExecutor::GetLogWithPrefix("a {0} b");
    ASSERT_TRUE(ParsePrefixedLine(here, &id, &text)) << here;
    EXPECT_EQ(id, platform::CurrentThreadId());
    EXPECT_EQ(text, "a {0} b");

    std::string there;
    int thereId = 0;
    std::thread([&] {
        there = LogExecutor::GetLogWithPrefix("x");
        thereId = platform::CurrentThreadId();
    }).join();
    ASSERT_TRUE(ParsePrefixedLine(there, &id, &text)) << there;
    EXPECT_EQ(id, thereId);
    EXPECT_NE(thereId, platform::CurrentThreadId());
    // No blank may sit between the milliseconds and the thread id.
    EXPECT_FALSE(ParsePrefixedLine("2024/03/05 14:07:09:042: [1] ||...x"));
    EXPECT_FALSE(ParsePrefixedLine("2024/03/05 14:07:09.042:[1] ||...x"));
}

TEST_F(LogExecutorTest, ClearModeAppliesWhenTheFileIsOpened) {
    struct Case {
        LogClearType mode;
        std::uintmax_t size;
        bool kept;
    };
    const std::uintmax_t max = LogExecutor::LOG_MAX_SIZE;
    for (const Case& c :
         {Case{LogClearType::NONE, max + 1, true}, Case{LogClearType::ONSTART, 3, false},
          Case{LogClearType::MAXSIZE, max, true}, Case{LogClearType::MAXSIZE, max + 1, false}}) {
        fs::create_directories(logFile().parent_path());
        { std::ofstream(logFile()).put('x'); }
        fs::resize_file(logFile(), c.size);  // sparse beyond the first byte
        LogExecutor exec(c.mode, root.string());
        exec.Release();
        EXPECT_EQ(fs::file_size(logFile()), c.kept ? c.size : 0u)
            << static_cast<int>(c.mode) << " " << c.size;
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
    int id = 0;
    std::string text;
    ASSERT_TRUE(ParsePrefixedLine(got[1], &id, &text)) << got[1];
    EXPECT_EQ(text, "careful");
    EXPECT_EQ(got[2], "  at a");
    EXPECT_EQ(got[3], "  at b");
    ASSERT_TRUE(ParsePrefixedLine(got[4], &id, &text)) << got[4];
    EXPECT_EQ(text, "note");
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
    int id = 0;
    std::string text;
    ASSERT_TRUE(ParsePrefixedLine(got.back(), &id, &text)) << got.back();
    EXPECT_EQ(text, "console");
}

// Plain lines may wait in memory; a reader must still find them, in order, as
// soon as the call that logs a failure returns, after a flush, and when other
// work runs on the "Log" thread.
TEST_F(LogExecutorTest, FailureLinesFlushesAndOtherTasksFindEveryEarlierLineOnDisk) {
    for (LogType failure : {LogType::Error, LogType::Exception, LogType::Assert}) {
        SCOPED_TRACE(static_cast<int>(failure));
        LogExecutor exec(LogClearType::ONSTART, root.string());
        exec.Log("plain", "", LogType::Log);
        exec.Log("failed", "", failure);
        EXPECT_EQ(lines(), (std::vector<std::string>{"plain", "failed"}));
        exec.Log("then plain", "", LogType::Log);
        exec.Flush();
        EXPECT_EQ(lines(), (std::vector<std::string>{"plain", "failed", "then plain"}));
        exec.Release();
    }

    LogExecutor exec(LogClearType::ONSTART, root.string());
    std::vector<std::string> seen;
    std::latch ran(1);
    exec.Log("first", "", LogType::Log);
    exec.Log("second", "  at here", LogType::Warning);
    exec.AddTask(std::make_shared<FnTask>([&] { seen = lines(); }, nullptr, &ran));
    ran.wait();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "  at here"}));
    exec.Release();
}

// A plain line needs nothing after it to reach the file: the "Log" thread
// writes it within a short wait of its own, also while lines keep coming.
TEST_F(LogExecutorTest, PlainLinesReachTheFileWithoutAnythingLoggedAfterThem) {
    LogExecutor exec(LogClearType::ONSTART, root.string());
    auto waitFor = [&](size_t count) {
        // The wait is the executor's own; this only bounds a hang.
        for (int i = 0; i < 60000 && lines().size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return lines();
    };
    exec.Log("alone", "", LogType::Log);
    EXPECT_EQ(waitFor(1), std::vector<std::string>{"alone"});
    exec.Log("next", "", LogType::Log);
    EXPECT_EQ(waitFor(2), (std::vector<std::string>{"alone", "next"}));
    exec.Release();
}

// Threads logging at once contend for the pending text: every entry must land
// once and whole, a stack right below its line, in each thread's own order.
TEST_F(LogExecutorTest, EntriesFromThreadsLoggingAtOnceLandWholeAndInOrder) {
    constexpr int kThreads = 4;
    constexpr int kEntries = 4000;  // well past one drain's worth of text per thread
    LogExecutor exec(LogClearType::ONSTART, root.string());
    std::latch go(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            go.arrive_and_wait();
            for (int i = 0; i < kEntries; ++i) {
                std::string line = "t" + std::to_string(t) + " " + std::to_string(i);
                if (i % 50 == 0)
                    exec.Log(line, "  at " + line, LogType::Warning);
                else
                    exec.Log(line, "", LogType::Log);
            }
        });
    for (auto& th : threads) th.join();
    exec.Log("after", "", LogType::Log);
    exec.Release();

    auto got = lines();
    ASSERT_EQ(got.size(), size_t{kThreads} * (kEntries + kEntries / 50) + 1);
    std::vector<int> next(kThreads, 0);
    for (size_t k = 0; k + 1 < got.size(); ++k) {
        const std::string& line = got[k];
        ASSERT_EQ(line.rfind('t', 0), 0u) << "line " << k << ": " << line;
        const int t = std::stoi(line.substr(1));
        ASSERT_TRUE(t >= 0 && t < kThreads) << line;
        ASSERT_EQ(line, "t" + std::to_string(t) + " " + std::to_string(next[t])) << "line " << k;
        if (next[t]++ % 50 == 0) {
            ASSERT_EQ(got[++k], "  at " + line);
        }
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kEntries));
    EXPECT_EQ(got.back(), "after");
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
