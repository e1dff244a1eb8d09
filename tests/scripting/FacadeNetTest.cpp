/*
 * Checks the facade functions that reach outside the game: links and mail, address lookup, ping,
 * device facts, image download and web requests. A test sets up the platform state or a fake
 * backend, runs a Lua chunk, and compares both Lua globals and what the C++ side recorded, such as
 * opened URLs or the sprite of an Image. Ping needs the application object, so its test calls
 * StartApp before expecting a result. Downloads finish over several frames, which the test has to
 * run itself.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FacadeTest.h"
#include "framework/GameApp.h"
#include "framework/VarnoCbTask.h"
#include "net/Msg.h"
#include "net/NetTestSupport.h"
#include "platform/codec/Png.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

namespace fs = std::filesystem;
using hosttest::FacadeTest;
using platform::NetworkReachability;

struct FacadeNetTest : FacadeTest {
    // The object is switched off while GameApp is added and switched on afterwards, so the
    // component is in place before the object becomes active. The logger is set last, so the
    // fixture's `log` is the one in effect whatever activation did before.
    void StartApp() {
        auto* go = platform::GameObject::Create("App");
        go->SetActive(false);
        go->AddComponent<GameApp>();
        go->SetActive(true);
        EzDebug::SetLogger(&log);
    }
    void TearDown() override {
        // The engine has to quit before the base class tears the fixture down; the check covers a
        // test that has no engine.
        if (engine) engine->Quit();
        FacadeTest::TearDown();
    }
    // Returns the platform's own list by reference, so it grows with later calls. To compare
    // before and after, copy the size first.
    static const std::vector<std::string>& Opened() { return platform::Application::openedUrls(); }
};

TEST_F(FacadeNetTest, MessagesAndMailEscapeSubjectAndBodyOnlyAndCallBackAtOnce) {
    struct Case {
        std::string call, url;
    };
    // Only subject and body are percent-escaped: '1+1=2' becomes `1%2B1%3D2` and a space becomes
    // `%20`. The number and the mail address go in unchanged, an empty subject or body keeps its
    // key, and OpenBrowser passes its url on as it is, space included.
    const std::vector<Case> cases = {
        {"LuaUtility.SendMessage('555', '', 'hi there', done)", "sms:555?subject=&body=hi%20there"},
        {"LuaUtility.SendMessage('555', 'a&b', '', done)", "sms:555?subject=a%26b&body="},
        {"LuaUtility.SendEmail('me@x.org', 'Hello you', '1+1=2', done)",
         "mailto:me@x.org?subject=Hello%20you&body=1%2B1%3D2"},
        {"LuaUtility.OpenBrowser('https://x.org/a b', done)", "https://x.org/a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // `called` is reset for each case, so a callback from the case before cannot satisfy the
        // next check. It is read right after the chunk, with no frame run in between.
        Run("called = false done = function() called = true end " + c.call);
        EXPECT_TRUE(Value<bool>("called"));
        ASSERT_FALSE(Opened().empty());
        EXPECT_EQ(Opened().back(), c.url);
    }
    size_t opened = Opened().size();
    // Two calls but one new entry: the empty url opens nothing, and the message opens its link
    // although its callback is nil.
    Run("called = false LuaUtility.OpenBrowser('', done) LuaUtility.SendMessage('1', 'x', 'y', nil)");
    EXPECT_TRUE(Value<bool>("called"));  // an empty url opens nothing, and still calls back
    EXPECT_EQ(Opened().size(), opened + 1);
}

TEST_F(FacadeNetTest, AddressLookupsDropOnlyTheSchemeAndAnswerOnTheMainThread) {
    std::vector<std::string> hosts;
    std::vector<bool> families;
    IpCallback answer;
    WebTaskFactory factory;
    // Records the request and keeps the callback instead of looking anything up; the null result
    // means no task is handed back. Each call overwrites `answer`, so after the loop it holds the
    // callback of the last url.
    factory.getIp = [&](const std::string& host, bool ipv6, IpCallback cb) -> std::shared_ptr<VarnoCbTask> {
        hosts.push_back(host);
        families.push_back(ipv6);
        answer = std::move(cb);
        return nullptr;
    };
    AsynExecWorker::Instance().SetTaskFactory(factory);
    Run("got = {} "
        "for _, url in ipairs({'https://game.example/api/v1', 'http://game.example', 'https://http://x', "
        "                      'ftp://game.example', 'game.example:8080/x'}) do "
        "  LuaUtility.GetIpByUrl(url, function(ip) got[#got + 1] = ip or 'nil' end, url == "
        "'http://game.example') "
        "end");
    EXPECT_EQ(hosts, (std::vector<std::string>{"game.example/api/v1", "game.example", "x",
                                               "ftp://game.example", "game.example:8080/x"}));
    EXPECT_EQ(families, (std::vector<bool>{false, true, false, false, false}));
    // The same callback is answered twice, once with an address and once with nullopt. The second
    // reaches Lua as nil, which the script turns into the text 'nil' so that it can be stored and
    // joined.
    answer("10.0.0.7");
    answer(std::nullopt);
    EXPECT_EQ(Value<std::string>("table.concat(got, ' ')"), "10.0.0.7 nil");
}

TEST_F(FacadeNetTest, PingNeedsANetworkAndRunsOnTheApplicationObject) {
    // Is done at the first look and reports 12, so a ping can finish without waiting.
    struct Probe : platform::PingProbe {
        bool isDone() override { return true; }
        int time() override { return 12; }
    };
    struct Backend : platform::PingBackend {
        std::vector<std::string> ips;
        std::unique_ptr<platform::PingProbe> Start(const std::string& ip) override {
            ips.push_back(ip);
            return std::make_unique<Probe>();
        }
    };
    auto backend = std::make_shared<Backend>();
    platform::Ping::SetBackend(backend);
    // Sets `result` back to nil first, so a ping that never calls back can be told from one that
    // failed with false and -1.
    const std::string ping =
        "result = nil LuaUtility.Ping('127.0.0.1', 1, function(ok, ms) result = {ok, ms} end)";

    platform::Reachability::set_internetReachability(NetworkReachability::NotReachable);
    Run(ping);
    EXPECT_TRUE(Value<bool>("result[1] == false and result[2] == -1"));
    platform::Reachability::set_internetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Run(ping);
    EXPECT_TRUE(Value<bool>("result == nil"));  // no application object to run on
    // With the application object present the same chunk gets its result before any frame is run
    // by the test.
    StartApp();
    Run(ping);
    EXPECT_TRUE(Value<bool>("result[1] == true and result[2] == 12"));
    // The two earlier attempts never reached the backend: one ended for lack of a network, the
    // other for lack of the application object.
    EXPECT_EQ(backend->ips, (std::vector<std::string>{"127.0.0.1"}));  // one ping started
}

TEST_F(FacadeNetTest, PlatformFactsCrossAsNumbers) {
    struct Case {
        NetworkReachability reach;
        int answer;
    };
    // The numbers are what scripts compare against, so a changed order of the enum must not change
    // the answers.
    for (Case c : {Case{NetworkReachability::NotReachable, 0},
                   Case{NetworkReachability::ReachableViaCarrierDataNetwork, 1},
                   Case{NetworkReachability::ReachableViaLocalAreaNetwork, 2}}) {
        platform::Reachability::set_internetReachability(c.reach);
        EXPECT_EQ(Value<int>("LuaUtility.GetNetReachable()"), c.answer);
    }
    platform::Application::set_platform(platform::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Value<int>("LuaUtility.GetPlatform()"), 8);
    platform::Application::set_systemLanguage(6);
    EXPECT_EQ(Value<int>("LuaUtility.GetSystemLanguage()"), 6);
    // Three calls, two links: the empty package name opens nothing, and the store and comment
    // calls open the same address.
    Run("LuaUtility.GotoStore('com.qoro.game') LuaUtility.GotoComment('com.qoro.game') "
        "LuaUtility.GotoStore('')");
    EXPECT_EQ(Opened(), (std::vector<std::string>{"market://details?id=com.qoro.game",
                                                  "market://details?id=com.qoro.game"}));
}

TEST_F(FacadeNetTest, MessageIdsFollowTheServersHash) {
    struct Case {
        std::string name;
        uint32_t id;
    };
    // Up to four characters are packed from the top byte down: 'abc' gives 61 62 63 and a zero
    // byte. The three escaped bytes count as one 16-bit unit, 0x4E2D, whose high byte is OR-ed
    // into the 'a': 0x61 | 0x4E is 0x6F, giving 0x6F2D6364. That literal is split because 'c' and
    // 'd' are hex digits and would otherwise be read as part of the `\xAD` escape.
    const Case cases[] = {
        {"", 1u},
        {"abc", 0x61626300u},
        {"abcd", 0x61626364u},
        {"abcde", 0x75D4DAD9u},
        {"a\xE4\xB8\xAD"
         "cd",
         0x6F2D6364u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lua->SetGlobal("name", c.name);
        // Read as int64_t, which holds the whole uint32_t range without a change of sign.
        EXPECT_EQ(Value<int64_t>("LuaUtility.MsgName2MsgId(name)"), static_cast<int64_t>(c.id));
    }
}

TEST_F(FacadeNetTest, DeviceTextsComeFromThePlatformServicesObject) {
    // Without a GameSdk component both calls answer nil rather than raising an error.
    EXPECT_TRUE(Value<bool>("LuaUtility.GetOsInfo() == nil and LuaUtility.GetMachineInformation() == nil"));
    platform::DeviceIdentity::set_deviceUniqueIdentifier("X");
    platform::DeviceIdentity::set_deviceName("Tab");
    platform::DeviceIdentity::set_operatingSystem("S");
    platform::SystemInfo::set_deviceModel("M1");
    platform::GameObject::Create("GameSdk")->AddComponent<GameSdk>();
    // The device id also fills the macAddress field.
    EXPECT_EQ(Value<std::string>("LuaUtility.GetOsInfo()"),
              R"({"deviceId":"X","macAddress":"X","platform":"Android"})");
    // The id changes after the text was first read, and the answer keeps the old 'X': the text is
    // not built anew on each call.
    platform::DeviceIdentity::set_deviceUniqueIdentifier("Y");
    EXPECT_EQ(Value<std::string>("LuaUtility.GetOsInfo()"),
              R"({"deviceId":"X","macAddress":"X","platform":"Android"})");
    EXPECT_EQ(Value<std::string>("LuaUtility.GetMachineInformation()"),
              R"({"deviceName":"Tab","deviceType":"M1","deviceVersion":"S"})");
}

TEST_F(FacadeNetTest, TextsImagesAndTheCameraSwitch) {
    int refreshes = 0;
    UITools::SetLanguageRefresher([&] { ++refreshes; });
    Run("LuaUtility.ChangeLanguage() LuaUtility.ThreeDCameraEnable(true)");
    // Exactly one refresh for the two calls, so the camera switch does not trigger another.
    EXPECT_EQ(refreshes, 1);

    fs::path cache = AsyncImageDownload::ImageCacheDir();
    // Puts a file into the cache first, so the check below shows that the directory goes together
    // with its content.
    Write(cache / "42", "png");
    Run("LuaUtility.DeleteDownloadFile()");
    EXPECT_FALSE(fs::exists(cache));
    EXPECT_NE(
        ErrorIn("LuaUtility.AsyncDownloadAndSetImage(nil, 'http://127.0.0.1/a.png', '42')")
            .find("cast error: the first argument is nil, not a Image"),
        std::string::npos);
}

TEST_F(FacadeNetTest, ScriptsShowDownloadedAndCachedPicturesInImages) {
    platform::Bitmap picture;
    picture.width = 3;
    picture.height = 2;
    // Six pixels of four bytes for a 3 by 2 picture. Red runs from 0 to 150 in steps of 30, so no
    // two pixels are equal and a changed pixel order would show in the comparison.
    for (int i = 0; i < 6; ++i) picture.rgba.insert(picture.rgba.end(), {uint8_t(i * 30), 90, 10, 255});
    std::vector<uint8_t> png = platform::PngEncode(picture).value();
    // Atomic because the server's handler counts on a different thread from the one that reads it
    // here.
    std::atomic<int> hits{0};
    nettest::LoopbackServer srv;
    srv.server.Get("/face.png", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    lua->SetGlobal("url", srv.Url("/face.png"));
    // Hands the image to Lua as a plain Component, so the facade itself has to find out that it is
    // an Image.
    auto newImage = [&](const std::string& global) {
        auto* image = platform::GameObject::CreateWith<platform::RectTransform>("Face")
                          ->AddComponent<platform::Image>();
        lua->SetGlobal(global, static_cast<platform::Component*>(image));
        return image;
    };
    // A failing ASSERT leaves only this lambda, not the test that called it. The preferred size
    // must equal the picture's 3 by 2 pixels.
    auto expectShown = [&](const platform::Image* image) {
        auto* sprite = dynamic_cast<const ImageSprite*>(image->sprite());
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->texture->rgba, picture.rgba);
        EXPECT_EQ(image->preferredWidth(), 3);
        EXPECT_EQ(image->preferredHeight(), 2);
    };

    platform::Image* downloaded = newImage("first");
    Run("LuaUtility.AsyncDownloadAndSetImage(first, url, '7')");
    ASSERT_TRUE(nettest::RunFramesUntil(*engine, [&] { return downloaded->sprite() != nullptr; }));
    expectShown(downloaded);

    platform::Image* cached = newImage("second");
    // Same id '7' as before, so the picture comes from the cache: it is shown again while `hits`
    // stays at 1.
    Run("LuaUtility.AsyncDownloadAndSetImage(second, url, '7')");
    ASSERT_TRUE(nettest::RunFramesUntil(*engine, [&] { return cached->sprite() != nullptr; }));
    expectShown(cached);
    EXPECT_EQ(hits, 1);

    // A transform of the same object is a component of the wrong type. The cast fails before a
    // download is queued, so id '8' is not pending afterwards.
    lua->SetGlobal("tran", cached->transform());
    EXPECT_NE(ErrorIn("LuaUtility.AsyncDownloadAndSetImage(tran, url, '8')")
                  .find("cast error: the component of Face is not a Image"),
              std::string::npos);
    EXPECT_FALSE(AsyncImageDownload::Instance()->IsPending("8"));
}

TEST_F(FacadeNetTest, ResultRecordsAndWebRequestsAreTheScriptsToFill) {
    // A new error record starts with code -1, an empty text, id 0 and no data. SetSuccess then
    // turns the text into nil, not into an empty string.
    Run("m = Msg.ErrorMsg() code, text, id, data = m.errCode, m.errMsg, m.msgId, m.data "
        "m:SetSuccess() cleared = m.errMsg "
        "m:SetMsgData(7, 'abc') m.errCode = 404");
    EXPECT_TRUE(Value<bool>("code == -1 and text == '' and id == 0 and data == nil and cleared == nil"));
    // Shares the object the script filled, so C++ sees the fields the chunk wrote, including the
    // plain assignment to errCode.
    auto m = lua->Global<std::shared_ptr<Msg>>("m");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->errCode, 404);
    EXPECT_EQ(m->msgId, 7u);
    EXPECT_EQ(m->data, (std::vector<uint8_t>{'a', 'b', 'c'}));

    // A host whose object is inactive: nothing is sent and nothing reports.
    struct Host : platform::Behaviour {};
    auto* go = platform::GameObject::Create("Host");
    auto* host = go->AddComponent<Host>();
    go->SetActive(false);
    lua->SetGlobal("host", static_cast<platform::Behaviour*>(host));
    // Both callbacks set the same flag, so success and failure alike would be noticed. The header
    // 'X-B' with an empty value is accepted.
    Run("reported = false "
        "req = VarnoWebRequestWrap.New(host) "
        "req:SetUrl('http://127.0.0.1:1/x') req:SetMethod('POST') req:SetData('abc') req:SetTimeOut(5) "
        "req:SetHeads({'X-A', 'X-B'}, {'1', ''}) "
        "local msg = GameMsg.New() "
        "msg:SetCallBack(function() reported = true end, function() reported = true end) "
        "req:SetMsgProcessor(msg) req:Execute()");
    // A few frames give a wrongly started request the chance to report.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(Value<bool>("reported"));
    // Caller errors reach the script.
    EXPECT_NE(ErrorIn("VarnoWebRequestWrap.New(host):Execute()").find("without a method"), std::string::npos);
    // Names and values are paired by position, so a shorter value list is refused.
    EXPECT_NE(ErrorIn("req:SetHeads({'X-A', 'X-B'}, {'1'})").find("fewer values than names"),
              std::string::npos);
    // The doubled backslashes leave `\r\n` for Lua to turn into a real line break. In HTTP that
    // would end the header and begin another, so the value is rejected.
    EXPECT_NE(ErrorIn("req:SetHead('X-A', 'a\\r\\nX-Evil: 1')").find("invalid request header"),
              std::string::npos);
}

}  // namespace
