/*
 * Tests the Lua pb module against a sample descriptor set that SetUp loads into each fresh
 * environment. The cases compare encoded bytes, send a message through encode and decode, and read
 * the defaults of unset fields. Wrong names or values given to encode raise an error, while
 * undecodable bytes and a bad descriptor set are reported through return values.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "LuaTest.h"
#include "scripting/modules/PbModule.h"

namespace {

// Opened in binary mode so that the descriptor bytes arrive unaltered.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct PbModuleTest : ::testing::Test {
    LuaEnv env;
    void SetUp() override {
        // Registered before the script below asks for it with require. The assert there makes a
        // failed load stop the setup.
        env.AddBuiltin("pb", PbModule::Open);
        env.SetGlobal("set", ReadFile(QORO_SAMPLE_PB));
        env.DoString("pb = require('pb')  assert(pb.load(set))");
    }
};

TEST_F(PbModuleTest, EncodesTheWireFormat) {
    // 08 is field 1 as a varint. 150 is 128 + 22, so the low seven bits go out first as 96 (22
    // with the continuation bit), then 01.
    EXPECT_EQ(Eval<std::string>(env, "pb.encode('sample.Hand', {id = 150})"), "\x08\x96\x01");
    // 70 is 14 * 8 + 0, so field 14 as a varint, and 02 is the number of SPADE. A leading dot in
    // the type name is accepted.
    EXPECT_EQ(Eval<std::string>(env, "pb.encode('.sample.Hand', {trump = 'SPADE'})"), "\x70\x02");
}

TEST_F(PbModuleTest, AMessageSurvivesARoundTrip) {
    // Enums go in by name or by number and come out by name, so suit = 2 returns as SPADE. The
    // blob holds a zero byte and still has to come back with length 3.
    env.DoString(R"(
        h = pb.decode('sample.Hand', pb.encode('sample.Hand', {
            id = -5, big = 1 << 40, huge = -1, ratio = 0.5, done = true, name = 'n', blob = 'a\0b',
            cards = {{rank = 12, suit = 'HEART'}, {rank = 1, suit = 2}},
            scores = {3, 1, 2}, counts = {x = 1, y = 2}, top = {rank = 7}, label = 'L', trump = 2,
        })))");
    struct Case {
        const char* expr;
        const char* value;
    };
    for (const Case& c : {Case{"h.id", "-5"}, Case{"h.big", "1099511627776"}, Case{"math.type(h.big)", "integer"},
                          Case{"h.huge", "-1"}, Case{"h.ratio", "0.5"}, Case{"tostring(h.done)", "true"},
                          Case{"h.name", "n"}, Case{"#h.blob", "3"}, Case{"#h.cards", "2"},
                          Case{"h.cards[1].suit .. h.cards[2].suit", "HEARTSPADE"}, Case{"h.cards[1].rank", "12"},
                          Case{"table.concat(h.scores, ',')", "3,1,2"}, Case{"h.counts.x + h.counts.y", "3"},
                          Case{"h.top.rank", "7"}, Case{"h.top.suit", "SUIT_NONE"}, Case{"h.label", "L"},
                          Case{"tostring(h.slot)", "nil"}, Case{"h.trump", "SPADE"}}) {
        // Each value is compared through tostring, so one table can hold numbers, booleans,
        // strings and nil.
        EXPECT_EQ(Eval<std::string>(env, std::string("tostring(") + c.expr + ")"), c.value) << c.expr;
    }
}

// Empty input is a valid message. Plain fields read as zero values, repeated fields and maps as
// empty tables, and top, label and slot as nil, so a script can tell that they were not set.
TEST_F(PbModuleTest, UnsetFieldsDecodeToDefaults) {
    env.DoString("h = pb.decode('sample.Hand', '')");
    EXPECT_TRUE(Eval<bool>(env, "h.id == 0 and h.name == '' and h.done == false and h.trump == 'SUIT_NONE'"));
    EXPECT_TRUE(Eval<bool>(env, "#h.cards == 0 and next(h.counts) == nil"));
    EXPECT_TRUE(Eval<bool>(env, "h.top == nil and h.label == nil and h.slot == nil"));
}

TEST_F(PbModuleTest, BadInputIsReported) {
    struct Case {
        const char* code;
        const char* error;
    };
    // The messages name the message and field at fault. 1 << 40 is refused for id, though the
    // round trip above carries it in big.
    for (const Case& c : {Case{"pb.encode('sample.None', {})", "unknown message type 'sample.None'"},
                          Case{"pb.encode('sample.Hand', {nope = 1})", "sample.Hand has no field 'nope'"},
                          Case{"pb.encode('sample.Hand', {id = 'x'})", "sample.Hand.id: integer expected, got string"},
                          Case{"pb.encode('sample.Hand', {id = 1 << 40})", "sample.Hand.id: integer out of range"},
                          Case{"pb.encode('sample.Hand', {trump = 'CLUB'})", "no value 'CLUB' in common.Suit"},
                          Case{"pb.encode('sample.Hand', {cards = {5}})", "common.Card: table expected, got number"},
                          Case{"pb.encode('sample.Hand', {[1] = 5})", "field names are strings"},
                          Case{"pb.decode('sample.None', '')", "unknown message type"}}) {
        EXPECT_NE(ErrorOf(env, c.code).find(c.error), std::string::npos) << c.code << ": " << ErrorOf(env, c.code);
    }
    // Both bytes have the continuation bit set, so the first tag does not end. Decode then returns
    // two values, the first of them nil, instead of raising.
    EXPECT_TRUE(Eval<bool>(env, "select('#', pb.decode('sample.Hand', '\\xff\\xff')) == 2"));
    EXPECT_TRUE(Eval<bool>(env, "pb.decode('sample.Hand', '\\xff\\xff') == nil"));
    EXPECT_TRUE(Eval<bool>(env, "pb.load('garbage') == false"));
    EXPECT_TRUE(Eval<bool>(env, "pb.load(set)"));  // the same files again
}

}  // namespace
