/*
 * Runs the built qoro program and judges it from outside, by its exit code, its console text and
 * the log it writes to Log/log under the run directory. RunQoro builds the command line and sends
 * both output streams to one file, which a test then reads back with ReadAll; the demo test at the
 * end needs standard output by itself and calls std::system directly. The content is the demo
 * folder, changed copies of it, or the demo with another entry script from DemoWithMain. Scratch
 * paths carry the process id, so test processes running side by side do not share them.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "QoroChild.h"
#include "support/PrefixedLine.h"

namespace fs = std::filesystem;

namespace {

// The arguments reach the shell unquoted, so paths in `args` must hold no spaces. The file
// redirection has to stand before 2>&1, or standard error would not follow it into `output`. The
// shell truncates that file, so it holds the text of the latest run.
int RunQoro(const std::string& args, const std::string& output = "/dev/null") {
    int status = std::system((std::string(QORO_BIN) + " " + args + " >" + output + " 2>&1").c_str());
    // No test here expects -1, so a command that did not exit normally fails the comparison.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using qoro_test::DemoWithMain;
using qoro_test::ReadAll;

TEST(Qoro, RunsTheDemoForSomeFramesAndQuitsCleanly) {
    fs::path run = fs::temp_directory_path() / ("qoro_run_" + std::to_string(::getpid()));
    // Process ids come round again; a log left by an earlier process must not stand in for this
    // run's.
    fs::remove_all(run);
    // The frame limit ends a run the scripts have not quit yet.
    ASSERT_EQ(RunQoro("--content " QORO_SOURCE_DIR "/content/demo --run-dir " + run.string() + " --frames 10"), 4);
    std::ifstream in(run / "Log" / "log");
    ASSERT_TRUE(in);
    std::string line, last;
    bool sawStart = false;
    while (std::getline(in, line)) {
        if (line == "App start ============================>") sawStart = true;
        // Lines with this marker must parse as prefixed lines; others, such as the start banner,
        // are let through.
        if (line.find(" ||...") != std::string::npos) {
            EXPECT_TRUE(ParsePrefixedLine(line)) << line;
        }
        // After the loop this holds the final line, so anything logged after the shutdown message
        // fails the test.
        last = line;
    }
    EXPECT_TRUE(sawStart);
    EXPECT_EQ(last, "App shutDown");
    fs::remove_all(run);
}

TEST(Qoro, RefusesBadArgumentsAndNamesThem) {
    fs::path out = fs::temp_directory_path() / ("qoro_args_" + std::to_string(::getpid()));
    struct Case {
        std::string args, named;
    };
    // The cases are no content folder, a path that does not exist, a file where a folder is
    // needed, a frame count that is not a number, and an unknown option. The last two name an
    // existing folder, so the complaint has to be about the other option.
    for (const Case& c : {Case{"", "--content"}, Case{"--content /nonexistent/qoro", "/nonexistent/qoro"},
                          Case{"--content " QORO_SOURCE_DIR "/README.md", "README.md"},
                          Case{"--content . --frames x", "--frames"}, Case{"--content . --bogus 1", "--bogus"}}) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(RunQoro(c.args, out.string()), 2);
        EXPECT_NE(ReadAll(out).find(c.named), std::string::npos) << ReadAll(out);
    }
    EXPECT_EQ(RunQoro("--help", out.string()), 0);
    EXPECT_NE(ReadAll(out).find("Exit codes"), std::string::npos);
    EXPECT_EQ(RunQoro("--version", out.string()), 0);
    EXPECT_NE(ReadAll(out).find("qoro "), std::string::npos);
    fs::remove(out);
}

// Each way a run can end has its own exit code; none of them spins.
TEST(Qoro, ExitCodesTellHowTheRunEnded) {
    fs::path root = fs::temp_directory_path() / ("qoro_exit_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "empty");
    fs::copy(QORO_SOURCE_DIR "/content/demo", root / "nogen", fs::copy_options::recursive);
    // The rest of the demo stays, so this case gets past the missing catalog that stops the empty
    // folder and fails at loading the scripts, with the same code 3.
    fs::remove_all(root / "nogen" / "scripts");
    // Start succeeds and Update raises, so the error repeats from frame to frame. The same script
    // runs twice below: without --strict it lasts to the frame limit (code 4), with it the error
    // ends the run (code 1).
    const char* everyFrame = "function Start() end function Update() error('update broke') end";
    struct Case {
        const char* what;
        fs::path content;
        std::string flags;
        int code;
        const char* said;  // on the console
        bool faults;       // errors were logged
    };
    // Runs that should end by themselves get 20000 frames, and reaching that limit would show as
    // code 4. The script that meets the memory limit catches the error with pcall and quits, so it
    // counts as a normal end: code 0 and no logged errors.
    const Case cases[] = {
        {"the demo plays to its end", QORO_SOURCE_DIR "/content/demo", "--frames 20000", 0, "level 3", false},
        {"an empty content folder", root / "empty", "--frames 20000", 3, "no readable catalog", true},
        {"content without its scripts", root / "nogen", "--frames 20000", 3, "could not be loaded", true},
        {"a syntax error in the entry module", DemoWithMain(root / "syntax", "function Start( end"),
         "--frames 20000", 3, "the scripts could not start", true},
        {"scripts allocating without end meet the memory limit",
         DemoWithMain(root / "grow", R"(
function Start()
  local ok, err = pcall(function() local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 64) .. i end end)
  print('caught: ' .. tostring(err))
  LuaUtility.GameQuit()
end)"),
         "--lua-memory-mb 32 --frames 20000", 0, "caught: not enough memory", false},
        {"an error every frame, not strict", DemoWithMain(root / "loop", everyFrame), "--frames 50", 4,
         "(the line \"[Exception] app/main.lua:1: update broke\" came ", true},
        {"an error every frame, strict", DemoWithMain(root / "strict", everyFrame), "--strict --frames 50", 1,
         "update broke", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Shared by all cases and overwritten by each, so after the loop it holds the last case's
        // console. The check for "app/main" below the loop relies on that: a case with a script
        // error has to stay last.
        fs::path out = root / "out.txt";
        EXPECT_EQ(RunQoro("--content " + c.content.string() + " --run-dir " + (root / "run").string() + " " + c.flags,
                          out.string()),
                  c.code);
        std::string console = ReadAll(out);
        EXPECT_NE(console.find(c.said), std::string::npos) << console;
        EXPECT_NE(console.find("qoro: log at "), std::string::npos);
        // The last line counts what the log holds, whatever the console folded.
        std::smatch m;
        std::regex summary(R"(qoro: (\d+) errors?, (\d+) warnings? \(log: (.*)\)\n$)");
        // The summary must appear exactly when errors were logged, so a clean run that prints one
        // fails too. The captures in m are read below only after a match.
        ASSERT_EQ(std::regex_search(console, m, summary), c.faults) << console;
        if (!c.faults) continue;
        long errors = std::stol(m[1]);
        EXPECT_GT(errors, 0);
        // A folded line is still counted each time.
        std::smatch repeats;
        // The first occurrence is printed and the folded line counts the rest: "came 49 more
        // times" goes with a summary of 50 errors.
        if (std::regex_search(console, repeats, std::regex(R"(came (\d+) more times)"))) {
            EXPECT_EQ(errors, std::stol(repeats[1]) + 1) << console;
        }
        EXPECT_EQ(m[3], (root / "run" / "Log" / "log").string());
    }
    // The script error shows where it was raised.
    EXPECT_NE(ReadAll(root / "out.txt").find("app/main"), std::string::npos);
    fs::remove_all(root);
}

// A player that probes every table index each round: most clicks are
// refused (covered cards, wrong ranks), a few are taken; `after` runs last.
std::string ProbingPlayer(const std::string& after) {
    // `after` is spliced into the callback behind the print and before GameQuit, so a script error
    // there comes after the counts are out and keeps the quit from being reached. Ten rounds over
    // indexes 0 to 40 make 410 clicks, each counted as taken or refused. The undo, asked for
    // before any move, adds one to `refused` if it is turned down, for a total of 411. Supply
    // clicks are not counted.
    return R"(
local consts = { [6] = 100, [7] = 30, [8] = 5, [9] = 0, [28] = 7, [29] = 6, [30] = 5 }
local floats = { [2] = 0.5, [3] = 0.6, [4] = 0.7 }
GameApi = {
  HandleResponse = function() end,
  GetConstInt = function(_, id) return consts[id] end,
  GetConstFloat = function(_, id) return floats[id] end,
  GetConstString = function() return "" end,
}
function Start()
  LuaUtility.RequestCreateGame(1, 10001, {}, function(loaded)
    LuaUtility.RequestStartGame()
    LuaUtility.RequestShowTable()
    LuaUtility.RequestShowBottom()
    LuaUtility.RequestShowFinish()
    local taken, refused = 0, 0
    if not LuaUtility.RequestUndo() then refused = refused + 1 end
    for round = 1, 10 do
      for i = 0, 40 do
        if LuaUtility.RequestClickCard(i) then taken = taken + 1 else refused = refused + 1 end
      end
      LuaUtility.RequestClickSupply()
    end
    print(string.format("taken %d refused %d", taken, refused))
    )" + after + R"(
    LuaUtility.GameQuit()
  end)
end)";
}

// Refused moves are play, not faults: one plain line each on the console,
// the room's error line in the log, and --strict still runs clean; a script
// error after them still stops it.
TEST(Qoro, RefusedMovesAreOnePlainLineAndNoStrictFailure) {
    fs::path root = fs::temp_directory_path() / ("qoro_refused_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    struct Case {
        const char* what;
        std::string after;
        int code;
    };
    for (const Case& c : {Case{"a player probing moves", "", 0},
                          Case{"a script error after the probing", "error('after probing')", 1}}) {
        SCOPED_TRACE(c.what);
        fs::path content = DemoWithMain(root / (c.code ? "fails" : "probes"), ProbingPlayer(c.after));
        fs::path run = root / "run", out = root / "out.txt";
        // Both cases use the same run folder; clearing it keeps the first case's log from
        // satisfying the log check of the second.
        fs::remove_all(run);
        EXPECT_EQ(RunQoro("--content " + content.string() + " --run-dir " + run.string() + " --strict --frames 2000",
                          out.string()),
                  c.code);
        std::string console = ReadAll(out);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(console, m, std::regex(R"(taken (\d+) refused (\d+))"))) << console;
        // At least one click must succeed, or refusals from a game that never got going would pass
        // as play.
        EXPECT_GT(std::stoi(m[1]), 0);
        const long refused = std::stol(m[2]);
        // regex_match below needs the whole line to fit, as "RequestClickCard(12) refused: Error"
        // does, so a refusal with a prefix or extra text is not counted.
        std::regex refusal(R"(Request(ClickCard\(\d+\)|Undo\(\)) refused: Error)");
        long lines = 0;
        std::istringstream in(console);
        for (std::string l; std::getline(in, l);) lines += std::regex_match(l, refusal);
        // The script's own count is the measure: a refusal that was folded, dropped or printed
        // twice makes the two differ.
        EXPECT_EQ(lines, refused) << console;
        EXPECT_EQ(console.find("not success"), std::string::npos) << console;
        EXPECT_EQ(console.find("[Error]"), std::string::npos) << console;
        // Checked in both directions: the script error must show when there is one, and its text
        // must be absent from the run without it.
        EXPECT_EQ(console.find("after probing") != std::string::npos, c.code != 0) << console;
        std::string log = ReadAll(run / "Log" / "log");
        EXPECT_NE(log.find("Request 20 not success with err code Error"), std::string::npos);
    }
    fs::remove_all(root);
}

}  // namespace

namespace {

// The demo as its users see it: one line per level on standard output, the
// screens it drives in the log, and a clean quit once every level is played.
TEST(QoroDemo, PlaysEveryLevelThroughItsScreensAndQuits) {
    fs::path run = fs::temp_directory_path() / ("qoro_demo_" + std::to_string(::getpid()));
    fs::remove_all(run);
    // The shell opens out.txt in this folder before qoro starts, so the folder cannot be left for
    // qoro to create.
    fs::create_directories(run);
    // Standard error is discarded rather than merged, because any line on standard output that is
    // not a level result fails the test below.
    int status = std::system((std::string(QORO_BIN) + " --content " QORO_SOURCE_DIR "/content/demo --run-dir " +
                              run.string() + " --frames 20000 >" + (run / "out.txt").string() + " 2>/dev/null")
                                 .c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // A line "level 2 seed 7 won score 1200 stars 3 coins 50" puts 2 in `played` and "1200" in
    // `wonScores`; a lost level adds to `played` alone.
    std::regex result(R"(level (\d+) seed (\d+) (won|lost) score (-?\d+) stars (\d) coins (\d+))");
    std::istringstream out(ReadAll(run / "out.txt"));
    std::vector<int> played;
    std::vector<std::string> wonScores;
    for (std::string line; std::getline(out, line);) {
        std::smatch m;
        if (std::regex_match(line, m, result)) {
            played.push_back(std::stoi(m[1]));
            if (m[3] == "won") wonScores.push_back(m[4]);
        } else {
            ADD_FAILURE() << "unexpected line: " << line;
        }
    }
    // Comparing the whole list also catches a level that is skipped, repeated or played out of
    // order.
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3}));

    std::string log = ReadAll(run / "Log" / "log");
    // A won game's printed score is the engine's own.
    EXPECT_FALSE(wonScores.empty());
    // The newline closes the number, so a printed score of 120 is not found inside a logged 1200.
    for (const std::string& score : wonScores)
        EXPECT_NE(log.find("game result score " + score + "\n"), std::string::npos) << score;
    // Counts occurrences in the whole log, not lines, so two on one line count twice.
    auto count = [&log](const std::string& text) {
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    };
    // One click on Play and one level toast for each of the three levels; a fourth would mean that
    // a screen came up again.
    EXPECT_EQ(count("demo ui: Play clicked"), 3u);
    EXPECT_EQ(count("demo ui: toast \"level "), 3u);
    // These need to appear at least once; how often a screen repeats them is left open.
    for (const char* shown : {"Label shows \"Level 1   best -\"", "list centres on level 2", "list centres on level 3",
                              "Title shows \"Level 1 ", "Score shows \"Score "})
        EXPECT_EQ(count(std::string("demo ui: ") + shown) > 0, true) << shown;
    EXPECT_GT(count("level 1 response 0: QoroRefreshGameViewRes"), 0u);
    EXPECT_GT(count("demo: exit"), 0u);
    fs::remove_all(run);
}

}  // namespace
