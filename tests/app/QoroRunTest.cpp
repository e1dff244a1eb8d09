#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/PrefixedLine.h"

namespace fs = std::filesystem;

namespace {

int RunQoro(const std::string& args) {
    int status = std::system((std::string(QORO_BIN) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Qoro, RunsTheDemoForSomeFramesAndQuitsCleanly) {
    fs::path run = fs::temp_directory_path() / ("qoro_run_" + std::to_string(::getpid()));
    fs::remove_all(run);
    ASSERT_EQ(RunQoro("--content " QORO_SOURCE_DIR "/content/demo --run-dir " + run.string() + " --frames 10"), 0);
    std::ifstream in(run / "Log" / "log");
    ASSERT_TRUE(in);
    std::string line, last;
    bool sawStart = false;
    while (std::getline(in, line)) {
        if (line == "App start ============================>") sawStart = true;
        if (line.find(" ||...") != std::string::npos) {
            EXPECT_TRUE(ParsePrefixedLine(line)) << line;
        }
        last = line;
    }
    EXPECT_TRUE(sawStart);
    EXPECT_EQ(last, "App shutDown");
    fs::remove_all(run);
}

TEST(Qoro, RefusesBadArguments) {
    EXPECT_EQ(RunQoro(""), 2);
    EXPECT_EQ(RunQoro("--content /nonexistent/qoro"), 2);
    EXPECT_EQ(RunQoro("--content . --frames x"), 2);
    EXPECT_EQ(RunQoro("--bogus 1"), 2);
}

}  // namespace
