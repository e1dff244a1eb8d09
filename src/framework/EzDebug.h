#pragma once
#include <atomic>
#include <concepts>
#include <exception>
#include <string>
#include <string_view>

#include "framework/ILogger.h"
#include "platform/text/Format.h"

// The system's logging facade over one installed logger; every call does
// nothing while no logger is installed. Safe to call from any thread.
class EzDebug {
public:
    static ILogger* Logger() { return logger_.load(std::memory_order_acquire); }
    static void SetLogger(ILogger* logger) { logger_.store(logger, std::memory_order_release); }
    // The logger's Flush: every line logged so far is kept when this returns.
    static void Flush() {
        if (ILogger* logger = Logger()) logger->Flush();
    }

    static void Log(std::string_view text) { Send(text, false, LogType::Log); }
    static void LogWarning(std::string_view text) { Send(text, true, LogType::Warning); }
    static void LogError(std::string_view text) { Send(text, true, LogType::Error); }

    // Any value, by its text form.
    template <class T>
        requires(!std::convertible_to<T, std::string_view>)
    static void Log(const T& value) {
        if (Logger()) Log(platform::Format("{0}", value));
    }
    template <class T>
        requires(!std::convertible_to<T, std::string_view>)
    static void LogWarning(const T& value) {
        if (Logger()) LogWarning(platform::Format("{0}", value));
    }
    template <class T>
        requires(!std::convertible_to<T, std::string_view>)
    static void LogError(const T& value) {
        if (Logger()) LogError(platform::Format("{0}", value));
    }

    // Composite formats: "{0}", "{1:N0}" ...
    template <class A0, class... A>
    static void Log(std::string_view format, const A0& a0, const A&... args) {
        if (Logger()) Log(platform::Format(format, a0, args...));
    }
    template <class A0, class... A>
    static void LogWarning(std::string_view format, const A0& a0, const A&... args) {
        if (Logger()) LogWarning(platform::Format(format, a0, args...));
    }
    template <class A0, class... A>
    static void LogError(std::string_view format, const A0& a0, const A&... args) {
        if (Logger()) LogError(platform::Format(format, a0, args...));
    }

    // A request the game refused: an error line of the log, but normal play,
    // so neither the console nor --strict takes it for a fault. The caller
    // tells the console what was refused.
    static void LogRefusal(std::string_view text) { Send(text, true, LogType::Error, false); }

    static void LogException(const std::exception& e);
    static void LogException(std::string_view text, const std::exception& e);
    // An error raised by a script: its stack is the script's own traceback.
    static void LogScriptError(std::string_view text, const std::string& traceback);

    // Assertions log nothing.
    static void Assert(bool) {}
    static void Assert(bool, std::string_view) {}
    template <class... A>
    static void AssertFormat(bool, std::string_view, const A&...) {}

private:
    static void Send(std::string_view text, bool withStack, LogType type, bool echo = true);
    static inline std::atomic<ILogger*> logger_{nullptr};
};
