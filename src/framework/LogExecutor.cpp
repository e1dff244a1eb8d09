#include "framework/LogExecutor.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "framework/AsynExecWorker.h"
#include "framework/EzDebug.h"
#include "framework/Global.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Threads.h"
#include "platform/text/Format.h"

namespace {

std::atomic<bool> g_uploadInFlight{false};

// When a log upload still running is given up: never, until the quit sets it.
std::mutex g_uploadLock;
std::condition_variable g_uploadSignal;
std::optional<std::chrono::steady_clock::time_point> g_uploadDeadline;  // under g_uploadLock
std::atomic<bool> g_uploadGivenUp{false};

void RunUpload(VarnoCbTask& upload) {
    try {
        upload.Execute();
    } catch (const std::exception& e) {
        platform::Debug::LogException(e);
    } catch (...) {
        platform::Debug::Write(platform::LogType::Exception, "unknown exception in the log upload");
    }
}

// Wraps the upload task of one log upload: keeps the in-flight mark until the
// upload has run (or was dropped), and reports its failure while still marked,
// so that the report cannot start another upload. The exchange runs on a
// thread of its own: the HTTP client may wait on a server for minutes, and
// past the deadline the quit sets, that thread is left behind so that the
// executors can be joined.
class LogUploadTask final : public VarnoCbTask {
  public:
    explicit LogUploadTask(std::shared_ptr<VarnoCbTask> upload) : upload_(std::move(upload)) {}
    ~LogUploadTask() override { Finish(); }

    void Execute() override {
        auto done = std::make_shared<bool>(false);  // under g_uploadLock
        std::thread exchange([upload = upload_, done] {
            RunUpload(*upload);
            {
                std::lock_guard<std::mutex> g(g_uploadLock);
                *done = true;
            }
            g_uploadSignal.notify_all();
        });
        std::unique_lock<std::mutex> lock(g_uploadLock);
        while (!*done) {
            if (!g_uploadDeadline) {
                g_uploadSignal.wait(lock);
            } else if (std::chrono::steady_clock::now() >= *g_uploadDeadline) {
                break;
            } else {
                g_uploadSignal.wait_until(lock, *g_uploadDeadline);
            }
        }
        givenUp_ = !*done;
        lock.unlock();
        if (givenUp_) {
            exchange.detach();
            g_uploadGivenUp = true;
            platform::Debug::Deliver(platform::LogType::Warning,
                                     "log upload given up: the log server had not taken the log by the quit's "
                                     "deadline",
                                     "");
        } else {
            exchange.join();
        }
        Finish();
        VarnoCbTask::Execute();
    }
    void UpdateExec() override {
        if (!givenUp_) upload_->UpdateExec();
    }

  private:
    void Finish() {
        if (!inFlight_) return;
        inFlight_ = false;
        g_uploadInFlight = false;
    }
    std::shared_ptr<VarnoCbTask> upload_;
    bool inFlight_ = true;
    bool givenUp_ = false;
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
    AsynTask::Execute();
}

namespace {

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    __asm__ __volatile__("yield");
#else
    std::atomic_signal_fence(std::memory_order_seq_cst);
#endif
}

}  // namespace

void LogExecutor::PendingLock::lock() {
    // Waiters only read the state, and each failed round waits twice as long
    // as the one before: the holder keeps the cache line and runs a stretch of
    // appends alone instead of handing the lock over per line.
    constexpr int kRounds = 16;
    constexpr int kMaxPauses = 1024;
    int taken = 1;
    for (;;) {
        for (int round = 0, pauses = 1; round < kRounds; ++round) {
            int free = 0;
            if (state_.load(std::memory_order_relaxed) == 0 &&
                state_.compare_exchange_weak(free, taken, std::memory_order_acquire,
                                             std::memory_order_relaxed))
                return;
            for (int i = 0; i < pauses; ++i) CpuRelax();
            pauses = std::min(pauses * 2, kMaxPauses);
        }
        if (state_.exchange(2, std::memory_order_acquire) == 0) return;
        state_.wait(2, std::memory_order_relaxed);
        // Woken: spin again rather than sleep at once, so that a busy holder
        // wakes a sleeper once per round of spinning, not at every unlock.
        // Others may still sleep, so the lock is taken as "held with sleepers".
        taken = 2;
    }
}

void LogExecutor::PendingLock::unlock() {
    if (state_.exchange(0, std::memory_order_release) == 2) state_.notify_one();
}

class LogExecutor::DrainTask final : public AsynTask {
  public:
    explicit DrainTask(LogExecutor& owner) : owner_(owner) {}
    void Execute() override {
        owner_.Drain();
        AsynTask::Execute();
    }

  private:
    LogExecutor& owner_;
};

class LogExecutor::TimedDrainTask final : public AsynTask {
  public:
    TimedDrainTask(LogExecutor& owner, std::chrono::steady_clock::time_point deadline)
        : owner_(owner), deadline_(deadline) {}
    void Execute() override {
        owner_.WaitToDrain(deadline_);
        owner_.Drain();
        AsynTask::Execute();
    }

  private:
    LogExecutor& owner_;
    std::chrono::steady_clock::time_point deadline_;
};

namespace {

// Lines a reader of the file must find at once, even if the process dies next.
bool FlushesAt(LogType type) {
    return type == LogType::Error || type == LogType::Exception || type == LogType::Assert;
}

// The newest executor with its file open, for FlushOpenLog.
std::mutex g_openLock;
LogExecutor* g_open = nullptr;  // under g_openLock

}  // namespace

LogExecutor::LogExecutor(LogClearType clearType, std::string runDir)
    : AsynTaskExecutor("Log", false),
      ClearyTpye(clearType),
      _logDir(std::move(runDir) + LOG_PATH),
      _logFilePath(_logDir + LOG_FILE) {
    Start();
    std::lock_guard<std::mutex> g(g_openLock);
    g_open = this;
}

LogExecutor::~LogExecutor() {
    RedirectVarnoLog(false);
    if (EzDebug::Logger() == this) EzDebug::SetLogger(nullptr);
    Release();
    // Last: a flush on another thread may still be writing through this executor.
    std::lock_guard<std::mutex> g(g_openLock);
    if (g_open == this) g_open = nullptr;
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
    // Closing for good writes every line logged before; a mere stop drops them
    // with the queued tasks.
    if (IsClosed()) Drain();
    std::lock_guard<std::mutex> file(_fileLock);
    {
        std::lock_guard<PendingLock> g(_pendingLock);
        _pending.clear();
        _timerArmed = false;
        _timerWoken = false;
    }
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
    Enqueue({NewDrain(), std::move(task)});
    WakeTimer();  // a timed drain ahead of it in the queue stops waiting
}

std::shared_ptr<AsynTask> LogExecutor::NewDrain() {
    return std::make_shared<DrainTask>(*this);
}

LogExecutor::AfterAppend LogExecutor::AppendLines(const std::string& first, const std::string* second) {
    std::lock_guard<PendingLock> g(_pendingLock);
    _pending.append(first);
    _pending.push_back('\n');
    if (second) {
        _pending.append(*second);
        _pending.push_back('\n');
    }
    if (!_timerArmed) {
        _timerArmed = true;
        return AfterAppend::ArmTimer;
    }
    // Enough text for a write of its own: the "Log" thread is woken once for it.
    if (_timerWoken || _pending.size() < kDrainBytes) return AfterAppend::Nothing;
    _timerWoken = true;
    return AfterAppend::WakeTimer;
}

void LogExecutor::WaitToDrain(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<std::mutex> lock(_timerLock);
    _timerSignal.wait_until(lock, deadline, [this] { return _wake || _closing; });
    _wake = false;
}

void LogExecutor::WakeTimer() {
    {
        std::lock_guard<std::mutex> g(_timerLock);
        _wake = true;
    }
    _timerSignal.notify_one();
}

void LogExecutor::Drain() {
    std::lock_guard<std::mutex> file(_fileLock);
    {
        std::lock_guard<PendingLock> g(_pendingLock);
        _writing.clear();
        _writing.swap(_pending);
        _timerArmed = false;
        _timerWoken = false;
    }
    if (FileLog* flog = _flogForTasks.load(); flog && !_writing.empty()) flog->WriteLines(_writing, true);
}

void LogExecutor::Flush() {
    Drain();
}

void LogExecutor::FlushOpenLog() {
    std::lock_guard<std::mutex> g(g_openLock);
    if (g_open) g_open->Drain();
}

void LogExecutor::Release() {
    {
        std::lock_guard<std::mutex> g(_timerLock);
        _closing = true;
    }
    _timerSignal.notify_all();
    Close();
}

void LogExecutor::LogInternal(const std::string& message, const std::string& stack, LogType type) {
    if (IsClosed()) return;
    // Both lines in one append, so that no other thread's entry comes between.
    const LogUploadTag tag = stack.empty() ? LogUploadTag::NONE : StackTag(type);
    const AfterAppend next = AppendLines(message, stack.empty() ? nullptr : &stack);
    if (next == AfterAppend::ArmTimer)
        Enqueue({std::make_shared<TimedDrainTask>(*this, std::chrono::steady_clock::now() + kLineWait)});
    else if (next == AfterAppend::WakeTimer)
        WakeTimer();
    if (FlushesAt(type)) Drain();
    if (tag != LogUploadTag::NONE) {
        // The upload reads the file: a drain of its own puts the stack on disk first.
        auto upload = std::make_shared<FileLogTask>(stack, _flogForTasks.load(), tag);
        upload->set_CallBackHandler(&LogExecutor::Upload);
        Enqueue({NewDrain(), std::move(upload)});
        WakeTimer();
    }
}

LogExecutor::LogUploadTag LogExecutor::StackTag(LogType type) const {
    if (type != LogType::Error && type != LogType::Exception) return LogUploadTag::NONE;
    if (g_uploadInFlight) return LogUploadTag::NONE;
    return IsOnGameEnter ? LogUploadTag::BUG_ENTER : LogUploadTag::BUG;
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

void LogExecutor::GiveUploadsUntil(std::chrono::steady_clock::time_point deadline) {
    {
        std::lock_guard<std::mutex> g(g_uploadLock);
        g_uploadDeadline = deadline;
    }
    g_uploadSignal.notify_all();
}

bool LogExecutor::UploadGivenUp() {
    return g_uploadGivenUp;
}

void LogExecutor::ResetUploadsForTests() {
    std::lock_guard<std::mutex> g(g_uploadLock);
    g_uploadDeadline.reset();
    g_uploadGivenUp = false;
}
