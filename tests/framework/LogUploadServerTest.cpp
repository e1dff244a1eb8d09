#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "framework/EzDebug.h"
#include "framework/Global.h"
#include "framework/LogExecutor.h"
#include "net/HttpUpLoadTask.h"
#include "net/NetInstall.h"
#include "net/NetTestSupport.h"
#include "platform/codec/Zip.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

namespace {

// What the log server was sent, one record per request.
struct Received {
    std::string path, contentType, field, fileName, partType, entryName, entry;
};

// An error logged with a stack sends the whole log file once, through the real
// upload task, to the server the global component names.
TEST(LogUploadServerTest, AnErrorUploadsTheLogOnceAsAMultipartForm) {
    platform::Engine engine;
    nettest::TempDir dir;
    nettest::LoopbackServer srv;
    std::mutex m;
    std::vector<Received> got;
    srv.server.Post("/logs", [&](const httplib::Request& req, httplib::Response& res) {
        Received r{req.path, req.get_header_value("Content-Type"), {}, {}, {}, {}, {}};
        if (req.has_file("file")) {
            auto f = req.get_file_value("file");
            r.field = f.name;
            r.fileName = f.filename;
            r.partType = f.content_type;
            auto zip =
                platform::ZipArchive::OpenMemory(std::vector<uint8_t>(f.content.begin(), f.content.end()));
            if (zip && zip->Entries().size() == 1) {
                r.entryName = zip->Entries()[0].name;
                if (auto bytes = zip->Read(0)) r.entry.assign(bytes->begin(), bytes->end());
            }
        }
        std::lock_guard<std::mutex> g(m);
        got.push_back(std::move(r));
        res.set_content("stored", "text/plain");
    });
    auto count = [&] {
        std::lock_guard<std::mutex> g(m);
        return got.size();
    };

    InstallNetTasks();
    platform::Application::set_platform(platform::RuntimePlatform::Android);
    HttpUpLoadTask::localNowForTests = [] { return platform::DateTime{2024, 5, 1, 13, 45, 7, 0}; };
    auto* go = platform::GameObject::Create("Global");
    go->SetActive(false);
    Global* global = go->AddComponent<Global>();
    global->LogServerUrl = srv.Url("/logs");
    global->UniqueId = "dev-7";
    go->SetActive(true);
    auto exec = std::make_unique<LogExecutor>(LogClearType::NONE, dir.path.string());
    EzDebug::SetLogger(exec.get());

    EzDebug::Log("before the error");
    EzDebug::LogError("the error");
    EXPECT_TRUE(nettest::RunFramesUntil(
        engine, [&] { return count() == 1 && AsynExecWorker::Instance().tmpCount() == 0; }));
    EzDebug::Log("after the upload");

    EzDebug::SetLogger(nullptr);
    exec.reset();
    AsynExecWorker::Instance().ShutDown();
    UninstallNetTasks();
    HttpUpLoadTask::ResetClockForTests();

    ASSERT_EQ(got.size(), 1u);
    const Received& r = got[0];
    EXPECT_EQ(r.contentType.rfind("multipart/form-data; boundary=", 0), 0u) << r.contentType;
    EXPECT_EQ(r.field, "file");
    EXPECT_EQ(r.fileName, "enter/[2024-05-01-13-45-07][Android]dev-7.zip");
    EXPECT_EQ(r.partType, "application/octet-stream");
    EXPECT_EQ(r.entryName, "[2024-05-01-13-45-07][Android]dev-7");
    // The file as it stood once the error's stack was written.
    EXPECT_EQ(r.entry.rfind("before the error\nthe error\n", 0), 0u) << r.entry;
    EXPECT_EQ(r.entry.find("after the upload"), std::string::npos);
}

}  // namespace
