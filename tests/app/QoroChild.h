// The built qoro as a child process of a test, and what it left on disk.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/codec/Hash.h"
#include "platform/codec/ZipWriter.h"

namespace qoro_test {

// A folder of the running test's own: "qoro_<what>_<pid>_<test name>" in the
// temporary folder, so tests run in parallel never share one.
inline std::filesystem::path TestFolder(const std::string& what) {
    return std::filesystem::temp_directory_path() /
           ("qoro_" + what + "_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A running qoro: its standard output on a pipe, its standard error appended to a file.
struct Child {
    pid_t pid = -1;
    int out = -1;
    long cpuMicros = 0;  // the CPU time it used, all threads, once reaped

    // The next line of its standard output; nothing once it has closed it.
    std::optional<std::string> ReadLine() {
        std::string line;
        char c;
        ssize_t n;
        while ((n = ::read(out, &c, 1)) == 1 && c != '\n') line += c;
        if (n != 1 && line.empty()) return std::nullopt;
        return line;
    }
    // Drains its output and reaps it; answers the wait status.
    int Wait(std::vector<std::string>* lines = nullptr) {
        while (auto line = ReadLine())
            if (lines) lines->push_back(*line);
        ::close(out);
        int status = 0;
        rusage use{};
        ::wait4(pid, &status, 0, &use);
        cpuMicros = (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1000000L + use.ru_utime.tv_usec +
                    use.ru_stime.tv_usec;
        return status;
    }
};

// Interval timers survive exec, so the child sets its own: a cap on its wall
// time (SIGALRM ends a run that hangs), and, when cpuMicros is set, an end
// after that much CPU time of its own (SIGPROF, whose default action ends the
// process at once, like a kill: no handler, no flush, no exit code path).
inline Child Spawn(const std::vector<std::string>& args, const std::filesystem::path& errFile,
                   long cpuMicros = 0) {
    std::vector<std::string> words = {QORO_BIN};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        itimerval cap{};
        cap.it_value.tv_sec = 120;
        ::setitimer(ITIMER_REAL, &cap, nullptr);
        if (cpuMicros > 0) {
            itimerval cpu{};
            cpu.it_value.tv_sec = cpuMicros / 1000000;
            cpu.it_value.tv_usec = cpuMicros % 1000000;
            ::setitimer(ITIMER_PROF, &cpu, nullptr);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    ::close(err);
    return {pid, fds[0]};
}

inline std::string Sha(const std::string& bytes) {
    return platform::Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// A script archive holding just `main` as app/main.lua.
inline std::string ScriptArchive(const std::string& main) {
    platform::ZipWriter zip;
    zip.Add("app/main.lua", main);
    auto bytes = zip.Finish();
    EXPECT_TRUE(bytes.ok());
    return bytes.ok() ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// A main that prints `version`, hides the patch view and quits.
inline std::string QuittingMain(const std::string& version) {
    return "function Start() print('" + version + "') LuaUtility.HidePatchView() LuaUtility.GameQuit() end";
}

// A copy of `from` in `dir` whose script archive holds just `main`.
inline std::filesystem::path ContentWithMain(const std::filesystem::path& from,
                                             const std::filesystem::path& dir, const std::string& main) {
    std::filesystem::remove_all(dir);
    std::filesystem::copy(from, dir, std::filesystem::copy_options::recursive);
    WriteAll(dir / "gen" / "main.zip",
             ScriptArchive(main));  // the folder's own archive wins over its scripts/
    return dir;
}

// A copy of the demo content in `dir` whose script archive holds just `main`.
inline std::filesystem::path DemoWithMain(const std::filesystem::path& dir, const std::string& main) {
    return ContentWithMain(QORO_SOURCE_DIR "/content/demo", dir, main);
}

inline std::string Describe(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("signal ") + ::strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

}  // namespace qoro_test
