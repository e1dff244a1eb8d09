#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "platform/engine/SystemInfo.h"

namespace platform {

// Numbered as the content's scripts know them.
enum class RuntimePlatform {
    OSXEditor = 0,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
};

// What the engine tells about the running application. Headless: every value
// is a setting, made by the host (qoro's command line) or by a test.
class Application {
public:
    static const std::string& persistentDataPath() { return state().persistentDataPath; }
    static void set_persistentDataPath(std::string p) { state().persistentDataPath = std::move(p); }
    static const std::string& dataPath() { return state().dataPath; }
    static void set_dataPath(std::string p) { state().dataPath = std::move(p); }
    static const std::string& streamingAssetsPath() { return state().streamingAssetsPath; }
    static void set_streamingAssetsPath(std::string p) { state().streamingAssetsPath = std::move(p); }
    static RuntimePlatform platform() { return state().platform; }
    static void set_platform(RuntimePlatform p) { state().platform = p; }
    static bool isEditor() {
        auto p = platform();
        return p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor ||
               p == RuntimePlatform::LinuxEditor;
    }
    static const char* platformName();
    static const std::string& version() { return state().version; }
    static void set_version(std::string v) { state().version = std::move(v); }
    // The device's language, by the number the scripts know (10: English).
    static int systemLanguage() { return state().systemLanguage; }
    static void set_systemLanguage(int language) { state().systemLanguage = language; }
    static int targetFrameRate() { return state().targetFrameRate; }
    static void set_targetFrameRate(int fps) { state().targetFrameRate = fps; }

    // URLs the program asked the platform to open, in order (headless: only recorded).
    static void OpenURL(const std::string& url) { state().openedUrls.push_back(url); }
    static const std::vector<std::string>& openedUrls() { return state().openedUrls; }

    // Asks the host to quit at the end of the frame.
    static void Quit() { state().quitRequested = true; }
    static bool quitRequested() { return state().quitRequested; }
    // A start-up the program cannot go on from: quits, and tells the host why.
    static void Fail(std::string reason) {
        if (state().failure.empty()) state().failure = std::move(reason);
        state().quitRequested = true;
    }
    static const std::string& failure() { return state().failure; }

    // SIGINT or SIGTERM arrived: safe to call from a signal handler. A script
    // running then, or started before the engine quits, is interrupted so
    // that the host gets back to its frame loop and quits.
    static void RequestStopFromSignal() noexcept {
        stop_.store(true, std::memory_order_relaxed);
        if (StopListener listener = listener_.load(std::memory_order_acquire)) listener();
    }
    // Called by every stop request, on the requesting thread: it must be as
    // safe in a signal handler as the request itself.
    using StopListener = void (*)() noexcept;
    static void SetStopListener(StopListener listener) noexcept {
        listener_.store(listener, std::memory_order_release);
    }
    static bool stopRequested() noexcept { return stop_.load(std::memory_order_relaxed); }

    static void Reset() {
        state() = State{};
        stop_.store(false, std::memory_order_relaxed);
    }

private:
    struct State {
        std::string persistentDataPath, dataPath, streamingAssetsPath;
        RuntimePlatform platform = RuntimePlatform::Android;
        std::string version = "1.0.0";
        int targetFrameRate = -1;
        int systemLanguage = 10;
        std::vector<std::string> openedUrls;
        bool quitRequested = false;
        std::string failure;
    };
    static State& state() {
        static State s;
        return s;
    }
    static_assert(std::atomic<bool>::is_always_lock_free,
                  "a signal handler may only touch a lock-free atomic");
    static inline std::atomic<bool> stop_{false};
    static inline std::atomic<StopListener> listener_{nullptr};
};

// The engine's quality presets: names and the current level index.
class QualitySettings {
public:
    static int GetQualityLevel() { return level(); }
    static void SetQualityLevel(int l) { level() = l; }

private:
    static int& level() {
        static int l = 0;
        return l;
    }
};

}  // namespace platform
