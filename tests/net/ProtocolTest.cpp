/*
 * Checks how JsonProtocol messages become bytes and JSON text and are read back, how
 * ProtocolMapping makes messages from registered numbers, and which codes NetStateMsg's builders
 * set. The sample protocols name their members in Fields, which serves writing and reading alike.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/ByteCache.h"
#include "net/JsonProtocol.h"
#include "net/NetStateMsg.h"
#include "net/ProtocolMapping.h"
#include "NetTestSupport.h"

namespace {

class Empty7 : public JsonProtocol {
public:
    int type() const override { return 7; }

protected:
    void Fields(JsonFields&) override {}
};

class Score : public JsonProtocol {
public:
    // Four different bytes, so a wrong byte order in the wire header would show.
    int type() const override { return 0x01020304; }
    int32_t level = 0;
    int64_t coins = 0;
    float ratio = 0;
    bool won = false;
    std::string name;
    std::vector<int32_t> cards;

protected:
    // The order of these calls is the order of the members in the JSON text, which the round-trip
    // test compares literally.
    void Fields(JsonFields& f) override {
        f.Field("level", level);
        f.Field("coins", coins);
        f.Field("ratio", ratio);
        f.Field("won", won);
        f.Field("name", name);
        f.Field("cards", cards);
    }
};

TEST(JsonProtocol, SerialisesTypeThenJsonText) {
    Empty7 m;
    ByteBuf b = m.Serialize();
    // Type 7 as four bytes, highest first, then 7B-7D, the text {}.
    EXPECT_EQ(b.ToString(), "00-00-00-07-7B-7D");
}

TEST(JsonProtocol, RoundTripsItsFieldsAndKeepsAbsentOnes) {
    Score s;
    s.level = 12;
    // Too large for 32 bits, so a narrowed field would change the text.
    s.coins = 5000000000LL;
    s.ratio = 0.5f;
    s.won = true;
    s.name = "q\"o";
    s.cards = {3, 1};
    EXPECT_EQ(s.JsonStr(), R"({"level":12,"coins":5000000000,"ratio":0.5,"won":true,"name":"q\"o","cards":[3,1]})");

    ByteBuf wire = s.Serialize();
    EXPECT_EQ(wire.GetInt(0), 0x01020304);
    // The JSON starts after the four type bytes, hence offset 4 and a length shorter by 4.
    auto back = JsonProtocol::DecodeFromByte<Score>(wire, 4, wire.len() - 4);
    EXPECT_EQ(back->JsonStr(), s.JsonStr());

    auto partial = JsonProtocol::DecodeFromStr<Score>(R"({"level":3,"name":7})");
    // The second Load names only "won", so level keeps the 3 from the first.
    partial->Load(R"({"won":true})");
    EXPECT_EQ(partial->level, 3);
    EXPECT_EQ(partial->name, "");  // a member of another kind leaves the field
    EXPECT_TRUE(partial->won);
}

TEST(JsonProtocol, RefusesBadTextAndRanges) {
    Score s;
    EXPECT_THROW(s.Load("[1]"), std::invalid_argument);
    EXPECT_THROW(s.Load("{"), std::invalid_argument);
    ByteBuf b = s.Serialize();
    // The full length counted from offset 4 runs four bytes past the end.
    EXPECT_THROW(s.Deserialize(b, 4, b.len()), std::out_of_range);
}

// A Message that is no JsonProtocol: it can be registered, but CreatePrtcl gives null for it.
class NotAProtocol : public Message {
public:
    int type() const override { return 9; }
};

TEST(ProtocolMapping, MakesRegisteredProtocolsByType) {
    nettest::LogCapture logs;
    auto& map = ProtocolMapping::Instance();
    map.ResetForTests();
    // The key is the number given here, not the class's own type(): Score is made for 1 although
    // its type() is 0x01020304.
    map.Register<Score>(1);
    map.Register<NotAProtocol>(2);
    EXPECT_THROW(map.Register<Empty7>(1), std::invalid_argument);

    auto p = map.CreatePrtcl(1);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(dynamic_cast<Score*>(p.get()), nullptr);  // the first class stayed
    EXPECT_EQ(map.CreatePrtcl(2), nullptr);
    EXPECT_EQ(map.CreatePrtcl(3), nullptr);
    EXPECT_EQ(logs.Count("prtcl type = 3 unknow"), 1);
    map.ResetForTests();
}

TEST(NetStateMsg, BuildersSetCodeAndText) {
    NetStateMsg m;
    EXPECT_EQ(m.type(), -1);
    EXPECT_EQ(m.ConnectFail("refused").code, NetStateMsg::NetCode::ConnectFail);
    // The builder changed `m` itself, not just the result it returned.
    EXPECT_EQ(m.msg, "refused");
    EXPECT_EQ(static_cast<int>(m.Error("reset").code), 3);
    EXPECT_EQ(static_cast<int>(m.ConnectSuccess().code), 1);
}

}  // namespace
