// qoro: hosts the program headless on a content folder.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include <unistd.h>

#include "app/FirstScene.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SystemInfo.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

struct Options {
    std::string content;
    std::string runDir = "_run";
    long frames = -1;  // run until asked to quit
};

int Usage(const char* why) {
    std::fprintf(stderr, "qoro: %s\nusage: qoro --content DIR [--run-dir DIR] [--frames N]\n", why);
    return 2;
}

bool Parse(int argc, char** argv, Options& o, const char*& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (i + 1 >= argc) {
            error = "missing value after an option";
            return false;
        }
        std::string v = argv[++i];
        if (a == "--content") o.content = v;
        else if (a == "--run-dir") o.runDir = v;
        else if (a == "--frames") {
            char* end = nullptr;
            o.frames = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || o.frames < 0) {
                error = "--frames takes a whole number";
                return false;
            }
        } else {
            error = "unknown option";
            return false;
        }
    }
    if (o.content.empty()) {
        error = "--content is required";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    const char* error = nullptr;
    if (!Parse(argc, argv, opt, error)) return Usage(error);
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(opt.content, ec)) return Usage("the content folder does not exist");
    fs::create_directories(opt.runDir, ec);
    if (ec) return Usage("the run directory cannot be created");

    using platform::Application;
    Application::set_platform(platform::RuntimePlatform::LinuxPlayer);
    Application::set_dataPath(fs::absolute(opt.content).string());
    Application::set_streamingAssetsPath(fs::absolute(opt.content).string());
    Application::set_persistentDataPath(fs::absolute(opt.runDir).string());
    platform::PlayerPrefs::UseFile((fs::path(opt.runDir) / "prefs.json").string());
    platform::Debug::SetConsoleEcho(true, platform::LogType::Warning);
    // The machine's own facts; there is no graphics device to describe.
    platform::SystemInfo::set_processorCount(static_cast<int>(std::thread::hardware_concurrency()));
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        platform::SystemInfo::set_systemMemorySize(static_cast<int>(pages / 1024 * pageSize / 1024));

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    auto clock = std::make_unique<platform::SteppedClock>(1.0 / 30);
    platform::SteppedClock* steps = clock.get();
    platform::Engine engine(std::move(clock));
    BuildFirstScene({opt.content});

    for (long frame = 0; !g_stop && !Application::quitRequested(); ++frame) {
        if (opt.frames >= 0 && frame >= opt.frames) break;
        int fps = Application::targetFrameRate();
        steps->set_step(1.0 / (fps > 0 ? fps : 30));
        engine.Step();
    }
    engine.Quit();
    platform::PlayerPrefs::Save();
    return 0;
}
