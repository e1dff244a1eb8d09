#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The engine's log levels, with the engine's own numbering.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
const char* LogTypeName(LogType t);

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

    static int AddReceiver(Receiver r);
    static void RemoveReceiver(int token);
    // Echo messages at or above `min` (by severity) to standard error; off by default.
    static void SetConsoleEcho(bool on, LogType min = LogType::Warning);
};

// The current call stack as text, one frame a line, innermost first.
std::string CurrentStackTrace(int skipFrames = 1);

}  // namespace platform
