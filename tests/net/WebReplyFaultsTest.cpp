/*
 * Sends scripted replies to four ways of fetching a URL: a WebTask on a worker thread, the same
 * task on a host component, a file download through the worker, and a script's GET through
 * HttpClient. Each fixture helper starts one exchange, steps the engine until the callback has
 * stored a report, and returns that report, so a test body reads as a row of plain calls. The
 * callbacks run while frames are stepped, which is why nothing arrives unless the engine is
 * driven. SetUp registers the net tasks and creates the HttpClient component before any request,
 * and TearDown shuts the worker down before it unregisters the tasks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "ScriptedServer.h"
#include "framework/AsynExecWorker.h"
#include "net/HttpClient.h"
#include "net/NetInstall.h"
#include "net/WebTask.h"
#include "platform/engine/GameObject.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebSettings.h"

// Every client of the program against servers that misbehave on the wire:
// replies cut short, heads trickled or oversized, and what a request head
// really carries.
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using nettest::ScriptedServer;
using platform::WebSettings;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The value of a request head's field, or none when the line is absent.
std::optional<std::string> SentField(const std::string& request, const std::string& name) {
    // The line break in front ties the match to the start of a line, so "X-A" is not found inside
    // a longer name or a value. The comparison is case-sensitive, and a hit at or after the blank
    // line belongs to the body and counts as absent.
    auto at = request.find("\r\n" + name + ":");
    auto headEnd = request.find("\r\n\r\n");
    if (at == std::string::npos || at >= headEnd) return std::nullopt;
    // Skips the line break, the name and the colon: 6 characters for "X-A", which leaves " 1"
    // before the spaces go. A field sent without a value gives "", which differs from nullopt.
    at += 3 + name.size();
    std::string value = request.substr(at, request.find("\r\n", at) - at);
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    return value;
}

// A head that never completes: the status line at once, then padding lines
// a byte every 100 ms, for minutes.
std::vector<ScriptedServer::Step> TrickledHead() {
    // 300 lines of 10 bytes at one byte per 100 ms last about 300 s, well past each time-out used
    // here and the 20 s wait of the helpers. No blank line follows, so even the full script would
    // not complete the head.
    std::string pad;
    for (int i = 0; i < 300; ++i) pad += "X-Pad: 1\r\n";
    return {{"HTTP/1.1 200 OK\r\n"}, {pad, 100ms}};
}

class WebReplyFaultsTest : public ::testing::Test {
protected:
    // The settings, the registered tasks and the HttpClient instance are shared by the whole
    // process, so the settings and the instance are reset both here and in TearDown to keep one
    // test from shaping the next.
    void SetUp() override {
        WebSettings::ResetForTests();
        InstallNetTasks();
        HttpClient::ResetInstanceForTests();
        platform::GameObject::Create("HttpClient")->AddComponent<HttpClient>();
        host = platform::GameObject::Create("host")->AddComponent<platform::Behaviour>();
    }
    void TearDown() override {
        AsynExecWorker::Instance().ShutDown();
        UninstallNetTasks();
        HttpClient::ResetInstanceForTests();
        WebSettings::ResetForTests();
    }

    // A WebTask on a worker thread, to its main-thread report.
    Msg RunTask(const std::string& url, int timeOut = 10000, std::vector<std::string> head = {}) {
        auto task = std::make_shared<WebTask>(url, "GET", nullptr);
        task->timeOut = timeOut;
        task->head = std::move(head);
        std::optional<Msg> got;
        // Set before AddTask, because from then on a worker may already be running the task.
        task->cb = [&](const Msg& m) { got = m; };
        AsynExecWorker::Instance().AddTask(7, task);
        // The 20 s guard is longer than the default time-out of 10,000 ms, so a request normally
        // ends by its own limit first. If no report comes, the expectation fails and the caller
        // gets a default Msg.
        EXPECT_TRUE(nettest::RunFramesUntil(engine, [&] { return got.has_value(); }, 20s));
        return got.value_or(Msg{});
    }
    // The same exchange frame by frame on a host component.
    Msg RunOnHost(const std::string& url, int timeOut = 10000, std::vector<std::string> head = {}) {
        auto task = std::make_shared<WebTask>(url, "GET", nullptr);
        task->timeOut = timeOut;
        task->head = std::move(head);
        std::optional<Msg> got;
        task->cb = [&](const Msg& m) { got = m; };
        WebTask::ExecuteOn(task, *host);
        EXPECT_TRUE(nettest::RunFramesUntil(engine, [&] { return got.has_value(); }, 20s));
        return got.value_or(Msg{});
    }
    Msg Download(const std::string& url, const std::string& path, int timeOut = 10000) {
        std::optional<Msg> got;
        AsynExecWorker::Instance().DownloadFile(4, url, path, timeOut, [&](const Msg& m) { got = m; });
        EXPECT_TRUE(nettest::RunFramesUntil(engine, [&] { return got.has_value(); }, 20s));
        return got.value_or(Msg{});
    }
    // A script's GET (no retries), to its one report: the text or the error.
    struct Outcome {
        // A report fills one of the two; both stay empty when none came within the wait.
        std::optional<std::string> text, error;
    };
    Outcome ScriptGet(const std::string& url, int timeoutSeconds = 10) {
        Outcome o;
        auto wrap = HttpClient::CreateGet(
            url, timeoutSeconds, [&](const std::string& t) { o.text = t; }, [&](const std::string& e) { o.error = e; });
        // The first failure is then the report. With retries, the wait would include their pauses
        // and the server would count extra connections, which the trickled-head test compares
        // exactly.
        wrap->SetRetryTimes(0);
        wrap->Execute();
        EXPECT_TRUE(nettest::RunFramesUntil(engine, [&] { return o.text || o.error; }, 20s));
        return o;
    }

    platform::Engine engine;
    nettest::LogCapture logs;
    nettest::TempDir dir;
    platform::Behaviour* host = nullptr;
};

// Each reply is the start of a valid one that stops too early; the last delivers 3 of 10 promised
// bytes. A client must not take the end of the connection for the end of the reply, nor hand on
// the part it received.
TEST_F(WebReplyFaultsTest, RepliesCutShortAreFailuresEverywhere) {
    struct Case {
        const char* what;
        std::string reply;
    };
    const Case cases[] = {
        {"only the status line", "HTTP/1.1 200 OK\r\n"},
        {"inside a header line", "HTTP/1.1 200 OK\r\nContent-Le"},
        {"a head without its blank line", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n"},
        {"a body shorter than its length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedServer srv(c.reply);
        // One path a case, so each case's log lines are its own.
        const std::string url = srv.Url("/r" + std::to_string(++n));

        Msg worker = RunTask(url);
        EXPECT_EQ(worker.errCode, -1);
        EXPECT_FALSE(worker.data.has_value());
        // The expected line is built from the reported errMsg, so this checks two things at once:
        // the warning was logged once, and it carries the same text as the callback.
        EXPECT_EQ(logs.Count("HttpRequest url " + url + ": status= ReceiveFailure, err = " +
                             worker.errMsg.value_or("<none>")),
                  1);

        Msg frame = RunOnHost(url);
        EXPECT_EQ(frame.errCode, -1);
        EXPECT_FALSE(frame.errMsg.value_or("").empty());

        // A good file already there survives, and nothing half-made is left beside it.
        const std::string path = dir.File("kept.bin");
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the download starts.
        std::ofstream(path, std::ios::binary) << "good";
        Msg dl = Download(url, path);
        EXPECT_EQ(dl.errCode, -1);
        EXPECT_EQ(ReadFile(path), "good");
        // One entry means kept.bin alone, with no partial file next to it.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
        // Counted before the second download, which uses the same URL and could log a line of its
        // own.
        EXPECT_EQ(logs.Count("DownloadFile " + url + ":err " + dl.errMsg.value_or("<none>")), 1);
        fs::remove(path);
        dl = Download(url, path);
        EXPECT_EQ(dl.errCode, -1);
        EXPECT_TRUE(fs::is_empty(dir.path));

        Outcome script = ScriptGet(url);
        EXPECT_FALSE(script.text.has_value()) << *script.text;
        ASSERT_TRUE(script.error.has_value());
        EXPECT_FALSE(script.error->empty());
    }
}

// A byte arrives every 100 ms, so a limit on the silence between two reads would not fire at 300
// to 500 ms. The time-out has to cover the exchange as a whole.
TEST_F(WebReplyFaultsTest, ATrickledHeadEndsAtTheTimeOut) {
    ScriptedServer srv(TrickledHead());
    const std::string url = srv.Url("/slow");

    // Sub-second limits are kept as given, on both paths.
    Msg worker = RunTask(url, 400);
    EXPECT_EQ(worker.errCode, -1);
    EXPECT_NE(worker.errMsg.value_or("").find("within 400 ms"), std::string::npos) << worker.errMsg.value_or("");
    EXPECT_EQ(logs.Count("HttpRequest url " + url + ": status= Timeout, err = "), 1);

    Msg frame = RunOnHost(url, 300);
    EXPECT_EQ(frame.errCode, -1);
    EXPECT_NE(frame.errMsg.value_or("").find("within 300 ms"), std::string::npos) << frame.errMsg.value_or("");

    const std::string path = dir.File("slow.bin");
    EXPECT_EQ(Download(url, path, 500).errCode, -1);
    EXPECT_FALSE(fs::exists(path));

    // A script's request without a time-out of its own still has one.
    WebSettings::SetRequestTimeoutMs(500);
    Outcome script = ScriptGet(url, 0);
    ASSERT_TRUE(script.error.has_value());
    EXPECT_NE(script.error->find("within 500 ms"), std::string::npos) << *script.error;

    // Every client gave up long before the head would have been whole.
    EXPECT_EQ(srv.Connections(), 4);
    EXPECT_EQ(srv.Completed(), 0);
}

TEST_F(WebReplyFaultsTest, AnOversizedHeadIsRefusedAsSuch) {
    // About 332,000 bytes spread over 3000 short lines, against 307,200 bytes in one field below.
    // The limit must therefore count the sum of the lines and also stop inside a line that has not
    // ended.
    std::string manyLines = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < 3000; ++i) manyLines += "X-H" + std::to_string(i) + ": " + std::string(100, 'v') + "\r\n";
    const std::string oneLine = "HTTP/1.1 200 OK\r\nX-Big: " + std::string(300 * 1024, 'v') + "\r\n";
    for (const std::string& head : {manyLines, oneLine}) {
        SCOPED_TRACE(head.size());
        // The head is finished properly and the body is whole, so its size is the one reason to
        // refuse the reply.
        ScriptedServer srv(head + "Content-Length: 2\r\n\r\nhi");
        Msg worker = RunTask(srv.Url("/big"));
        EXPECT_EQ(worker.errCode, -1);
        EXPECT_NE(worker.errMsg.value_or("").find("reply head larger than"), std::string::npos)
            << worker.errMsg.value_or("");

        // Uses a WebRequest directly, because its result kind can be checked here as well as its
        // error text.
        platform::WebRequest frame(srv.Url("/big"), "GET");
        frame.SendWebRequest();
        ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return frame.isDone(); }));
        EXPECT_EQ(frame.result(), platform::WebRequest::Result::ConnectionError);
        EXPECT_NE(frame.error().find("reply head larger than"), std::string::npos) << frame.error();
    }
}

TEST_F(WebReplyFaultsTest, HeaderFieldsReachTheServerAsTheyWereSet) {
    ScriptedServer srv("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    // The tasks pass every pair on, an empty value too.
    const std::vector<std::string> pairs = {"X-Empty", "", "X-A", "1"};
    EXPECT_EQ(RunTask(srv.Url("/t"), 10000, pairs).errCode, 0);
    EXPECT_EQ(RunOnHost(srv.Url("/t"), 10000, pairs).errCode, 0);
    // A script's request leaves a field without a value out.
    auto wrap = HttpClient::CreateGet(srv.Url("/t"), 5, nullptr, nullptr);
    wrap->SetHead("X-Empty", "");
    wrap->SetHead("X-A", "1");
    wrap->Execute();
    // Without callbacks there is no report to wait for, so the server's own list of requests shows
    // when the third has arrived.
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return srv.Requests().size() == 3; }));

    auto sent = srv.Requests();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(sent[i]);
        EXPECT_EQ(SentField(sent[i], "X-A"), "1");
        // The exchanges ran one after another, so index 0 is the worker, 1 the host and 2 the
        // script. The first two sent an empty field, the third no such line.
        EXPECT_EQ(SentField(sent[i], "X-Empty"), i < 2 ? std::optional<std::string>("") : std::nullopt);
    }
}

}  // namespace
