#include "framework/AsynTaskExecutor.h"

#include <exception>
#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/Threads.h"

namespace {
// The executor whose worker is the calling thread, if any.
thread_local const AsynTaskExecutor* t_currentExecutor = nullptr;
}  // namespace

AsynTaskExecutor::AsynTaskExecutor(std::string name, bool startNow) : _name(std::move(name)) {
    if (startNow) Start();
}

AsynTaskExecutor::~AsynTaskExecutor() {
    std::lock_guard<std::mutex> g(_threadLock);
    StopLocked();
}

bool AsynTaskExecutor::OnOwnThread() const { return t_currentExecutor == this; }

void AsynTaskExecutor::Start() {
    std::lock_guard<std::mutex> g(_threadLock);
    if (m_isRunning || m_closed) return;
    try {
        m_isRunning = true;
        _workThread = std::thread(&AsynTaskExecutor::Run, this);
        OnStartSuccess();
    } catch (...) {
        StopLocked();
    }
}

void AsynTaskExecutor::AddTask(std::shared_ptr<AsynTask> task) {
    if (!task) throw std::invalid_argument("AddTask: null task");
    Enqueue({std::move(task)});
}

void AsynTaskExecutor::Enqueue(std::initializer_list<std::shared_ptr<AsynTask>> tasks) {
    if (m_closed) return;
    // The worker restarting itself would wait on the shut-down joining it; a
    // task it queues while stopping is dropped with the rest.
    if (!m_isRunning && !OnOwnThread()) Start();
    {
        std::lock_guard<std::mutex> g(_waitingTaskQueueLock);
        _waitingTaskQueue.insert(_waitingTaskQueue.end(), tasks.begin(), tasks.end());
    }
    _waitingTaskQueueSignal.notify_one();
}

void AsynTaskExecutor::ShutDown() {
    if (OnOwnThread()) throw std::logic_error("ShutDown called on the executor's own thread: " + _name);
    std::lock_guard<std::mutex> g(_threadLock);
    StopLocked();
}

void AsynTaskExecutor::Close() {
    if (OnOwnThread()) throw std::logic_error("Close called on the executor's own thread: " + _name);
    std::lock_guard<std::mutex> g(_threadLock);
    m_closed = true;
    StopLocked();
}

void AsynTaskExecutor::StopLocked() {
    {
        std::lock_guard<std::mutex> g(_waitingTaskQueueLock);
        m_isRunning = false;
    }
    _waitingTaskQueueSignal.notify_all();
    if (_workThread.joinable()) _workThread.join();
    _workThread = std::thread();
}

void AsynTaskExecutor::Run() {
    t_currentExecutor = this;
    platform::SetCurrentThreadName(_name);
    while (m_isRunning) {
        if (_runningTaskQueue.empty()) {
            std::unique_lock<std::mutex> lock(_waitingTaskQueueLock);
            _waitingTaskQueueSignal.wait(lock, [this] { return !_waitingTaskQueue.empty() || !m_isRunning; });
            if (!m_isRunning) break;
            _runningTaskQueue.swap(_waitingTaskQueue);
        }
        while (!_runningTaskQueue.empty() && m_isRunning) {
            std::shared_ptr<AsynTask> task = std::move(_runningTaskQueue.front());
            _runningTaskQueue.pop_front();
            RunTask(*task);
        }
    }
    if (m_closed) RunQueued();
    _runningTaskQueue.clear();
    {
        std::lock_guard<std::mutex> g(_waitingTaskQueueLock);
        _waitingTaskQueue.clear();
    }
    OnClosed();
    t_currentExecutor = nullptr;
}

// Works off everything still queued; only a closing executor does this, and it
// accepts no new tasks, so the loop ends.
void AsynTaskExecutor::RunQueued() {
    for (;;) {
        while (!_runningTaskQueue.empty()) {
            std::shared_ptr<AsynTask> task = std::move(_runningTaskQueue.front());
            _runningTaskQueue.pop_front();
            RunTask(*task);
        }
        std::lock_guard<std::mutex> g(_waitingTaskQueueLock);
        if (_waitingTaskQueue.empty()) return;
        _runningTaskQueue.swap(_waitingTaskQueue);
    }
}

// A task that throws is reported and marked failed; either way its completion
// signal fires once, so its executor never waits for it forever.
void AsynTaskExecutor::RunTask(AsynTask& task) {
    try {
        task.Execute();
    } catch (const std::exception& e) {
        if (!task.m_signalled) {
            task.m_failed = true;
            task.m_failReason = e.what();
        }
        platform::Debug::LogException(e);
    } catch (...) {
        if (!task.m_signalled) {
            task.m_failed = true;
            task.m_failReason = "unknown exception";
        }
        platform::Debug::Write(platform::LogType::Exception, "unknown exception in a worker task");
    }
    try {
        task.OnTaskDone();
    } catch (const std::exception& e) {
        platform::Debug::LogException(e);
    } catch (...) {
        platform::Debug::Write(platform::LogType::Exception, "unknown exception in a task's completion signal");
    }
}
