#include "framework/EzDebug.h"

void EzDebug::Send(std::string_view text, bool withStack, LogType type) {
    ILogger* logger = Logger();
    if (!logger) return;
    logger->Log(std::string(text), withStack ? platform::CurrentStackTrace(3) : std::string(), type);
}

void EzDebug::LogException(const std::exception& e) {
    if (ILogger* logger = Logger()) logger->Log(e.what(), platform::CurrentStackTrace(2), LogType::Exception);
}

void EzDebug::LogException(std::string_view text, const std::exception& e) {
    if (ILogger* logger = Logger())
        logger->Log(std::string(text) + e.what(), platform::CurrentStackTrace(2), LogType::Exception);
}
