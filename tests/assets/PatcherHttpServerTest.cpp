#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "assets/XPatcher.h"
#include "framework/EzDebug.h"
#include "framework/ILogger.h"
#include "net/NetTestSupport.h"
#include "net/TlsTestSupport.h"
#include "platform/codec/Hash.h"
#include "platform/codec/ZipWriter.h"
#include "platform/web/WebSettings.h"

namespace fs = std::filesystem;
using Code = XPatcher::MsgCode;

namespace {

// The patch server: a version file and one patch zip, served by a loopback
// HTTP server that can cut a body short or answer a range request with the
// whole file, as some servers and proxies do.
class PatcherHttpServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zip = MakeZip({{"a.bin", Noise()}, {"dir/b.txt", "b"}});
        srv.server.Get("/version.txt", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> g(m);
            res.set_content(versionFile, "text/plain");
        });
        auto serveZip = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> g(m);
            if (req.method == "HEAD") {
                ++heads;
                res.set_content(zip, "application/zip");
                return;
            }
            ranges.push_back(req.get_header_value("Range"));
            size_t cut = cutAfter;
            cutAfter = std::string::npos;  // only the first download is cut
            if (ignoreRange && !req.ranges.empty()) {
                // The whole file with a 200, whatever was asked. Sent in chunks,
                // which the server library never cuts to the asked range.
                auto body = std::make_shared<std::string>(zip);
                res.status = 200;
                res.set_chunked_content_provider(
                    "application/zip", [body](size_t offset, httplib::DataSink& sink) {
                        if (offset < body->size())
                            sink.write(body->data() + offset, body->size() - offset);
                        else
                            sink.done();
                        return true;
                    });
                return;
            }
            if (cut == std::string::npos) {
                res.set_content(zip, "application/zip");
                return;
            }
            // Announces the whole file and closes the connection after `cut` bytes.
            auto body = std::make_shared<std::string>(zip);
            res.set_content_provider(body->size(), "application/zip",
                                     [body, cut](size_t offset, size_t length, httplib::DataSink& sink) {
                                         if (offset >= cut) return false;
                                         sink.write(body->data() + offset, std::min(length, cut - offset));
                                         return true;
                                     });
        };
        srv.server.Get("/res/1.0.0-1.0.1.zip", serveZip);

        patcher.ResetForTests();
        patcher.SetVersionUrl(srv.Url("/version.txt"));
        patcher.SetResUrl(srv.Url("/res"));
        patcher.SetPatchPath((dir.path / "patch/").string());
        patcher.SetStoragePath((dir.path / "store").string());
        patcher.SetIsUseWifi(true);
        patcher.SetTimeOut(10000);
    }
    void TearDown() override { patcher.ResetForTests(); }

    static std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
        platform::ZipWriter w;
        for (const auto& [name, data] : entries) w.Add(name, data);
        auto bytes = w.Finish().value();
        return {bytes.begin(), bytes.end()};
    }
    // Bytes that do not deflate, so that the zip is as long as its content.
    static std::string Noise() {
        std::string s(30000, '\0');
        uint32_t x = 12345;
        for (char& c : s) {
            x = x * 1664525u + 1013904223u;
            c = static_cast<char>(x >> 24);
        }
        return s;
    }
    static std::string Sha256(const std::string& s) {
        return platform::Sha256Hex({reinterpret_cast<const uint8_t*>(s.data()), s.size()});
    }
    static std::string Upper(std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    void Serve(const std::string& stepTail) {
        std::lock_guard<std::mutex> g(m);
        versionFile = "Version:1.0.1\n1.0.0-1.0.1 " + std::to_string(zip.size()) + stepTail + "\n";
    }
    // One version check and one patch run from 1.0.0; the codes the run sent.
    std::vector<Code> Patch() {
        patcher.SetCurVersionStr("1.0.0");
        patcher.ObtainVersion();
        patcher.Join();
        patcher.StartPatch();
        patcher.Join();
        std::vector<Code> codes;
        while (auto msg = patcher.MsgHelpler().PopMsg())
            if (msg->code != Code::REPORT_PROGRESS) codes.push_back(msg->code);
        return codes;
    }
    static bool Has(const std::vector<Code>& codes, Code c) {
        return std::find(codes.begin(), codes.end(), c) != codes.end();
    }
    std::string Stored(const std::string& name) const {
        std::ifstream in(dir.path / "store" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path Part() const { return dir.path / "patch" / "1.0.0-1.0.1.zip.tmp"; }

    nettest::LogCapture logs;
    nettest::TempDir dir;
    nettest::LoopbackServer srv;
    XPatcher& patcher = XPatcher::Instance();
    std::mutex m;
    std::string zip, versionFile;
    size_t cutAfter = std::string::npos;  // guarded by m
    bool ignoreRange = false;             // guarded by m
    int heads = 0;                        // guarded by m
    std::vector<std::string> ranges;      // the Range header of each GET; guarded by m
};

}  // namespace

TEST_F(PatcherHttpServerTest, ACutDownloadResumesWithARangeRequest) {
    Serve("");
    const size_t cut = 5000;
    cutAfter = cut;
    std::vector<Code> first = Patch();
    EXPECT_TRUE(Has(first, Code::DOWNLOAD_FAIL));
    EXPECT_EQ(first.back(), Code::PATCH_FAIL);
    ASSERT_TRUE(fs::exists(Part()));
    EXPECT_EQ(fs::file_size(Part()), cut);

    std::vector<Code> second = Patch();
    EXPECT_EQ(second.back(), Code::PATCH_SUCCESS);
    EXPECT_TRUE(Stored("a.bin") == Noise());
    EXPECT_EQ(Stored("dir/b.txt"), "b");
    EXPECT_EQ(ranges, (std::vector<std::string>{"", "bytes=" + std::to_string(cut) + "-"}));
    EXPECT_EQ(heads, 2);  // the size is asked before each download
    EXPECT_FALSE(fs::exists(Part()));
    EXPECT_EQ(patcher.CurVersionStr(), "1.0.1");
}

TEST_F(PatcherHttpServerTest, AWholeFileAnsweringARangeRequestStartsThePartOver) {
    Serve("");
    cutAfter = 7000;
    Patch();
    ASSERT_EQ(fs::file_size(Part()), 7000u);
    ignoreRange = true;
    std::vector<Code> codes = Patch();
    EXPECT_EQ(codes.back(), Code::PATCH_SUCCESS);
    EXPECT_EQ(ranges.back(), "bytes=7000-");
    EXPECT_TRUE(Stored("a.bin") == Noise());  // not the first 7000 bytes twice
}

TEST_F(PatcherHttpServerTest, TheStepsDigestDecidesWhatIsUnpacked) {
    struct Case {
        const char* what;
        std::string tail;
        bool installed;
    };
    const Case cases[] = {
        {"the zip's digest", " sha256=" + Sha256(zip), true},
        {"the digest in capitals, before the force flag", " sha256=" + Upper(Sha256(zip)) + " 1", true},
        {"another file's digest", " sha256=" + Sha256(zip + "x"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.path / "store");
        patcher.SetStoragePath((dir.path / "store").string());
        Serve(c.tail);
        std::vector<Code> codes = Patch();
        EXPECT_EQ(codes.back(), c.installed ? Code::PATCH_SUCCESS : Code::PATCH_FAIL);
        EXPECT_EQ(Has(codes, Code::DOWNLOAD_FAIL), !c.installed);
        EXPECT_FALSE(Has(codes, Code::START_UNZIP) && !c.installed);
        EXPECT_EQ(fs::exists(dir.path / "store" / "a.bin"), c.installed);
        // A refused zip is not kept for resuming: its bytes are known bad.
        EXPECT_FALSE(fs::exists(dir.path / "patch" / "1.0.0-1.0.1.zip"));
        EXPECT_FALSE(fs::exists(Part()));
    }
    EXPECT_EQ(logs.Count("refused: sha256 "), 1);
}

TEST_F(PatcherHttpServerTest, AnAddressOffThisMachineNeedsHttpsOrADigest) {
    Serve("");
    patcher.SetResUrl("http://patches.example/res");
    std::vector<Code> codes = Patch();
    EXPECT_TRUE(Has(codes, Code::DOWNLOAD_FAIL));
    EXPECT_EQ(codes.back(), Code::PATCH_FAIL);
    EXPECT_TRUE(ranges.empty());
    EXPECT_EQ(heads, 0);
    EXPECT_EQ(logs.Count("patch http://patches.example/res/1.0.0-1.0.1.zip refused"), 1);
    EXPECT_EQ(patcher.CurVersionStr(), "1.0.0");

    struct Case {
        const char* url;
        bool trusted;
    };
    for (const Case& c : {Case{"https://cdn.example/p.zip", true}, Case{"HTTPS://cdn.example/p.zip", true},
                          Case{"http://127.0.0.1:8080/p.zip", true}, Case{"http://localhost/p.zip", true},
                          Case{"http://[::1]:9/p.zip", true}, Case{"http://cdn.example/p.zip", false},
                          Case{"http://127.0.0.1.cdn.example/p.zip", false},
                          Case{"http://127.0.0.1@cdn.example/p.zip", false},
                          Case{"http://localhost.cdn.example:80/p.zip", false},
                          Case{"ftp://127.0.0.1/p.zip", false}, Case{"p.zip", false}})
        EXPECT_EQ(XPatcher::IsTrustedAddress(c.url), c.trusted) << c.url;
}

TEST_F(PatcherHttpServerTest, AZipBeyondTheUnpackCapsIsRefusedWhole) {
    Serve("");
    platform::ZipLimits oneFile;
    oneFile.maxEntries = 1;
    patcher.SetUnzipLimits(oneFile);
    std::vector<Code> codes = Patch();
    EXPECT_TRUE(Has(codes, Code::UNZIP_FAIL));
    EXPECT_EQ(codes.back(), Code::PATCH_FAIL);
    EXPECT_TRUE(fs::is_empty(dir.path / "store"));
    EXPECT_EQ(logs.Count("fail uncompress 1.0.0-1.0.1.zip"), 1);
}

TEST_F(PatcherHttpServerTest, ARedirectFromHttpsToHttpIsNotFollowed) {
    Serve("");
    nettest::LoopbackTlsServer tls(dir.path.string());
    platform::WebSettings::SetCaFile(tls.cert.certFile);
    tls.server.Get(R"(/res/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(srv.Url("/res/" + req.matches[1].str()));
    });
    patcher.SetResUrl(tls.Url("/res"));
    std::vector<Code> codes = Patch();
    platform::WebSettings::SetCaFile({});

    EXPECT_EQ(codes.back(), Code::PATCH_FAIL);
    EXPECT_EQ(logs.Count(tls.Url("/res/1.0.0-1.0.1.zip") +
                         " err:refused a redirect from https to a url that is not https"),
              1);
    // The zip was never asked for in the clear.
    std::lock_guard<std::mutex> g(m);
    EXPECT_EQ(heads, 0);
    EXPECT_TRUE(ranges.empty());
    EXPECT_EQ(patcher.CurVersionStr(), "1.0.0");
}
