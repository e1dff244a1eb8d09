#pragma once
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// The engine's log levels, with the engine's own numbering.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
const char* LogTypeName(LogType t);

// An error that carries the stack where it arose (a script's traceback, say):
// it is logged with that stack instead of the native one.
class TracedError : public std::runtime_error {
public:
    TracedError(const std::string& message, std::string trace)
        : std::runtime_error(message), trace_(std::move(trace)) {}
    const std::string& trace() const { return trace_; }

private:
    std::string trace_;
};

// The engine's log hub. Receivers are called on the thread that logged, so they
// must be thread-safe; adding and removing receivers is thread-safe too.
class Debug {
public:
    using Receiver = std::function<void(const std::string& message, const std::string& stack, LogType type)>;

    static void Log(std::string_view message) { Write(LogType::Log, message); }
    static void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
    static void LogError(std::string_view message) { Write(LogType::Error, message); }
    static void LogException(const std::exception& e);
    // The console logger: a message of any type, delivered with the current stack.
    static void Write(LogType type, std::string_view message);
    // Delivers a message with a stack of the caller's choice.
    static void Deliver(LogType type, const std::string& message, const std::string& stack);
    // The same, echoing the stack too: it is the error's own (a script traceback).
    static void DeliverTraced(LogType type, const std::string& message, const std::string& trace);

    static int AddReceiver(Receiver r);
    static void RemoveReceiver(int token);
    // Echo messages at or above `min` (by severity) to standard error; off by default.
    static void SetConsoleEcho(bool on, LogType min = LogType::Warning);
    // The console echo of one line, for loggers that bypass the hub: the
    // message, then the script's traceback when there is one. A line repeated
    // at once is counted instead of printed again. Thread-safe.
    static void Echo(LogType type, const std::string& message, const std::string& scriptTrace = {});
    // A line for the console only, as it is (no level tag), with the echo's
    // repeat counting; nothing when the echo is off. Not an error or warning.
    static void EchoNote(const std::string& line);
    // Whether lines are echoed to the console, so a caller can skip making one.
    static bool EchoesToConsole();
    // A plain log line that the console shows too, as it is.
    static void Note(const std::string& message);
    // The error (assert, exception) and warning lines logged so far, echoed
    // or not; refusals and notes are neither.
    struct Counts {
        long errors = 0, warnings = 0;
    };
    static Counts LineCounts();
    // Prints the count of a repeated line still pending.
    static void FlushEcho();
    // Told of every error, assert and exception line, echoed or not, on the
    // thread that logged it; must be thread-safe. Empty to stop.
    static void SetErrorObserver(std::function<void(const std::string& message)> observer);
};

// The current call stack as text, one frame a line, innermost first.
std::string CurrentStackTrace(int skipFrames = 1);

}  // namespace platform
