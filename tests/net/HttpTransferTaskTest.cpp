/*
 * Runs downloads and uploads through AsynExecWorker against local servers and checks the files,
 * form bodies, messages and log lines that come out. Each transfer is started with a callback that
 * stores its message, then engine frames are run until that message is there. The clock, the ticks
 * and the platform are fixed first, because they go into upload names and the form boundary. These
 * settings are static, so the clock is put back after use. The last test needs neither worker nor
 * server and looks at the names a task works out when it is built.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "NetTestSupport.h"
#include "framework/AsynExecWorker.h"
#include "net/HttpUpLoadTask.h"
#include "net/NetInstall.h"
#include "platform/codec/Zip.h"
#include "platform/engine/Application.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are, so contents can be compared byte for byte. A file that
// can't be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces existing content. The stream is a temporary, so the file is flushed and closed before
// the next statement uses it.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class HttpTransferTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallNetTasks();
        platform::Application::set_platform(platform::RuntimePlatform::Android);
        HttpUpLoadTask::localNowForTests = [] { return platform::DateTime{2024, 5, 1, 13, 45, 7, 0}; };
        // The ticks become the form boundary, written in lower-case hex after ten dashes, as in
        // the boundary member below.
        HttpUpLoadTask::localTicksForTests = [] { return int64_t{0x8DC69F3B1A2B3C4}; };
    }
    void TearDown() override {
        // The worker stops before the tasks it runs are uninstalled, and while the engine and the
        // server still exist.
        AsynExecWorker::Instance().ShutDown();
        UninstallNetTasks();
        HttpUpLoadTask::ResetClockForTests();
    }
    // If no message comes, the expectation fails and an empty Msg is returned, so the test goes on
    // to report its other checks without reading an empty optional.
    Msg Wait(std::optional<Msg>& got) {
        EXPECT_TRUE(nettest::RunFramesUntil(engine, [&] { return got.has_value(); }));
        return got.value_or(Msg{});
    }

    platform::Engine engine;
    nettest::LogCapture logs;
    nettest::LoopbackServer srv;
    nettest::TempDir dir;
    const std::string boundary = "----------8dc69f3b1a2b3c4";
};

TEST_F(HttpTransferTaskTest, DownloadWritesOnlyA200Body) {
    std::string big(10000, 'x');
    // A running alphabet, unlike one repeated letter, lets most lost or swapped pieces of the body
    // show up in the comparison.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    srv.server.Get("/big", [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "x/y"); });
    srv.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    // A 204 is a successful status, yet the download counts as failed because it isn't a 200. It
    // differs from the 404 in leaving no warning in the log.
    srv.server.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });

    struct Case {
        std::string path;
        int code;
        std::string file;
        bool warned;
    };
    const Case cases[] = {
        {"/big", 0, big, false},
        {"/missing", -1, "old content", true},  // a failure leaves the file as it was
        {"/empty", -1, "old content", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string path = dir.File("dl" + c.path.substr(1));
        // Gives the target known content, so the failing cases can prove that nothing truncated or
        // removed it.
        WriteFile(path, "old content");
        std::optional<Msg> got;
        AsynExecWorker::Instance().DownloadFile(4, srv.Url(c.path), path, 5000, [&](const Msg& m) { got = m; });
        Msg m = Wait(got);
        EXPECT_EQ(m.errCode, c.code);
        EXPECT_EQ(ReadFile(path), c.file);
        EXPECT_EQ(logs.Count("DownloadFile " + srv.Url(c.path) + ":err "), c.warned ? 1 : 0);
    }
}

TEST_F(HttpTransferTaskTest, UploadsTheZippedLogAsTheLogExecutorAsksIt) {
    std::string fileName, contentType, entryName, entry, boundaryHeader;
    srv.server.Post("/log", [&](const httplib::Request& req, httplib::Response& res) {
        auto f = req.get_file_value("file");
        fileName = f.filename;
        contentType = f.content_type;
        boundaryHeader = req.get_header_value("Content-Type");
        auto zip = platform::ZipArchive::OpenMemory(std::vector<uint8_t>(f.content.begin(), f.content.end()));
        // With any other number of entries the names stay empty and the checks below fail.
        if (zip && zip->Entries().size() == 1) {
            entryName = zip->Entries()[0].name;
            auto bytes = zip->Read(0);
            if (bytes) entry.assign(bytes->begin(), bytes->end());
        }
        res.set_content("stored", "text/plain");
    });
    std::string log = dir.File("log.txt");
    WriteFile(log, "line one\nline two\n");

    std::optional<Msg> got;
    // The first flag adds time and platform to the name, the second packs the file into a zip. The
    // empty type falls back to application/octet-stream.
    AsynExecWorker::Instance().UploadFile(srv.Url("/log"), log, "file", "manual/U", true, true, "", {}, 10000,
                                          [&](const Msg& m) { got = m; });
    Msg m = Wait(got);
    EXPECT_EQ(m.errCode, 0);
    // On success errMsg carries the body of the server's answer.
    EXPECT_EQ(m.errMsg, "stored");
    // The stamp goes in front of the last part of the path, after the folder, and .zip is
    // appended. The entry inside the archive has neither folder nor extension.
    EXPECT_EQ(fileName, "manual/[2024-05-01-13-45-07][Android]U.zip");
    EXPECT_EQ(contentType, "application/octet-stream");
    EXPECT_EQ(boundaryHeader, "multipart/form-data; boundary=" + boundary);
    EXPECT_EQ(entryName, "[2024-05-01-13-45-07][Android]U");
    EXPECT_EQ(entry, "line one\nline two\n");
}

TEST_F(HttpTransferTaskTest, UploadBodyIsExactlyTheForm) {
    // Keeps the body as it was sent, since a server that parses the form would hide differences in
    // separators and line ends.
    nettest::RawBodyServer raw;
    const std::string first = "--" + boundary + "\r\n";
    const std::string tail = "\r\n--" + boundary + "--\r\n";
    struct Case {
        std::string content;
        // A flat list in which each name is followed by its value.
        std::vector<std::string> fields;
        std::string type;
        std::string body;
    };
    const Case cases[] = {
        {"abc", {"who", "me"}, "text/plain",
         first + "Content-Disposition: form-data; name=\"who\"\r\n\r\nme\r\n" + first +
             "Content-Disposition: form-data; name=\"file\";filename=\"u.txt\"\r\nContent-Type: text/plain\r\n\r\nabc" +
             tail},
        // An empty file without compression is a part of no bytes.
        {"", {}, "",
         first +
             "Content-Disposition: form-data; name=\"file\";filename=\"u.txt\"\r\nContent-Type: "
             "application/octet-stream\r\n\r\n" +
             tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        std::string path = dir.File("u.txt");
        WriteFile(path, c.content);
        std::optional<Msg> got;
        AsynExecWorker::Instance().UploadFile(raw.Url("/raw"), path, "file", "u.txt", false, false, c.type, c.fields,
                                              10000, [&](const Msg& m) { got = m; });
        EXPECT_EQ(Wait(got).errCode, 0);
        auto bodies = raw.Bodies();
        ASSERT_FALSE(bodies.empty());
        // The same server serves both cases, so the newest body is the one that belongs to this
        // case.
        EXPECT_EQ(bodies.back(), c.body);
    }
}

TEST_F(HttpTransferTaskTest, UploadFailures) {
    // Atomic, because the handler runs on a server thread while the test reads the count on its
    // own.
    std::atomic<int> hits{0};
    srv.server.Post("/fail", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.status = 500;
    });
    std::optional<Msg> got;
    AsynExecWorker::Instance().UploadFile(srv.Url("/fail"), dir.File("absent.txt"), "file", "x", false, false, "", {},
                                          5000, [&](const Msg& m) { got = m; });
    Msg missing = Wait(got);
    EXPECT_EQ(missing.errCode, -1);
    EXPECT_EQ(missing.errMsg, "file not exist");
    // The missing file is noticed before a request is made, so the server is never reached.
    EXPECT_EQ(hits, 0);

    std::string path = dir.File("x.txt");
    WriteFile(path, "x");
    // Without this, Wait would return at once with the message of the first upload.
    got.reset();
    AsynExecWorker::Instance().UploadFile(srv.Url("/fail"), path, "file", "x", false, false, "", {}, 5000,
                                          [&](const Msg& m) { got = m; });
    Msg refused = Wait(got);
    EXPECT_EQ(refused.errCode, -1);
    // One hit shows that a 500 is reported as it is and not tried again.
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(logs.Count("HttpRequest url " + srv.Url("/fail") + ": err = "), 1);
}

TEST(HttpUpLoadTaskName, AnnouncedNameCarriesTimeAndPlatform) {
    platform::Application::set_platform(platform::RuntimePlatform::Android);
    HttpUpLoadTask::localNowForTests = [] { return platform::DateTime{2024, 5, 1, 13, 45, 7, 0}; };
    struct Case {
        std::string saveName;
        bool addInfo;
        std::string announced, zipEntry;
    };
    const Case cases[] = {
        {"bug/a/U", true, "bug/a/[2024-05-01-13-45-07][Android]U", "[2024-05-01-13-45-07][Android]U"},
        {"U", true, "[2024-05-01-13-45-07][Android]U", "[2024-05-01-13-45-07][Android]U"},
        {"enter/U", false, "enter/U", "enter/U"},
    };
    for (const auto& c : cases) {
        // The task is only built here, so nothing is sent and no callback is needed.
        HttpUpLoadTask t("http://127.0.0.1/", {}, "f", "file", c.saveName, c.addInfo, true, "", 1000, nullptr);
        EXPECT_EQ(t.saveName, c.announced);
        // With the stamp, the entry name drops the folders, so bug/a/ is missing from it. Without
        // the stamp the name is taken whole, and enter/U keeps its folder.
        EXPECT_EQ(t.zipFileName, c.zipEntry);
        EXPECT_EQ(t.contentType, "application/octet-stream");
    }
    HttpUpLoadTask::ResetClockForTests();
}

}  // namespace
