#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/savefile/SaveFile.h"

namespace {

namespace fs = std::filesystem;
using platform::SaveFile;
using Bytes = std::vector<uint8_t>;

Bytes Of(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// In place: rewriting a whole file per flip would make the file system flush each one.
void FlipBit(const fs::path& p, size_t bit) {
    std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
    f.seekg(static_cast<std::streamoff>(bit / 8));
    char byte = 0;
    f.get(byte);
    f.seekp(static_cast<std::streamoff>(bit / 8));
    f.put(static_cast<char>(byte ^ (1 << (bit % 8))));
}

class SaveFileTest : public ::testing::Test {
  protected:
    fs::path root = fs::temp_directory_path() / ("qoro_savefile_" + std::to_string(::getpid()));
    platform::SaveFileSettings settings{(root / "store").string(), "s3cr3t-K", platform::SaveFormat::Json,
                                        2048};

    SaveFileTest() {
        fs::remove_all(root);
        fs::create_directories(settings.folder);
    }
    ~SaveFileTest() override {
        SaveFile::ResetForTests();
        fs::remove_all(root);
    }
    fs::path PathOf(const std::string& name) const { return fs::path(settings.folder) / name; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(settings.folder))
            if (e.is_regular_file()) names.push_back(fs::relative(e.path(), settings.folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string ReadText(const std::string& name) const {
        auto r = SaveFile::Read(settings, name);
        return r ? std::string(r->begin(), r->end()) : "<" + r.error() + ">";
    }
    // What a store an earlier build wrote looks like: no companion, no record.
    void MakeEarlierBuildsStore() const {
        std::vector<fs::path> records;
        for (const auto& e : fs::recursive_directory_iterator(settings.folder))
            if (e.path().extension() == ".mac" || e.path().filename() == ".mac") records.push_back(e.path());
        for (const fs::path& p : records) fs::remove(p);
    }
    static void FixIv(uint8_t value) {
        SaveFile::SetIvSourceForTests(
            [value](std::span<uint8_t, 16> iv) { std::fill(iv.begin(), iv.end(), value); });
    }
};

TEST_F(SaveFileTest, ContentOfAnySizeReadsBack) {
    Bytes binary(5000);  // larger than the buffer, so read and written in pieces
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<uint8_t>(i * 7);
    for (const Bytes& content : {Of(""), Of("abc"), Of("exactly16bytes!!"), binary}) {
        SCOPED_TRACE(content.size());
        ASSERT_TRUE(SaveFile::Write(settings, "f", content));
        auto back = SaveFile::Read(settings, "f");
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(*back, content);
        EXPECT_EQ(fs::file_size(PathOf("f")), 16 + (content.size() / 16 + 1) * 16);
    }
}

// Files written elsewhere under the same password must read here, and the
// other way round: the layout is fixed.
TEST_F(SaveFileTest, TheFileIsTheVectorThenAesCbcUnderThePbkdf2Key) {
    ASSERT_TRUE(SaveFile::Write(settings, "f", Of("hello save")));
    Bytes file = ReadFile(PathOf("f"));
    ASSERT_EQ(file.size(), 32u);
    std::array<uint8_t, 16> key{};
    ASSERT_EQ(PKCS5_PBKDF2_HMAC("s3cr3t-K", 8, file.data(), 16, 100, EVP_sha1(), 16, key.data()), 1);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    Bytes plain(32);
    int n = 0, tail = 0;
    ASSERT_EQ(EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(), file.data()), 1);
    ASSERT_EQ(EVP_DecryptUpdate(ctx, plain.data(), &n, file.data() + 16, 16), 1);
    ASSERT_EQ(EVP_DecryptFinal_ex(ctx, plain.data() + n, &tail), 1);
    EVP_CIPHER_CTX_free(ctx);
    plain.resize(static_cast<size_t>(n + tail));
    EXPECT_EQ(plain, Of("hello save"));

    ASSERT_TRUE(SaveFile::Write(settings, "f", Of("hello save")));
    EXPECT_FALSE(std::equal(file.begin(), file.begin() + 16, ReadFile(PathOf("f")).begin()));
}

TEST_F(SaveFileTest, AWrongPasswordOrDamagedFileFailsWithItsReason) {
    FixIv(0x11);  // reproducible cipher text, so each damage fails the same way every run
    Bytes content = Of("{\"coins\":1200,\"level\":37}");
    struct Case {
        const char* what;
        void (*spoil)(Bytes&, platform::SaveFileSettings&);
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"wrong password", [](Bytes&, platform::SaveFileSettings& s) { s.password = "s3cr3t-k"; },
         "wrong password or damaged file"},
        {"tampered vector", [](Bytes& b, platform::SaveFileSettings&) { b[3] ^= 0x01; },
         "wrong password or damaged file"},
        {"garbled last block", [](Bytes& b, platform::SaveFileSettings&) { b.back() ^= 0x40; },
         "wrong password or damaged file"},
        {"cut mid-block", [](Bytes& b, platform::SaveFileSettings&) { b.erase(b.end() - 5, b.end()); },
         "damaged file f"},
        {"vector only", [](Bytes& b, platform::SaveFileSettings&) { b.resize(16); }, "damaged file f"},
        {"empty", [](Bytes& b, platform::SaveFileSettings&) { b.clear(); }, "damaged file f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SaveFile::Write(settings, "f", content));
        Bytes file = ReadFile(PathOf("f"));
        platform::SaveFileSettings reader = settings;
        c.spoil(file, reader);
        WriteFile(PathOf("f"), file);
        auto r = SaveFile::Read(reader, "f");
        ASSERT_FALSE(r);
        EXPECT_NE(r.error().find(c.reason), std::string::npos) << r.error();
        EXPECT_EQ(r.error().find(reader.password), std::string::npos);
    }
    auto missing = SaveFile::Read(settings, "nope");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "no file nope");
}

TEST_F(SaveFileTest, NamesMustStayInsideTheFolder) {
    const std::vector<std::string> names = {
        "",  "/etc/escape", "../escape", "a/../../escape", "..",
        ".", "sub/",        "sub/..",    "C:escape",       std::string("a\0b", 3)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SaveFile::Write(settings, name, Of("x")));
        auto r = SaveFile::Read(settings, name);
        ASSERT_FALSE(r);
        EXPECT_NE(r.error().find("unsafe file name"), std::string::npos);
        EXPECT_FALSE(SaveFile::Exists(settings, name));
        EXPECT_FALSE(SaveFile::Delete(settings, name));
        EXPECT_FALSE(SaveFile::Copy(settings, "f", name));
        EXPECT_FALSE(SaveFile::Copy(settings, name, "f"));
    }
    EXPECT_FALSE(fs::exists(root / "escape"));
    ASSERT_TRUE(SaveFile::Write(settings, "slots/a/1", Of("x")));
    EXPECT_TRUE(fs::is_regular_file(PathOf("slots/a/1")));
}

TEST_F(SaveFileTest, CopyAndDeleteWorkOnTheExactBytes) {
    ASSERT_TRUE(SaveFile::Write(settings, "f", Of("abc")));
    ASSERT_TRUE(SaveFile::Copy(settings, "f", "f.bac"));
    EXPECT_EQ(ReadFile(PathOf("f.bac")), ReadFile(PathOf("f")));
    EXPECT_FALSE(SaveFile::Copy(settings, "missing", "g"));
    EXPECT_FALSE(fs::exists(PathOf("g")));
    EXPECT_TRUE(SaveFile::Delete(settings, "f"));
    EXPECT_TRUE(SaveFile::Delete(settings, "f"));  // already gone
    EXPECT_FALSE(SaveFile::Exists(settings, "f"));
    EXPECT_TRUE(SaveFile::Exists(settings, "f.bac"));
    // The copy took its integrity record along; replacing writes leave no temporary behind.
    EXPECT_EQ(Names(), (std::vector<std::string>{".mac", "f.bac", "f.bac.mac"}));
}

// Damage that still deciphers (most flips outside the last block) must not
// pass for content; nor may a damaged integrity record.
TEST_F(SaveFileTest, EveryFlippedBitOfTheFileOrItsRecordIsRefused) {
    struct Case {
        const char* what;
        int saves;  // a second save keeps the previous content's tag as well
        const char* file;
    };
    for (const Case& c :
         {Case{"file", 1, "f"}, Case{"file after two saves", 2, "f"}, Case{"integrity record", 1, "f.mac"}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(settings.folder);
        for (int i = 0; i < c.saves; ++i) ASSERT_TRUE(SaveFile::Write(settings, "f", Of("{\"coins\":12}")));
        const Bytes good = ReadFile(PathOf(c.file));
        ASSERT_FALSE(good.empty());
        int accepted = 0;
        for (size_t bit = 0; bit < good.size() * 8; ++bit) {
            FlipBit(PathOf(c.file), bit);
            auto r = SaveFile::Read(settings, "f");
            if (r)
                ++accepted;
            else
                EXPECT_NE(r.error().find("damaged file f"), std::string::npos) << r.error();
            FlipBit(PathOf(c.file), bit);
        }
        EXPECT_EQ(accepted, 0);
        EXPECT_EQ(ReadFile(PathOf(c.file)), good);
        EXPECT_EQ(ReadText("f"), "{\"coins\":12}");
    }
}

TEST_F(SaveFileTest, WrongPasswordsAreNeverAccepted) {
    ASSERT_TRUE(SaveFile::Write(settings, "f", Of("{\"coins\":1200}")));
    int accepted = 0;
    // Four lower-case letters, as the shipped password is.
    for (int n = 0; n < 26 * 26 * 26; n += 17) {
        platform::SaveFileSettings other = settings;
        other.password = {'q', static_cast<char>('a' + n / 676), static_cast<char>('a' + n / 26 % 26),
                          static_cast<char>('a' + n % 26)};
        auto r = SaveFile::Read(other, "f");
        if (r)
            ++accepted;
        else
            EXPECT_NE(r.error().find("wrong password or damaged file"), std::string::npos) << r.error();
    }
    EXPECT_EQ(accepted, 0);
}

// A store an earlier build wrote has no companion anywhere: its files load
// unchecked, and when the store is first written here they are listed in its
// record, so they keep loading but damage to them is caught from then on.
TEST_F(SaveFileTest, AStoreOfAnEarlierBuildKeepsLoadingAndIsCheckedOnceWritten) {
    ASSERT_TRUE(SaveFile::Write(settings, "old", Of("legacy, two blocks long")));
    ASSERT_TRUE(SaveFile::Write(settings, "sub/older", Of("legacy too")));
    MakeEarlierBuildsStore();
    EXPECT_EQ(ReadText("old"), "legacy, two blocks long");
    ASSERT_TRUE(SaveFile::Write(settings, "new", Of("checked")));
    ASSERT_TRUE(fs::exists(PathOf(".mac")));
    EXPECT_EQ(ReadText("old"), "legacy, two blocks long");
    EXPECT_EQ(ReadText("sub/older"), "legacy too");
    ASSERT_TRUE(SaveFile::Copy(settings, "old", "old.bac"));
    EXPECT_EQ(ReadText("old.bac"), "legacy, two blocks long");
    // Damage that still deciphers no longer passes for content.
    FlipBit(PathOf("sub/older"), 8 * 20);
    EXPECT_NE(ReadText("sub/older").find("damaged file sub/older: its integrity record is missing"),
              std::string::npos);
    // The next write gives the file a companion of its own.
    ASSERT_TRUE(SaveFile::Write(settings, "old", Of("now checked")));
    EXPECT_TRUE(fs::exists(PathOf("old.mac")));
    EXPECT_EQ(ReadText("old"), "now checked");
}

// Once a store has companions, a file without one is damaged, whether its
// companion or also the store's record went: removing them does not turn the
// check off.
TEST_F(SaveFileTest, AFileWhoseCompanionIsGoneIsDamaged) {
    const std::vector<std::vector<std::string>> removals = {{"f.mac"}, {"f.mac", ".mac"}};
    for (const auto& removed : removals) {
        SCOPED_TRACE(removed.size());
        fs::remove_all(settings.folder);
        ASSERT_TRUE(SaveFile::Write(settings, "f", Of("{\"coins\":1200,\"level\":37}")));
        ASSERT_TRUE(SaveFile::Write(settings, "other", Of("x")));
        FlipBit(PathOf("f"), 8 * 16);  // the first cipher block: deciphers, to garbage
        for (const std::string& name : removed) fs::remove(PathOf(name));
        EXPECT_EQ(ReadText("f"), "<damaged file f: its integrity record is missing>");
        FlipBit(PathOf("f"), 8 * 16);
        EXPECT_EQ(ReadText("f"), "<damaged file f: its integrity record is missing>");
    }
}

// The tags cover the name: a file and its companion copied over another
// slot fail there, while the original still reads.
TEST_F(SaveFileTest, AFileCopiedOverAnotherSlotWithItsCompanionIsRefused) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"slot1", "slot2"},
                                   std::pair<std::string, std::string>{"a/save", "b/save"}}) {
        SCOPED_TRACE(to);
        ASSERT_TRUE(SaveFile::Write(settings, from, Of("{\"coins\":99999}")));
        ASSERT_TRUE(SaveFile::Write(settings, to, Of("{\"coins\":12}")));
        fs::copy_file(PathOf(from), PathOf(to), fs::copy_options::overwrite_existing);
        fs::copy_file(PathOf(from + ".mac"), PathOf(to + ".mac"), fs::copy_options::overwrite_existing);
        EXPECT_NE(ReadText(to).find("damaged file " + to + ": the integrity check failed"), std::string::npos)
            << ReadText(to);
        EXPECT_EQ(ReadText(from), "{\"coins\":99999}");
        // Copies made here are bound to their own name.
        ASSERT_TRUE(SaveFile::Copy(settings, from, to));
        EXPECT_EQ(ReadText(to), "{\"coins\":99999}");
    }
}

// Companions an earlier build wrote ("QSM1": tags over the bytes alone) still
// check the file; the next write replaces them with ones bound to the name.
TEST_F(SaveFileTest, CompanionsOfTheEarlierFormatStillCheckAndAreUpgraded) {
    ASSERT_TRUE(SaveFile::Write(settings, "f", Of("{\"coins\":12}")));
    const Bytes file = ReadFile(PathOf("f"));
    std::array<uint8_t, 32> key{}, tag{};
    const std::string salt = "qoro save file integrity key";
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(settings.password.data(), static_cast<int>(settings.password.size()),
                                reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                                1000, EVP_sha256(), 32, key.data()),
              1);
    unsigned int n = 0;
    ASSERT_NE(HMAC(EVP_sha256(), key.data(), 32, file.data(), file.size(), tag.data(), &n), nullptr);
    Bytes v1 = Of("QSM1");
    v1.insert(v1.end(), tag.begin(), tag.end());
    WriteFile(PathOf("f.mac"), v1);
    EXPECT_EQ(ReadText("f"), "{\"coins\":12}");
    FlipBit(PathOf("f"), 8 * 16);
    EXPECT_NE(ReadText("f").find("the integrity check failed"), std::string::npos);
    FlipBit(PathOf("f"), 8 * 16);
    ASSERT_TRUE(SaveFile::Write(settings, "f", Of("{\"coins\":13}")));
    Bytes upgraded = ReadFile(PathOf("f.mac"));
    EXPECT_EQ(std::string(upgraded.begin(), upgraded.begin() + 4), "QSM2");
    EXPECT_EQ(upgraded.size(), 4u + 2 * 32);  // the new content's tag, then the old's, both bound
    EXPECT_EQ(ReadText("f"), "{\"coins\":13}");
}

// A copy never blesses bytes that failed their check, and a sound copy heals
// a damaged target.
TEST_F(SaveFileTest, CopiesKeepTheSourcesIntegrity) {
    ASSERT_TRUE(SaveFile::Write(settings, "a", Of("one")));
    ASSERT_TRUE(SaveFile::Copy(settings, "a", "b"));
    Bytes a = ReadFile(PathOf("a"));
    a[17] ^= 0x80;
    WriteFile(PathOf("a"), a);
    ASSERT_TRUE(SaveFile::Copy(settings, "a", "c"));
    EXPECT_NE(ReadText("c").find("damaged file c"), std::string::npos);
    ASSERT_TRUE(SaveFile::Copy(settings, "b", "a"));
    EXPECT_EQ(ReadText("a"), "one");
    EXPECT_EQ(ReadFile(PathOf("a")), ReadFile(PathOf("b")));
}

// A kill at any point of a write or copy leaves a readable file, old or new,
// never one called damaged; what it leaves behind is cleared at the next start.
TEST_F(SaveFileTest, AKilledWriteLeavesTheOldContentReadable) {
    using K = SaveFile::KillPoint;
    struct Case {
        const char* what;
        K point;
        bool legacyBefore;  // the store is an earlier build's: no companion, no record
        bool copy;          // the killed operation is a copy over the file
    };
    const std::vector<Case> cases = {
        {"write, before the renames", K::BeforeRenames, false, false},
        {"write, between the renames", K::BetweenRenames, false, false},
        {"write over a legacy file, between the renames", K::BetweenRenames, true, false},
        {"copy, before the renames", K::BeforeRenames, false, true},
        {"copy, between the renames", K::BetweenRenames, false, true},
        {"copy over a legacy file, between the renames", K::BetweenRenames, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(settings.folder);
        ASSERT_TRUE(SaveFile::Write(settings, "slot/f", Of("old")));
        ASSERT_TRUE(SaveFile::Write(settings, "other", Of("new")));
        if (c.legacyBefore) MakeEarlierBuildsStore();
        SaveFile::SetKillPointForTests(c.point);
        EXPECT_FALSE(c.copy ? SaveFile::Copy(settings, "other", "slot/f")
                            : SaveFile::Write(settings, "slot/f", Of("new")));
        SaveFile::SetKillPointForTests(K::None);
        EXPECT_EQ(ReadText("slot/f"), "old");
        EXPECT_GE(SaveFile::RemoveTemporaries(settings), 1);
        std::vector<std::string> names = {".mac", "other", "other.mac", "slot/f", "slot/f.mac"};
        if (c.legacyBefore) names.erase(names.begin() + 2);  // only what the killed operation wrote
        EXPECT_EQ(Names(), names);
        EXPECT_EQ(ReadText("slot/f"), "old");
        ASSERT_TRUE(SaveFile::Write(settings, "slot/f", Of("new")));
        EXPECT_EQ(ReadText("slot/f"), "new");
    }
}

TEST_F(SaveFileTest, ThePackagesOwnNamesAreReserved) {
    for (std::string name : {"f.mac", "f.savetmp", "sub/f.mac", "f.mac.savetmp"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SaveFile::Write(settings, name, Of("x")));
        auto r = SaveFile::Read(settings, name);
        ASSERT_FALSE(r);
        EXPECT_NE(r.error().find("reserved file name"), std::string::npos);
    }
    EXPECT_TRUE(Names().empty());
}

TEST_F(SaveFileTest, IncompleteSettingsAreMisuse) {
    for (auto spoil : {+[](platform::SaveFileSettings& s) { s.folder.clear(); },
                       +[](platform::SaveFileSettings& s) { s.password.clear(); },
                       +[](platform::SaveFileSettings& s) { s.bufferSize = 0; }}) {
        platform::SaveFileSettings s = settings;
        spoil(s);
        EXPECT_THROW(SaveFile::Write(s, "f", Of("x")), std::invalid_argument);
        EXPECT_THROW(SaveFile::Read(s, "f"), std::invalid_argument);
    }
}

}  // namespace
