// qoro: hosts the program headless on a content folder.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include <CLI/CLI.hpp>

#include "app/FirstScene.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SystemInfo.h"

#ifndef QORO_VERSION
#define QORO_VERSION "0.0.0"
#endif

namespace {

// How a run ends; the usage text lists them.
enum Exit : int {
    kQuit = 0,        // the scripts quit
    kScriptError = 1, // --strict: an error line was logged
    kUsage = 2,       // a bad command line
    kStartFailed = 3, // the content or the scripts' entry could not load or start
    kFrameLimit = 4,  // --frames ended a run the scripts did not quit
    kSignal = 5,      // SIGINT or SIGTERM
};

constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  the scripts quit\n"
    "  1  --strict and an error was logged (script errors included)\n"
    "  2  a bad command line\n"
    "  3  the content or the scripts' entry module could not load or start\n"
    "  4  the --frames limit ended a run the scripts did not quit\n"
    "  5  interrupted (SIGINT or SIGTERM)\n";

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

struct Options {
    std::string content;
    std::string runDir = "_run";
    long frames = -1;  // run until asked to quit
    bool strict = false;
    bool realtime = false;
};

// Real time for the frame loop: frames keep to the target rate against the wall clock.
class WallClock : public platform::Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

void DescribeMachine() {
    // The machine's own facts; there is no graphics device to describe.
    platform::SystemInfo::set_processorCount(static_cast<int>(std::thread::hardware_concurrency()));
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        platform::SystemInfo::set_systemMemorySize(static_cast<int>(pages / 1024 * pageSize / 1024));
}

int Run(const Options& opt) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(opt.runDir, ec);
    if (ec) {
        std::fprintf(stderr, "qoro: the run directory %s cannot be created: %s\n", opt.runDir.c_str(),
                     ec.message().c_str());
        return kUsage;
    }

    using platform::Application;
    Application::set_platform(platform::RuntimePlatform::LinuxPlayer);
    Application::set_dataPath(fs::absolute(opt.content).string());
    Application::set_streamingAssetsPath(fs::absolute(opt.content).string());
    Application::set_persistentDataPath(fs::absolute(opt.runDir).string());
    platform::PlayerPrefs::UseFile((fs::path(opt.runDir) / "prefs.json").string());
    platform::Debug::SetConsoleEcho(true, platform::LogType::Warning);
    std::atomic<bool> errorLogged = false;
    if (opt.strict) platform::Debug::SetErrorObserver([&errorLogged](const std::string&) { errorLogged = true; });
    DescribeMachine();
    std::fprintf(stderr, "qoro: log at %s\n", (fs::absolute(opt.runDir) / "Log" / "log").string().c_str());

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::unique_ptr<platform::Clock> clock;
    platform::SteppedClock* steps = nullptr;
    if (opt.realtime) {
        clock = std::make_unique<WallClock>();
    } else {
        auto stepped = std::make_unique<platform::SteppedClock>(1.0 / 30);
        steps = stepped.get();
        clock = std::move(stepped);
    }
    const platform::Clock& time = *clock;
    platform::Engine engine(std::move(clock));
    BuildFirstScene({opt.content});

    int code = kQuit;
    double nextFrame = time.Now();
    for (long frame = 0; !Application::quitRequested(); ++frame) {
        if (g_stop) {
            code = kSignal;
            break;
        }
        if (errorLogged) {
            code = kScriptError;
            break;
        }
        if (opt.frames >= 0 && frame >= opt.frames) {
            code = kFrameLimit;
            break;
        }
        int fps = Application::targetFrameRate();
        double step = 1.0 / (fps > 0 ? fps : 30);
        if (steps) {
            steps->set_step(step);
        } else {
            nextFrame += step;
            double wait = nextFrame - time.Now();
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            else nextFrame = time.Now();  // behind: do not try to catch up
        }
        engine.Step();
    }
    if (!Application::failure().empty()) code = kStartFailed;
    else if (code == kQuit && errorLogged) code = kScriptError;
    engine.Quit();
    platform::Debug::FlushEcho();
    platform::Debug::SetErrorObserver({});

    switch (code) {
        case kStartFailed: std::fprintf(stderr, "qoro: %s\n", Application::failure().c_str()); break;
        case kScriptError: std::fprintf(stderr, "qoro: --strict: stopped at the first error\n"); break;
        case kFrameLimit:
            std::fprintf(stderr, "qoro: the scripts did not quit within %ld frames\n", opt.frames);
            break;
        case kSignal: std::fprintf(stderr, "qoro: interrupted\n"); break;
        default: break;
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    CLI::App cli{"qoro: runs the game's native side headless on a content folder, until the scripts quit."};
    cli.footer(std::string("\nBy default every frame lasts 1/fps of a second of game time however fast it runs, so runs "
                           "are repeatable; --realtime paces frames against the wall clock instead.\n\n") +
               kExitCodes);
    cli.set_version_flag("--version", std::string("qoro ") + QORO_VERSION);
    cli.add_option("--content", opt.content, "the content folder (settings.json, catalog, scripts, levels)")
        ->required()
        ->check(CLI::ExistingDirectory);
    cli.add_option("--run-dir", opt.runDir, "the writable folder: log, prefs, save store, download cache")
        ->capture_default_str();
    cli.add_option("--frames", opt.frames, "stop after N frames (exit 4 when the scripts have not quit by then)")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--strict", opt.strict, "stop at the first error line, script errors included (exit 1)");
    cli.add_flag("--realtime", opt.realtime, "pace frames at the target frame rate against the wall clock");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = cli.exit(e);
        return code == 0 ? 0 : kUsage;
    }
    return Run(opt);
}
