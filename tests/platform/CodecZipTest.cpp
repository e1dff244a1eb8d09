/*
 * Builds or loads small archives, reads and extracts them, and checks what is on disk afterwards.
 * Most of the tests concern refusal: an archive with an unsafe name, clashing names or too much
 * data must leave the target folder as it was. The later tests cover WriteFileReplacing, which
 * keeps the old file when a write fails, and RemoveStaleTemporaries, which clears up after
 * processes that have ended. Tests that touch the disk work inside a TempDir of their own.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/codec/ReplaceFile.h"
#include "platform/codec/Zip.h"
#include "platform/codec/ZipWriter.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Owns a fresh folder for the length of a test. The destructor removes it even when an ASSERT
// leaves the test early.
class TempDir {
  public:
    TempDir() {
        // The counter separates folders within one process and the process id separates processes
        // running at once.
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

// A file that cannot be opened reads as an empty string, so comparing with non-empty text also
// shows that the file exists.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// QORO_FIXTURES_DIR must be defined as a string literal, since it is joined to "/io/" at compile
// time. The trailing slash lets file names be appended directly.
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
    // The archive has one entry, so index 1 is the first past the end and gives an error, as an
    // unknown name does.
    EXPECT_FALSE(zip->Read(1));
}

TEST(CodecZipTest, ExtractsFilesAndFoldersReplacingOldFiles) {
    TempDir dir;
    fs::create_directories(dir.path() / "sub/deep");
    // The old text is longer than the new "leaf\n", so writing over it without truncating would
    // leave a visible tail.
    std::ofstream(dir.path() / "sub/deep/leaf.txt") << "old content that is longer";
    auto zip = ZipArchive::OpenFile(kFixtures + "tree.zip");
    ASSERT_TRUE(zip) << zip.error();
    ASSERT_TRUE(zip->ExtractTo(dir.path().string()));
    EXPECT_EQ(ReadText(dir.path() / "top.txt"), "top\n");
    EXPECT_EQ(ReadText(dir.path() / "sub/deep/leaf.txt"), "leaf\n");
}

TEST(CodecZipTest, EntryLeavingTheFolderStopsExtraction) {
    TempDir dir;
    // The target is one level below the temporary folder, so an entry named ../escaped.txt would
    // land where the test can see it and TempDir removes it.
    fs::path target = dir.path() / "target";
    auto zip = ZipArchive::OpenFile(kFixtures + "escape.zip");
    ASSERT_TRUE(zip) << zip.error();
    auto status = zip->ExtractTo(target.string());
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().find("../escaped.txt"), std::string::npos);
    // Refused before any file lands: the entries ahead of the bad one are not written either.
    EXPECT_FALSE(fs::exists(target / "first.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(target / "after.txt"));
}

TEST(CodecZipTest, SafeEntryNames) {
    // Dots matter only when they form a whole component: "a/..b" contains no step upwards, and "."
    // stays in place.
    for (const char* ok : {"a.txt", "a/b/c.txt", "a/..b", "..a/b", "a/./b"})
        EXPECT_TRUE(ZipArchive::IsSafeEntryName(ok)) << ok;
    // A ".." component is refused even where the path would stay inside, as in "a/..". Backslashes
    // count as separators, and a drive prefix is refused with or without a slash after it.
    for (const char* bad : {"", "/etc/passwd", "\\x", "../a", "a/../../b", "a/..", "a\\..\\b", "C:/x", "c:x"})
        EXPECT_FALSE(ZipArchive::IsSafeEntryName(bad)) << bad;
}

TEST(CodecZipTest, EntryNamesAreNormalised) {
    struct Case {
        const char* name;
        const char* normal;
    };
    // Doubled slashes, "." components, backslashes and a trailing slash vanish, so different
    // spellings of one path compare equal. An empty result stands both for a name that is refused
    // and for one that names nothing, such as "./".
    for (const Case& c : {Case{"a.txt", "a.txt"}, Case{"d//f.bin", "d/f.bin"}, Case{"./d/f.bin", "d/f.bin"},
                          Case{"d/./f.bin", "d/f.bin"}, Case{"d\\f.bin", "d/f.bin"}, Case{"d/f/", "d/f"},
                          Case{"./", ""}, Case{"../a", ""}, Case{"/etc/passwd", ""}})
        EXPECT_EQ(ZipArchive::NormalizeEntryName(c.name), c.normal) << c.name;
}

namespace {

// Packs name and data pairs in the given order and opens the result. A writer error is passed on,
// so callers have one result to check.
CodecResult<ZipArchive> Archive(const std::vector<std::pair<std::string, std::string>>& entries) {
    ZipWriter w;
    for (const auto& [name, data] : entries) w.Add(name, data);
    auto bytes = w.Finish();
    if (!bytes) return CodecResult<ZipArchive>::Fail(bytes.error());
    return ZipArchive::OpenMemory(std::move(*bytes));
}

}  // namespace

TEST(CodecZipTest, RefusedArchivesLeaveNothingBehind) {
    const std::string zeros(2 << 20, '\0');  // deflates to a few KiB
    ZipLimits few;
    few.maxEntries = 2;
    ZipLimits small;
    small.maxTotalBytes = 10;
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> entries;
        ZipLimits limits;
        const char* error;
    };
    // Each case breaks one rule. "d//f.bin" and "./d/f.bin" both normalise to d/f.bin; three
    // entries exceed the cap of 2; 5 + 6 = 11 bytes exceed the cap of 10. The zeros run under the
    // default limits and are refused for expanding too far from their packed size.
    const std::vector<Case> cases = {
        {"two spellings of one file",
         {{"a.txt", "1"}, {"d//f.bin", "first"}, {"./d/f.bin", "second"}},
         {},
         "d/f.bin"},
        {"too many entries", {{"a.txt", "1"}, {"b.txt", "2"}, {"c.txt", "3"}}, few, "entries"},
        {"too many bytes", {{"a.txt", "12345"}, {"b.txt", "678901"}}, small, "more than 10 bytes"},
        {"expands too far", {{"a.txt", "1"}, {"zeros.bin", zeros}}, {}, "more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // a.txt is also the first entry in each case, so extracting before the whole archive had
        // been checked would overwrite this text.
        std::ofstream(dir.path() / "a.txt") << "old";
        auto zip = Archive(c.entries);
        ASSERT_TRUE(zip) << zip.error();
        auto status = zip->ExtractTo(dir.path().string(), c.limits);
        ASSERT_FALSE(status);
        EXPECT_NE(status.error().find(c.error), std::string::npos) << status.error();
        // The old file is untouched and no file of the archive, staged or not, is left.
        EXPECT_EQ(ReadText(dir.path() / "a.txt"), "old");
        std::vector<std::string> left;
        // The recursive walk lists folders too, so even an empty d left behind would fail the
        // comparison.
        for (const auto& e : fs::recursive_directory_iterator(dir.path())) left.push_back(e.path().string());
        EXPECT_EQ(left, std::vector<std::string>{(dir.path() / "a.txt").string()});
    }
}

TEST(CodecZipTest, ArchivesWithinTheCapsUnpack) {
    TempDir dir;
    // Small totals pass whatever their ratio; the ratio guards large ones.
    auto zip = Archive({{"d//f.bin", std::string(4096, 'x')}, {"./e.txt", "e"}});
    ASSERT_TRUE(zip) << zip.error();
    ZipLimits exact;
    exact.maxEntries = 2;
    // 4096 + 1 = 4097 bytes in 2 entries, so both caps are met exactly and must be inclusive.
    exact.maxTotalBytes = 4097;
    ASSERT_TRUE(zip->ExtractTo(dir.path().string(), exact));
    EXPECT_EQ(ReadText(dir.path() / "d/f.bin"), std::string(4096, 'x'));
    EXPECT_EQ(ReadText(dir.path() / "e.txt"), "e");
    // The folder d and the file e.txt are the two items expected; a leftover staging item would
    // make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(CodecZipTest, OpenFailuresAreErrors) {
    EXPECT_FALSE(ZipArchive::OpenFile(kFixtures + "missing.zip"));
    EXPECT_FALSE(ZipArchive::OpenMemory(Bytes("not a zip archive at all")));
}

TEST(CodecReplaceFileTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    TempDir dir;
    fs::path file = dir.path() / "data.bin";
    std::ofstream(file) << "old";

    // Returning false reports failure after part of the output was written. That part must not
    // reach data.bin.
    auto failed = WriteFileReplacing(file.string(), [](std::ostream& out) {
        out << "half";
        return false;
    });
    EXPECT_FALSE(failed);
    // The exception is caught inside WriteFileReplacing and its text becomes the error. The lambda
    // states its return type because it has no return statement from which bool could be deduced.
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
    // Counted after two failures and one success: data.bin alone remains, so neither path leaves a
    // temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    // The callback succeeds, so the failure comes from the parent folder that does not exist.
    EXPECT_FALSE(
        WriteFileReplacing((dir.path() / "no/such/folder/x").string(), [](std::ostream&) { return true; }));
}

// What a killed writer left is removed at the next start; a live writer's is not.
TEST(CodecReplaceFileTest, StaleTemporariesOfGoneWritersAreRemoved) {
    TempDir dir;
    // A child that exits at once provides a process id known to belong to no running process.
    pid_t gone = fork();
    // _exit skips the exit handlers and buffer flushing that the child copied from the test
    // runner.
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    int status = 0;
    // Until it is waited for, an ended child stays in the process table and its id could still
    // look alive.
    ASSERT_EQ(waitpid(gone, &status, 0), gone);
    fs::create_directories(dir.path() / "sub");
    // The parent process is running and is not this test, so it stands for another live writer.
    std::string dead = std::to_string(gone), live = std::to_string(::getppid());
    // The two names with the ended process's id must go, one of them in a subfolder. The others
    // have a live id, no id, letters where the id belongs, or no temporary suffix at all.
    for (const std::string& name : std::vector<std::string>{"a.json.tmp" + dead + "_0", "sub/b.sav.tmp" + dead + "_12",
                                                            "c.json.tmp" + live + "_3", "d.tmp", "e.tmpx_1", "f.json"})
        std::ofstream(dir.path() / name) << "x";
    EXPECT_EQ(RemoveStaleTemporaries(dir.path().string()), 2u);
    EXPECT_FALSE(fs::exists(dir.path() / ("a.json.tmp" + dead + "_0")));
    EXPECT_FALSE(fs::exists(dir.path() / "sub" / ("b.sav.tmp" + dead + "_12")));
    for (const std::string& kept : std::vector<std::string>{"c.json.tmp" + live + "_3", "d.tmp", "e.tmpx_1", "f.json"})
        EXPECT_TRUE(fs::exists(dir.path() / kept)) << kept;
}

// Borrowed bytes and owned ones read alike, by index before any listing and by name after.
TEST(CodecZipTest, ViewOfBytesReadsLikeAnOwnedCopy) {
    ZipWriter w;
    const std::string big(200000, 'q');  // beyond one read chunk
    w.Add("a.txt", std::string_view("alpha"));
    w.AddDirectory("d");
    w.Add("d/empty", std::string_view(""));
    w.Add("d/big", std::string_view(big));
    auto bytes = w.Finish();
    ASSERT_TRUE(bytes) << bytes.error();
    // The view borrows the buffer, so bytes must stay alive and unchanged while it is used. It is
    // therefore passed to OpenMemory without a move.
    auto view = ZipArchive::OpenView(*bytes);
    auto owned = ZipArchive::OpenMemory(*bytes);
    ASSERT_TRUE(view) << view.error();
    ASSERT_TRUE(owned) << owned.error();
    ASSERT_EQ(view->EntryCount(), 4u);
    // Index order is the order of adding. The directory entry at index 1 reads as empty, just like
    // the empty file at index 2.
    const std::vector<std::string> expected = {"alpha", "", "", big};
    for (size_t i = 0; i < expected.size(); ++i) {
        auto got = view->Read(i);
        ASSERT_TRUE(got) << i << ": " << got.error();
        EXPECT_EQ(std::string(got->begin(), got->end()), expected[i]) << i;
        EXPECT_EQ(*got, *owned->Read(i)) << i;
    }
    EXPECT_FALSE(view->Read(4));
    ASSERT_EQ(view->Entries().size(), 4u);
    EXPECT_TRUE(view->Entries()[1].isDirectory);
    EXPECT_EQ(view->Entries()[3].size, big.size());
    EXPECT_EQ(*view->Read("d/big"), *owned->Read(3));
    EXPECT_EQ(view->ArchiveSize(), bytes->size());
    EXPECT_FALSE(ZipArchive::OpenView(Bytes("not a zip archive at all")));
}
