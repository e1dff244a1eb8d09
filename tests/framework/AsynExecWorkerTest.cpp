/*
 * Checks the registry that spreads tasks over long-lived executors, found by id, and one-off
 * executors that serve a single task. Task bodies run on worker threads, while completions run
 * inside UpdateDone on the calling thread. The tests therefore wait on a latch until the bodies
 * have run and then step UpdateDone by hand to see which completions each frame delivers. The
 * registry is a singleton, so each test ends by shutting it down.
 */
#include "framework/AsynExecWorker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/EzDebug.h"
#include "framework/WorkerTestTasks.h"
#include "platform/engine/Threads.h"

namespace {

struct RecordingLogger : ILogger {
    // Guards the entries because messages may come from worker threads. The test reads them after
    // the frame is done.
    std::mutex m;
    std::vector<std::pair<LogType, std::string>> entries;
    void Log(const std::string& message, const std::string&, LogType type) override {
        std::lock_guard<std::mutex> g(m);
        entries.emplace_back(type, message);
    }
    void Release() override {}
};

// Sets a flag when the thread that last ran a task ends.
struct ThreadEndFlag {
    // Stays null on threads that take no part, and their end then changes nothing.
    std::atomic<bool>* flag = nullptr;
    ~ThreadEndFlag() {
        if (flag) *flag = true;
    }
};
// Each thread has its own copy, destroyed when that thread exits, and this is what makes the end
// of a thread visible.
thread_local ThreadEndFlag t_endFlag;

class AsynExecWorkerTest : public ::testing::Test {
protected:
    // The threads are ended first, so nothing still runs when the factory and the logger are taken
    // away. Clearing the factory also drops makers that refer to locals of the finished test.
    void TearDown() override {
        worker.ShutDown();
        worker.SetTaskFactory({});
        EzDebug::SetLogger(nullptr);
    }
    AsynExecWorker& worker = AsynExecWorker::Instance();
    std::atomic<bool> threadEnded{false};  // outlives the threads, which end in TearDown at the latest
};

TEST_F(AsynExecWorkerTest, GetWorkerMakesOneExecutorPerIdNamedByTheId) {
    VarnoCbTaskExecutor& a = worker.GetWorker(5);
    VarnoCbTaskExecutor& b = worker.GetWorker(5);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.Id(), 5);
    EXPECT_EQ(worker.idCount(), 1);

    std::string name;
    // The body writes the name on another thread, so it may be read only after the latch opens.
    std::latch ran(1);
    worker.AddTask(5, std::make_shared<FnTask>([&] { name = platform::CurrentThreadName(); }, nullptr, &ran));
    ran.wait();
    EXPECT_EQ(name, "5");
    EXPECT_EQ(worker.idCount(), 1);
    EXPECT_EQ(HttpClientSettings::ConnectionLimit(), 512);
}

TEST_F(AsynExecWorkerTest, CompletesAtMostOneTaskPerExecutorPerFrame) {
    std::latch ran(3);
    std::vector<std::string> completed;
    // The name is copied into the completion because the parameter is gone by the time a frame
    // calls it. The result list needs no lock, as completions run in UpdateDone.
    auto task = [&](std::string name) {
        return std::make_shared<FnTask>(nullptr, [&completed, name](FnTask&) { completed.push_back(name); }, &ran);
    };
    worker.AddTask(3, task("a1"));
    worker.AddTask(3, task("a2"));
    worker.AddTask(4, task("b1"));
    // All three bodies have run before the first frame, so a2 is held back by the limit of one per
    // executor and not by a slow task. The frames give a1 with b1, then a2, then nothing.
    ran.wait();

    worker.UpdateDone();
    EXPECT_EQ(completed, (std::vector<std::string>{"a1", "b1"}));
    worker.UpdateDone();
    EXPECT_EQ(completed, (std::vector<std::string>{"a1", "b1", "a2"}));
    worker.UpdateDone();
    EXPECT_EQ(completed.size(), 3u);
    EXPECT_FALSE(worker.GetWorker(3).IsBusy());
}

TEST_F(AsynExecWorkerTest, OneOffExecutorLeavesAndEndsItsThreadInTheFrameItsTaskCompletes) {
    std::string name;
    bool completed = false;
    std::latch ran(1);
    worker.AddTmpTask(std::make_shared<FnTask>(
        [&] {
            name = platform::CurrentThreadName();
            // This has to be set inside the task: set from the test, it would mark the test's own
            // thread.
            t_endFlag.flag = &threadEnded;
        },
        [&](FnTask&) { completed = true; }, &ran));
    ran.wait();
    EXPECT_EQ(worker.tmpCount(), 1);
    EXPECT_FALSE(threadEnded);

    worker.UpdateDone();
    EXPECT_TRUE(completed);
    EXPECT_EQ(worker.tmpCount(), 0);
    // Nothing waits between the frame and this check, so UpdateDone itself must have seen the
    // thread to its end.
    EXPECT_TRUE(threadEnded);
    EXPECT_EQ(name, "tmp");
}

TEST_F(AsynExecWorkerTest, CompletionThatThrowsIsLoggedAndTheOthersStillComplete) {
    RecordingLogger log;
    EzDebug::SetLogger(&log);
    std::latch ran(3);
    std::vector<std::string> completed;
    // The failing completion sits on the executor that was added first. The other two still have
    // to complete in the same frame, and executor 1 must not stay busy with the task that threw.
    worker.AddTask(1, std::make_shared<FnTask>(nullptr, [](FnTask&) { throw std::runtime_error("bad completion"); },
                                               &ran));
    worker.AddTask(2, std::make_shared<FnTask>(nullptr, [&](FnTask&) { completed.push_back("long-lived"); }, &ran));
    worker.AddTmpTask(std::make_shared<FnTask>(nullptr, [&](FnTask&) { completed.push_back("one-off"); }, &ran));
    ran.wait();

    worker.UpdateDone();
    EXPECT_EQ(completed, (std::vector<std::string>{"long-lived", "one-off"}));
    EXPECT_FALSE(worker.GetWorker(1).IsBusy());
    EXPECT_EQ(worker.tmpCount(), 0);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].first, LogType::Exception);
    EXPECT_NE(log.entries[0].second.find("bad completion"), std::string::npos);
}

TEST_F(AsynExecWorkerTest, ShutDownNeverCompletesFinishedTasksAndLeavesTheRegistryUsable) {
    std::latch ran(2);
    int completed = 0;
    worker.AddTask(6, std::make_shared<FnTask>(nullptr, [&](FnTask&) { ++completed; }, &ran));
    worker.AddTmpTask(std::make_shared<FnTask>(nullptr, [&](FnTask&) { ++completed; }, &ran));
    ran.wait();
    // Both bodies have finished but no frame has delivered them. The shut-down discards these
    // completions, so the later UpdateDone finds nothing.
    worker.ShutDown();
    EXPECT_EQ(worker.idCount(), 0);
    EXPECT_EQ(worker.tmpCount(), 0);
    worker.UpdateDone();
    EXPECT_EQ(completed, 0);

    std::latch again(1);
    // The same id is used again to show that a new executor takes its place. The count of 1 comes
    // from this task alone.
    worker.AddTask(6, std::make_shared<FnTask>(nullptr, [&](FnTask&) { ++completed; }, &again));
    again.wait();
    worker.UpdateDone();
    EXPECT_EQ(completed, 1);
}

TEST_F(AsynExecWorkerTest, NetworkOperationsUseTheInstalledTaskMakers) {
    // Without makers nothing is made or queued.
    worker.UploadFile("http://127.0.0.1/up", "/f", "file", "n", true, true, "", {}, 10000, nullptr);
    worker.GetIpFromUrl("example.invalid", false, nullptr);
    worker.DownloadFile(7, "http://127.0.0.1/d", "/tmp/x", 1000, nullptr);
    worker.WebRequestGet("http://127.0.0.1/g", nullptr, 7);
    EXPECT_EQ(worker.idCount(), 0);
    EXPECT_EQ(worker.tmpCount(), 0);

    std::latch ran(4);
    std::mutex m;
    std::vector<std::string> runs;
    // Each run is noted as the operation and its thread's name, which tells the executor it was
    // sent to. The text is captured by value because it must outlive this call.
    auto runOn = [&](std::string what) {
        return std::make_shared<FnTask>(
            [&, what] {
                std::lock_guard<std::mutex> g(m);
                runs.push_back(what + "@" + platform::CurrentThreadName());
            },
            nullptr, &ran);
    };
    WebTaskFactory factory;
    factory.upLoad = [&](UploadFileArgs a) { return runOn("upload " + a.saveName + " " + a.fileKey); };
    factory.getIp = [&](const std::string& url, bool, IpCallback) { return runOn("ip " + url); };
    factory.download = [&](const std::string& url, const std::string&, int, MsgCallback) {
        return runOn("download " + url);
    };
    factory.webTask = [&](const std::string& url, const std::string& method, MsgCallback) {
        return runOn(method + " " + url);
    };
    worker.SetTaskFactory(factory);
    worker.UploadFile("u", "/f", "file", "n", true, true, "", {}, 10000, nullptr);
    worker.GetIpFromUrl("h", false, nullptr);
    worker.DownloadFile(7, "d", "/tmp/x", 1000, nullptr);
    worker.WebRequestGet("g", nullptr, 8);
    ran.wait();
    // Four threads finish in no fixed order, so the list is sorted before comparing. Capital G
    // comes before the small letters.
    std::sort(runs.begin(), runs.end());
    EXPECT_EQ(runs, (std::vector<std::string>{"GET g@8", "download d@7", "ip h@tmp", "upload n file@tmp"}));
    // No frame has been stepped, so the two one-off executors for the upload and the lookup are
    // still there beside ids 7 and 8.
    EXPECT_EQ(worker.tmpCount(), 2);
    EXPECT_EQ(worker.idCount(), 2);
}

}  // namespace
