#include <gtest/gtest.h>
#include <openssl/evp.h>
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
    EXPECT_EQ(Names(), (std::vector<std::string>{"f.bac", "f.bac.mac"}));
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

TEST_F(SaveFileTest, AFileWithoutIntegrityRecordReadsAsBefore) {
    ASSERT_TRUE(SaveFile::Write(settings, "old", Of("legacy")));
    fs::remove(PathOf("old.mac"));
    EXPECT_EQ(ReadText("old"), "legacy");
    // A copy of it carries no record either, and drops a stale one at the target.
    ASSERT_TRUE(SaveFile::Write(settings, "old.bac", Of("newer")));
    ASSERT_TRUE(SaveFile::Copy(settings, "old", "old.bac"));
    EXPECT_EQ(ReadText("old.bac"), "legacy");
    EXPECT_FALSE(fs::exists(PathOf("old.bac.mac")));
    // The next write gives it a record.
    ASSERT_TRUE(SaveFile::Write(settings, "old", Of("now checked")));
    Bytes file = ReadFile(PathOf("old"));
    file[20] ^= 0x01;
    WriteFile(PathOf("old"), file);
    EXPECT_NE(ReadText("old").find("damaged file old"), std::string::npos);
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
        bool legacyBefore;  // the old file has no integrity record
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
        if (c.legacyBefore) fs::remove(PathOf("slot/f.mac"));
        SaveFile::SetKillPointForTests(c.point);
        EXPECT_FALSE(c.copy ? SaveFile::Copy(settings, "other", "slot/f")
                            : SaveFile::Write(settings, "slot/f", Of("new")));
        SaveFile::SetKillPointForTests(K::None);
        EXPECT_EQ(ReadText("slot/f"), "old");
        EXPECT_GE(SaveFile::RemoveTemporaries(settings), 1);
        EXPECT_EQ(Names(), (std::vector<std::string>{"other", "other.mac", "slot/f", "slot/f.mac"}));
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
