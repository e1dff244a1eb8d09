// The demo content's scripts, packed as the build packs them, play every demo
// level through the application's road.
#include <regex>

#include "LuaHostTest.h"
#include "framework/GameApp.h"
#include "platform/engine/GameObject.h"

namespace {

namespace fs = std::filesystem;
using hosttest::HostTest;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct LuaDemoTest : HostTest {
    fs::path demo = fs::path(QORO_SOURCE_DIR) / "content" / "demo";

    // Entry names are relative to the scripts folder and use forward slashes on every platform, so
    // scripts/app/main.lua becomes app/main.lua, the form the archive's module lookup expects.
    std::vector<uint8_t> PackScripts() {
        platform::ZipWriter zip;
        fs::path root = demo / "scripts";
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) zip.Add(fs::relative(e.path(), root).generic_string(), ReadFile(e.path()));
        return *zip.Finish();
    }
    std::map<int, std::string> Levels() {
        std::map<int, std::string> levels;
        for (const auto& e : fs::directory_iterator(demo / "levels")) {
            std::string stem = e.path().stem().string();
            // The level number starts at the first digit of the file's stem, and stoi stops at the
            // first character after it that is no digit. A stem with no digit makes substr throw.
            // The map sorts by number, so 10 follows 9 whatever order the directory gives.
            levels[std::stoi(stem.substr(stem.find_first_of("0123456789")))] = ReadFile(e.path());
        }
        return levels;
    }
};

TEST_F(LuaDemoTest, PlaysEveryDemoLevelPrintsOneLineEachAndQuits) {
    std::map<int, std::string> levels = Levels();
    ASSERT_FALSE(levels.empty());
    Content(PackScripts(), levels);
    // The host is in place before the components that depend on it are created.
    AppServices::Get().scriptHost = &Host();
    GameApp* app = platform::GameObject::Create("App")->AddComponent<GameApp>();
    platform::GameObject::Create("BundleMgr")->AddComponent<BundleMgr>();
    platform::GameObject::Create("GameObjPool")->AddComponent<GameObjPool>();
    EzDebug::SetLogger(&log);

    testing::internal::CaptureStdout();
    int frames = 0;
    // The scripts are expected to ask for the quit themselves; the limit of 600 frames turns a
    // demo that never ends into a failure instead of a hang.
    for (; frames < 600 && !platform::Application::quitRequested(); ++frames) Frame();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(app->IsPlay());
    EXPECT_TRUE(platform::Application::quitRequested()) << "after " << frames << " frames:\n" << out;

    std::regex line(R"(level (\d+) seed (\d+) (won|lost) score (-?\d+) stars (\d) coins (\d+))");
    std::istringstream lines(out);
    std::vector<int> played;
    for (std::string text; std::getline(lines, text);) {
        std::smatch m;
        // regex_match needs the whole line to fit, so any other output on stdout fails the test,
        // while the loop still reads the remaining lines.
        if (std::regex_match(text, m, line)) played.push_back(std::stoi(m[1]));
        else ADD_FAILURE() << "unexpected line: " << text;
    }
    std::vector<int> expected;
    for (const auto& [number, json] : levels) expected.push_back(number);
    // The expected numbers come from the map in ascending order, so a level that is skipped,
    // played twice or out of order breaks the equality.
    EXPECT_EQ(played, expected);
    EXPECT_TRUE(log.Has("level 1 response 0: QoroRefreshGameViewRes"));

    engine->Quit();
    EXPECT_TRUE(log.Has("demo: exit"));
    EXPECT_EQ(Host().Env(), nullptr);
}

}  // namespace
