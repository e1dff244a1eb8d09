#pragma once
#include <string>

#include "platform/engine/Debug.h"

using LogType = platform::LogType;

// A sink for the system's log lines. An empty stack means none.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Log(const std::string& message, const std::string& stack, LogType type) = 0;
    virtual void Release() = 0;
    // Puts every line logged so far where it is kept, before returning.
    virtual void Flush() {}
};
