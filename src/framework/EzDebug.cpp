#include "framework/EzDebug.h"

#include "platform/engine/Debug.h"

// Lines logged here bypass the engine's hub, so they reach the console here.
void EzDebug::Send(std::string_view text, bool withStack, LogType type, bool echo) {
    std::string message(text);
    if (echo) platform::Debug::Echo(type, message);
    ILogger* logger = Logger();
    if (!logger) return;
    logger->Log(std::move(message), withStack ? platform::CurrentStackTrace(3) : std::string(), type);
}

void EzDebug::LogException(const std::exception& e) { LogException("", e); }

// An error that carries its own stack (a script's traceback) is logged with it.
void EzDebug::LogException(std::string_view text, const std::exception& e) {
    std::string message = std::string(text) + e.what();
    auto* traced = dynamic_cast<const platform::TracedError*>(&e);
    std::string stack = traced ? traced->trace() : platform::CurrentStackTrace(3);
    platform::Debug::Echo(LogType::Exception, message, traced ? stack : std::string());
    if (ILogger* logger = Logger()) logger->Log(std::move(message), std::move(stack), LogType::Exception);
}

void EzDebug::LogScriptError(std::string_view text, const std::string& traceback) {
    std::string message(text);
    platform::Debug::Echo(LogType::Error, message, traceback);
    if (ILogger* logger = Logger()) logger->Log(std::move(message), traceback, LogType::Error);
}
