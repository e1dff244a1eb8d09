#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "framework/AsynTask.h"

// One named worker thread running its tasks one at a time, in the order they
// were added. Producers on any thread hold the queue lock for one enqueue; the
// worker swaps the whole waiting queue out and runs the tasks with no lock held.
//
// A class that derives from this and overrides OnClosed must shut the executor
// down in its own destructor, while the override still exists.
class AsynTaskExecutor {
public:
    AsynTaskExecutor(std::string name, bool startNow);
    virtual ~AsynTaskExecutor();
    AsynTaskExecutor(const AsynTaskExecutor&) = delete;
    AsynTaskExecutor& operator=(const AsynTaskExecutor&) = delete;

    // Starts the thread, then runs OnStartSuccess on the calling thread. Does
    // nothing while running; a failed start leaves the executor stopped.
    void Start();
    // Starts a stopped executor first, then queues the task.
    virtual void AddTask(std::shared_ptr<AsynTask> task);
    // Stops and joins the thread; tasks still queued are dropped. Not from the
    // executor's own thread.
    void ShutDown();

    int Id() const { return m_id; }
    void set_Id(int id) { m_id = id; }
    const std::string& name() const { return _name; }
    bool IsRunning() const { return m_isRunning.load(); }

protected:
    virtual void OnStartSuccess() {}
    // Runs on the worker thread as it ends.
    virtual void OnClosed() {}

    // Queues the tasks next to each other, with no other producer's task between.
    void Enqueue(std::initializer_list<std::shared_ptr<AsynTask>> tasks);
    // Stops for good: the thread first runs every task already queued, later
    // tasks are refused and the executor never starts again.
    void Close();
    bool IsClosed() const { return m_closed.load(); }

private:
    using Queue = std::deque<std::shared_ptr<AsynTask>>;

    void Run();
    void RunQueued();
    static void RunTask(AsynTask& task);
    void StopLocked();
    bool OnOwnThread() const;

    int m_id = -1;
    std::string _name;
    std::thread _workThread;
    std::atomic<bool> m_isRunning{false};
    std::atomic<bool> m_closed{false};
    Queue _runningTaskQueue;  // worker thread only
    Queue _waitingTaskQueue;  // under _waitingTaskQueueLock
    std::mutex _waitingTaskQueueLock;
    std::condition_variable _waitingTaskQueueSignal;
    // Serialises starting and stopping; taken before the queue lock.
    std::mutex _threadLock;
};
