#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "FolderServer.h"
#include "QoroChild.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::trunc) << text;
}

// One run of qoro on a content folder: its exit status and both streams.
struct QoroRun {
    int code = -1;
    std::string out, err;
};

// A folder of its own per test, removed at the end.
class ContentGuide : public ::testing::Test {
  protected:
    fs::path root = qoro_test::TestFolder("guide");

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // A copy of the demo, as the walkthrough's first command makes it.
    fs::path CopyDemo(const std::string& name) {
        fs::path dir = root / name;
        fs::copy(QORO_SOURCE_DIR "/content/demo", dir, fs::copy_options::recursive);
        return dir;
    }

    QoroRun Qoro(const fs::path& content, const fs::path& runDir, const std::string& more = "") {
        return Shell(std::string(QORO_BIN) + " --content " + content.string() + " --run-dir " + runDir.string() +
                     " --frames 20000 " + more);
    }

    // A command line with its streams caught.
    QoroRun Shell(const std::string& command) {
        QoroRun r;
        fs::path out = root / "out.txt", err = root / "err.txt";
        int status = std::system((command + " >" + out.string() + " 2>" + err.string()).c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadAll(out);
        r.err = ReadAll(err);
        return r;
    }
};

// The levels a run printed a result line for, in order.
std::vector<int> LevelsPlayed(const std::string& out) {
    static const std::regex line(R"(level (\d+) seed (\d+) (won|lost) score)");
    std::vector<int> levels;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
        levels.push_back(std::stoi((*it)[1]));
    return levels;
}

// Replaces the line of `file` that starts like `line` does, up to its "=".
void EditLine(const fs::path& file, const std::string& line) {
    std::string key = line.substr(0, line.find('='));
    std::istringstream in(ReadAll(file));
    std::string text, current;
    bool found = false;
    while (std::getline(in, current)) {
        if (!found && current.rfind(key, 0) == 0) {
            current = line;
            found = true;
        }
        text += current + "\n";
    }
    ASSERT_TRUE(found) << key << " in " << file;
    Write(file, text);
}

// The guide's blocks that make or change a file: "```json file=PATH" holds a
// whole file, "```lua edit=PATH" lines that replace the file's line with the
// same start.
struct GuideBlock {
    bool whole = false;
    std::string path, text;
};

std::vector<GuideBlock> GuideBlocks(const std::vector<std::string>& marks = {" file=", " edit="}) {
    std::istringstream in(ReadAll(QORO_SOURCE_DIR "/docs/content-guide.md"));
    std::vector<GuideBlock> blocks;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) != 0) continue;
        GuideBlock block;
        bool wanted = false;
        for (const std::string& mark : marks)
            if (auto at = line.find(mark); at != std::string::npos) {
                block.whole = mark != " edit=";
                block.path = line.substr(at + mark.size());
                wanted = true;
            }
        while (std::getline(in, line) && line.rfind("```", 0) != 0) block.text += line + "\n";
        if (wanted) blocks.push_back(block);
    }
    return blocks;
}

void ApplyGuide(const fs::path& content) {
    std::vector<GuideBlock> blocks = GuideBlocks();
    ASSERT_GE(blocks.size(), 2u) << "the walkthrough adds a level and changes a script";
    for (const GuideBlock& b : blocks) {
        SCOPED_TRACE(b.path);
        if (b.whole) {
            Write(content / b.path, b.text);
            continue;
        }
        std::istringstream lines(b.text);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) EditLine(content / b.path, line);
    }
}

// The line the walkthrough says its run prints.
std::string GuideResultLine() {
    std::string guide = ReadAll(QORO_SOURCE_DIR "/docs/content-guide.md");
    std::smatch line;
    std::regex_search(guide, line, std::regex(R"(`(level 4 seed \d+ (won|lost) score[^`]*)`)"));
    std::string text = line.empty() ? "" : line[1].str();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

TEST_F(ContentGuide, TheWalkthroughAddsALevelThatQoroPlays) {
    fs::path content = CopyDemo("my-content");
    ApplyGuide(content);
    QoroRun run = Qoro(content, root / "my-run");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(LevelsPlayed(run.out), std::vector<int>{4}) << run.out;
    std::string said = GuideResultLine();
    ASSERT_FALSE(said.empty()) << "the walkthrough shows no result line";
    EXPECT_EQ(run.out, said + "\n") << "the walkthrough says the run prints: " << said;
    EXPECT_NE(run.err.find("qoro: packed levels/level4.json -> level 4"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[Warning]"), std::string::npos) << "the guide's level is warned about:\n"
                                                            << run.err;
    EXPECT_FALSE(fs::exists(content / "gen")) << "nothing is written into the content folder";
}

// Scripts and levels are edited in place and the next run uses them; a run
// with nothing changed packs nothing.
TEST_F(ContentGuide, EditsReachTheNextRunWithoutAManualStep) {
    fs::path content = CopyDemo("edited"), runDir = root / "run";
    fs::path config = content / "scripts" / "app" / "config.lua";
    EditLine(config, "config.levels = { 1 }");
    QoroRun first = Qoro(content, runDir);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(LevelsPlayed(first.out), std::vector<int>{1});

    QoroRun again = Qoro(content, runDir);
    EXPECT_EQ(LevelsPlayed(again.out), std::vector<int>{1});
    EXPECT_EQ(again.err.find("qoro: packed"), std::string::npos) << again.err;

    EditLine(config, "config.levels = { 2 }");
    QoroRun edited = Qoro(content, runDir);
    EXPECT_EQ(edited.code, 0) << edited.err;
    EXPECT_EQ(LevelsPlayed(edited.out), std::vector<int>{2}) << "the script edit was not used";
    EXPECT_NE(edited.err.find("qoro: packed scripts/"), std::string::npos) << edited.err;

    fs::copy_file(content / "levels" / "level1.json", content / "levels" / "level9.json");
    EditLine(config, "config.levels = { 9 }");
    QoroRun added = Qoro(content, runDir);
    EXPECT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(LevelsPlayed(added.out), std::vector<int>{9}) << "the added level was not packed";

    // The same run folder over another content folder packs that folder's own.
    QoroRun demo = Qoro(QORO_SOURCE_DIR "/content/demo", runDir);
    EXPECT_EQ(LevelsPlayed(demo.out), (std::vector<int>{1, 2, 3}));
}

// A level that fails its checks stops the run before the game starts; a
// script is packed as it is, so its syntax error shows when it loads.
TEST_F(ContentGuide, ThePackStepStopsAtABadLevelOnly) {
    struct Case {
        const char* what;
        const char* file;
        const char* text;
        int code;
        const char* said;
    };
    const Case cases[] = {
        {"a level without table cards", "levels/level5.json", R"({"cardArr":[]})", 3,
         "levels/level5.json (level 5): the level has no table cards"},
        {"a value out of range", "levels/level5.json", R"({"cardArr":[{"id":0,"n":13}]})", 3,
         "levels/level5.json (level 5): cardArr[0].n: number 13 out of range"},
        {"text that is not JSON", "levels/level5.json", "{\"cardArr\":[\n{\"id\":0,}]}", 3,
         "levels/level5.json (level 5): level json: line 2 column 9"},
        {"a level name without a number", "levels/extra.json", R"({"cardArr":[{"id":0}]})", 3,
         "levels/extra.json: the name gives no level number"},
        {"a misspelt key is warned about", "levels/level5.json",
         R"({"cardArr":[{"id":0}],"ss":[5],"st":[0],"bottomnum":3})", 0,
         "levels/level5.json: bottomnum: unknown key, ignored"},
        {"a Lua syntax error", "scripts/app/main.lua", "function Start( end", 3,
         "the scripts could not start"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path content = CopyDemo("case" + std::to_string(++index));
        Write(content / c.file, c.text);
        QoroRun run = Qoro(content, root / ("run" + std::to_string(index)));
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        if (c.code == 3 && std::string(c.file).rfind("levels/", 0) == 0) {
            EXPECT_NE(run.err.find("could not be packed"), std::string::npos) << run.err;
            EXPECT_TRUE(LevelsPlayed(run.out).empty());
        }
    }
}

// The installed folder naming the server as the guide shows it, on the
// server's own port.
void NameServer(const fs::path& content, int port) {
    std::vector<GuideBlock> blocks = GuideBlocks({" publish-file="});
    ASSERT_EQ(blocks.size(), 1u) << "the publishing section shows settings.json";
    ASSERT_EQ(blocks[0].path, "settings.json");
    std::string text = blocks[0].text;
    size_t at = text.find("127.0.0.1:8080");
    ASSERT_NE(at, std::string::npos) << text;
    Write(content / "settings.json", text.replace(at, 14, "127.0.0.1:" + std::to_string(port)));
}

// The guide's publishing section, end to end: an installed folder names a
// loopback server, a changed copy is published into the folder it serves,
// and the next start runs the copy's scripts.
TEST_F(ContentGuide, APublishedUpdateIsTakenByTheNextStart) {
    fs::path installed = CopyDemo("my-content"), update = root / "my-update", run = root / "my-run";
    EditLine(installed / "scripts" / "app" / "config.lua", "config.levels = { 1 }");
    fs::create_directories(update);
    qoro_test::FolderServer server(update);
    NameServer(installed, server.port());

    QoroRun before = Qoro(installed, run, "--strict");
    EXPECT_EQ(before.code, 0) << before.err;
    EXPECT_EQ(LevelsPlayed(before.out), std::vector<int>{1}) << "nothing published yet";

    fs::path next = root / "my-next";
    fs::copy(installed, next, fs::copy_options::recursive);
    EditLine(next / "scripts" / "app" / "config.lua", "config.levels = { 2 }");
    QoroRun published = Shell(std::string("PUBLISH_BIN=") + QORO_PUBLISH_BIN + " " + QORO_SOURCE_DIR +
                              "/scripts/publish.sh " + next.string() + " " + update.string() + " 2");
    ASSERT_EQ(published.code, 0) << published.err;
    EXPECT_NE(published.err.find("packed scripts/"), std::string::npos) << published.err;
    for (const char* file : {"catalog.json", "catalog.hash", "bundles/logic.zip", "bundles/level.zip"})
        EXPECT_TRUE(fs::exists(update / file)) << file;
    EXPECT_FALSE(fs::exists(next / "gen")) << "nothing is written into the content folder";

    QoroRun after = Qoro(installed, run, "--strict");
    EXPECT_EQ(after.code, 0) << after.err;
    EXPECT_EQ(LevelsPlayed(after.out), std::vector<int>{2}) << "the update was not taken\n" << after.err;
    QoroRun again = Qoro(installed, run, "--strict");
    EXPECT_EQ(LevelsPlayed(again.out), std::vector<int>{2});
    EXPECT_NE(ReadAll(run / "Log" / "log").find(" patch check res update finished count 0 size 0"),
              std::string::npos)
        << "a later start downloads nothing";

    // A level that fails the checks is not published.
    Write(next / "levels" / "level5.json", R"({"cardArr":[]})");
    QoroRun refused = Shell(std::string("PUBLISH_BIN=") + QORO_PUBLISH_BIN + " " + QORO_SOURCE_DIR +
                            "/scripts/publish.sh " + next.string() + " " + (root / "refused").string());
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("levels/level5.json (level 5): the level has no table cards"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(root / "refused" / "catalog.hash"));
}

// A folder with a server needs neither the update screen nor the
// configuration: without them a start logs no error, every time.
TEST_F(ContentGuide, AFolderWithAServerNeedsNoUpdateScreenNorConfiguration) {
    fs::path content = CopyDemo("bare");
    EditLine(content / "scripts" / "app" / "config.lua", "config.levels = { 1 }");
    std::istringstream catalog(ReadAll(content / "catalog.json"));
    std::string kept;
    for (std::string line; std::getline(catalog, line);)
        if (line.find("prefab/panel/updateview") == std::string::npos && line.find("logic/appcfg") == std::string::npos)
            kept += line + "\n";
    Write(content / "catalog.json", kept);
    fs::create_directories(root / "empty");
    qoro_test::FolderServer server(root / "empty");
    NameServer(content, server.port());
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        QoroRun run = Qoro(content, root / "run", "--strict");
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(LevelsPlayed(run.out), std::vector<int>{1});
        EXPECT_EQ(run.err.find("[Error]"), std::string::npos) << run.err;
    }
}

}  // namespace
