#include "framework/FileUtility.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

#include "framework/EzDebug.h"
#include "platform/engine/Application.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

struct Lines : ILogger {
    std::vector<std::pair<LogType, std::string>> lines;
    Lines() { EzDebug::SetLogger(this); }
    ~Lines() override { EzDebug::SetLogger(nullptr); }
    void Log(const std::string& m, const std::string&, LogType t) override { lines.emplace_back(t, m); }
    void Release() override {}
    bool Has(LogType t, std::string_view start) const {
        for (const auto& [type, text] : lines)
            if (type == t && text.rfind(start, 0) == 0) return true;
        return false;
    }
};

// A stream buffer that fails after `limit` bytes (a full disk, a dropped pipe).
struct FailingSink : std::streambuf {
    size_t limit, written = 0;
    explicit FailingSink(size_t l) : limit(l) {}
    std::streamsize xsputn(const char*, std::streamsize n) override {
        if (written + static_cast<size_t>(n) > limit) return 0;
        written += static_cast<size_t>(n);
        return n;
    }
    int overflow(int c) override { return written < limit ? (++written, c) : EOF; }
};

Bytes Payload(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 7 + 3);
    return b;
}

class FileUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::path(::testing::TempDir()) / ("file_utility_" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "run");
        fs::create_directories(base / "packaged");
        platform::Application::set_streamingAssetsPath((base / "packaged").string());
        FileUtility::SetDirRoot2Path((base / "run").string());
    }
    void TearDown() override {
        FileUtility::ResetForTests();
        platform::Application::Reset();
        fs::remove_all(base);
    }
    static Bytes Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Write(const fs::path& p, const Bytes& b) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    static void Write(const fs::path& p, std::string_view s) { Write(p, Bytes(s.begin(), s.end())); }
    std::string Run(std::string_view name) const { return (base / "run" / name).string(); }

    fs::path base;
    Lines log;
};

}  // namespace

TEST_F(FileUtilityTest, TheKeyIsSixteenPrintableCharacters) {
    auto key = FileUtility::GetFileEncryptKeyCode();
    ASSERT_EQ(key.size(), 16u);
    for (uint8_t c : key) EXPECT_TRUE(c >= 0x20 && c <= 0x7E);
}

TEST_F(FileUtilityTest, CipherRestartsTheKeyEverySixteenBytesAfterTheMarker) {
    Bytes payload = Payload(5000);
    std::string path = Run("cipher.bin");
    ASSERT_TRUE(FileUtility::SaveBytesToPath(payload, path, true));
    Bytes file = Read(path);
    ASSERT_EQ(file.size(), 5004u);
    EXPECT_TRUE(std::equal(FileUtility::fileHead.begin(), FileUtility::fileHead.end(), file.begin()));
    auto key = FileUtility::GetFileEncryptKeyCode();
    EXPECT_EQ(file[4 + 0], payload[0] ^ key[0]);
    EXPECT_EQ(file[4 + 2048], payload[2048] ^ key[0]);
    EXPECT_EQ(file[4 + 2063], payload[2063] ^ key[15]);

    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(FileUtility::FileDecrypt(in, false), payload);

    // The stream copy ciphers the same way, and a second pass deciphers.
    std::istringstream plain(std::string(payload.begin(), payload.end()));
    std::ostringstream once, twice;
    ASSERT_TRUE(FileUtility::CopyStream(plain, once, true));
    EXPECT_EQ(once.str(), std::string(file.begin() + 4, file.end()));
    std::istringstream again(once.str());
    ASSERT_TRUE(FileUtility::CopyStream(again, twice, true));
    EXPECT_EQ(twice.str(), std::string(payload.begin(), payload.end()));
}

TEST_F(FileUtilityTest, CipherMatchesAByteLoopAtAnyLengthAndAlignment) {
    // The word-wise cipher against the plain definition: byte i XOR key byte
    // (i mod 16) from the span's start, only over the first `len` bytes. The
    // spans start off word alignment and end inside a 16-byte block.
    auto key = FileUtility::GetFileEncryptKeyCode();
    Bytes buffer = Payload(4200);
    struct Case {
        size_t offset, size;
        int len;
    };
    for (Case c :
         {Case{0, 0, -1}, Case{1, 1, -1}, Case{3, 15, -1}, Case{5, 16, -1}, Case{7, 17, -1}, Case{0, 31, -1},
          Case{9, 33, 20}, Case{2, 2049, -1}, Case{11, 4097, -1}, Case{1, 4100, 4099}, Case{6, 100, 0}}) {
        Bytes expected(buffer.begin() + static_cast<std::ptrdiff_t>(c.offset), buffer.end());
        size_t n = c.len < 0 ? c.size : static_cast<size_t>(c.len);
        for (size_t i = 0; i < n; ++i) expected[i] ^= key[i % 16];
        Bytes actual = buffer;
        FileUtility::EncryptBytes(std::span<uint8_t>(actual).subspan(c.offset, c.size), c.len);
        EXPECT_TRUE(std::equal(actual.begin(), actual.begin() + static_cast<std::ptrdiff_t>(c.offset),
                               buffer.begin()))
            << "offset " << c.offset << " size " << c.size;
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(),
                               actual.begin() + static_cast<std::ptrdiff_t>(c.offset)))
            << "offset " << c.offset << " size " << c.size << " len " << c.len;
    }
}

TEST_F(FileUtilityTest, DecryptSkipsFourBytesWithoutCheckingThem) {
    Bytes marker(FileUtility::fileHead.begin(), FileUtility::fileHead.end());
    EXPECT_TRUE(FileUtility::FileDecrypt(marker, false).empty());
    EXPECT_TRUE(FileUtility::FileDecrypt(Bytes{1, 2}, false).empty());

    Bytes plain = {'a', 'b', 'c', 'd', 'e', 'f'};
    Bytes out = FileUtility::FileDecrypt(plain, false);
    auto key = FileUtility::GetFileEncryptKeyCode();
    EXPECT_EQ(out, (Bytes{static_cast<uint8_t>('e' ^ key[0]), static_cast<uint8_t>('f' ^ key[1])}));
    std::istringstream shortStream("abc");
    EXPECT_TRUE(FileUtility::FileDecrypt(shortStream, false).empty());
}

TEST_F(FileUtilityTest, EncryptedFilesRoundTripPackedAndUnpacked) {
    Write(base / "orig.txt", std::string(20000, 'q') + "tail");
    for (bool zip : {false, true}) {
        std::string enc = Run("enc.bin"), dec = Run("dec.txt");
        FileUtility::FileEncrypt((base / "orig.txt").string(), enc, zip);
        EXPECT_TRUE(FileUtility::IsFileEncrypt(enc));
        EXPECT_EQ(zip, fs::file_size(enc) < 1000) << "packing shrinks repeated text";
        FileUtility::FileDecrypt(enc, dec, zip);
        EXPECT_EQ(Read(dec), Read(base / "orig.txt"));
    }
    // Reading a packed file as plain, or a plain one as packed, is an error, not garbage.
    FileUtility::FileEncrypt((base / "orig.txt").string(), Run("plain.bin"), false);
    EXPECT_THROW(FileUtility::FileDecrypt(Run("plain.bin"), Run("x"), true), std::runtime_error);
    EXPECT_FALSE(fs::exists(Run("x")));
    EXPECT_THROW(FileUtility::FileEncrypt((base / "missing").string(), Run("y"), false), std::runtime_error);
}

TEST_F(FileUtilityTest, MarkerDetection) {
    const std::pair<Bytes, bool> cases[] = {
        {{0x81, 0x82, 0x83, 0x84, 0x00}, true},
        {{0x81, 0x82, 0x83, 0x84}, true},
        {{0x81, 0x82, 0x83}, false},
        {{0x81, 0x82, 0x83, 0x85}, false},
        {{}, false},
    };
    for (const auto& [bytes, expected] : cases) {
        Write(base / "m.bin", bytes);
        EXPECT_EQ(FileUtility::IsFileEncrypt((base / "m.bin").string()), expected) << bytes.size();
    }
    EXPECT_FALSE(FileUtility::IsFileEncrypt(static_cast<std::istream*>(nullptr)));
    std::istringstream mid("xx\x81\x82\x83\x84");
    mid.seekg(2);
    EXPECT_TRUE(FileUtility::IsFileEncrypt(&mid));
    EXPECT_THROW(FileUtility::IsFileEncrypt((base / "none").string()), std::runtime_error);
}

TEST_F(FileUtilityTest, PackingRefusesBadLengthsBeforeAllocating) {
    Bytes packed = FileUtility::LZMACompress(Payload(100));
    EXPECT_EQ(FileUtility::LZMADecompress(packed), Payload(100));
    for (int i = 5; i < 13; ++i) packed[static_cast<size_t>(i)] = 0xFF;  // length -1
    EXPECT_THROW(FileUtility::LZMADecompress(packed), std::runtime_error);
    for (int i = 5; i < 13; ++i) packed[static_cast<size_t>(i)] = i == 12 ? 0x7F : 0xFF;  // huge
    EXPECT_THROW(FileUtility::LZMADecompress(packed), std::runtime_error);
}

TEST_F(FileUtilityTest, WrittenFilesTakePrecedenceOverPackagedOnes) {
    Write(base / "packaged/shipped.txt", "shipped");
    Write(base / "packaged/both.txt", "old");
    Write(base / "run/both.txt", "new");
    EXPECT_EQ(FileUtility::GetFileReadFullPath("shipped.txt", true),
              (base / "packaged/shipped.txt").string());
    EXPECT_EQ(FileUtility::GetFileReadFullPath("shipped.txt", false), std::nullopt);
    EXPECT_EQ(FileUtility::GetFileReadFullPath("both.txt", false), Run("both.txt"));
    EXPECT_TRUE(FileUtility::IsFileFullPathSenior("both.txt"));
    EXPECT_FALSE(FileUtility::IsFileFullPathSenior("shipped.txt"));
    EXPECT_EQ(FileUtility::GetStrFromFile("both.txt", true, false), "new");
    EXPECT_EQ(FileUtility::GetStrFromFile("shipped.txt", true, false), "shipped");
    EXPECT_EQ(FileUtility::GetStrFromFile("nowhere.txt", false, false), std::nullopt);
}

TEST_F(FileUtilityTest, NamesCannotLeaveTheirRoot) {
    Write(base / "secret.txt", "outside");
    for (const char* name : {"../secret.txt", "/etc/passwd", "a/../../secret.txt", "..\\secret.txt"}) {
        EXPECT_EQ(FileUtility::GetFileWriteFullPath(name), "") << name;
        EXPECT_EQ(FileUtility::GetFileReadPath(name, false), "") << name;
        EXPECT_EQ(FileUtility::GetFileReadFullPath(name, true), std::nullopt) << name;
        EXPECT_EQ(FileUtility::GetStrFromFile(name, true, false), std::nullopt) << name;
        EXPECT_FALSE(FileUtility::SaveStrToFile("x", name, false)) << name;
        EXPECT_EQ(FileUtility::CreateDirectory(name, true), "") << name;
    }
    EXPECT_TRUE(log.Has(LogType::Error, "file name leaves its root: ../secret.txt"));
    EXPECT_EQ(Read(base / "secret.txt"), Bytes({'o', 'u', 't', 's', 'i', 'd', 'e'}));
    EXPECT_EQ(FileUtility::GetFileWriteFullPath("a/..b/c"), Run("a/..b/c"));
}

TEST_F(FileUtilityTest, WritableRootDefaultsAndStripping) {
    FileUtility::ResetForTests();
    platform::Application::set_persistentDataPath("/data/app");
    platform::Application::set_dataPath("/proj/Assets");
    platform::Application::set_platform(platform::RuntimePlatform::OSXEditor);
    EXPECT_EQ(FileUtility::DirRoot2Path(), "/proj/Assets");
    platform::Application::set_platform(platform::RuntimePlatform::Android);
    EXPECT_EQ(FileUtility::DirRoot2Path(), "/proj/Assets") << "chosen once, on first read";
    FileUtility::ResetForTests();
    EXPECT_EQ(FileUtility::DirRoot2Path(), "/data/app");
    FileUtility::SetDirRoot2Path("/run/");
    EXPECT_EQ(FileUtility::GetFileWriteFullPath("a.txt"), "/run/a.txt");

    const std::pair<std::string, std::string> cases[] = {{"/p/Assets", "/p"},
                                                         {"/p/Assets/x/Assets", "/p/Assets/x"},
                                                         {"/Assets/p", "/Assets/p"},
                                                         {"/p/AssetsX", "/p/AssetsX"},
                                                         {"", ""}};
    for (const auto& [in, out] : cases) EXPECT_EQ(FileUtility::StripTrailingAssets(in), out) << in;
}

TEST_F(FileUtilityTest, CreateDirectoryKeepsOrEmptiesAnExistingFolder) {
    Write(base / "run/cache/keep.txt", "k");
    EXPECT_EQ(FileUtility::CreateDirectory("cache", false), Run("cache"));
    EXPECT_TRUE(fs::exists(base / "run/cache/keep.txt"));
    EXPECT_EQ(FileUtility::CreateDirectory("cache", true), Run("cache"));
    EXPECT_TRUE(fs::is_directory(base / "run/cache"));
    EXPECT_FALSE(fs::exists(base / "run/cache/keep.txt"));
    FileUtility::CreateDirectory("new/deeper", false);
    EXPECT_TRUE(fs::is_directory(base / "run/new/deeper"));
}

TEST_F(FileUtilityTest, SizesDigestsAndRemoval) {
    Write(base / "run/abc.txt", "abc");
    EXPECT_EQ(FileUtility::GetFileSize(Run("abc.txt")), 3);
    EXPECT_EQ(FileUtility::GetFileSize(Run("missing.txt")), 0);
    EXPECT_EQ(FileUtility::GetFileSize(Run("")), -1) << "a folder has no file size";
    EXPECT_EQ(FileUtility::GetFileMd5(Run("abc.txt")), "900150983cd24fb0d6963f7d28e17f72");
    std::string failure = FileUtility::GetFileMd5(Run("missing.txt"));
    EXPECT_NE(failure.find("missing.txt"), std::string::npos);

    EXPECT_TRUE(FileUtility::RemoveFile(Run("abc.txt")));
    EXPECT_FALSE(fs::exists(Run("abc.txt")));
    EXPECT_TRUE(FileUtility::RemoveFile(Run("abc.txt")));
    Write(base / "run/d/e/f.txt", "f");
    EXPECT_TRUE(FileUtility::RemoveDir(Run("d")));
    EXPECT_FALSE(fs::exists(Run("d")));
    EXPECT_TRUE(FileUtility::RemoveDir(Run("d")));
}

TEST_F(FileUtilityTest, WholeFileWritesNeverLeaveAHalfFile) {
    Write(base / "run/save.txt", "old");
    EXPECT_TRUE(FileUtility::SaveStrToFile("new text", "save.txt", false));
    EXPECT_EQ(FileUtility::GetStrFromFile("save.txt", false, false), "new text");
    EXPECT_TRUE(FileUtility::SaveStrToFile("secret", "save.txt", true));
    EXPECT_EQ(FileUtility::GetStrFromFile("save.txt", false, true), "secret");

    // A target that cannot be replaced: the write fails, logged, and nothing is left behind.
    fs::create_directories(base / "run/taken/inner");
    EXPECT_FALSE(FileUtility::SaveBytesToPath(Payload(10), Run("taken"), false));
    EXPECT_TRUE(log.Has(LogType::Error, "SaveBytesToPath " + Run("taken") + " err:"));
    EXPECT_FALSE(FileUtility::SaveBytesToPath(Payload(10), Run("no/folder/x"), false));
    EXPECT_FALSE(FileUtility::SaveBytesToPath(Payload(10), "", false));
    EXPECT_THROW(FileUtility::WriteFile(Run("no/folder/x"), Payload(1)), std::runtime_error);
    FileUtility::WriteFile(Run("save.txt"), Bytes{'w'});
    EXPECT_EQ(Read(Run("save.txt")), Bytes{'w'});

    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(base / "run")) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"save.txt", "taken"})) << "no temporaries left";
}

TEST_F(FileUtilityTest, CopyStreamReportsFailures) {
    std::istringstream in(std::string(5000, 'a'));
    FailingSink sink(3000);
    std::ostream out(&sink);
    EXPECT_FALSE(FileUtility::CopyStream(in, out, false));
    EXPECT_TRUE(log.Has(LogType::Log, "fail to copy stream: "));

    struct BrokenSource : std::streambuf {
        int underflow() override { throw std::runtime_error("device lost"); }
    } broken;
    std::istream bad(&broken);
    std::ostringstream sinkOk;
    EXPECT_FALSE(FileUtility::CopyStream(bad, sinkOk, false));

    std::istringstream empty;
    std::ostringstream copy;
    EXPECT_TRUE(FileUtility::CopyStream(empty, copy, true));
    EXPECT_EQ(copy.str(), "");
}

TEST_F(FileUtilityTest, TextReadingHonoursByteOrderMarks) {
    const std::pair<Bytes, std::string> cases[] = {
        {{'h', 'i'}, "hi"},
        {{0xEF, 0xBB, 0xBF, 'h', 'i'}, "hi"},
        {{0xFF, 0xFE, 'h', 0, 0xE9, 0}, "h\xC3\xA9"},
        {{0xFE, 0xFF, 0, 'h', 0xD8, 0x3D, 0xDE, 0x00}, "h\xF0\x9F\x98\x80"},
        {{0xFF, 0xFE, 0, 0, 'h', 0, 0, 0}, "h"},
    };
    for (const auto& [bytes, text] : cases) {
        Write(base / "run/t.txt", bytes);
        EXPECT_EQ(FileUtility::GetStrFromPath(Run("t.txt"), false), text);
    }
    EXPECT_EQ(FileUtility::GetStrFromPath("", false), std::nullopt);
    EXPECT_EQ(FileUtility::GetStrFromPath(Run("none.txt"), true), std::nullopt);
    EXPECT_TRUE(log.lines.empty()) << "a missing file is not a failure";
}

TEST_F(FileUtilityTest, BytesAndStreamsThroughLocalAndWebPaths) {
    Write(base / "run/b.bin", Bytes{1, 2, 3});
    EXPECT_EQ(FileUtility::GetFileBytes(Run("b.bin")), (Bytes{1, 2, 3}));
    EXPECT_EQ(FileUtility::GetFileBytes(Run("none.bin")), std::nullopt);
    EXPECT_TRUE(log.Has(LogType::Error, "GetFileBytes err : "));
    EXPECT_EQ(FileUtility::OpenFile(Run("none.bin")), nullptr);

    std::string url = "file://" + Run("b.bin");
    EXPECT_TRUE(FileUtility::IsFileExist(url));
    EXPECT_EQ(FileUtility::ReadAllBytes(*FileUtility::OpenFile(url)), (Bytes{1, 2, 3}));
    try {
        FileUtility::OpenFile("http://127.0.0.1:1/x");
        ADD_FAILURE() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "http://127.0.0.1:1/x");
    }
    EXPECT_FALSE(FileUtility::IsFileExist("http://127.0.0.1:1/x"));

    FileUtility::SetWebLoader([](const std::string& u) -> std::optional<Bytes> {
        if (u == "jar://pkg/a") return Bytes{'o', 'k'};
        return std::nullopt;
    });
    EXPECT_EQ(FileUtility::GetStrFromPath("jar://pkg/a", false), "ok");
    EXPECT_EQ(FileUtility::GetFileBytes("jar://pkg/b"), std::nullopt);
    EXPECT_EQ(FileUtility::GetStrFromPath("jar://pkg/b", false), std::nullopt);
    EXPECT_TRUE(log.Has(LogType::Warning, "GetStrFromPath jar://pkg/b err:jar://pkg/b"));
}

TEST_F(FileUtilityTest, UnzipRefusesEntriesThatLeaveTheFolder) {
    std::string fixtures = QORO_FIXTURES_DIR "/io/";
    std::string target = Run("out");
    EXPECT_TRUE(FileUtility::Unzip(fixtures + "tree.zip", target));
    EXPECT_TRUE(fs::exists(base / "run/out/sub/deep/leaf.txt"));

    EXPECT_FALSE(FileUtility::Unzip(fixtures + "escape.zip", target));
    EXPECT_TRUE(log.Has(LogType::Log, "unzip file : " + fixtures + "escape.zip err "));
    // Refused whole: not even the entries before the bad one are written.
    EXPECT_FALSE(fs::exists(base / "run/out/first.txt"));
    EXPECT_TRUE(fs::exists(base / "run/out/sub/deep/leaf.txt"));
    EXPECT_FALSE(fs::exists(base / "run/escaped.txt"));
    EXPECT_FALSE(FileUtility::Unzip(fixtures + "missing.zip", target));
}
