/*
 * Checks a single worker thread with its task queue, and the variant that also hands completions
 * back to the caller's thread. Added tasks run one after another on the named thread. For the
 * variant, UpdateDone then delivers at most one finished task per call and returns true once
 * nothing is outstanding. Latches mark the moments at which a test may look at results.
 */
#include "framework/AsynTaskExecutor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/VarnoCbTaskExecutor.h"
#include "framework/WorkerTestTasks.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Threads.h"

namespace {

TEST(AsynTaskExecutor, RunsTasksInOrderOneAtATimeOnItsNamedThread) {
    AsynTaskExecutor exec("worker", true);
    std::mutex m;
    std::vector<std::string> events;
    std::latch done(3);
    for (int i = 0; i < 3; ++i) {
        // The index is copied, since the loop moves on before the task runs. Two tasks overlapping
        // would put start1 ahead of end0 in the list.
        exec.AddTask(std::make_shared<FnTask>(
            [&, i] {
                auto record = [&](const std::string& what) {
                    std::lock_guard<std::mutex> g(m);
                    events.push_back(what + std::to_string(i) + "@" + platform::CurrentThreadName());
                };
                record("start");
                record("end");
            },
            nullptr, &done));
    }
    done.wait();
    exec.ShutDown();
    EXPECT_EQ(events, (std::vector<std::string>{"start0@worker", "end0@worker", "start1@worker", "end1@worker",
                                                 "start2@worker", "end2@worker"}));
}

TEST(AsynTaskExecutor, TaskAddedAfterShutDownRestartsOnANewThread) {
    AsynTaskExecutor exec("worker", false);
    // Constructed with false, the executor has no running thread until a task arrives.
    EXPECT_FALSE(exec.IsRunning());
    int first = 0, second = 0;
    std::latch ran1(1), ran2(1);
    exec.AddTask(std::make_shared<FnTask>([&] { first = platform::CurrentThreadId(); }, nullptr, &ran1));
    ran1.wait();
    exec.ShutDown();
    EXPECT_FALSE(exec.IsRunning());

    // Adding a task is enough to restart. The first thread has already ended, and the differing
    // ids show that it was not kept.
    exec.AddTask(std::make_shared<FnTask>([&] { second = platform::CurrentThreadId(); }, nullptr, &ran2));
    ran2.wait();
    EXPECT_TRUE(exec.IsRunning());
    exec.ShutDown();
    EXPECT_NE(first, 0);
    EXPECT_NE(second, 0);
    EXPECT_NE(first, second);
}

TEST(AsynTaskExecutor, ShutDownDropsQueuedTasksAndTheirCompletions) {
    VarnoCbTaskExecutor exec("worker", true, false);
    std::latch started(1);
    std::atomic<int> ran{0};
    int completed = 0;
    // The first task holds the worker until the shut-down has begun.
    exec.AddTask(std::make_shared<FnTask>(
        [&] {
            // The loop ends only because ShutDown clears the running state before it waits for the
            // thread. In the opposite order both sides would wait for ever.
            started.count_down();
            while (exec.IsRunning()) std::this_thread::yield();
        },
        [&](FnTask&) { ++completed; }));
    started.wait();
    for (int i = 0; i < 2; ++i) exec.AddTask(std::make_shared<FnTask>([&] { ++ran; }, [&](FnTask&) { ++completed; }));
    exec.ShutDown();

    // Nothing is outstanding although the first task ran to its end: its completion is dropped
    // along with the two queued tasks, so both counters stay 0.
    EXPECT_TRUE(exec.UpdateDone());
    EXPECT_EQ(ran.load(), 0);
    EXPECT_EQ(completed, 0);
}

TEST(VarnoCbTaskExecutor, TaskThatThrowsIsReportedAndCompletesAsFailed) {
    std::vector<std::string> reports;
    std::mutex m;
    // Other kinds of messages are passed over. The lock is there because the report may come from
    // the worker thread.
    int token = platform::Debug::AddReceiver([&](const std::string& msg, const std::string&, platform::LogType type) {
        std::lock_guard<std::mutex> g(m);
        if (type == platform::LogType::Exception) reports.push_back(msg);
    });
    VarnoCbTaskExecutor exec("worker", true, false);
    std::latch secondRan(1);
    std::vector<std::string> outcomes;
    auto record = [&](FnTask& t) { outcomes.push_back(t.IsFailed() ? "failed:" + t.FailReason() : "ok"); };
    exec.AddTask(std::make_shared<FnTask>([] { throw std::runtime_error("boom"); }, record));
    exec.AddTask(std::make_shared<FnTask>(nullptr, record, &secondRan));
    // Waiting for the second task covers the first as well, since they run in order. It also shows
    // that the exception did not end the thread.
    secondRan.wait();
    // Both bodies are finished, yet the executor counts as busy until their completions have been
    // delivered, one per call. The call that delivers the last one still returns false.
    EXPECT_TRUE(exec.IsBusy());

    EXPECT_FALSE(exec.UpdateDone());
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed:boom"}));
    EXPECT_FALSE(exec.UpdateDone());
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed:boom", "ok"}));
    EXPECT_FALSE(exec.IsBusy());
    EXPECT_TRUE(exec.UpdateDone());

    // The worker is stopped before the receiver goes, because the receiver refers to locals of
    // this test.
    exec.ShutDown();
    platform::Debug::RemoveReceiver(token);
    EXPECT_EQ(reports, (std::vector<std::string>{"boom"}));
}

TEST(VarnoCbTaskExecutor, TakesOnlyVarnoCbTasks) {
    struct Plain : AsynTask {};
    VarnoCbTaskExecutor exec("worker", false, false);
    // A task of the base type and a null one are both refused before anything is queued or a
    // thread is started, as the last two checks show.
    EXPECT_THROW(exec.AddTask(std::make_shared<Plain>()), std::invalid_argument);
    EXPECT_THROW(exec.AddTask(nullptr), std::invalid_argument);
    EXPECT_FALSE(exec.IsBusy());
    EXPECT_FALSE(exec.IsRunning());
}

}  // namespace
