#pragma once
#include <atomic>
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

    // The completion of tagged entries, on the "Log" thread: uploads the log
    // file when the global component names a log server. At most one upload is
    // in flight; errors logged meanwhile, the upload's own failures among them,
    // start none.
    static void Upload(AsynTask& task);
    // An upload of the log is queued or running.
    static bool IsUploading();

    const std::string& LogFilePath() const { return _logFilePath; }

  protected:
    void OnStartSuccess() override;
    void OnClosed() override;

  private:
    class DrainTask;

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

    void LogInternal(const std::string& message, const std::string& stack, LogType type);
    LogUploadTag StackTag(LogType type) const;
    // Appends the lines to the pending text; true when the caller is to queue a drain.
    bool AppendLines(const std::string& first, const std::string* second, bool flush);
    // On the "Log" thread: writes the pending text.
    void Drain();
    std::shared_ptr<AsynTask> NewDrain();

    std::unique_ptr<FileLog> _flog;
    std::atomic<FileLog*> _flogForTasks{nullptr};
    std::string _logDir;
    std::string _logFilePath;
    std::atomic<int> _receiverToken{0};
    // Lines wait here, in the order they were logged, for a drain task on the
    // "Log" thread to write them all at once: a producer copies its line under a
    // short lock instead of queueing a task of its own.
    static constexpr size_t kDrainBytes = 32 * 1024;
    PendingLock _pendingLock;
    std::string _pending;        // under _pendingLock
    bool _pendingFlush = false;  // under _pendingLock: an error, exception or assert line waits
    bool _drainQueued = false;   // under _pendingLock
    std::string _writing;        // "Log" thread only: the text being written, kept for its capacity
};
