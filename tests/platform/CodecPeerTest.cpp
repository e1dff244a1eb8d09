/*
 * Exchanges files with the xz and zip commands, which must be installed for these tests to pass.
 * Data is written into a folder made for the test, a shell command packs or unpacks it there, and
 * the result is read back and compared byte for byte. This catches format mistakes that a
 * compressor and decompressor sharing the same error would hide.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/codec/Lzma.h"
#include "platform/codec/Zip.h"

// The codecs against the stock command-line tools (xz, zip): what one side
// writes, the other must read. The framework's LZMA and unzip calls are thin
// wrappers of these.

using namespace platform;
namespace fs = std::filesystem;

namespace {

// gtest builds a new fixture for each test, but dir is the same path throughout one process. SetUp
// therefore clears the folder before creating it, which also covers remains of an earlier process
// with the same id.
class PeerTest : public ::testing::Test {
  protected:
    fs::path dir = fs::path(::testing::TempDir()) / ("qoro_peer_" + std::to_string(::getpid()));

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs a shell command in the test's folder; answers its exit status.
    int Run(const std::string& command) {
        // A result of 0 means that both the cd and the command succeeded. Error output is
        // discarded, so a failing test shows the status but not the tool's message.
        return std::system(("cd '" + dir.string() + "' && " + command + " 2>/dev/null").c_str());
    }
    static std::vector<uint8_t> Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Creates the parent folders first, so names such as sub/deeper/big.bin can be written
    // directly. An existing file is truncated.
    static void Write(const fs::path& p, const std::vector<uint8_t>& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// Every fourth byte is noise and the rest cycle through an 11-character text. The seed varies the
// noise, so files of different seeds are not copies of each other.
std::vector<uint8_t> Sample(size_t n, uint32_t seed) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245 + 12345;
        v[i] = i % 4 == 0 ? static_cast<uint8_t>(seed >> 24) : static_cast<uint8_t>("qoro cards "[i % 11]);
    }
    return v;
}

const std::vector<size_t> kSizes{0, 1, 5000, 200000};

}  // namespace

TEST_F(PeerTest, XzReadsWhatLzmaCompressWrites) {
    for (size_t n : kSizes) {
        auto data = Sample(n, static_cast<uint32_t>(n));
        auto packed = LzmaAloneCompress(data);
        ASSERT_TRUE(packed) << packed.error();
        Write(dir / "ours.lzma", *packed);
        // The redirection truncates ours.out, so nothing from the previous size can pass for this
        // round's output.
        ASSERT_EQ(Run("xz --format=lzma -d -c ours.lzma > ours.out"), 0) << n;
        EXPECT_EQ(Read(dir / "ours.out"), data) << n;
    }
}

TEST_F(PeerTest, LzmaDecompressReadsWhatXzWrites) {
    // xz records the length as unknown and ends the stream with a marker.
    for (size_t n : kSizes) {
        // The two presets use different dictionary sizes, which the decoder has to take from the
        // header.
        for (const char* level : {"-0", "-6"}) {
            auto data = Sample(n, static_cast<uint32_t>(n) + 7);
            Write(dir / "theirs", data);
            ASSERT_EQ(Run(std::string("xz --format=lzma ") + level + " -c theirs > theirs.lzma"), 0);
            auto packed = Read(dir / "theirs.lzma");
            auto back = LzmaAloneDecompress(packed);
            ASSERT_TRUE(back) << n << level << ": " << back.error();
            EXPECT_EQ(*back, data) << n << level;
            // The cap holds for a stream of unknown length too.
            if (n > 0) {
                EXPECT_FALSE(LzmaAloneDecompress(packed, static_cast<int64_t>(n) - 1)) << n << level;
            }
        }
    }
}

TEST_F(PeerTest, UnzipExtractsWhatZipWrites) {
    struct File {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Covers a file at the top, nested folders, an empty file and highly compressible data.
    const std::vector<File> files{{"top.txt", Sample(100, 1)},
                                  {"sub/deeper/big.bin", Sample(300000, 2)},
                                  {"sub/empty", {}},
                                  {"sub/zeros", std::vector<uint8_t>(70000, 0)}};
    for (const File& f : files) Write(dir / "src" / f.name, f.bytes);
    // Deflated, and stored (-0); zip also writes the folder entries.
    for (const char* method : {"-6", "-0"}) {
        // The archive is written outside src, so zip does not meet its own output while walking
        // the folder.
        ASSERT_EQ(Run(std::string("cd src && zip -q -r ") + method + " ../peer.zip ."), 0) << method;
        auto archive = ZipArchive::OpenFile((dir / "peer.zip").string());
        ASSERT_TRUE(archive) << archive.error();
        auto status = archive->ExtractTo((dir / "out").string());
        ASSERT_TRUE(status) << status.error();
        for (const File& f : files) EXPECT_EQ(Read(dir / "out" / f.name), f.bytes) << f.name << method;
        // Without this the second round could pass on files extracted by the first. The archive
        // goes too, because zip updates an existing one instead of starting afresh.
        fs::remove_all(dir / "out");
        fs::remove(dir / "peer.zip");
    }
}
