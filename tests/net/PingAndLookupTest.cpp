/*
 * Checks the ping coroutine, its NetPing and Global wrappers, and the host name lookup. The ping
 * tests replace the probe backend with one that answers after a chosen number of polls, and step
 * an engine whose clock advances 0.01 s a frame, so nothing is sent and the timing is repeatable.
 * A poll reports through a callback with a success flag and a time, which is -1 on failure. The
 * lookup tests ask the system's resolver, directly or through a worker task whose result
 * UpdateDone delivers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "NetTestSupport.h"
#include "framework/AsynExecWorker.h"
#include "framework/Global.h"
#include "net/NetInstall.h"
#include "net/NetPing.h"
#include "net/NetUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/web/Ping.h"
#include "platform/web/Reachability.h"

namespace {

// A probe the test answers by hand; counts how often it is polled.
struct FakeProbes : platform::PingBackend {
    // Keeps no state of its own: it reads and advances the owner's counters through a raw pointer,
    // so the FakeProbes object must outlive it.
    struct Probe : platform::PingProbe {
        FakeProbes* owner;
        explicit Probe(FakeProbes* o) : owner(o) {}
        // Asking is what moves the probe forward. With answerAfterPolls = 3 the first two calls
        // return false and the third returns true.
        bool isDone() override {
            ++owner->polls;
            return owner->answerAfterPolls > 0 && owner->polls >= owner->answerAfterPolls;
        }
        // Uses the quiet check, so that reading the time does not count as a poll and upset the
        // expected totals.
        int time() override { return isDoneQuiet() ? owner->time : -1; }
        bool isDoneQuiet() const { return owner->answerAfterPolls > 0 && owner->polls >= owner->answerAfterPolls; }
    };
    std::unique_ptr<platform::PingProbe> Start(const std::string& ip) override {
        started.push_back(ip);
        return std::make_unique<Probe>(this);
    }
    // Summed over all probes of this backend; Start does not reset it.
    int polls = 0;
    int answerAfterPolls = 0;  // 0: never
    int time = 12;
    std::vector<std::string> started;
};

class PingTest : public ::testing::Test {
protected:
    PingTest() : engine(std::make_unique<platform::SteppedClock>(0.01)) {}
    void SetUp() override {
        // Backend and reachability are static settings, which is why TearDown puts both back for
        // the tests that follow.
        platform::Ping::SetBackend(probes);
        platform::Reachability::Reset();
        host = platform::GameObject::Create("host")->AddComponent<platform::Behaviour>();
    }
    void TearDown() override {
        platform::Ping::ResetBackend();
        platform::Reachability::Reset();
    }
    // Runs the poll until it calls back; the real time it took.
    float RunPoll(float timeOut) {
        float start = platform::Time::realtimeSinceStartup();
        host->StartCoroutine(NetUtility::PingIp("10.0.0.1", timeOut, [this](bool ok, int t) {
            ++calls;
            success = ok;
            time = t;
        }));
        // Ends at 1000 frames, about 10 s of stepped time, so a poll that never calls back fails
        // the test rather than hanging it.
        for (int i = 0; i < 1000 && calls == 0; ++i) engine.Step();
        return platform::Time::realtimeSinceStartup() - start;
    }

    platform::Engine engine;
    nettest::LogCapture logs;
    std::shared_ptr<FakeProbes> probes = std::make_shared<FakeProbes>();
    platform::Behaviour* host = nullptr;
    int calls = 0;
    bool success = false;
    int time = 0;
};

TEST_F(PingTest, GivesUpAfterTheLimitAndTwoMoreWaits) {
    struct Case {
        float timeOut;
        int polls;
        float seconds;
    };
    // One poll goes with each 0.1 s wait. A limit of 1 s gives ten polls plus the two extra, 12
    // over 1.2 s; a limit of 0 leaves just the two, over 0.2 s.
    for (const Case c : {Case{0, 2, 0.2f}, Case{1, 12, 1.2f}}) {
        SCOPED_TRACE(c.timeOut);
        // Both counters would otherwise carry over: with `calls` still 1, RunPoll would step no
        // frame in the second case.
        probes->polls = 0;
        calls = 0;
        float took = RunPoll(c.timeOut);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(success);
        EXPECT_EQ(time, -1);
        EXPECT_EQ(probes->polls, c.polls);
        // Each 0.1 s wait ends on the first frame past it (frames are 0.01 s here).
        EXPECT_GE(took, c.seconds - 0.001f);
        // Allows a wait to overrun by one 0.01 s frame and a little rounding: for 12 polls, up to
        // 1.332 s.
        EXPECT_LE(took, c.seconds + 0.011f * static_cast<float>(c.polls));
    }
    EXPECT_EQ(logs.Count("ping out of time"), 2);
}

TEST_F(PingTest, AnswerGivesTheRoundTripTime) {
    probes->answerAfterPolls = 3;
    RunPoll(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(success);
    EXPECT_EQ(time, 12);
    EXPECT_EQ(logs.Count("ping success"), 1);
}

TEST_F(PingTest, NetPingKeepsOnePollAndChecksReachability) {
    auto* ping = platform::GameObject::Create("NetPing")->AddComponent<NetPing>();
    ping->pingCb = [this](bool ok, int t) {
        ++calls;
        success = ok;
        time = t;
    };
    ping->StartPing("", 3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(probes->started.empty());

    platform::Reachability::set_internetReachability(platform::NetworkReachability::NotReachable);
    ping->StartPing("10.0.0.2", 3);
    // No frame has been stepped, so the failure was reported from inside StartPing, without
    // starting a probe.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(time, -1);
    EXPECT_TRUE(probes->started.empty());

    platform::Reachability::set_internetReachability(platform::NetworkReachability::ReachableViaCarrierDataNetwork);
    ping->StartPing("10.0.0.3", 3);
    EXPECT_TRUE(ping->IsPinging());
    ping->StopPing();
    // 500 frames are 5 s, well past the 3 s limit, so a poll that survived StopPing would have
    // called back by now.
    for (int i = 0; i < 500; ++i) engine.Step();
    EXPECT_EQ(calls, 1);  // stopped: no callback

    // The stopped ping's polls are still in the total, so the threshold is set relative to it.
    probes->answerAfterPolls = probes->polls + 1;  // answers at once
    ping->StartPing("10.0.0.4", 3);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(success);
    // The whole poll ran inside StartPing, callback included, and must not leave the component
    // marked as pinging once StartPing returns.
    EXPECT_FALSE(ping->IsPinging());
    EXPECT_EQ(probes->started.back(), "10.0.0.4");
    NetPing::ResetInstanceForTests();
}

TEST_F(PingTest, GlobalPingGoesThroughTheInstalledHooks) {
    // Global reaches the ping code through these hooks, so they are installed before PingIp is
    // called.
    InstallNetTasks();
    auto* global = platform::GameObject::Create("Global")->AddComponent<Global>();
    probes->answerAfterPolls = 2;
    global->PingIp("10.0.0.5", 1, [this](bool ok, int) { ++calls, success = ok; });
    for (int i = 0; i < 100 && calls == 0; ++i) engine.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(success);

    platform::Reachability::set_internetReachability(platform::NetworkReachability::NotReachable);
    global->PingIp("10.0.0.6", 1, [this](bool ok, int t) { ++calls, success = ok, time = t; });
    // Reported within the call, as no frame is stepped between PingIp and this check.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(success);
    EXPECT_EQ(time, -1);
    UninstallNetTasks();
    Global::ResetInstanceForTests();
}

TEST(AddressLookup, PrefersTheAskedFamilyElseTheFirst) {
    struct Case {
        std::string host;
        bool ipv6;
        std::string ip;
    };
    // A literal address has only one family, so asking for the other one shows the fallback.
    // localhost may have both, and a request for IPv4 must then pick 127.0.0.1.
    const Case cases[] = {
        {"127.0.0.1", true, "127.0.0.1"},  // only IPv4: the first address anyway
        {"127.0.0.1", false, "127.0.0.1"},
        {"::1", false, "::1"},
        {"localhost", false, "127.0.0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(NetUtility::GetIpStrByUrl(c.host, c.ipv6), c.ip);
    }
}

TEST(AddressLookup, UnknownHostGivesNoneAndALogLine) {
    nettest::LogCapture logs;
    // The .invalid top-level domain is reserved and never resolves, so the result does not depend
    // on the network.
    EXPECT_EQ(NetUtility::GetIpStrByUrl(std::string("no-such-host.invalid"), false), std::nullopt);
    EXPECT_EQ(logs.Count("Could not get IP for URL no-such-host.invalid"), 1);
}

TEST(AddressLookup, WorkerTaskReportsOnceOnTheMainThread) {
    platform::Engine engine;
    InstallNetTasks();
    // The outer optional tells whether the callback ran, the inner one whether an address was
    // found; a failed lookup would still end the wait.
    std::optional<std::optional<std::string>> got;
    int calls = 0;
    auto mainThread = std::this_thread::get_id();
    AsynExecWorker::Instance().GetIpFromUrl("localhost", false, [&](const std::optional<std::string>& ip) {
        ++calls;
        got = ip;
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
    });
    // RunFramesUntil calls UpdateDone on this thread, which is how the result gets from the worker
    // to the main thread.
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return got.has_value(); }));
    // Further passes would deliver the result again if it had stayed in the queue.
    for (int i = 0; i < 3; ++i) AsynExecWorker::Instance().UpdateDone();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(*got, "127.0.0.1");
    AsynExecWorker::Instance().ShutDown();
    UninstallNetTasks();
}

}  // namespace
