/*
 * Checks what a WebTask sends and what it reports, both on an AsynExecWorker thread and frame by
 * frame on a host component. The server's /inspect handler answers with a single line describing
 * the request it received, so one string comparison covers method, headers and body. Run and
 * RunOnHost put their own callback on the task, start it, step the engine until a Msg arrives, and
 * then go on a little to prove that no second report follows. The net tasks are installed before
 * each test, and the worker is shut down before they are removed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "NetTestSupport.h"
#include "framework/AsynExecWorker.h"
#include "net/NetInstall.h"
#include "net/WebTask.h"
#include "platform/engine/GameObject.h"

namespace {

using namespace std::chrono_literals;

std::string Text(const Msg& m) { return m.errMsg.value_or("<none>"); }

class WebTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallNetTasks();
        // The fields are method, Content-Type, Content-Length, body, the X-A and X-B values, and
        // Content_Type with an underscore. An absent header reads as an empty string, so a bare
        // GET gives "GET||||,|".
        auto inspect = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("Content-Length") + "|" + req.body + "|" +
                                req.get_header_value("X-A") + "," + req.get_header_value("X-B") + "|" +
                                req.get_header_value("Content_Type"),
                            "text/plain");
        };
        // The same handler serves both methods, so a request sent with the wrong one still gets an
        // answer that names it.
        srv.server.Get("/inspect", inspect);
        srv.server.Post("/inspect", inspect);
        srv.server.Get("/nocontent", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        srv.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    }
    void TearDown() override {
        AsynExecWorker::Instance().ShutDown();
        UninstallNetTasks();
    }

    // Runs the task on a worker and waits for its main-thread report.
    Msg Run(std::shared_ptr<WebTask> task) {
        std::optional<Msg> got;
        int calls = 0;
        task->cb = [&](const Msg& m) {
            got = m;
            ++calls;
            // A report from the worker thread would fail here: callers may touch main-thread state
            // in their callback.
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
        };
        AsynExecWorker::Instance().AddTask(7, task);
        EXPECT_TRUE(nettest::RunFramesUntil(engine, [&] { return got.has_value(); }));
        // Three more rounds of delivery would bring out a report that was queued twice.
        for (int i = 0; i < 3; ++i) AsynExecWorker::Instance().UpdateDone();
        EXPECT_EQ(calls, 1);
        return got.value_or(Msg{});
    }

    platform::Engine engine;
    nettest::LogCapture logs;
    nettest::LoopbackServer srv;
    // Taken while the fixture is built, on the thread that later steps the engine.
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(WebTaskTest, SendsTheBodyOnlyWithPost) {
    struct Case {
        std::string method;
        std::optional<std::string> body;
        std::string contentType;
        std::string seen;
    };
    const Case cases[] = {
        {"", "{}", "application/json", "POST|application/json|2|{}|,|"},  // no method: POST
        {"GET", "zz", "text/plain", "GET||||,|"},                          // GET never sends a body
        {"POST", std::nullopt, "text/plain", "POST||0||,|"},                // no body: no type, length 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seen);
        auto task = std::make_shared<WebTask>(srv.Url("/inspect"), c.method, nullptr);
        // With no body in the case, task->body stays unset, which is not the same as a body of
        // zero bytes.
        if (c.body) task->body = std::vector<uint8_t>(c.body->begin(), c.body->end());
        task->contentType = c.contentType;
        Msg m = Run(task);
        EXPECT_EQ(m.errCode, 0);
        // On success the reply comes twice: as text in errMsg and as bytes in data. A filled
        // errMsg is therefore no sign of failure; errCode decides.
        EXPECT_EQ(Text(m), c.seen);
        ASSERT_TRUE(m.data.has_value());
        EXPECT_EQ(std::string(m.data->begin(), m.data->end()), c.seen);
    }
}

TEST_F(WebTaskTest, SendsHeaderPairsInOrder) {
    auto task = std::make_shared<WebTask>(srv.Url("/inspect"), "GET", nullptr);
    task->head = {"X-A", "1", "X-B", "2"};
    // The list alternates name and value, so 1 lands under X-A and 2 under X-B.
    EXPECT_EQ(Text(Run(task)), "GET||||1,2|");
}

TEST_F(WebTaskTest, RepliesOtherThan200) {
    Msg noContent = Run(std::make_shared<WebTask>(srv.Url("/nocontent"), "GET", nullptr));
    // A 204 keeps its own status as the code, while the 404 below becomes -1 and names its status
    // only in the message.
    EXPECT_EQ(noContent.errCode, 204);
    EXPECT_EQ(Text(noContent), "response code:NoContent");

    Msg missing = Run(std::make_shared<WebTask>(srv.Url("/missing"), "GET", nullptr));
    EXPECT_EQ(missing.errCode, -1);
    EXPECT_NE(Text(missing).find("404"), std::string::npos);
    EXPECT_EQ(logs.Count("HttpRequest url " + srv.Url("/missing") + ": status= ProtocolError, err = "), 1);
}

TEST_F(WebTaskTest, FailedExchangesWarnWithTheirKind) {
    nettest::SilentPort silent;
    auto slow = std::make_shared<WebTask>(silent.Url("/x"), "GET", nullptr);
    // In milliseconds, so the silent port holds the test up for about a third of a second.
    slow->timeOut = 300;
    EXPECT_EQ(Run(slow).errCode, -1);
    EXPECT_EQ(logs.Count("HttpRequest url " + silent.Url("/x") + ": status= Timeout, err = "), 1);

    std::string refused = "http://127.0.0.1:" + std::to_string(nettest::ClosedPort()) + "/";
    EXPECT_EQ(Run(std::make_shared<WebTask>(refused, "GET", nullptr)).errCode, -1);
    // Matched on the kind alone; the time-out logged earlier carries another kind and does not
    // count.
    EXPECT_EQ(logs.Count("status= ConnectFailure"), 1);

    Msg notHttp = Run(std::make_shared<WebTask>("file:///etc/hostname", "GET", nullptr));
    EXPECT_EQ(notHttp.errCode, -1);
    // An address that is not HTTP fails without a kind, so nothing stands between "status= " and
    // the comma.
    EXPECT_EQ(logs.Count("HttpRequest url file:///etc/hostname: status= , err = "), 1);
}

TEST_F(WebTaskTest, RegistryGetReportsOnTheMainThread) {
    std::optional<Msg> got;
    // Starts from a URL and a callback, with no WebTask made by the test; the reply has the same
    // form as that of a GET task.
    AsynExecWorker::Instance().WebRequestGet(
        srv.Url("/inspect"),
        [&](const Msg& m) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            got = m;
        },
        3);
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return got.has_value(); }));
    EXPECT_EQ(Text(*got), "GET||||,|");
}

// Inherits the server, its handlers and the log capture, so both paths are measured against the
// same answers.
class WebTaskFrameTest : public WebTaskTest {
protected:
    // Runs the task frame by frame on a host component.
    Msg RunOnHost(std::shared_ptr<WebTask> task) {
        auto* host = platform::GameObject::Create("host")->AddComponent<platform::Behaviour>();
        std::optional<Msg> got;
        int calls = 0;
        task->cb = [&](const Msg& m) {
            got = m;
            ++calls;
        };
        WebTask::ExecuteOn(task, *host);
        EXPECT_TRUE(nettest::RunFramesUntil(engine, [&] { return got.has_value(); }));
        // One more frame is enough to reveal a component that reports again after it has finished.
        engine.Step();
        EXPECT_EQ(calls, 1);
        return got.value_or(Msg{});
    }
};

TEST_F(WebTaskFrameTest, PostsOverFrames) {
    auto task = std::make_shared<WebTask>(srv.Url("/inspect"), "", nullptr);
    task->body = std::vector<uint8_t>{'{', '}'};
    task->contentType = "application/json";
    task->head = {"X-A", "1", "X-B", "2"};
    Msg m = RunOnHost(task);
    EXPECT_EQ(m.errCode, 0);
    // An empty method means POST here too. Unlike on the worker, whose answers end in an empty
    // field, the content type is also sent under the name Content_Type.
    EXPECT_EQ(Text(m), "POST|application/json|2|{}|1,2|application/json");

    Msg missing = RunOnHost(std::make_shared<WebTask>(srv.Url("/missing"), "GET", nullptr));
    EXPECT_EQ(missing.errCode, -1);
    EXPECT_NE(Text(missing).find("404"), std::string::npos);
}

TEST_F(WebTaskFrameTest, SubSecondTimeOutStillEnds) {
    nettest::SilentPort silent;
    auto task = std::make_shared<WebTask>(silent.Url("/x"), "GET", nullptr);
    // Cut to whole seconds, 300 would become 0, and the limit in the message below would not read
    // 300 ms.
    task->timeOut = 300;  // kept in milliseconds on this path too
    Msg m = RunOnHost(task);
    EXPECT_EQ(m.errCode, -1);
    EXPECT_EQ(Text(m), "no complete reply within 300 ms");
}

}  // namespace
