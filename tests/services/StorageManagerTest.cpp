#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/savefile/SaveFile.h"
#include "services/InstallServices.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const Bytes& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class StorageManagerTest : public servicestest::ServicesTest {
  protected:
    fs::path root = fs::temp_directory_path() / ("qoro_store_" + std::to_string(::getpid()));
    fs::path dir = root / "data";
    StorageManager& store = StorageManager::theInstance();

    StorageManagerTest() {
        fs::remove_all(root);
        fs::create_directories(dir);
        platform::Application::set_persistentDataPath(dir.string());
        store.Init();
    }
    ~StorageManagerTest() override {
        platform::SaveFile::ResetForTests();
        fs::remove_all(root);
    }
    // Garbles the last cipher block, so the padding no longer reads back.
    void Damage(const std::string& name) {
        Bytes b = ReadFile(dir / name);
        b.resize(b.size() - 1);
        WriteFile(dir / name, b);
    }
};

TEST_F(StorageManagerTest, SavesReadBackAndEachSaveIsBackedUp) {
    store.Save("abc", "player.json");
    EXPECT_EQ(store.Load("player.json"), "abc");
    Bytes first = ReadFile(dir / "player.json");
    EXPECT_EQ(first.size(), 32u);  // the vector, then one block
    EXPECT_EQ(ReadFile(dir / "player.json.bac"), first);
    store.Save("abc", "player.json");
    EXPECT_NE(ReadFile(dir / "player.json"), first);  // a fresh vector per write

    Bytes bytes = {0, 1, 2, 255, 0, 7};
    store.SaveBytes(bytes, "state.bin");
    EXPECT_EQ(store.LoadBytes("state.bin"), bytes);
    store.Save("", "empty");
    EXPECT_EQ(store.Load("empty"), "");
    EXPECT_EQ(store.Load("never-saved"), std::nullopt);
    EXPECT_FALSE(logs.Has("never-saved"));  // a first start is no failure

    // No file but the data and their backups; no temporaries left.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{".mac", "empty", "empty.bac", "empty.bac.mac", "empty.mac", "player.json",
                                        "player.json.bac", "player.json.bac.mac", "player.json.mac",
                                        "state.bin", "state.bin.bac", "state.bin.bac.mac", "state.bin.mac"}));
}

TEST_F(StorageManagerTest, ADamagedOrMissingFileIsReplacedByItsBackup) {
    store.Save("v1", "save");
    Damage("save");
    EXPECT_EQ(store.Load("save"), "v1");
    EXPECT_EQ(ReadFile(dir / "save"), ReadFile(dir / "save.bac"));
    EXPECT_TRUE(logs.Has("restoring save.bac"));

    fs::remove(dir / "save");
    EXPECT_EQ(store.Load("save"), "v1");
    EXPECT_TRUE(fs::exists(dir / "save"));

    Damage("save");
    fs::remove(dir / "save.bac");
    EXPECT_EQ(store.Load("save"), std::nullopt);  // nothing to fall back on
    EXPECT_TRUE(logs.Has("damaged file save"));
}

TEST_F(StorageManagerTest, WithBothCopiesDamagedTheLoadGivesUpAfterOneRestore) {
    store.Save("v1", "save");
    Damage("save.bac");
    Damage("save");
    Bytes backup = ReadFile(dir / "save.bac");
    EXPECT_EQ(store.Load("save"), std::nullopt);
    EXPECT_EQ(ReadFile(dir / "save"), backup);
    EXPECT_EQ(ReadFile(dir / "save.bac"), backup);
    auto line = logs.Find("StorageManager load after restore");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->type, LogType::Error);
}

TEST_F(StorageManagerTest, AFileUnderAnotherPasswordIsNotRead) {
    // A fixed vector keeps the outcome of the wrong key reproducible.
    platform::SaveFile::SetIvSourceForTests(
        [](std::span<uint8_t, 16> iv) { std::fill(iv.begin(), iv.end(), 0x5a); });
    platform::SaveFileSettings other = *store.settings();
    other.password += "x";
    std::string text = "coins=100";
    ASSERT_TRUE(platform::SaveFile::Write(other, "foreign",
                                          {reinterpret_cast<const uint8_t*>(text.data()), text.size()}));
    EXPECT_EQ(store.Load("foreign"), std::nullopt);
    EXPECT_TRUE(logs.Has("wrong password or damaged file"));
}

// Damage that still deciphers is caught by the integrity record, so the
// backup answers instead of altered content.
TEST_F(StorageManagerTest, AFlippedBitAnywhereSendsTheLoadToTheBackup) {
    store.Save("{\"coins\":1200,\"level\":37}", "save");  // 16 + 32 bytes, the record 4 + 32
    struct Case {
        const char* file;
        size_t bit;
    };
    const std::vector<Case> cases = {{"save", 0},      {"save", 77},     {"save", 127},    {"save", 128},
                                     {"save", 200},    {"save", 255},    {"save", 300},    {"save", 383},
                                     {"save.mac", 0},  {"save.mac", 31}, {"save.mac", 32}, {"save.mac", 150},
                                     {"save.mac", 287}};
    const Bytes good = ReadFile(dir / "save");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " bit " + std::to_string(c.bit));
        Bytes bad = ReadFile(dir / c.file);
        ASSERT_LT(c.bit / 8, bad.size());
        bad[c.bit / 8] ^= static_cast<uint8_t>(1u << (c.bit % 8));
        WriteFile(dir / c.file, bad);
        logs.Clear();
        EXPECT_EQ(store.Load("save"), "{\"coins\":1200,\"level\":37}");
        EXPECT_TRUE(logs.Has("damaged file save")) << c.file;
        EXPECT_TRUE(logs.Has("restoring save.bac"));
        EXPECT_EQ(ReadFile(dir / "save"), good);
        EXPECT_EQ(store.Load("save"), "{\"coins\":1200,\"level\":37}");  // the restored pair is sound
    }
}

// Saves of an earlier build, with no integrity record anywhere, still load,
// also after the store's first checked write.
TEST_F(StorageManagerTest, AStoreOfAnEarlierBuildStillLoads) {
    store.Save("from an older build", "old");
    for (const char* record : {"old.mac", "old.bac.mac", ".mac"}) fs::remove(dir / record);
    EXPECT_EQ(store.Load("old"), "from an older build");
    EXPECT_FALSE(logs.Has("StorageManager load"));
    store.Init();  // the next start, with this build
    store.Save("new", "other");
    EXPECT_EQ(store.Load("old"), "from an older build");
    EXPECT_FALSE(logs.Has("StorageManager load"));
    Damage("old");  // a legacy file that fails to decipher still falls back on its backup
    EXPECT_EQ(store.Load("old"), "from an older build");
}

// Once the store has integrity records, a file that lost its own is damaged
// and the backup answers, even when its content still deciphers.
TEST_F(StorageManagerTest, AFileThatLostItsIntegrityRecordLoadsFromTheBackup) {
    const std::string content = "{\"coins\":1200,\"level\":37}";
    store.Save(content, "save");
    Bytes file = ReadFile(dir / "save");
    file[16] ^= 0x01;  // the first cipher block: the rest still deciphers
    WriteFile(dir / "save", file);
    fs::remove(dir / "save.mac");
    EXPECT_EQ(store.Load("save"), content);
    EXPECT_TRUE(logs.Has("damaged file save: its integrity record is missing; restoring save.bac"));
    EXPECT_EQ(store.Load("save"), content);  // the restored pair is sound

    // Without the backup there is nothing to answer but null, with the reason.
    fs::remove(dir / "save.mac");
    fs::remove(dir / "save.bac");
    fs::remove(dir / "save.bac.mac");
    logs.Clear();
    EXPECT_EQ(store.Load("save"), std::nullopt);
    EXPECT_TRUE(logs.Has("damaged file save: its integrity record is missing"));
}

// A slot and its integrity record copied over another slot are refused there:
// the other slot's backup answers.
TEST_F(StorageManagerTest, ASlotCopiedOverAnotherIsRefused) {
    store.Save("{\"coins\":99999}", "slot1");
    store.Save("{\"coins\":12}", "slot2");
    for (const char* suffix : {"", ".mac"})
        fs::copy_file(dir / ("slot1" + std::string(suffix)), dir / ("slot2" + std::string(suffix)),
                      fs::copy_options::overwrite_existing);
    EXPECT_EQ(store.Load("slot2"), "{\"coins\":12}");
    EXPECT_TRUE(logs.Has("damaged file slot2"));
    EXPECT_EQ(store.Load("slot1"), "{\"coins\":99999}");
}

// A save killed in its write or in its backup leaves loadable data, and the
// next start clears what the kill left behind.
TEST_F(StorageManagerTest, AKilledSaveNeverLeavesAFileCalledDamaged) {
    using K = platform::SaveFile::KillPoint;
    struct Case {
        const char* what;
        K point;
        int spared;  // 0: the write is killed, 1: the backup copy after it
        const char* afterKill;
    };
    const std::vector<Case> cases = {
        {"write, before the renames", K::BeforeRenames, 0, "v1"},
        {"write, between the renames", K::BetweenRenames, 0, "v1"},
        {"backup, before the renames", K::BeforeRenames, 1, "v2"},
        {"backup, between the renames", K::BetweenRenames, 1, "v2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.Delete("save");
        store.Save("v1", "save");
        platform::SaveFile::SetKillPointForTests(c.point, c.spared);
        EXPECT_THROW(store.Save("v2", "save"), std::runtime_error);
        platform::SaveFile::SetKillPointForTests(K::None);
        logs.Clear();
        store.Init();  // the next start
        EXPECT_TRUE(logs.Has("StorageManager removed"));
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_NE(e.path().extension(), ".savetmp") << e.path();
        EXPECT_EQ(store.Load("save"), c.afterKill);
        EXPECT_FALSE(logs.Has("damaged"));
        // The backup still holds the last save whose backup finished.
        Damage("save");
        EXPECT_EQ(store.Load("save"), "v1");
        EXPECT_FALSE(logs.Has("load after restore"));
    }
}

TEST_F(StorageManagerTest, DeleteRemovesTheFileAndItsBackup) {
    store.Save("v1", "save");
    store.Delete("save");
    EXPECT_FALSE(fs::exists(dir / "save"));
    EXPECT_FALSE(fs::exists(dir / "save.bac"));
    // Their integrity records went too; the store's own record stays.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::exists(dir / ".mac"));
    EXPECT_EQ(store.Load("save"), std::nullopt);
    store.Delete("save");  // nothing left to delete is fine
}

TEST_F(StorageManagerTest, NamesThatLeaveTheFolderAreRefused) {
    for (std::string name : {"../escape", "/tmp/escape", "a/../../escape", "", "sub/.."}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(store.Save("x", name), std::runtime_error);
        EXPECT_THROW(store.Delete(name), std::runtime_error);
        EXPECT_EQ(store.Load(name), std::nullopt);
    }
    EXPECT_FALSE(fs::exists(root / "escape"));
    EXPECT_FALSE(fs::exists("/tmp/escape"));
    store.Save("deep", "sub/slot1");  // a folder of its own inside the store is fine
    EXPECT_EQ(store.Load("sub/slot1"), "deep");
}

// The store's own suffixes are no names: "slot.json.bac" would overwrite the
// backup of "slot.json".
TEST_F(StorageManagerTest, TheStoresOwnSuffixesAreRefusedAsNames) {
    store.Save("mine", "slot.json");
    const Bytes backup = ReadFile(dir / "slot.json.bac");
    for (std::string name : {"slot.json.bac", "slot.json.mac", "slot.json.savetmp", "sub/x.bac", "x.bac.bac"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(store.Save("theirs", name), std::runtime_error);
        EXPECT_THROW(store.Backup(name), std::runtime_error);
        EXPECT_THROW(store.Delete(name), std::runtime_error);
        logs.Clear();
        EXPECT_EQ(store.Load(name), std::nullopt);
        EXPECT_TRUE(logs.Has("reserved file name"));
    }
    EXPECT_EQ(ReadFile(dir / "slot.json.bac"), backup);
    Damage("slot.json");
    EXPECT_EQ(store.Load("slot.json"), "mine");
    store.Save("fine", "slot.json.bak");  // only the exact suffixes are the store's
    EXPECT_EQ(store.Load("slot.json.bak"), "fine");
}

// A release build that kept the development password (as the tests' build
// does) says so at start; other builds stay quiet.
TEST_F(StorageManagerTest, AReleaseWithTheDevelopmentPasswordWarns) {
    EXPECT_FALSE(StorageManager::WarnIfDevelopmentPassword(false));
    EXPECT_FALSE(logs.Has("development password"));
    EXPECT_TRUE(StorageManager::WarnIfDevelopmentPassword(true));
    auto line = logs.Find("StorageManager: this release build keeps saves under the development password");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->type, LogType::Warning);
    EXPECT_EQ(line->text.find(store.settings()->password), std::string::npos);
}

TEST_F(StorageManagerTest, ThePasswordIsNeverLoggedAndUseBeforeInitThrows) {
    store.Save("abc", "p");
    Damage("p");
    store.Load("p");
    const std::string password = store.settings()->password;
    EXPECT_FALSE(password.empty());
    for (const auto& l : logs.lines()) EXPECT_EQ(l.text.find(password), std::string::npos) << l.text;

    store.ResetForTests();
    EXPECT_THROW(store.Save("abc", "p"), std::logic_error);
    EXPECT_THROW(store.Load("p"), std::logic_error);
}

TEST_F(StorageManagerTest, InstalledHooksPrepareTheStoreAndPauseTheAdSdk) {
    store.ResetForTests();
    InstallServices();
    AppServices& hooks = AppServices::Get();
    ASSERT_TRUE(hooks.initSaveStore);
    ASSERT_TRUE(hooks.adSdkPause);
    hooks.initSaveStore();
    ASSERT_NE(store.settings(), nullptr);
    EXPECT_EQ(store.settings()->folder, dir.string());
    EXPECT_EQ(store.settings()->bufferSize, 2048);
    hooks.adSdkPause(true);
    hooks.adSdkPause(false);
    EXPECT_EQ(platform::AdMediationSdk::Get().calls().pauses, (std::vector<bool>{true, false}));
}

}  // namespace
