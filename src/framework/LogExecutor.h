#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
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

    // One entry to write; an entry with an upload tag has Upload as its completion.
    // With `flush`, the file reaches the disk once the entry is written.
    class FileLogTask : public AsynTask {
      public:
        FileLogTask(std::string str, FileLog* flog, LogUploadTag tag, bool flush = false)
            : _str(std::move(str)), Flog(flog), UploadTag(tag), Flush(flush) {}
        void Execute() override;

        std::string _str;
        FileLog* Flog;  // the executor's file when the task was made; null once closed
        LogUploadTag UploadTag;
        bool Flush;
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
    // Other work on the "Log" thread finds every line queued before it on disk.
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
    void LogInternal(const std::string& message, const std::string& stack, LogType type);
    std::shared_ptr<FileLogTask> MakeTask(std::string text, LogUploadTag tag, bool flush);
    LogUploadTag StackTag(LogType type) const;

    std::unique_ptr<FileLog> _flog;
    std::atomic<FileLog*> _flogForTasks{nullptr};
    std::string _logDir;
    std::string _logFilePath;
    std::atomic<int> _receiverToken{0};
};
