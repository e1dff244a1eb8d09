#include "framework/LogExecutor.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "framework/AsynExecWorker.h"
#include "framework/EzDebug.h"
#include "framework/Global.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Threads.h"
#include "platform/text/Format.h"

namespace {

std::atomic<bool> g_uploadInFlight{false};

// Wraps the upload task of one log upload: keeps the in-flight mark until the
// upload has run (or was dropped), and reports its failure while still marked,
// so that the report cannot start another upload.
class LogUploadTask final : public VarnoCbTask {
  public:
    explicit LogUploadTask(std::shared_ptr<VarnoCbTask> upload) : upload_(std::move(upload)) {}
    ~LogUploadTask() override { Finish(); }

    void Execute() override {
        try {
            upload_->Execute();
        } catch (const std::exception& e) {
            platform::Debug::LogException(e);
        } catch (...) {
            platform::Debug::Write(platform::LogType::Exception, "unknown exception in the log upload");
        }
        Finish();
        VarnoCbTask::Execute();
    }
    void UpdateExec() override { upload_->UpdateExec(); }

  private:
    void Finish() {
        if (!inFlight_) return;
        inFlight_ = false;
        g_uploadInFlight = false;
    }
    std::shared_ptr<VarnoCbTask> upload_;
    bool inFlight_ = true;
};

const char* SaveNamePrefix(LogExecutor::LogUploadTag tag) {
    switch (tag) {
        case LogExecutor::LogUploadTag::BUG:
            return "bug/";
        case LogExecutor::LogUploadTag::MANUAL:
            return "manual/";
        case LogExecutor::LogUploadTag::BUG_ENTER:
            return "enter/";
        case LogExecutor::LogUploadTag::NONE:
            break;
    }
    return "";
}

void StartUpload(const std::string& url, const std::string& filePath, const std::string& saveName) {
    bool idle = false;
    if (!g_uploadInFlight.compare_exchange_strong(idle, true)) return;
    try {
        AsynExecWorker& worker = AsynExecWorker::Instance();
        auto upload =
            worker.NewUpLoadTask({url, filePath, "file", saveName, true, true, "", {}, 10000, nullptr});
        if (!upload) {
            g_uploadInFlight = false;
            return;
        }
        worker.AddTmpTask(std::make_shared<LogUploadTask>(std::move(upload)));
    } catch (...) {
        g_uploadInFlight = false;
        throw;
    }
}

}  // namespace

void LogExecutor::FileLogTask::Execute() {
    if (Flog) Flog->WriteLog(_str, Flush);
    AsynTask::Execute();
}

namespace {

// Puts what the log file has buffered on disk.
class FlushLogTask final : public AsynTask {
  public:
    explicit FlushLogTask(FileLog* flog) : flog_(flog) {}
    void Execute() override {
        if (flog_) flog_->Flush();
        AsynTask::Execute();
    }

  private:
    FileLog* flog_;
};

// Lines a reader of the file must find at once, even if the process dies next.
bool FlushesAt(LogType type) {
    return type == LogType::Error || type == LogType::Exception || type == LogType::Assert;
}

}  // namespace

LogExecutor::LogExecutor(LogClearType clearType, std::string runDir)
    : AsynTaskExecutor("Log", false),
      ClearyTpye(clearType),
      _logDir(std::move(runDir) + LOG_PATH),
      _logFilePath(_logDir + LOG_FILE) {
    Start();
}

LogExecutor::~LogExecutor() {
    RedirectVarnoLog(false);
    if (EzDebug::Logger() == this) EzDebug::SetLogger(nullptr);
    Release();
}

void LogExecutor::OnStartSuccess() {
    if (_flog) return;
    std::error_code ec;
    std::filesystem::create_directories(_logDir, ec);
    if (ClearyTpye == LogClearType::ONSTART) {
        std::filesystem::remove(_logFilePath, ec);
    } else if (ClearyTpye == LogClearType::MAXSIZE) {
        auto size = std::filesystem::file_size(_logFilePath, ec);
        if (!ec && size > LOG_MAX_SIZE) std::filesystem::remove(_logFilePath, ec);
    }
    _flog = std::make_unique<FileLog>(_logFilePath);
    _flogForTasks = _flog.get();
}

void LogExecutor::OnClosed() {
    _flogForTasks = nullptr;
    _flog.reset();
}

void LogExecutor::RedirectVarnoLog(bool enable) {
    int old = 0;
    if (enable) {
        if (_receiverToken.load() != 0) return;
        old = _receiverToken.exchange(
            platform::Debug::AddReceiver([this](const std::string& message, const std::string& stack,
                                                LogType type) { LogCallBack(message, stack, type); }));
    } else {
        old = _receiverToken.exchange(0);
    }
    if (old != 0) platform::Debug::RemoveReceiver(old);
}

void LogExecutor::LogCallBack(const std::string& message, const std::string& stack, LogType type) {
    static const std::string none;
    const std::string& kept = type == LogType::Log ? none : stack;
    if (IsUsePrefix)
        LogInternal(GetLogWithPrefix(message), kept, type);
    else
        LogInternal(message, kept, type);
}

std::string LogExecutor::GetLogWithPrefix(std::string_view text) {
    return platform::Format("{0:yyyy/MM/dd HH:mm:ss:fff}:[{1}]{2}{3}", platform::DateTime::Now(),
                            platform::CurrentThreadId(), appLogSeparator, text);
}

void LogExecutor::Log(const std::string& message, const std::string& stack, LogType type) {
    if (IsLogToConsole)
        platform::Debug::Write(type, message);
    else
        LogInternal(message, stack, type);
}

void LogExecutor::AddTask(std::shared_ptr<AsynTask> task) {
    if (!task) throw std::invalid_argument("AddTask: null task");
    Enqueue({std::make_shared<FlushLogTask>(_flogForTasks.load()), std::move(task)});
}

void LogExecutor::Release() {
    Close();
}

void LogExecutor::LogInternal(const std::string& message, const std::string& stack, LogType type) {
    if (IsClosed()) return;
    // Both entries in one enqueue, so that no other thread's entry comes between.
    const bool flush = FlushesAt(type);
    if (stack.empty())
        Enqueue({MakeTask(message, LogUploadTag::NONE, flush)});
    else
        Enqueue({MakeTask(message, LogUploadTag::NONE, false), MakeTask(stack, StackTag(type), flush)});
}

LogExecutor::LogUploadTag LogExecutor::StackTag(LogType type) const {
    if (type != LogType::Error && type != LogType::Exception) return LogUploadTag::NONE;
    if (g_uploadInFlight) return LogUploadTag::NONE;
    return IsOnGameEnter ? LogUploadTag::BUG_ENTER : LogUploadTag::BUG;
}

std::shared_ptr<LogExecutor::FileLogTask> LogExecutor::MakeTask(std::string text, LogUploadTag tag,
                                                                bool flush) {
    auto task = std::make_shared<FileLogTask>(std::move(text), _flogForTasks.load(), tag, flush);
    if (tag != LogUploadTag::NONE) task->set_CallBackHandler(&LogExecutor::Upload);
    return task;
}

void LogExecutor::Upload(AsynTask& task) {
    auto* entry = dynamic_cast<FileLogTask*>(&task);
    if (!entry || entry->IsFailed() || !entry->Flog) return;
    const Global* global = Global::Instance();
    if (!global || global->LogServerUrl.empty()) return;
    std::string name = global->UniqueId.empty() ? std::string("unknow") : global->UniqueId;
    StartUpload(global->LogServerUrl, entry->Flog->path(), SaveNamePrefix(entry->UploadTag) + name);
}

bool LogExecutor::IsUploading() {
    return g_uploadInFlight;
}
