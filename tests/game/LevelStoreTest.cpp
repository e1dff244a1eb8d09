/*
 * Checks the packed level store from both ends: the levelstore tool that builds it, run as a child
 * process, and LevelDataConfig, which answers requests for a level's text. Use puts a store held
 * in memory behind the shared config, and Ask then sends one request and returns its answer. Some
 * tests cut or hand-build the bytes to pin what is logged and answered for damaged input, and the
 * last one starts a room from a store the tool wrote. As the config is a single shared instance, a
 * test has to set its own source before asking.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "GameTestSupport.h"
#include "framework/App.h"
#include "framework/FileUtility.h"
#include "game/cards/NumberCard.h"
#include "game/store/LevelStoreWriter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

using namespace QoroGame;
using gametest::Fixture;
using gametest::MemoryStore;

class LevelStore : public gametest::GameTest {
protected:
    std::string dir = ::testing::TempDir() + "qoro_levelstore_" + std::to_string(::getpid());

    void SetUp() override {
        GameTest::SetUp();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        GameTest::TearDown();
    }

    // Runs tools/levelstore; answers its exit status.
    int Tool(const std::string& args) {
        std::string command = std::string(QORO_LEVELSTORE_TOOL) + " " + args + " > /dev/null 2>&1";
        // This is the raw wait status from std::system, not the decoded exit code: an exit with 1
        // usually arrives as 256. Callers may therefore only compare it with 0.
        return std::system(command.c_str());
    }
    // Runs the tool with its console caught; answers the exit status.
    int Tool(const std::string& args, std::string& console) {
        std::string file = dir + "/console.txt";
        int status =
            std::system((std::string(QORO_LEVELSTORE_TOOL) + " " + args + " > " + file + " 2>&1").c_str());
        std::ifstream in(file);
        console.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Decodes the wait status, so callers can compare with an exact exit code. -1 stands for a
        // run that did not exit by itself, such as one ended by a signal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string FixturePath(const std::string& name) {
        return std::string(QORO_FIXTURES_DIR) + "/game/" + name;
    }
    std::vector<uint8_t> ToolStore(bool encrypt) {
        std::string out = dir + (encrypt ? "/enc.bytes" : "/plain.bytes");
        // Levels 1 and 2 get their numbers from the file names and level 3 from an explicit
        // prefix, so both ways of numbering are used. The check is an EXPECT because ASSERT cannot
        // be used in a function that returns a value.
        EXPECT_EQ(
            Tool(std::string(encrypt ? "--encrypt " : "") + "-o " + out + " " + FixturePath("level1.json") +
                 " " + FixturePath("level2.json") + " 3=" + FixturePath("level3.json")),
            0);
        return gametest::ReadBytes(out);
    }

    LevelDataConfig& Use(std::vector<uint8_t> bytes, bool encrypt = false) {
        auto& config = LevelDataConfig::Instance();
        config.SetSource(std::make_unique<MemoryStore>(std::move(bytes)));
        // Setting the flag after the source is early enough, as the store is not loaded until a
        // level is asked for.
        config.IsEncryipt = encrypt;
        return config;
    }
    // The answer to one request, asked and answered at once.
    std::optional<std::string> Ask(int level) {
        // The outer optional tells whether the callback ran at all, the inner one is the answer
        // itself. The callback writes to this local, so Ask fits only a source that delivers
        // before GetConfig returns.
        std::optional<std::optional<std::string>> answer;
        LevelDataConfig::Instance().GetConfig(level,
                                              [&](const std::optional<std::string>& text) { answer = text; });
        EXPECT_TRUE(answer.has_value()) << level;
        return answer.value_or("<unanswered>");
    }
    static void PutInt(std::vector<uint8_t>& out, int32_t v) {
        // Lowest byte first, as the store keeps its ints: -5 becomes FB FF FF FF.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    }
};

TEST_F(LevelStore, TheToolsStoreReadsBackPlainAndEnciphered) {
    for (bool encrypt : {false, true}) {
        auto bytes = ToolStore(encrypt);
        ASSERT_GT(bytes.size(), 4u);
        EXPECT_TRUE(std::equal(FileUtility::fileHead.begin(), FileUtility::fileHead.end(), bytes.begin()));
        Use(bytes, encrypt);
        EXPECT_EQ(Ask(1), Fixture("level1.json")) << encrypt;
        EXPECT_EQ(Ask(2), Fixture("level2.json")) << encrypt;
        EXPECT_EQ(Ask(3), Fixture("level3.json")) << encrypt;  // expands far beyond twice its size
        EXPECT_EQ(Ask(4), "");
        EXPECT_EQ(LevelDataConfig::Instance().LevelCount(), 3u);
    }
    Use(ToolStore(true), false);  // enciphered but read as plain: nothing usable
    EXPECT_NE(Ask(1), Fixture("level1.json"));
}

TEST_F(LevelStore, TheApplicationObjectsFlagWinsOverTheSetting) {
    struct QuietApp : App {
        void OnInit() override {}
        void OnQuit() override {}
    };
    platform::Engine engine;
    auto* app = platform::GameObject::Create("App")->AddComponent<QuietApp>();
    ASSERT_EQ(App::Instance(), app);
    for (bool encrypt : {false, true}) {
        app->IsEncryipt = encrypt;
        // The config gets the opposite of the application's flag, so the text can only come out
        // right if the application's flag is the one used.
        Use(ToolStore(encrypt), !encrypt);
        EXPECT_EQ(Ask(1), Fixture("level1.json")) << encrypt;
    }
    // Otherwise the instance could carry its flag into later tests, where it would win over the
    // setting passed to Use.
    SingleBehavior<App>::ResetInstanceForTests();
}

TEST_F(LevelStore, TheToolRefusesBadLevels) {
    // One level has id 1 at position 0, the other has no table cards. The streams that write them
    // are temporaries, so both files are closed and complete before the tool runs.
    std::string bad = dir + "/level9.json", noTable = dir + "/level10.json";
    { std::ofstream(bad) << R"({"cardArr":[{"id":1}]})"; }
    { std::ofstream(noTable) << R"({"bottomNum":5,"cardArr":[]})"; }
    EXPECT_NE(Tool("-o " + dir + "/x.bytes " + bad), 0);
    EXPECT_NE(Tool("-o " + dir + "/x.bytes " + noTable), 0);
    EXPECT_NE(
        Tool("-o " + dir + "/x.bytes 1=" + FixturePath("level1.json") + " 1=" + FixturePath("level2.json")),
        0);
    EXPECT_NE(Tool(FixturePath("level1.json")), 0);  // no output named
    // A refused run must not leave an output file behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(dir + "/x.bytes"));
    EXPECT_EQ(LevelStoreWriter::LevelOfFileName("/a/level12.json"), 12);
    EXPECT_EQ(LevelStoreWriter::LevelOfFileName("/v3/level12.json"), 12);  // only the name counts
    EXPECT_EQ(LevelStoreWriter::LevelOfFileName("demo.json"), 0);
    EXPECT_EQ(LevelStoreWriter::LevelOfFileName("v2-level4.json"), 0);  // 24? 4? refused, not guessed
}

// What the tool says about a level an author wrote: the reason it refuses
// one, with the field path or the text position, and warnings that do not
// stop it.
TEST_F(LevelStore, TheToolNamesWhatIsWrongWithALevel) {
    const std::string card = R"({"id":0,"p":true})";
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        int status;
        const char* said;
    };
    // The second line of the bad JSON has two blanks and then text up to the comma in column 10,
    // so the brace that should not follow it is in column 11. With one seed in ss the only valid
    // stage start is 0, so the 1 in st[1] is refused.
    const Case cases[] = {
        {"a good level", "level1.json", R"({"cardArr":[)" + card + R"(],"ss":[7],"st":[0]})", 0,
         "level1.json -> level 1"},
        {"no table cards", "level2.json", R"({"cardArr":[],"ss":[7],"st":[0]})", 1, "no table cards"},
        {"stages without seeds", "level3.json", R"({"cardArr":[)" + card + R"(],"ss":[],"st":[0]})", 1,
         "ss is empty, but st names seed stages"},
        {"a stage past the seeds", "level4.json", R"({"cardArr":[)" + card + R"(],"ss":[7],"st":[0,1]})", 1,
         "st[1]: stage start 1 is outside ss (1 seeds)"},
        {"a misspelt key is warned about", "level5.json",
         R"({"cardArr":[{"id":0,"nn":3}],"ss":[7],"st":[0],"bottomnum":4})", 0,
         "warning: " /* path follows */},
        {"a value of the wrong kind", "level6.json", R"({"cardArr":[{"id":0,"f":[1,"x"]}]})", 1,
         "cardArr[0].f[1] is not an int"},
        {"bad JSON", "level7.json", "{\"cardArr\":[\n  {\"id\":0,}]}", 1, "line 2 column 11"},
        {"a value out of range", "level8.json", R"({"cardArr":[{"id":0,"n":13}],"ss":[7],"st":[0]})", 1,
         "cardArr[0].n: number 13 out of range"},
        {"a name with two numbers", "v2-level9.json", R"({"cardArr":[)" + card + "]}", 1,
         "the name gives no level number"},
        {"nesting past the limit", "level10.json",
         "{\"cardArr\":" + std::string(104000, '[') + std::string(104000, ']') + "}", 1,
         "line 1 column 523: nested deeper than 512 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = dir + "/" + c.file, console;
        { std::ofstream(path) << c.text; }
        EXPECT_EQ(Tool("-o " + dir + "/out.bytes " + path, console), c.status);
        EXPECT_NE(console.find(c.said), std::string::npos) << console;
    }
    std::string console;
    // The loop looked for no more than the word warning. This second run on the file it left
    // behind checks that both unknown keys are named with their paths and that warnings keep the
    // exit code at 0.
    ASSERT_EQ(Tool("-o " + dir + "/out.bytes " + dir + "/level5.json", console), 0);
    EXPECT_NE(console.find("level5.json: cardArr[0].nn: unknown key, ignored"), std::string::npos) << console;
    EXPECT_NE(console.find("level5.json: bottomnum: unknown key, ignored"), std::string::npos) << console;
    // An explicit number settles a name the tool will not read one from.
    EXPECT_EQ(Tool("-o " + dir + "/out.bytes 9=" + dir + "/v2-level9.json", console), 0);
    EXPECT_NE(console.find("v2-level9.json -> level 9"), std::string::npos) << console;
}

TEST_F(LevelStore, CutRecordsAndDuplicates) {
    auto plain = ToolStore(false);
    // A record is a level number, a data length and the data, both ints being four bytes, lowest
    // first. After the 4-byte header, bytes 4 to 7 hold the first level and bytes 8 to 11 its
    // length, so a length of 100 would end the record at 4 + 8 + 100 = 112.
    size_t firstRecordEnd =
        4 + 8 + static_cast<size_t>(plain[8] | plain[9] << 8 | plain[10] << 16 | plain[11] << 24);

    // The last record's text cut short: the others are served, it is answered "".
    Use({plain.begin(), plain.end() - 10});
    EXPECT_EQ(Ask(2), Fixture("level2.json"));
    EXPECT_EQ(Ask(3), "");
    EXPECT_TRUE(log.Has("level store record of level 3 is cut short"));
    EXPECT_EQ(Ask(5), "");
    // The count is still 3, because the cut record has its level number and length whole and is
    // indexed like the others.
    EXPECT_TRUE(log.Has("level 5 is not in the level store (3 levels)"));

    // A length field cut in half ends the index before that record.
    std::vector<uint8_t> halfLength(plain.begin(),
                                    plain.begin() + static_cast<std::ptrdiff_t>(firstRecordEnd) + 6);
    // The six extra bytes are the second record's level number and half of its length.
    Use(halfLength);
    EXPECT_EQ(Ask(1), Fixture("level1.json"));
    EXPECT_EQ(LevelDataConfig::Instance().LevelCount(), 1u);
    EXPECT_TRUE(log.Has("the level store ends in 6 bytes that are no whole record"));

    // The same level twice: logged, the first record kept, later ones still indexed.
    LevelStoreWriter writer;
    // AddRaw does not turn down a repeated level, which is what lets the test build such a store.
    writer.AddRaw(1, "first");
    writer.AddRaw(1, "second");
    writer.AddRaw(2, "two");
    Use(writer.Build(false));
    EXPECT_EQ(Ask(1), "first");
    EXPECT_EQ(Ask(2), "two");
    EXPECT_TRUE(log.Has("level store holds level 1 twice; the first record is kept"));
}

TEST_F(LevelStore, BrokenRecordsAreAnsweredEmpty) {
    std::vector<uint8_t> store(FileUtility::fileHead.begin(), FileUtility::fileHead.end());
    PutInt(store, 4);
    PutInt(store, 3);
    store.insert(store.end(), {0xFF, 0xFF, 0xFF});  // not LZF
    PutInt(store, 9);
    PutInt(store, -5);
    LevelStoreWriter writer;
    writer.AddRaw(1, "after the bad length");
    auto good = writer.Build(false);
    // The writer's own 4-byte header is skipped to append just its record. That record is intact,
    // yet it cannot be reached, since a negative length does not tell where the next record
    // starts.
    store.insert(store.end(), good.begin() + 4, good.end());
    Use(store);
    EXPECT_EQ(Ask(4), "");
    EXPECT_TRUE(log.Has("level 4 in the level store does not decompress"));
    EXPECT_EQ(Ask(1), "");  // indexing stopped at the negative length
    EXPECT_TRUE(log.Has("negative length -5"));

    Use({0x81, 0x82, 0x83, 0x84});
    EXPECT_EQ(Ask(1), "");
    EXPECT_EQ(LevelDataConfig::Instance().LevelCount(), 0u);
    Use({0x81, 0x82});
    EXPECT_EQ(Ask(1), "");
    EXPECT_TRUE(log.Has("the level store is 2 bytes long, shorter than its header"));
}

TEST_F(LevelStore, RequestsWhileLoading) {
    // The second argument holds delivery back until Deliver is called. The config takes ownership
    // of the store, and the raw pointer is kept only to trigger that delivery.
    auto* store = new MemoryStore(ToolStore(false), false);
    LevelDataConfig::Instance().SetSource(std::unique_ptr<MemoryStore>(store));
    std::vector<std::string> answers;
    LevelDataConfig::Instance().GetConfig(
        1, [&](const std::optional<std::string>& t) { answers.push_back("1:" + *t); });
    // Asking again while the store is loading replaces the waiting request: the callback for level
    // 1 is never run, and only level 2 is answered.
    LevelDataConfig::Instance().GetConfig(
        2, [&](const std::optional<std::string>& t) { answers.push_back("2:" + t->substr(0, 1)); });
    EXPECT_TRUE(log.Has("GetConfig error already have request 1"));
    EXPECT_TRUE(answers.empty());
    store->Deliver();
    EXPECT_EQ(answers, (std::vector<std::string>{"2:{"}));

    bool nullAnswer = false;
    // Level 0 is answered with null, which sets it apart from the empty text given for a level the
    // store does not hold.
    LevelDataConfig::Instance().GetConfig(0, [&](const std::optional<std::string>& t) { nullAnswer = !t; });
    EXPECT_TRUE(nullAnswer);
}

TEST_F(LevelStore, AStoreThatFailsToLoadIsRetried) {
    struct Flaky : LevelStoreSource {
        int loads = 0;
        std::vector<uint8_t> bytes;
        void Load(Done done) override {
            if (++loads == 1) return done(nullptr);
            // The span is a local, so the pointer to it holds only while done runs; the bytes
            // themselves belong to the source.
            std::span<const uint8_t> s(bytes);
            done(&s);
        }
    };
    auto* flaky = new Flaky;
    flaky->bytes = ToolStore(false);
    LevelDataConfig::Instance().SetSource(std::unique_ptr<Flaky>(flaky));
    EXPECT_EQ(Ask(1), "");
    EXPECT_TRUE(log.Has("load level data error"));
    EXPECT_EQ(Ask(1), Fixture("level1.json"));
    EXPECT_EQ(Ask(2), Fixture("level2.json"));
    // The failure is not remembered: the second request loads again. The third is served without
    // another load, so the count stays at 2.
    EXPECT_EQ(flaky->loads, 2);
}

TEST_F(LevelStore, ARoomLoadsAndStartsALevelFromTheToolsStore) {
    gametest::RecordingGameApi api;
    IGameApi::Bind(&api);
    Use(ToolStore(true), true);
    std::optional<bool> loaded;
    BattleRoom::NewBattleRoom(1, 0, nullptr, [&](bool ok) { loaded = ok; });
    ASSERT_EQ(loaded, true);
    BattleRoom& room = *BattleRoom::Instance();
    EXPECT_EQ(room.Seed, 5);
    ASSERT_TRUE(room.ProcessRequest(Request::CreateRequest(RequestType::StartGame)));
    EXPECT_EQ(room.State, GameState::InGame);
    ASSERT_TRUE(room.RoomTableData);
    EXPECT_EQ(room.RoomTableData->TableList.size(), 6u);
    EXPECT_EQ(room.RoomTableData->InTableList.size(), 6u);
    auto* fifth = dynamic_cast<NumberCard*>(room.RoomTableData->TableList[5]);
    ASSERT_TRUE(fifth);
    EXPECT_EQ(fifth->CardInfo().num, 5);  // the level asks for a red five
    EXPECT_TRUE(fifth->CardInfo().IsRed());
    EXPECT_TRUE(room.RoomTableData->TableList[4]->IsPositive());
    EXPECT_FALSE(room.RoomTableData->TableList[2]->IsPositive());
    // The six table cards come out of a deck of 52, so 46 are left in the group.
    EXPECT_EQ(room.CardGroup->XGroup().size() + 6, 52u);
    EXPECT_EQ(api.responses.size(), 1u);
}

}  // namespace
