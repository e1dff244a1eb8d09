#pragma once
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "framework/AsynTaskExecutor.h"
#include "framework/VarnoCbTask.h"

// An executor of VarnoCbTasks: each finished task waits here until the main
// thread completes it, at most one per UpdateDone call.
//
// Lock order: `_doneQueueLock` is never held while the queue lock is taken, a
// completion runs or the thread is joined, so the two locks never nest.
class VarnoCbTaskExecutor : public AsynTaskExecutor {
public:
    VarnoCbTaskExecutor(std::string name, bool startNow, bool autoShutDown);
    ~VarnoCbTaskExecutor() override;

    // Takes only VarnoCbTasks; anything else is misuse and throws.
    void AddTask(std::shared_ptr<AsynTask> task) override;
    // Main thread: completes the oldest finished task, if any. True when the
    // executor has nothing more to complete here (stopped, idle, or just shut
    // down automatically after its last task).
    bool UpdateDone();
    bool IsBusy() const { return _taskCounts.load() > 0; }

private:
    void TaskDone(std::shared_ptr<VarnoCbTask> task);

    std::deque<std::shared_ptr<VarnoCbTask>> _doneQueue;
    std::mutex _doneQueueLock;
    bool _autoShutDown;
    // Tasks added and not yet completed on the main thread.
    std::atomic<int> _taskCounts{0};
};
