#include "framework/VarnoCbTaskExecutor.h"

#include <exception>
#include <stdexcept>

#include "framework/EzDebug.h"

VarnoCbTaskExecutor::VarnoCbTaskExecutor(std::string name, bool startNow, bool autoShutDown)
    : AsynTaskExecutor(std::move(name), false), _autoShutDown(autoShutDown) {
    if (startNow) Start();
}

VarnoCbTaskExecutor::~VarnoCbTaskExecutor() { ShutDown(); }

void VarnoCbTaskExecutor::AddTask(std::shared_ptr<AsynTask> task) {
    auto cbTask = std::dynamic_pointer_cast<VarnoCbTask>(task);
    if (!cbTask) throw std::invalid_argument("VarnoCbTaskExecutor takes only VarnoCbTasks");
    ++_taskCounts;
    // Weak, so that a dropped task is not kept alive by its own signal.
    cbTask->set_CallBackHandler([this, weak = std::weak_ptr<VarnoCbTask>(cbTask)](AsynTask&) {
        if (auto t = weak.lock()) TaskDone(std::move(t));
    });
    AsynTaskExecutor::AddTask(std::move(task));
}

void VarnoCbTaskExecutor::TaskDone(std::shared_ptr<VarnoCbTask> task) {
    std::lock_guard<std::mutex> g(_doneQueueLock);
    _doneQueue.push_back(std::move(task));
}

bool VarnoCbTaskExecutor::UpdateDone() {
    if (!IsRunning() || _taskCounts.load() <= 0) return true;
    std::shared_ptr<VarnoCbTask> task;
    {
        std::lock_guard<std::mutex> g(_doneQueueLock);
        if (_doneQueue.empty()) return false;
        task = std::move(_doneQueue.front());
        _doneQueue.pop_front();
    }
    // The task is off the queue either way: a completion that throws still
    // counts as done, so a one-off executor can leave.
    try {
        task->UpdateExec();
    } catch (const std::exception& e) {
        EzDebug::LogException("worker task completion failed: ", e);
    } catch (...) {
        EzDebug::LogError("worker task completion failed: unknown exception");
    }
    if (--_taskCounts <= 0 && _autoShutDown) {
        ShutDown();
        return true;
    }
    return false;
}
