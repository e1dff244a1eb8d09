/*
 * Follows configuration tables from raw bytes to typed lookups. A table parses its rows in file
 * order and finds them by the hash of their key; a load ends as OK or Failed and is reported
 * through a callback, and a manager keeps tables under numeric ids. Malformed bytes throw when
 * they are parsed directly but become a Failed result when they arrive through OnLoadCompleted.
 * The tests deliver loaded assets by hand, and many compare log lines, whose wording and order are
 * part of what is checked.
 */
#include "framework/EzAssetConfig.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/EzCfgManager.h"
#include "framework/EzDebug.h"
#include "framework/KelvCfgLanguage.h"
#include "framework/KelvCfgLanguageTab.h"
#include "framework/KelvCfgLevelConfigTab.h"
#include "framework/KelvLanguageWrapper.h"
#include "platform/engine/Debug.h"

namespace {

// Framework lines and engine lines, in order.
struct Lines : ILogger {
    // Takes lines from both logs, so their relative order can be seen; the "engine: " prefix tells
    // them apart.
    std::vector<std::string> lines;
    int token;
    Lines() {
        EzDebug::SetLogger(this);
        token = platform::Debug::AddReceiver(
            [this](const std::string& m, const std::string&, LogType) { lines.push_back("engine: " + m); });
    }
    // Both logs hold this object's address, so both must let go of it before it is destroyed.
    ~Lines() override {
        EzDebug::SetLogger(nullptr);
        platform::Debug::RemoveReceiver(token);
    }
    void Log(const std::string& m, const std::string&, LogType) override { lines.push_back(m); }
    void Release() override {}
};

struct Row {
    std::string key, scn, tcn, en;
};

// Builds the bytes of a language table: for each row six header bytes and four counted strings,
// then the given number of zero bytes. All rows together must fit in 4096 bytes.
std::vector<uint8_t> LanguageTable(const std::vector<Row>& rows, int trailing = 0) {
    EzByteBuffer b(4096);
    for (const auto& r : rows) {
        for (int i = 0; i < 6; ++i) b.WriteByte(0xAB);  // row header, never read
        b.WriteUTF(r.key);
        b.WriteUTF(r.scn);
        b.WriteUTF(r.tcn);
        b.WriteUTF(r.en);
    }
    for (int i = 0; i < trailing; ++i) b.WriteByte(0);
    // Cuts the result at the writer index, since the unused rest of the storage would otherwise be
    // parsed as rows.
    return {b.Buf().begin(), b.Buf().begin() + b.WriterIndex()};
}

EzLoadedAsset TextAsset(std::vector<uint8_t> bytes) { return {true, std::move(bytes)}; }

enum class Suit { Hearts, Spades };

}  // namespace

// Must appear before IndexToEnum is first used with Suit, because a specialisation cannot follow
// the use that would instantiate the general template.
template <>
struct EzCfgEnum<Suit> {
    // The values are listed by hand, so a new Suit has to be added here as well.
    static bool IsDefined(int v) { return v == 0 || v == 1; }
};

TEST(EzAssetConfigTest, RowsInFileOrderAndDuplicateIdsDropped) {
    Lines log;
    KelvCfgLanguage table;
    table.Res = "cfg/language";
    // The 5 trailing zeros are shorter than a six-byte row header, so they end the table and do
    // not start a row.
    table.ParseDataFromCustomData(LanguageTable(
        {{"hello", "s1", "t1", "Hello"}, {"bye", "s2", "t2", "Bye"}, {"hello", "s3", "t3", "Again"}}, 5));
    int hello = KelvLanguageWrapper::KeyHash("hello"), bye = KelvLanguageWrapper::KeyHash("bye");
    // The third row repeats "hello" and is dropped: the first row keeps its place and its texts.
    EXPECT_EQ(table.GetTabKeys(), (std::vector<int>{hello, bye}));
    EXPECT_EQ(table.GetTabCount(), 2);
    auto* tab = dynamic_cast<KelvCfgLanguageTab*>(table.GetTab(KelvLanguageWrapper("hello").HashCode));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->DicEN, "Hello");
    EXPECT_EQ(tab->DicSCN, "s1");
    EXPECT_EQ(tab->DicTCN, "t1");
    ASSERT_EQ(log.lines.size(), 1u);
    // The message still names the resource because it is written during parsing; Res is cleared
    // afterwards, as checked at the end.
    EXPECT_EQ(log.lines[0],
              "The key is already exist. Type is KelvCfgLanguage ResId is cfg/language, Key is " +
                  std::to_string(hello));

    EXPECT_EQ(table.GetTab(12345), nullptr);
    EXPECT_EQ(log.lines.back(), "engine: Faild to get tab. Key is 12345");
    EXPECT_FALSE(table.ContainsKey(12345));
    EXPECT_TRUE(table.Bytes().empty()) << "bytes are released after parsing";
    EXPECT_EQ(table.Res, "");
}

TEST(EzAssetConfigTest, ShortTablesAndBrokenRows) {
    KelvCfgLanguage table;
    table.ParseDataFromCustomData(std::vector<uint8_t>(5, 0));
    EXPECT_EQ(table.GetTabCount(), 0);
    // Six bytes are a complete header, so a row is begun and then fails on its first string.
    EXPECT_THROW(table.ParseDataFromCustomData(std::vector<uint8_t>(6, 0)), std::out_of_range);

    auto bytes = LanguageTable({{"a", "1", "2", "3"}, {"b", "1", "2", "3"}});
    // The last string, "3", takes 4 bytes: two for the count, the letter and a zero. Cutting 3
    // leaves half of the count.
    bytes.resize(bytes.size() - 3);  // the second row is cut short
    EXPECT_THROW(table.ParseDataFromCustomData(bytes), std::out_of_range);
    // Rows read before the failure stay in the table.
    EXPECT_EQ(table.GetTabKeys(), (std::vector<int>{KelvLanguageWrapper::KeyHash("a")}));
    table.ParseDataFromCustomData({});
    EXPECT_EQ(table.GetTabCount(), 0) << "parsing again drops the old rows";
}

TEST(EzAssetConfigTest, LoadLifecycle) {
    Lines log;
    KelvCfgLanguage table;
    std::vector<ZemvResult> reported;
    auto cb = [&](EzCfgAsset& asset, ZemvResult r) {
        EXPECT_EQ(&asset, &table);
        reported.push_back(r);
    };
    table.Load("cfg/a", cb);
    EXPECT_EQ(table.Result, ZemvResult::Loading);
    EXPECT_FALSE(table.IsLoadDone());
    EXPECT_TRUE(log.lines.empty());
    // Loading again while a load is pending unloads the first one. That is logged but not reported
    // to the callback, as the single OK below shows.
    table.Load("cfg/b", cb);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Asset cfg/a is unload"}));
    EXPECT_EQ(table.Res, "cfg/b");

    auto asset = TextAsset(LanguageTable({{"k", "1", "2", "3"}}));
    table.OnLoadCompleted(&asset, 7);
    EXPECT_EQ(reported, (std::vector<ZemvResult>{ZemvResult::OK}));
    EXPECT_TRUE(table.IsLoadDone());
    EXPECT_TRUE(table.ContainsKey(KelvLanguageWrapper::KeyHash("k")));
    EXPECT_EQ(table.Res, "") << "the handle is cleared after parsing";
    // The load is already finished, so a late second completion is ignored.
    table.OnLoadCompleted(&asset, 7);
    EXPECT_EQ(reported.size(), 1u) << "no second report";

    table.UnLoad();
    EXPECT_EQ(table.Result, ZemvResult::None);
    table.Load("cfg/c", cb);
    EzLoadedAsset notText{false, {}};
    table.OnLoadCompleted(&notText, 8);
    EXPECT_EQ(reported.back(), ZemvResult::Failed);
    EXPECT_EQ(log.lines.back(), "engine: Failed to prepare ZemvAssetText. Res id cfg/c");
    // Done means that the load has ended, not that it succeeded; success has to be read from the
    // result.
    EXPECT_TRUE(table.IsLoadDone());

    table.Load("cfg/d", cb);
    // Six zeros pass as the header, and the next two give a string count of 0, which the byte
    // buffer refuses.
    auto broken = TextAsset(std::vector<uint8_t>(8, 0));
    table.OnLoadCompleted(&broken, 9);  // malformed content is reported, never thrown
    EXPECT_EQ(reported.back(), ZemvResult::Failed);
}

TEST(EzAssetConfigTest, ManagerRegistersTablesOnce) {
    Lines log;
    EzCfgManager& m = EzCfgManager::Instance();
    // The manager is a single shared instance, so it is reset here and at the end to keep ids from
    // leaking between tests.
    m.ResetForTests();
    m.Init(3, "sandbox.bin");
    EXPECT_TRUE(m.IsInit());
    EXPECT_EQ(m.ResourceCfgID(), 3);
    EXPECT_EQ(m.SandboxResourceFileName(), "sandbox.bin");

    m.Load<KelvCfgLanguage>(1, "cfg/language", nullptr);
    EXPECT_EQ(m.Result(1), ZemvResult::Loading);
    m.Load<KelvCfgLanguage>(1, "cfg/other", nullptr);
    // The factory returns no table, so nothing is registered under id 2 and its result stays None.
    // Id 1 keeps its first table in the same way, whatever the second call names.
    m.Load(2, "cfg/x", [] { return std::unique_ptr<EzAssetConfig>(); }, nullptr);
    EXPECT_EQ(m.Result(2), ZemvResult::None);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Config 1 is already exist.", "Config 2 is invalid."}));

    auto asset = TextAsset(LanguageTable({{"play", "s", "t", "Play"}}));
    m.GetConfig(1)->OnLoadCompleted(&asset, 1);
    EXPECT_EQ(m.Result(1), ZemvResult::OK);
    int play = KelvLanguageWrapper::KeyHash("play");
    EXPECT_NE(EzCfgManager::GetConfig<KelvCfgLanguage>(1), nullptr);
    // The inner parentheses keep the macro from splitting its arguments at the comma between the
    // template call's arguments.
    ASSERT_NE((EzCfgManager::GetTab<KelvCfgLanguageTab>(1, play)), nullptr);
    EXPECT_EQ((EzCfgManager::GetTab<KelvCfgLanguageTab>(1, play)->DicEN), "Play");
    EXPECT_TRUE(EzCfgManager::ContainsKey(1, play));

    log.lines.clear();
    EXPECT_EQ(m.GetConfig(9), nullptr);
    EXPECT_EQ((EzCfgManager::GetTab<KelvCfgLanguageTab>(9, play)), nullptr);
    EXPECT_FALSE(EzCfgManager::ContainsKey(9, play));
    // One line from each of the three lookups above, since even ContainsKey reports an unknown
    // config.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0], "Not found config 9, the config is not loaded.");
    EXPECT_EQ(m.Result(9), ZemvResult::None);
    m.ResetForTests();
}

TEST(EzAssetConfigTest, EnumIndicesAreConvertedEvenWhenUndefined) {
    Lines log;
    EXPECT_EQ(EzCfgTab::IndexToEnum<Suit>(1), Suit::Spades);
    EXPECT_TRUE(log.lines.empty());
    // The undefined number is logged but still converted, so callers can receive a value that the
    // enumeration does not name.
    EXPECT_EQ(static_cast<int>(EzCfgTab::IndexToEnum<Suit>(7)), 7);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"engine: Invalid enum value. 7"}));
}

TEST(EzAssetConfigTest, LevelSettingsRow) {
    KelvCfgLevelConfigTab defaults;
    EXPECT_EQ(defaults.UndoCoin, 100);
    EXPECT_EQ(defaults.BottomLeftD, 100);
    // Seven ints of 4 bytes fill the 28 exactly, so reading one field too many would throw.
    EzByteBuffer b(28);
    // Each field gets a different value, so two fields read in the wrong order would show.
    for (int i = 1; i <= 7; ++i) b.WriteInt(i * 10);
    KelvCfgLevelConfigTab row;
    row.ReadByte(b);
    EXPECT_EQ(row.UndoCoin, 10);
    EXPECT_EQ(row.SupplyCoin, 20);
    EXPECT_EQ(row.WildCoin, 30);
    EXPECT_EQ(row.CoinMin, 40);
    EXPECT_EQ(row.CoinMax, 50);
    EXPECT_EQ(row.BottomLeftA, 60);
    EXPECT_EQ(row.BottomLeftD, 70);
}
