/*
 * Checks that preferences survive a round trip through a JSON file, and what happens when that
 * file is damaged or cannot be written. The base fixture gives each test its own folder and
 * records log messages; Reopen drops the state in memory, so later reads must come from disk. A
 * derived fixture adds an engine on a manual clock and checks that frames, pauses and quitting
 * write changes without a call to Save.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
    // Binary mode keeps the bytes exact, which matters where a damaged file is compared with the
    // text written earlier.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Sets a preference from a hook of the frame loop.
class Setter : public Behaviour {
  public:
    std::string key;
    int value = 0;
    bool onUpdate = false, onQuit = false;
    void Update() override {
        if (onUpdate) PlayerPrefs::SetInt(key, value);
    }
    void OnApplicationQuit() override {
        if (onQuit) PlayerPrefs::SetInt(key, value);
    }
};

class PlayerPrefsTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("qoro_prefs_" + std::to_string(::getpid()));
    fs::path file = dir / "prefs.json";
    std::vector<std::pair<LogType, std::string>> logs;
    int receiver = 0;

    PlayerPrefsTest() {
        // Clears what a crashed run with the same process id may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
        receiver = Debug::AddReceiver(
            [this](const std::string& m, const std::string&, LogType t) { logs.emplace_back(t, m); });
    }
    ~PlayerPrefsTest() override {
        // The receiver captures this and appends to logs, so it has to be removed before the
        // fixture's members are destroyed.
        Debug::RemoveReceiver(receiver);
        PlayerPrefs::Reset();
        fs::remove_all(dir);
    }
    bool Logged(LogType type, const std::string& part) const {
        for (const auto& [t, m] : logs)
            if (t == type && m.find(part) != std::string::npos) return true;
        return false;
    }
    // What a fresh start reads back from the file.
    static void Reopen(const fs::path& p) {
        // Without the reset, a value still held in memory could hide a failed write. The assertion
        // below returns only from this helper, so the calling test carries on after a failure.
        PlayerPrefs::Reset();
        ASSERT_TRUE(PlayerPrefs::UseFile(p.string()));
    }
};

TEST_F(PlayerPrefsTest, ValuesReadBackAsTheTypeTheyWereSetAs) {
    ASSERT_TRUE(PlayerPrefs::UseFile(file.string()));
    const std::vector<float> floats = {0.1f,
                                       1.0f,
                                       -0.0f,
                                       1e-30f,
                                       3.0e38f,
                                       std::numeric_limits<float>::max(),
                                       123456.789f,
                                       -2.5e7f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity()};
    for (size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    // NaN compares unequal to itself, so it is kept out of the list and checked with isnan.
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    // Written as a subtraction because 2147483648 does not fit in an int, so negating that literal
    // would not be an int expression.
    PlayerPrefs::SetInt("i", -2147483647 - 1);
    PlayerPrefs::SetString("s", "a \"quoted\" \xc3\xa9 line\n");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen(file);
    for (size_t i = 0; i < floats.size(); ++i) {
        SCOPED_TRACE(floats[i]);
        // 42 is not among the stored values, so a lost or mistyped entry shows up as the default.
        float back = PlayerPrefs::GetFloat("f" + std::to_string(i), 42.0f);
        EXPECT_EQ(back, floats[i]);
        // -0.0f == 0.0f holds, so equality alone would miss a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(floats[i]));
        EXPECT_EQ(PlayerPrefs::GetInt("f" + std::to_string(i), 7), 7);  // a float is no int, even 1.0
    }
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetInt("i"), -2147483647 - 1);
    // The types do not convert in this direction either: a stored int yields the float default.
    EXPECT_EQ(PlayerPrefs::GetFloat("i", 7.5f), 7.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "a \"quoted\" \xc3\xa9 line\n");
    EXPECT_EQ(PlayerPrefs::GetString("i", "none"), "none");
}

// Kinds the preferences do not read are still the player's; a write gives them back.
TEST_F(PlayerPrefsTest, ValuesOfOtherKindsSurviveAWrite) {
    WriteText(file, R"({"flag":true,"list":[1,2.5,"x"],"none":null,"big":3000000000,"huge":1e300,)"
                    R"("obj":{"k":"v"},"n":5,"ratio":0.25})");
    ASSERT_TRUE(PlayerPrefs::UseFile(file.string()));
    EXPECT_EQ(PlayerPrefs::GetFloat("ratio"), 0.25f);
    EXPECT_TRUE(PlayerPrefs::HasKey("flag"));
    // Changes one value so that Save has something to write; the other members must come through
    // that rewrite.
    PlayerPrefs::SetInt("n", 6);
    ASSERT_TRUE(PlayerPrefs::Save());
    rapidjson::Document d;
    std::string text = ReadText(file);
    d.Parse(text.c_str());
    ASSERT_FALSE(d.HasParseError()) << text;
    EXPECT_TRUE(d["flag"].IsTrue());
    EXPECT_EQ(d["list"].Size(), 3u);
    EXPECT_TRUE(d["none"].IsNull());
    EXPECT_EQ(d["big"].GetInt64(), 3000000000);
    EXPECT_EQ(d["huge"].GetDouble(), 1e300);
    EXPECT_STREQ(d["obj"]["k"].GetString(), "v");
    EXPECT_EQ(d["n"].GetInt(), 6);
    EXPECT_EQ(d["ratio"].GetDouble(), 0.25);
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsMovedAsideAndNeverOverwritten) {
    // Each text must be refused as a whole. The split literal in the second case ends the \x01
    // escape before the digit 2, which would otherwise be read as part of it.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"stray byte", "{\"coins\":12}x"},
        {"stray byte inside",
         "{\"coins\":1\x01"
         "2}"},
        {"cut short", "{\"coins\":12,\"na"},
        {"empty", ""},
        {"not an object", "[1,2]"},
        // A crash here would come back at every start until the file is removed by hand.
        {"nested past the limit",
         "{\"coins\":12,\"kept\":" + std::string(104000, '[') + std::string(104000, ']') + "}"},
    };
    int n = 0;
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        ++n;
        // The suffix counts up because files from earlier passes stay in the folder: the first
        // case lands in prefs.json.bad-1, the sixth in prefs.json.bad-6.
        const fs::path aside = dir / ("prefs.json.bad-" + std::to_string(n));
        WriteText(file, text);
        logs.clear();
        EXPECT_FALSE(PlayerPrefs::UseFile(file.string()));
        EXPECT_TRUE(Logged(LogType::Warning, "moved aside to " + aside.string()));
        EXPECT_EQ(ReadText(aside), text);
        EXPECT_FALSE(fs::exists(file));
        // Nothing is salvaged, even where the text holds a complete "coins":12 before the damage.
        EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
        // Although UseFile returned false, the path stays in use: new values are saved there, and
        // the copy set aside must remain unchanged.
        PlayerPrefs::SetInt("coins", n);
        ASSERT_TRUE(PlayerPrefs::Save());
        Reopen(file);
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), n);
        EXPECT_EQ(ReadText(aside), text);
    }
    for (int i = 1; i <= n; ++i) EXPECT_TRUE(fs::exists(dir / ("prefs.json.bad-" + std::to_string(i))));
}

TEST_F(PlayerPrefsTest, AKilledWritesTemporaryIsClearedAndTheFileKept) {
    WriteText(file, R"({"coins":12})");
    // Stands for a write that was cut off before its temporary replaced the real file.
    WriteText(dir / "prefs.json.tmp", R"({"coi)");
    ASSERT_TRUE(PlayerPrefs::UseFile(file.string()));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST_F(PlayerPrefsTest, AFailedWriteStaysPendingAndIsReportedOnce) {
    ASSERT_TRUE(PlayerPrefs::UseFile(file.string()));
    // Creating the subfolder turns the preferences path itself into a non-empty folder.
    fs::create_directories(file / "in-the-way");  // the rename cannot replace a folder
    PlayerPrefs::SetInt("coins", 3);
    EXPECT_FALSE(PlayerPrefs::Save());
    // The second attempt fails as well but must not add another error, hence the count of 1 below.
    EXPECT_FALSE(PlayerPrefs::Save());
    int errors = 0;
    for (const auto& [t, m] : logs)
        errors += t == LogType::Error && m.find("cannot write") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    fs::remove_all(file);
    // No value is set again here, so 3 can reach the disk only if the failed writes left it
    // pending.
    EXPECT_TRUE(PlayerPrefs::Save());
    Reopen(file);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
}

struct PlayerPrefsEngineTest : PlayerPrefsTest {
    // Must be declared before engine: that member's initialiser assigns clock, and a later
    // declaration would reset it to null afterwards. The engine owns the object, so the pointer is
    // valid only while the engine lives.
    ManualClock* clock = nullptr;
    std::unique_ptr<Engine> engine = [this] {
        auto c = std::make_unique<ManualClock>();
        clock = c.get();
        return std::make_unique<Engine>(std::move(c));
    }();
    void Frame() {
        clock->Advance(0.1);
        engine->Step();
    }
    // The base fixture has already created the folder, and the engine member exists, by the time
    // this body runs.
    PlayerPrefsEngineTest() { EXPECT_TRUE(PlayerPrefs::UseFile(file.string())); }
};

TEST_F(PlayerPrefsEngineTest, AChangeIsOnDiskWhenItsFrameEnds) {
    auto* setter = GameObject::Create("s")->AddComponent<Setter>();
    setter->key = "level";
    setter->value = 4;
    setter->onUpdate = true;
    Frame();
    Reopen(file);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);

    // Frames that change nothing, setting the same value included, write nothing.
    fs::remove(file);
    // The setter is still active and stores 4 in both frames. As the file has just been deleted,
    // any write would bring it back.
    Frame();
    Frame();
    EXPECT_FALSE(fs::exists(file));
    setter->value = 5;
    Frame();
    Reopen(file);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
}

TEST_F(PlayerPrefsEngineTest, PauseAndQuitWriteWhatChanged) {
    PlayerPrefs::SetString("name", "ada");
    // No frame has run since the change, so the pause itself has to write it.
    engine->SendPause(true);
    Reopen(file);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "ada");

    auto* setter = GameObject::Create("s")->AddComponent<Setter>();
    setter->key = "quitAt";
    setter->value = 9;
    // The value is set inside the quit hook, so the final write must come after the hooks have
    // run.
    setter->onQuit = true;
    engine->Quit();
    Reopen(file);
    EXPECT_EQ(PlayerPrefs::GetInt("quitAt"), 9);
    // The name was loaded again by Reopen and must survive the write made on quitting.
    EXPECT_EQ(PlayerPrefs::GetString("name"), "ada");
}

}  // namespace
