#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/AsynExecWorker.h"
#include "framework/EzDebug.h"
#include "framework/Global.h"
#include "framework/LogExecutor.h"
#include "framework/WorkerTestTasks.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace fs = std::filesystem;

namespace {

// A log executor with the engine routed in and a global component naming a
// log server; uploads are recorded by a fake upload task maker.
class LogUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("qoro_upload_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        auto* go = platform::GameObject::Create("Global");
        go->SetActive(false);
        global = go->AddComponent<Global>();
        global->LogServerUrl = "http://127.0.0.1:9/log";
        go->SetActive(true);

        WebTaskFactory factory;
        factory.upLoad = [this](UploadFileArgs args) {
            std::lock_guard<std::mutex> g(m);
            uploads.push_back(args);
            auto task = nextUpload ? std::move(nextUpload) : std::make_shared<FnTask>(nullptr);
            nextUpload = nullptr;
            return std::shared_ptr<VarnoCbTask>(std::move(task));
        };
        worker.SetTaskFactory(factory);

        exec = std::make_unique<LogExecutor>(LogClearType::NONE, root.string());
        exec->IsUsePrefix = true;
        exec->RedirectVarnoLog(true);
        EzDebug::SetLogger(exec.get());
    }
    void TearDown() override {
        EzDebug::SetLogger(nullptr);
        exec.reset();
        worker.ShutDown();
        worker.SetTaskFactory({});
        fs::remove_all(root);
    }
    // Waits until the "Log" thread has written (and acted on) every entry queued so far.
    void Flush() {
        std::latch written(1);
        exec->AddTask(std::make_shared<FnTask>(nullptr, nullptr, &written));
        written.wait();
    }
    // Frames until the upload in flight has completed on the main thread.
    void FinishUploads() {
        while (worker.tmpCount() > 0) {
            worker.UpdateDone();
            std::this_thread::yield();
        }
    }
    size_t uploadCount() {
        std::lock_guard<std::mutex> g(m);
        return uploads.size();
    }
    std::string file() const {
        std::ifstream in(exec->LogFilePath());
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path root;
    platform::Engine engine;
    Global* global = nullptr;
    AsynExecWorker& worker = AsynExecWorker::Instance();
    std::unique_ptr<LogExecutor> exec;
    std::mutex m;
    std::vector<UploadFileArgs> uploads;
    std::shared_ptr<FnTask> nextUpload;
};

TEST_F(LogUploadTest, ErrorStacksUploadTheFileUnderTheTaggedName) {
    struct Case {
        const char* what;
        std::string url, uniqueId;
        bool onGameEnter;
        void (*log)();
        std::optional<std::string> saveName;
    };
    const Case cases[] = {
        {"engine warning with a stack", "http://127.0.0.1:9/log", "", true,
         [] { platform::Debug::Deliver(LogType::Warning, "w", "  at x"); }, std::nullopt},
        {"error, no upload name", "http://127.0.0.1:9/log", "", true, [] { EzDebug::LogError("e"); }, "enter/unknow"},
        {"exception, after the game was entered", "http://127.0.0.1:9/log", "U", false,
         [] { EzDebug::LogException(std::runtime_error("x")); }, "bug/U"},
        {"error without an address", "", "U", true, [] { EzDebug::LogError("e"); }, std::nullopt},
        {"engine error without a stack", "http://127.0.0.1:9/log", "U", true,
         [] { platform::Debug::Deliver(LogType::Error, "e", ""); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        global->LogServerUrl = c.url;
        global->UniqueId = c.uniqueId;
        exec->IsOnGameEnter = c.onGameEnter;
        size_t before = uploadCount();
        c.log();
        Flush();
        ASSERT_EQ(uploadCount(), before + (c.saveName ? 1 : 0));
        if (!c.saveName) continue;
        const UploadFileArgs& a = uploads.back();
        EXPECT_EQ(a.url, c.url);
        EXPECT_EQ(a.uploadFile, exec->LogFilePath());
        EXPECT_EQ(a.fileKey, "file");
        EXPECT_EQ(a.saveName, *c.saveName);
        EXPECT_TRUE(a.addInfo);
        EXPECT_TRUE(a.compress);
        EXPECT_EQ(a.contentType, "");
        EXPECT_TRUE(a.header.empty());
        EXPECT_EQ(a.timeOut, 10000);
        EXPECT_FALSE(a.cb);
        FinishUploads();
    }
}

TEST_F(LogUploadTest, OneUploadAtATimeAndAFailedUploadStartsNoOther) {
    std::latch started(1), release(1);
    nextUpload = std::make_shared<FnTask>([&] {
        started.count_down();
        release.wait();
        throw std::runtime_error("upload broke");
    });
    EzDebug::LogError("first");
    started.wait();
    EzDebug::LogError("second, while uploading");
    Flush();
    EXPECT_EQ(uploadCount(), 1u);

    release.count_down();
    FinishUploads();
    Flush();
    EXPECT_NE(file().find(" ||...upload broke"), std::string::npos);
    EXPECT_EQ(uploadCount(), 1u);

    EzDebug::LogError("third");
    Flush();
    EXPECT_EQ(uploadCount(), 2u);
    FinishUploads();
}

}  // namespace
