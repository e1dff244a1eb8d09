#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "framework/AsynTaskExecutor.h"
#include "framework/FileLog.h"
#include "framework/ILogger.h"
#include "framework/LogClearType.h"

// The logger of the system: a worker executor with its own "Log" thread that
// appends every entry to the file "log" in the folder "/Log/" under the run
// directory, and uploads that file after an error's stack has been written.
// Lines are written in batches, yet none waits longer than kLineWait to reach
// the file; error, exception and assert lines are in the file when their call
// returns, with every line logged before them.
class LogExecutor : public AsynTaskExecutor, public ILogger {
  public:
    enum class LogUploadTag { NONE = 0, BUG = 1, MANUAL = 2, BUG_ENTER = 3 };

    // The completion of an entry with an upload tag (Upload), run once the
    // entry's line is in the file.
    class FileLogTask : public AsynTask {
      public:
        FileLogTask(std::string str, FileLog* flog, LogUploadTag tag)
            : _str(std::move(str)), Flog(flog), UploadTag(tag) {}
        void Execute() override;

        std::string _str;
        FileLog* Flog;  // the executor's file when the task was made; null once closed
        LogUploadTag UploadTag;
    };

    static constexpr const char* LOG_FILE = "log";
    static constexpr const char* LOG_PATH = "/Log/";
    static constexpr const char* appLogSeparator = " ||...";
    static constexpr std::uintmax_t LOG_MAX_SIZE = 104857600;
    // The longest a plain line waits in memory before it is in the file.
    static constexpr std::chrono::milliseconds kLineWait{100};

    // Starts the "Log" thread and, on this thread, creates the log folder under
    // `runDir`, applies `clearType` to the file and opens it.
    LogExecutor(LogClearType clearType, std::string runDir);
    ~LogExecutor() override;

    LogClearType ClearyTpye;
    // Read from every logging thread.
    std::atomic<bool> IsUsePrefix{false};
    std::atomic<bool> IsLogToConsole{false};
    std::atomic<bool> IsOnGameEnter{true};

    // Routes the engine's log messages from every thread into this logger (or stops).
    void RedirectVarnoLog(bool enable);
    // The engine's receiver: prefixes the message when asked and never keeps the stack of a plain Log.
    void LogCallBack(const std::string& message, const std::string& stack, LogType type);
    // "2024/03/05 14:07:09:042:[1] ||...text", with the calling thread's id.
    static std::string GetLogWithPrefix(std::string_view text);

    void Log(const std::string& message, const std::string& stack, LogType type) override;
    // Other work on the "Log" thread finds every line logged before it on disk.
    void AddTask(std::shared_ptr<AsynTask> task) override;
    // Writes every entry already queued, closes the file and stops the thread
    // for good: later entries are dropped and the executor never restarts.
    void Release() override;
    // Writes every line logged so far to the file, on the calling thread; a
    // process killed after it returns keeps them. For a pause, say.
    void Flush() override;
    // Flush of the newest executor still open, if any: for a process about to
    // end without its quit. Any thread.
    static void FlushOpenLog();

    // The completion of tagged entries, on the "Log" thread: uploads the log
    // file when the global component names a log server. At most one upload is
    // in flight; errors logged meanwhile, the upload's own failures among them,
    // start none.
    static void Upload(AsynTask& task);
    // An upload of the log is queued or running.
    static bool IsUploading();
    // For the quit: a log upload still running at `deadline`, or starting
    // after it, is given up (logged as such) and its exchange left to itself.
    static void GiveUploadsUntil(std::chrono::steady_clock::time_point deadline);
    // An upload was given up: a thread may still wait on the log server.
    static bool UploadGivenUp();
    static void ResetUploadsForTests();

    const std::string& LogFilePath() const { return _logFilePath; }

  protected:
    void OnStartSuccess() override;
    void OnClosed() override;

  private:
    class DrainTask;
    class TimedDrainTask;

    // Held for one copy of a line. Waiters spin, backing off, before they
    // sleep: with several threads logging, handing the lock over through the
    // kernel costs far more than the copy it guards. On a cache line of its
    // own, so that spinning readers do not slow the holder's writes to the text.
    class alignas(64) PendingLock {
      public:
        void lock();
        void unlock();

      private:
        std::atomic<int> state_{0};  // 0 free, 1 held, 2 held with sleepers
    };

    // What a producer does after appending its line.
    enum class AfterAppend { Nothing, ArmTimer, WakeTimer };

    void LogInternal(const std::string& message, const std::string& stack, LogType type);
    LogUploadTag StackTag(LogType type) const;
    AfterAppend AppendLines(const std::string& first, const std::string* second);
    // Writes the pending text and hands it to the system; any thread.
    void Drain();
    std::shared_ptr<AsynTask> NewDrain();
    // On the "Log" thread: waits until `deadline`, or less when woken.
    void WaitToDrain(std::chrono::steady_clock::time_point deadline);
    // Ends the wait of a timed drain now: the pending text is big enough, or
    // other work queued behind it is due.
    void WakeTimer();

    std::unique_ptr<FileLog> _flog;  // reset under _fileLock
    std::atomic<FileLog*> _flogForTasks{nullptr};
    std::string _logDir;
    std::string _logFilePath;
    std::atomic<int> _receiverToken{0};
    // Lines wait here, in the order they were logged, for a drain to write them
    // all at once: a producer copies its line under a short lock instead of
    // queueing a task of its own. The first line after a drain queues a timed
    // drain, which the "Log" thread holds until kLineWait has passed or the
    // text has grown to kDrainBytes.
    static constexpr size_t kDrainBytes = 32 * 1024;
    PendingLock _pendingLock;
    std::string _pending;        // under _pendingLock
    bool _timerArmed = false;    // under _pendingLock: a timed drain will take the pending text
    bool _timerWoken = false;    // under _pendingLock: the pending text has woken it already
    // Drains take it around taking the pending text and writing it, so that
    // batches reach the file in the order they were taken.
    std::mutex _fileLock;
    std::string _writing;  // under _fileLock: the text being written, kept for its capacity
    std::mutex _timerLock;
    std::condition_variable _timerSignal;
    bool _wake = false;      // under _timerLock
    bool _closing = false;   // under _timerLock: timed drains no longer wait
};
