#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/codec/ReplaceFile.h"
#include "platform/codec/Zip.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        static int n = 0;
        path_ = fs::temp_directory_path() /
                ("qoro_codec_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

const std::string kFixtures = QORO_FIXTURES_DIR "/io/";

}  // namespace

TEST(CodecZipTest, OneEntryArchiveInMemoryReadsBack) {
    auto data = Bytes("hello zip");
    auto archive = ZipSingleEntry("dir/note.txt", data);
    ASSERT_TRUE(archive) << archive.error();
    auto zip = ZipArchive::OpenMemory(std::move(*archive));
    ASSERT_TRUE(zip) << zip.error();
    ASSERT_EQ(zip->Entries().size(), 1u);
    EXPECT_EQ(zip->Entries()[0].name, "dir/note.txt");
    EXPECT_EQ(zip->Entries()[0].size, data.size());
    EXPECT_EQ(*zip->Read("dir/note.txt"), data);
    EXPECT_EQ(*zip->Read(0), data);
    EXPECT_FALSE(zip->Read("other"));
    EXPECT_FALSE(zip->Read(1));
}

TEST(CodecZipTest, ExtractsFilesAndFoldersReplacingOldFiles) {
    TempDir dir;
    fs::create_directories(dir.path() / "sub/deep");
    std::ofstream(dir.path() / "sub/deep/leaf.txt") << "old content that is longer";
    auto zip = ZipArchive::OpenFile(kFixtures + "tree.zip");
    ASSERT_TRUE(zip) << zip.error();
    ASSERT_TRUE(zip->ExtractTo(dir.path().string()));
    EXPECT_EQ(ReadText(dir.path() / "top.txt"), "top\n");
    EXPECT_EQ(ReadText(dir.path() / "sub/deep/leaf.txt"), "leaf\n");
}

TEST(CodecZipTest, EntryLeavingTheFolderStopsExtraction) {
    TempDir dir;
    fs::path target = dir.path() / "target";
    auto zip = ZipArchive::OpenFile(kFixtures + "escape.zip");
    ASSERT_TRUE(zip) << zip.error();
    auto status = zip->ExtractTo(target.string());
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().find("../escaped.txt"), std::string::npos);
    EXPECT_TRUE(fs::exists(target / "first.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(target / "after.txt"));
}

TEST(CodecZipTest, SafeEntryNames) {
    for (const char* ok : {"a.txt", "a/b/c.txt", "a/..b", "..a/b", "a/./b"})
        EXPECT_TRUE(ZipArchive::IsSafeEntryName(ok)) << ok;
    for (const char* bad : {"", "/etc/passwd", "\\x", "../a", "a/../../b", "a/..", "a\\..\\b", "C:/x", "c:x"})
        EXPECT_FALSE(ZipArchive::IsSafeEntryName(bad)) << bad;
}

TEST(CodecZipTest, OpenFailuresAreErrors) {
    EXPECT_FALSE(ZipArchive::OpenFile(kFixtures + "missing.zip"));
    EXPECT_FALSE(ZipArchive::OpenMemory(Bytes("not a zip archive at all")));
}

TEST(CodecReplaceFileTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    TempDir dir;
    fs::path file = dir.path() / "data.bin";
    std::ofstream(file) << "old";

    auto failed = WriteFileReplacing(file.string(), [](std::ostream& out) {
        out << "half";
        return false;
    });
    EXPECT_FALSE(failed);
    auto thrown = WriteFileReplacing(file.string(), [](std::ostream& out) -> bool {
        out << "half";
        throw std::runtime_error("disk gone");
    });
    ASSERT_FALSE(thrown);
    EXPECT_EQ(thrown.error(), "disk gone");
    EXPECT_EQ(ReadText(file), "old");

    ASSERT_TRUE(
        WriteFileReplacing(file.string(), [](std::ostream& out) { return static_cast<bool>(out << "new"); }));
    EXPECT_EQ(ReadText(file), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    EXPECT_FALSE(
        WriteFileReplacing((dir.path() / "no/such/folder/x").string(), [](std::ostream&) { return true; }));
}
