/*
 * Checks length-prefixed framing and the TCP client that rests on it. The first tests feed byte
 * vectors straight to a FrameCutter; the rest run a client with a JSON codec against a peer thread
 * on the loopback address. A message goes from SendPrtcl through the codec to the peer, and what
 * comes back is cut, decoded and handed to the fixture's handler. Connection events and decoded
 * messages land in one shared vector, so the tests address them by position, and an extra or
 * missing event shifts what follows.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "NetTestSupport.h"
#include "framework/ByteCache.h"
#include "net/FrameCutter.h"
#include "net/JsonProtocol.h"
#include "net/NetStateMsg.h"
#include "net/ProtocolMapping.h"
#include "net/TcpClient.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// A frame is the payload's length in four bytes, highest byte first, then the payload. The length
// does not count itself: "ab" gives 00 00 00 02 'a' 'b', and an empty payload gives four zero
// bytes.
Bytes Frame(const std::string& payload) {
    auto n = static_cast<uint32_t>(payload.size());
    Bytes b{uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

Bytes Cat(const Bytes& a, const Bytes& b) {
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

TEST(FrameCutter, CutsFramesAcrossReceives) {
    const Bytes one = Frame("hello"), two = Frame("ab"), empty = Frame("");
    struct Case {
        const char* what;
        std::vector<Bytes> receives;
        // Entry i lists what receive i alone must deliver, since the test collects into a fresh
        // vector for each receive.
        std::vector<std::vector<std::string>> framesAfterEach;
    };
    // In the first case the cut falls inside a length field: the first receive holds the nine
    // bytes of "hello" and three of the four length bytes of "ab". Only the second receive
    // completes that length, so "ab" must appear there.
    const Case cases[] = {
        {"one and a half, then the rest",
         {Cat(one, Bytes(two.begin(), two.begin() + 3)), Bytes(two.begin() + 3, two.end())},
         {{"hello"}, {"ab"}}},
        {"single bytes",
         {{0}, {0}, {0}, {1}, {'x'}},
         {{}, {}, {}, {}, {"x"}}},
        {"several in one", {Cat(Cat(one, two), one)}, {{"hello", "ab", "hello"}}},
        // Exactly four bytes are not enough to take a frame, even an empty one.
        {"empty payload at the end waits", {empty, two}, {{}, {"", "ab"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new cutter for each case keeps bytes left over from one case out of the next.
        FrameCutter cutter;
        for (size_t i = 0; i < c.receives.size(); ++i) {
            std::vector<std::string> got;
            EXPECT_TRUE(cutter.Cut(c.receives[i], [&](std::span<const uint8_t> p) { got.emplace_back(p.begin(), p.end()); }));
            EXPECT_EQ(got, c.framesAfterEach[i]) << "after receive " << i;
        }
        EXPECT_EQ(cutter.pending(), 0);
    }
}

// A large frame received in small pieces, as a slow link gives it, comes out
// whole and in order with the frames around it.
TEST(FrameCutter, ReassemblesALargeFrameFromSmallReceives) {
    std::string big(FrameCutter::kMaxPayload / 16, '\0');
    // i * 31 alone repeats every 256 bytes. Adding i / 4096 changes the pattern from block to
    // block (offset 0 holds 0, offset 4096 holds 1), so swapped or repeated blocks show up in the
    // comparison.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 + i / 4096);
    const Bytes stream = Cat(Cat(Frame("before"), Frame(big)), Frame("after"));
    FrameCutter cutter;
    std::vector<std::string> got;
    for (size_t at = 0; at < stream.size(); at += 1000) {
        // The last piece is whatever remains, so the span does not run past the end of the stream.
        std::span<const uint8_t> piece(stream.data() + at, std::min<size_t>(1000, stream.size() - at));
        ASSERT_TRUE(cutter.Cut(piece, [&](std::span<const uint8_t> p) { got.emplace_back(p.begin(), p.end()); }));
    }
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], "before");
    // Compared inside EXPECT_TRUE so that a failure prints the size and not the whole payload.
    EXPECT_TRUE(got[1] == big) << "payload of " << got[1].size() << " bytes differs";
    EXPECT_EQ(got[2], "after");
    EXPECT_EQ(cutter.pending(), 0);
}

TEST(FrameCutter, RefusesLengthsThatCannotBeRead) {
    // Read as a signed number the first length is -2; the second, 0x7F000000, is positive but
    // 2130706432 bytes long. Each is followed by one more byte, because four bytes alone would
    // only make the cutter wait.
    for (Bytes bad : {Bytes{0xFF, 0xFF, 0xFF, 0xFE, 1}, Bytes{0x7F, 0, 0, 0, 1}}) {
        FrameCutter cutter;
        int frames = 0;
        EXPECT_FALSE(cutter.Cut(bad, [&](std::span<const uint8_t>) { ++frames; }));
        EXPECT_EQ(frames, 0);
        // Refused bytes must not stay buffered.
        EXPECT_EQ(cutter.pending(), 0);
    }
}

class Ping : public JsonProtocol {
public:
    static constexpr int kType = 11;
    int type() const override { return kType; }
    std::string text;

protected:
    // The key is part of the wire form: the bad-frame test below writes {"text":"before"} by hand
    // and expects it in this field.
    void Fields(JsonFields& f) override { f.Field("text", text); }
};

// A client with a codec: a frame carries a JSON protocol message's wire form.
class JsonTcpClient : public TcpClient {
public:
    // Disconnects while this class's overrides still exist. By the time the base destructor runs,
    // a virtual call no longer reaches EncodeAndPackage or Decode here.
    ~JsonTcpClient() override { Disconnect(); }

protected:
    // Builds the same layout as Frame above. The length written at offset 0 is that of the
    // serialized body, without the four bytes it occupies itself.
    std::optional<ByteBuf> EncodeAndPackage(Protocol& p) override {
        ByteBuf body = p.Serialize();
        ByteBuf frame = ByteCache::Alloc(body.len() + 4);
        frame.Write(body.len(), 0);
        // Counts the length field as used, so that Append puts the body behind it.
        frame.set_len(4);
        frame.Append(body.bytes());
        return frame;
    }
    // The payload arrives without its length prefix: four bytes of message type, then the JSON
    // text, hence the offset and the reduced length. A type the mapping creates nothing for yields
    // a null result.
    std::unique_ptr<Protocol> Decode(const ByteBuf& payload) override {
        auto p = ProtocolMapping::Instance().CreatePrtcl(payload.GetInt(0));
        if (p) p->Deserialize(payload, 4, payload.len() - 4);
        return p;
    }
};

// A loopback peer that serves each connection it accepts, one at a time,
// with `serve` (given the connection's socket).
class LoopbackPeer {
public:
    explicit LoopbackPeer(std::function<void(int)> serve) {
        thread = std::thread([this, serve = std::move(serve)] {
            for (;;) {
                int c = ::accept(listener.fd, nullptr, nullptr);
                // The destructor's shutdown of the listener makes accept fail, which is how this
                // thread ends.
                if (c < 0) return;
                {
                    // The socket and the count change under one lock, so a caller that
                    // WaitAccepted lets through finds that connection in `client`.
                    std::lock_guard<std::mutex> g(lock);
                    client = c;
                    ++accepted;
                }
                acceptedCv.notify_all();
                serve(c);
                ::close(c);
            }
        });
    }
    ~LoopbackPeer() {
        ::shutdown(listener.fd, SHUT_RDWR);
        // Wakes a `serve` that is still blocked in recv; without it the join below could wait for
        // as long as the client stays connected.
        DropClient();
        thread.join();
    }
    // The client's connect can finish before this side has accepted: wait
    // for the n-th accepted connection before acting on it.
    bool WaitAccepted(int n) {
        std::unique_lock<std::mutex> g(lock);
        return acceptedCv.wait_for(g, 10s, [&] { return accepted >= n; });
    }
    // Ends the current connection from the server's side.
    void DropClient() {
        std::lock_guard<std::mutex> g(lock);
        // Shuts the socket down but leaves closing it to the accepting thread, which may still be
        // using it. Once `client` is -1 a second call does nothing.
        if (client >= 0) ::shutdown(client, SHUT_RDWR);
        client = -1;
    }
    int port() const { return listener.port; }

private:
    nettest::SilentPort listener;
    std::mutex lock;
    std::condition_variable acceptedCv;
    int client = -1;
    int accepted = 0;
    std::thread thread;
};

// Echoes every byte back.
void Echo(int c) {
    char buf[512];
    // Ends when recv gives 0 or an error, so both a client that disconnects and DropClient bring
    // the loop to its end.
    for (ssize_t n; (n = ::recv(c, buf, sizeof buf, 0)) > 0;) ::send(c, buf, static_cast<size_t>(n), MSG_NOSIGNAL);
}

class TcpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The mapping is one instance shared by the whole process, so it is emptied before Ping is
        // registered and again in TearDown.
        ProtocolMapping::Instance().ResetForTests();
        ProtocolMapping::Instance().Register<Ping>(Ping::kType);
        // Installed before any test connects, so the first connection event is already recorded.
        // Events and decoded messages share the vector, and the index given to WaitFor counts
        // both.
        client.set_messageHandler([this](std::shared_ptr<Message> m) {
            std::lock_guard<std::mutex> g(lock);
            messages.push_back(std::move(m));
            arrived.notify_all();
        });
    }
    void TearDown() override { ProtocolMapping::Instance().ResetForTests(); }

    // Waits for the n-th message (1-based) to arrive.
    std::shared_ptr<Message> WaitFor(size_t n) {
        std::unique_lock<std::mutex> g(lock);
        // The predicate is checked before waiting, so a message that came earlier returns at once.
        // After ten seconds the result is null.
        if (!arrived.wait_for(g, 10s, [&] { return messages.size() >= n; })) return nullptr;
        return messages[n - 1];
    }
    size_t Count() {
        std::lock_guard<std::mutex> g(lock);
        return messages.size();
    }
    // A null pointer or a message of another kind gives NONE, so a WaitFor that ran out fails the
    // comparison instead of crashing the test.
    static NetStateMsg::NetCode Code(const std::shared_ptr<Message>& m) {
        auto* s = dynamic_cast<NetStateMsg*>(m.get());
        return s ? s->code : NetStateMsg::NetCode::NONE;
    }

    LoopbackPeer echo{Echo};
    JsonTcpClient client;
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<std::shared_ptr<Message>> messages;
};

TEST_F(TcpClientTest, ConnectsSendsAndReceivesFrames) {
    client.Connect("127.0.0.1", echo.port());
    client.Connect("127.0.0.1", echo.port());  // ignored while connecting or connected
    ASSERT_EQ(Code(WaitFor(1)), NetStateMsg::NetCode::ConnectSuccess);
    EXPECT_EQ(client.state(), TcpClient::NetState::CONNECTED);

    auto out = std::make_shared<Ping>();
    out->text = "round trip";
    client.SendPrtcl(out);
    auto back = std::dynamic_pointer_cast<Ping>(WaitFor(2));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text, "round trip");
    // These are the connection event and the echoed Ping. Had the second Connect been acted on,
    // its event would have been counted too.
    EXPECT_EQ(Count(), 2u);

    client.Disconnect();
    EXPECT_EQ(client.state(), TcpClient::NetState::DISCONNECTING);
    client.SendPrtcl(out);
    EXPECT_EQ(client.queuedCount(), 0u);  // dropped while not connected

    // Connecting works from DISCONNECTING as well. Message 3 being the new success also shows that
    // the client's own Disconnect reported no event.
    client.Connect("127.0.0.1", echo.port());
    EXPECT_EQ(Code(WaitFor(3)), NetStateMsg::NetCode::ConnectSuccess);
}

TEST_F(TcpClientTest, LargeMessagesMakeTheRoundTrip) {
    client.Connect("127.0.0.1", echo.port());
    ASSERT_EQ(Code(WaitFor(1)), NetStateMsg::NetCode::ConnectSuccess);
    auto out = std::make_shared<Ping>();
    // The text is 1048579 characters with its tail, far more than the echo's 512-byte buffer, so
    // the reply is sent back in over two thousand pieces. The differing tail makes a lost or moved
    // end visible.
    out->text.assign(1 << 20, 'q');
    out->text += "end";
    client.SendPrtcl(out);
    auto back = std::dynamic_pointer_cast<Ping>(WaitFor(2));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text.size(), out->text.size());
    EXPECT_TRUE(back->text == out->text);
}

TEST_F(TcpClientTest, FailedConnectsCanBeTriedAgain) {
    // Names under .invalid are reserved and do not resolve, so this fails at the lookup; the next
    // attempt has a valid address and fails at the port.
    client.Connect("no-such-host.invalid", 1);
    auto failed = std::dynamic_pointer_cast<NetStateMsg>(WaitFor(1));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->code, NetStateMsg::NetCode::ConnectFail);
    EXPECT_FALSE(failed->msg.empty());
    EXPECT_EQ(client.state(), TcpClient::NetState::DISCONNECTED);

    client.Connect("127.0.0.1", nettest::ClosedPort());
    EXPECT_EQ(Code(WaitFor(2)), NetStateMsg::NetCode::ConnectFail);
    EXPECT_EQ(client.state(), TcpClient::NetState::DISCONNECTED);

    client.Connect("127.0.0.1", echo.port());
    EXPECT_EQ(Code(WaitFor(3)), NetStateMsg::NetCode::ConnectSuccess);
}

TEST_F(TcpClientTest, PeerClosingIsAnErrorThatDisconnects) {
    client.Connect("127.0.0.1", echo.port());
    ASSERT_EQ(Code(WaitFor(1)), NetStateMsg::NetCode::ConnectSuccess);
    // DropClient does nothing until a connection has been accepted, and message 2 would then not
    // arrive.
    ASSERT_TRUE(echo.WaitAccepted(1));
    echo.DropClient();
    EXPECT_EQ(Code(WaitFor(2)), NetStateMsg::NetCode::NetError);
    EXPECT_EQ(client.state(), TcpClient::NetState::DISCONNECTING);
    EXPECT_EQ(Count(), 2u);
}

// A frame the codec throws on, or a length that cannot be read, ends that
// connection with the error event; the process lives on and connects again.
TEST_F(TcpClientTest, BadFramesFromThePeerEndTheConnectionOnly) {
    auto typed = [](const std::string& json) {
        // The brace list keeps the three zero bytes in front of the type; a C string would end at
        // the first of them.
        return Frame(std::string{0, 0, 0, char(Ping::kType)} + json);
    };
    // Sent ahead of the bad frame in the same bytes, to show that frames before the fault are
    // still delivered.
    const Bytes good = typed(R"({"text":"before"})");
    struct Case {
        const char* what;
        Bytes bad;
        const char* error;
    };
    const uint32_t pastCap = uint32_t(FrameCutter::kMaxPayload) + 1;
    const Case cases[] = {
        {"not JSON", typed("{not json"), "frame could not be decoded: protocol JSON"},
        {"not an object", typed("[1]"), "frame could not be decoded: protocol JSON is not an object"},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFE, 1}, "frame length out of range"},
        {"length past the cap",
         {uint8_t(pastCap >> 24), uint8_t(pastCap >> 16), uint8_t(pastCap >> 8), uint8_t(pastCap), 1},
         "frame length out of range"},
    };
    std::mutex scriptLock;
    // Declared before the peer, whose thread reads both until its destructor has joined it.
    Bytes script;
    // Sends the script, then holds the connection until the client closes it.
    LoopbackPeer peer([&](int c) {
        Bytes out;
        {
            std::lock_guard<std::mutex> g(scriptLock);
            out = script;
        }
        ::send(c, out.data(), out.size(), MSG_NOSIGNAL);
        // Holding the connection open means the NetError must come from the bad frame: a peer that
        // closed would cause the same code.
        char sink[256];
        while (::recv(c, sink, sizeof sink, 0) > 0) {
        }
    });
    size_t seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::lock_guard<std::mutex> g(scriptLock);
            // Set before Connect, so the peer cannot accept this case's connection and still read
            // the previous script.
            script = Cat(good, c.bad);
        }
        client.Connect("127.0.0.1", peer.port());
        ASSERT_EQ(Code(WaitFor(seen + 1)), NetStateMsg::NetCode::ConnectSuccess);
        auto before = std::dynamic_pointer_cast<Ping>(WaitFor(seen + 2));
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(before->text, "before");
        auto error = std::dynamic_pointer_cast<NetStateMsg>(WaitFor(seen + 3));
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->code, NetStateMsg::NetCode::NetError);
        // A prefix test: rfind from position 0 matches only at the start, which leaves room for
        // details after the expected words.
        EXPECT_EQ(error->msg.rfind(c.error, 0), 0u) << error->msg;
        EXPECT_EQ(client.state(), TcpClient::NetState::DISCONNECTING);
        // Each case adds three messages: connected, the good Ping, the error. The second case
        // therefore waits for messages 4, 5 and 6.
        seen += 3;
    }
    EXPECT_EQ(Count(), seen);
}

}  // namespace
