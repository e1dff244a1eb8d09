/*
 * Keeps the CA file path behind a mutex, because a string, unlike the atomic number settings,
 * cannot be replaced in one step.
 */
#include "platform/web/WebSettings.h"

#include <mutex>

namespace platform {

namespace {

std::mutex& caLock() {
    static std::mutex m;
    return m;
}

std::string& caFile() {
    static std::string path;
    return path;
}

}  // namespace

// Answers a copy made under the lock, so a later SetCaFile cannot change what the caller holds.
std::string WebSettings::CaFile() {
    std::lock_guard<std::mutex> g(caLock());
    return caFile();
}

void WebSettings::SetCaFile(std::string path) {
    std::lock_guard<std::mutex> g(caLock());
    caFile() = std::move(path);
}

void WebSettings::ResetForTests() {
    SetMaxBodyBytes(kDefaultMaxBodyBytes);
    SetMaxStreamedBytes(kDefaultMaxStreamedBytes);
    SetConnectTimeoutMs(kDefaultConnectTimeoutMs);
    SetStallTimeoutMs(kDefaultStallTimeoutMs);
    SetRequestTimeoutMs(kDefaultRequestTimeoutMs);
    SetCaFile({});
}

}  // namespace platform
