// qoro: hosts the program headless on a content folder.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include <pthread.h>
#include <semaphore.h>
#include <time.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include "app/FirstScene.h"
#include "assets/ResUnzip.h"
#include "framework/AsynTask.h"
#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "framework/GameApp.h"
#include "framework/Global.h"
#include "framework/LogExecutor.h"
#include "platform/codec/Json.h"
#include "platform/codec/ReplaceFile.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SystemInfo.h"
#include "scripting/lua/LuaEnv.h"
#include "services/StorageManager.h"

#ifndef QORO_VERSION
#define QORO_VERSION "0.0.0"
#endif

namespace {

// How a run ends; the usage text lists them.
enum Exit : int {
    kQuit = 0,         // the scripts quit
    kScriptError = 1,  // --strict: an error line was logged
    kUsage = 2,        // a bad command line
    kStartFailed = 3,  // the content (unpacked or not) or the scripts' entry could not load or start
    kFrameLimit = 4,   // --frames ended a run the scripts did not quit
    kSignal = 5,       // SIGINT or SIGTERM
};

constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  the scripts quit\n"
    "  1  --strict and an error was logged (script errors included)\n"
    "  2  a bad command line\n"
    "  3  the content (or its package) or the scripts' entry module could not load or start\n"
    "  4  the --frames limit ended a run the scripts did not quit (counted from their start)\n"
    "  5  interrupted (SIGINT or SIGTERM; 5 s after the first signal, or at a second, the quit is cut short)\n";

volatile std::sig_atomic_t g_stop = 0;
char** g_argv = nullptr;  // for starting again after a failed content update
pthread_t g_mainThread;
// Posted once for each stop signal, and once when the run is over.
sem_t g_stopSignals;
std::atomic<bool> g_runOver{false};

// The stop reaches a running script through the thread that runs it: a signal
// landing on another thread is sent on to the main one.
void OnSignal(int sig) {
    if (!pthread_equal(pthread_self(), g_mainThread)) {
        pthread_kill(g_mainThread, sig);
        return;
    }
    g_stop = 1;
    platform::Application::RequestStopFromSignal();  // a script busy in a loop stops too
    sem_post(&g_stopSignals);
}

// A stop always ends the run. The scripts are interrupted at their next
// instruction, but a script can also loop where that never comes (inside a C
// function such as a pattern match, in a finalizer) or in its Exit, which the
// quit runs undisturbed. So once a stop signal has come, the quit has
// kStopGraceSeconds to finish; past it, or at a second signal, the process ends here
// with the log flushed.
constexpr int kStopGraceSeconds = 5;

[[noreturn]] void EndNow(const std::string& why) {
    platform::Debug::Deliver(platform::LogType::Warning, "qoro: " + why + "; ending without the rest of the quit",
                             "");
    LogExecutor::FlushOpenLog();
    static const char kText[] = "qoro: interrupted\n";
    [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, kText, sizeof kText - 1);
    std::_Exit(kSignal);
}

bool WaitForSignal(const timespec* until) {
    for (;;) {
        int r = until ? sem_clockwait(&g_stopSignals, CLOCK_MONOTONIC, until) : sem_wait(&g_stopSignals);
        if (r == 0) return true;
        if (errno != EINTR) return false;
    }
}

void WatchStops() {
    // The signals are the main thread's; this one only counts them.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    WaitForSignal(nullptr);
    if (g_runOver) return;
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_sec += kStopGraceSeconds;
    bool second = WaitForSignal(&until);
    if (g_runOver) return;
    EndNow(second ? std::string("a second stop signal")
                  : "the quit did not end within " + std::to_string(kStopGraceSeconds) + " s of the stop signal");
}

struct Options {
    std::string content;
    std::string package;    // a zip whose "assets/" entries are the content
    std::string logServer;  // overrides the content's "logServer"
    std::string deviceId;   // overrides the content's "deviceId"
    std::string runDir = "_run";
    long frames = -1;  // run until asked to quit
    long luaMemoryMb = LuaEnv::kDefaultMemoryLimit >> 20;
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

// Sets the log upload's address and name. The upload reads them on the "Log"
// thread, so they are written there too, in order with the entries: entries
// queued before start no upload, later ones see both values.
class LogUploadSettingsTask : public AsynTask {
  public:
    LogUploadSettingsTask(Global* global, std::string url, std::string id)
        : global_(global), url_(std::move(url)), id_(std::move(id)) {}
    void Execute() override {
        global_->LogServerUrl = std::move(url_);
        global_->UniqueId = std::move(id_);
        AsynTask::Execute();
    }

  private:
    Global* global_;
    std::string url_, id_;
};

// The log server's address and the device's id: the command line over the
// content's settings.json; none configured means no upload.
void ConfigureLogUpload(const Options& opt, const std::string& contentDir, Global* global) {
    std::string url = opt.logServer, id = opt.deviceId;
    if (url.empty() || id.empty()) {
        auto text = FileUtility::GetStrFromPath(
            (std::filesystem::path(contentDir) / "settings.json").string(), false);
        auto doc = text ? platform::JsonParse(*text)
                        : platform::CodecResult<rapidjson::Document>::Fail("no settings");
        if (doc && doc->IsObject()) {
            if (url.empty()) url = platform::JsonGetString(*doc, "logServer").value_or("");
            if (id.empty()) id = platform::JsonGetString(*doc, "deviceId").value_or("");
        }
    }
    if (url.empty() || !global || !Global::HasLogInstance()) return;
    Global::LogInstance().AddTask(
        std::make_shared<LogUploadSettingsTask>(global, std::move(url), std::move(id)));
}

// Signals once the "Log" thread has reached it, that is, written every entry queued before.
class LogReachedTask : public AsynTask {
  public:
    explicit LogReachedTask(std::shared_ptr<std::promise<void>> reached) : reached_(std::move(reached)) {}
    void Execute() override {
        reached_->set_value();
        AsynTask::Execute();
    }

  private:
    std::shared_ptr<std::promise<void>> reached_;
};

// An error shortly before the end (--strict stops at one) may have started an
// upload of the log. The quit gives it kQuitUploadWait to finish, less after
// a stop signal, then gives it up: a log server that stalls or trickles must
// not hold the quit.
constexpr std::chrono::seconds kQuitUploadWait{3};

// With --frames, the least real time the start before the scripts may take.
constexpr double kStartLimitSeconds = 60;

void FinishLogUpload() {
    using namespace std::chrono_literals;
    if (!Global::HasLogInstance()) return;
    auto reached = std::make_shared<std::promise<void>>();
    std::future<void> written = reached->get_future();
    Global::LogInstance().AddTask(std::make_shared<LogReachedTask>(reached));
    const auto deadline = std::chrono::steady_clock::now() + kQuitUploadWait;
    LogExecutor::GiveUploadsUntil(deadline);
    while (!g_stop && written.wait_for(10ms) != std::future_status::ready &&
           std::chrono::steady_clock::now() < deadline) {
    }
    while (LogExecutor::IsUploading() && !g_stop && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    if (g_stop) LogExecutor::GiveUploadsUntil(std::chrono::steady_clock::now());
}

// Unpacks the package's "assets/" into the writable root, once per
// application version (the "done" marker), with the progress in the log.
// The first scene reads its catalog from there, so this runs before it.
bool UnpackPackage(const std::string& package) {
    LogExecutor& log = Global::LogInstance();
    log.IsUsePrefix = true;
    log.RedirectVarnoLog(true);
    EzDebug::SetLogger(&log);
    ResUnzip& unzip = ResUnzip::Instance();
    EzDebug::Log("unpacking {0}", package);
    unzip.ReleaseApkRes(nullptr);
    // Whether it copies again, and why, is said on the console: a package
    // that is not copied again runs the copy made before.
    if (unzip.IsDone() && unzip.IsSuccess())
        platform::Debug::Note("qoro: " + package + " not unpacked again: " + unzip.Decision());
    else
        platform::Debug::Note("qoro: unpacking " + package + ": " + unzip.Decision());
    int reported = -10;
    while (!unzip.IsDone()) {
        if (g_stop) break;  // the threads end on their own; the marker is only written by a complete run
        int percent = static_cast<int>(unzip.GetProgress() * 100);
        if (percent / 10 != reported / 10) {
            reported = percent;
            EzDebug::Log("unpacking {0}%", percent);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!unzip.IsDone()) return false;
    bool ok = unzip.IsSuccess();
    EzDebug::Log(ok ? "unpacking {0} done" : "unpacking {0} failed", package);
    return ok;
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
    // Writes cut short by a kill left their temporaries behind.
    if (size_t stale = platform::RemoveStaleTemporaries(opt.runDir))
        std::fprintf(stderr, "qoro: removed %zu temporary files left by an earlier run\n", stale);

    using platform::Application;
    const bool packaged = !opt.package.empty();
    // Packaged content runs from the writable root it is unpacked into.
    const std::string contentDir = fs::absolute(packaged ? opt.runDir : opt.content).string();
    Application::set_platform(platform::RuntimePlatform::LinuxPlayer);
    // As on the device, the data path of a packaged build is the package itself.
    Application::set_dataPath(packaged ? fs::absolute(opt.package).string() : contentDir);
    Application::set_streamingAssetsPath(contentDir);
    Application::set_persistentDataPath(fs::absolute(opt.runDir).string());
    platform::PlayerPrefs::UseFile((fs::path(opt.runDir) / "prefs.json").string());
    platform::Debug::SetConsoleEcho(true, platform::LogType::Warning);
    StorageManager::WarnIfDevelopmentPassword();
    std::atomic<bool> errorLogged = false;
    if (opt.strict)
        platform::Debug::SetErrorObserver([&errorLogged](const std::string&) { errorLogged = true; });
    DescribeMachine();
    LuaEnv::SetMemoryLimit(static_cast<long long>(opt.luaMemoryMb) << 20);
    std::fprintf(stderr, "qoro: log at %s\n", (fs::absolute(opt.runDir) / "Log" / "log").string().c_str());

    g_mainThread = pthread_self();
    sem_init(&g_stopSignals, 0, 0);
    std::thread stopWatch(WatchStops);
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
    bool ready = true;
    if (packaged) {
        FileUtility::SetDirRoot2Path(Application::persistentDataPath());
        ready = UnpackPackage(opt.package);
        if (!ready && !g_stop) Application::Fail("the package " + opt.package + " could not be unpacked");
    }
    FirstScene scene;
    if (ready) {
        scene = BuildFirstScene({packaged ? contentDir : opt.content});
        ConfigureLogUpload(opt, contentDir, scene.global);
    }

    // --frames counts from the scripts' start: stepped frames outrun the
    // network, so the frames a content update takes would otherwise depend on
    // it. The wait for that start is bounded in real time instead.
    long startFrame = -1;
    const auto loopStart = std::chrono::steady_clock::now();
    double startLimitSeconds = 0;
    int code = ready ? kQuit : kSignal;
    double nextFrame = time.Now();
    for (long frame = 0; ready && !Application::quitRequested(); ++frame) {
        if (g_stop) {
            code = kSignal;
            break;
        }
        if (errorLogged) {
            code = kScriptError;
            break;
        }
        int fps = Application::targetFrameRate();
        double step = 1.0 / (fps > 0 ? fps : 30);
        if (startFrame < 0 && scene.app && scene.app->IsPlay()) startFrame = frame;
        if (opt.frames >= 0 && startFrame >= 0 && frame - startFrame >= opt.frames) {
            code = kFrameLimit;
            break;
        }
        if (opt.frames >= 0 && startFrame < 0) {
            startLimitSeconds = std::max(kStartLimitSeconds, double(opt.frames) * step);
            if (std::chrono::steady_clock::now() - loopStart > std::chrono::duration<double>(startLimitSeconds)) {
                code = kFrameLimit;
                break;
            }
        }
        if (steps) {
            steps->set_step(step);
        } else {
            nextFrame += step;
            double wait = nextFrame - time.Now();
            if (wait > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            else
                nextFrame = time.Now();  // behind: do not try to catch up
        }
        engine.Step();
    }
    if (!Application::failure().empty())
        code = kStartFailed;
    else if (code == kQuit && errorLogged)
        code = kScriptError;
    // A start that failed on a content update not yet proven is made again on
    // the content before it; once only, should the refusal not stick.
    const bool startAgain = code == kStartFailed && FallBackFromFailedStart(Application::failure()) &&
                            !std::getenv("QORO_FELL_BACK");
    FinishLogUpload();
    engine.Quit();
    if (!ready) {
        // No application object ran to detach the log.
        EzDebug::SetLogger(nullptr);
        if (Global::HasLogInstance()) Global::LogInstance().RedirectVarnoLog(false);
        Global::ReleaseLogInstance();
    }
    platform::Debug::FlushEcho();
    platform::Debug::SetErrorObserver({});
    g_runOver = true;
    sem_post(&g_stopSignals);
    stopWatch.join();
    // A stop that came while the run was ending still tells it was interrupted.
    if (g_stop && code != kStartFailed) code = kSignal;

    switch (code) {
        case kStartFailed:
            std::fprintf(stderr, "qoro: %s\n", Application::failure().c_str());
            break;
        case kScriptError:
            std::fprintf(stderr, "qoro: --strict: stopped at the first error\n");
            break;
        case kFrameLimit:
            if (startFrame >= 0)
                std::fprintf(stderr, "qoro: the scripts did not quit within %ld frames of their start (at frame %ld)\n",
                             opt.frames, startFrame);
            else
                std::fprintf(stderr, "qoro: the scripts had not started after %.0f s, the %s still running\n",
                             startLimitSeconds, scene.patch ? "start-up content update" : "start-up");
            break;
        case kSignal:
            std::fprintf(stderr, "qoro: interrupted\n");
            break;
        default:
            break;
    }
    // Every error and warning went to the log; the console may have shown
    // them long ago, or folded their repeats.
    if (auto counts = platform::Debug::LineCounts(); counts.errors > 0 || counts.warnings > 0) {
        auto many = [](long n, const char* what) {
            return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
        };
        std::fprintf(stderr, "qoro: %s, %s (log: %s)\n", many(counts.errors, "error").c_str(),
                     many(counts.warnings, "warning").c_str(),
                     (fs::absolute(opt.runDir) / "Log" / "log").string().c_str());
    }
    if (startAgain) {
        std::fprintf(stderr, "qoro: the content update could not start; starting again on the content before it\n");
        std::fflush(nullptr);
        ::setenv("QORO_FELL_BACK", "1", 1);
        ::execv("/proc/self/exe", g_argv);
        std::fprintf(stderr, "qoro: cannot start again: %s\n", std::strerror(errno));
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    g_argv = argv;
    Options opt;
    CLI::App cli{"qoro: runs the game's native side headless on a content folder, until the scripts quit."};
    cli.footer(
        std::string(
            "\nBy default every frame lasts 1/fps of a second of game time however fast it runs, so runs "
            "are repeatable; --realtime paces frames against the wall clock instead.\n\n"
            "Exactly one of --content and --package names the content. After an error line the log "
            "is uploaded to --log-server, or to the content's \"logServer\" setting when the "
            "option is not given; without either, nothing is uploaded.\n\n") +
        kExitCodes);
    cli.set_version_flag("--version", std::string("qoro ") + QORO_VERSION);
    auto* content = cli.add_option("--content", opt.content,
                                   "the content folder (settings.json, catalog, scripts, levels)")
                        ->check(CLI::ExistingDirectory);
    auto* package =
        cli.add_option("--package", opt.package,
                       "a zip whose assets/ entries are the content: unpacked into the run directory "
                       "once per version and package digest, and run from there")
            ->check(CLI::ExistingFile);
    content->excludes(package);
    package->excludes(content);
    cli.add_option("--run-dir", opt.runDir, "the writable folder: log, prefs, save store, download cache")
        ->capture_default_str();
    cli.add_option("--frames", opt.frames,
                   "stop N frames after the scripts started (exit 4 when they have not quit by then); the "
                   "start before them (the content update) may take N frames' worth of real time, at least 60 s")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--log-server", opt.logServer,
                   "upload the log here after an error (overrides the content's \"logServer\")");
    cli.add_option("--device-id", opt.deviceId,
                   "the name the log is uploaded under (overrides \"deviceId\")");
    cli.add_option("--lua-memory-mb", opt.luaMemoryMb,
                   "the most memory the scripts' Lua state may hold, in MiB; past it an allocation "
                   "fails with \"not enough memory\"")
        ->capture_default_str()
        ->check(CLI::Range(1L, 1L << 20));
    cli.add_flag("--strict", opt.strict, "stop at the first error line, script errors included (exit 1)");
    cli.add_flag("--realtime", opt.realtime, "pace frames at the target frame rate against the wall clock");
    try {
        cli.parse(argc, argv);
        if (opt.content.empty() && opt.package.empty()) throw CLI::RequiredError("--content or --package");
    } catch (const CLI::ParseError& e) {
        int code = cli.exit(e);
        return code == 0 ? 0 : kUsage;
    }
    int code = Run(opt);
    // A log upload given up at quit may still have a thread waiting on the
    // server: end without running the static destructors under it.
    if (LogExecutor::UploadGivenUp()) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
