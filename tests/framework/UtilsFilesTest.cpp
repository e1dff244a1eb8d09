/*
 * Checks the file helpers of Utils against a real temporary directory: appending lines, saving and
 * loading JSON, and zipping one file. The fixture makes that directory the writable root of
 * FileUtility, so the relative names given to the JSON helpers resolve inside it. Failures are
 * observed through a logger that collects error lines.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "framework/Utils.h"
#include "platform/codec/Json.h"
#include "platform/codec/Zip.h"

namespace {

namespace fs = std::filesystem;

// The smallest type the JSON helpers can work with: they need ToJson for saving and
// OverwriteFromJson for loading.
struct Record {
    int level = 0;
    std::string ToJson() const { return "{\"level\":" + std::to_string(level) + "}"; }
    void OverwriteFromJson(const std::string& text) {
        auto doc = platform::JsonParse(text);
        if (!doc) throw std::runtime_error(doc.error());
        // A document without "level" leaves the old value in place.
        level = platform::JsonGetInt(*doc, "level").value_or(level);
    }
};

struct Errors : ILogger {
    std::vector<std::string> lines;
    Errors() { EzDebug::SetLogger(this); }
    ~Errors() override { EzDebug::SetLogger(nullptr); }
    void Log(const std::string& m, const std::string&, LogType t) override {
        if (t == LogType::Error) lines.push_back(m);
    }
    void Release() override {}
};

class UtilsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directories.
        dir = fs::path(::testing::TempDir()) / ("utils_files_" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
        FileUtility::SetDirRoot2Path(dir.string());
    }
    void TearDown() override {
        FileUtility::ResetForTests();
        fs::remove_all(dir);
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir;
    Errors errors;
};

TEST_F(UtilsFilesTest, FileWriteAppendsLines) {
    std::string path = (dir / "log.txt").string();
    Utils::FileWrite(path, "one");
    Utils::FileWrite(path, "two");
    // An empty path is ignored without an exception, unlike the path in a missing directory below.
    Utils::FileWrite("", "ignored");
    EXPECT_EQ(Read(path), "one\ntwo\n");
    // FileWrite does not create the parent directory, so opening the file fails and it throws.
    EXPECT_THROW(Utils::FileWrite((dir / "no" / "such.txt").string(), "x"), std::runtime_error);
}

TEST_F(UtilsFilesTest, JsonFilesRoundTripUnderTheWritableRoot) {
    Record saved{12};
    ASSERT_TRUE(Utils::SaveToJsonFile(saved, "rec.json"));
    EXPECT_EQ(Read(dir / "rec.json"), "{\"level\":12}");
    Record loaded;
    Utils::SetByJsonFile(loaded, "rec.json", false);
    EXPECT_EQ(loaded.level, 12);

    Utils::SetByJsonFile(loaded, "missing.json", false);  // no file: nothing happens
    EXPECT_TRUE(errors.lines.empty());

    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // it is read back.
    std::ofstream(dir / "bad.json") << "{not json";
    Utils::SetByJsonFile(loaded, "bad.json", false);
    ASSERT_EQ(errors.lines.size(), 1u);
    // The parse error thrown by OverwriteFromJson does not reach the caller; it ends up in one log
    // line with the full path, and the record keeps its 12.
    EXPECT_TRUE(errors.lines[0].starts_with("SetByJsonFile " + (dir / "bad.json").string() + " err:"));
    EXPECT_EQ(loaded.level, 12);

    // A name that would leave the root is refused.
    EXPECT_FALSE(Utils::SaveToJsonFile(saved, "../escape.json"));
    // The refused name would have landed beside the test directory, hence the look in its parent.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.json"));
}

TEST_F(UtilsFilesTest, ZipFileHoldsTheFileAsOneEntry) {
    std::string path = (dir / "upload.log").string();
    std::string body(5000, 'x');  // more than one copy chunk
    std::ofstream(path, std::ios::binary) << body;
    std::unique_ptr<std::istream> zip = Utils::ZipFile("upload.log", path);
    ASSERT_NE(zip, nullptr);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(*zip), {}};
    auto archive = platform::ZipArchive::OpenMemory(std::move(bytes));
    ASSERT_TRUE(archive) << archive.error();
    ASSERT_EQ(archive->Entries().size(), 1u);
    auto entry = archive->Read("upload.log");
    ASSERT_TRUE(entry);
    EXPECT_EQ(std::string(entry->begin(), entry->end()), body);

    // A source that cannot be read gives a null stream and one logged error, not an empty archive.
    EXPECT_EQ(Utils::ZipFile("x", (dir / "missing").string()), nullptr);
    EXPECT_EQ(errors.lines.size(), 1u);
}

}  // namespace
