/*
 * Pins the ids that NetUtil::MsgName2MsgId computes, from UTF-16 and from UTF-8 names, to known
 * values, and checks what a Msg holds after its setters. The ids have to equal the server's, so
 * the expected numbers are fixed by the protocol.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "net/Msg.h"
#include "net/NetUtil.h"

namespace {

struct IdCase {
    std::u16string name;
    uint32_t id;
};

TEST(MsgName2MsgId, MatchesTheServersIds) {
    // Up to four units are packed from the top byte down and ORed together: "abc" gives 61 62 63
    // 00. A unit above 0xFF spills into the byte before it: in the second place 4E2D turns 61 into
    // 61|4E = 6F, and in the first place its 4E is shifted out. Longer names also go through the
    // CRC.
    const IdCase cases[] = {
        {u"", 1u},
        {u"a", 0x61000000u},
        {u"abc", 0x61626300u},
        {u"abcd", 0x61626364u},
        {u"abcde", 0x75D4DAD9u},
        {u"abcdef", 0xD9B7B3A7u},
        {std::u16string(u"ab\0c", 4), 0xBAD3D6A2u},  // the NUL ends the packed head
        {u"a\u4E2Dcd", 0x6F2D6364u},                // a wide unit overlaps its neighbour
        {u"\u4E2Dbcd", 0x2D626364u},
        {u"abcd\u4E2D", 0x75D49E91u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "units " << c.name.size() << " id " << std::hex << c.id);
        EXPECT_EQ(NetUtil::MsgName2MsgId(c.name), c.id);
    }
}

TEST(MsgName2MsgId, Utf8NamesHashTheirUtf16Units) {
    // The same name and id as the last row of the table above, here given as UTF-8 bytes.
    EXPECT_EQ(NetUtil::MsgName2MsgId(std::string_view("abcd\xE4\xB8\xAD")), 0x75D49E91u);
    EXPECT_EQ(NetUtil::MsgName2MsgId(std::string_view("abcde")), 0x75D4DAD9u);
    // A character outside the basic plane is two units, as the server counts it.
    std::u16string pair = u"ab\U0001F600";
    EXPECT_EQ(NetUtil::MsgName2MsgId(std::string_view("ab\xF0\x9F\x98\x80")), NetUtil::MsgName2MsgId(pair));
}

TEST(MsgName2MsgId, UsesTheStandardCrcTable) {
    EXPECT_EQ(NetUtil::g_Crc32Table[0], 0u);
    EXPECT_EQ(NetUtil::g_Crc32Table[1], 0x77073096u);
    EXPECT_EQ(NetUtil::g_Crc32Table[255], 0x2D02EF8Du);
}

TEST(Msg, ErrorMsgHasAnEmptyTextAndSuccessNone) {
    Msg m = Msg::ErrorMsg();
    EXPECT_EQ(m.errCode, -1);
    ASSERT_TRUE(m.errMsg.has_value());
    EXPECT_EQ(*m.errMsg, "");
    EXPECT_EQ(m.msgId, 0u);
    EXPECT_FALSE(m.data.has_value());

    m.SetSuccess();
    EXPECT_EQ(m.errCode, 0);
    EXPECT_FALSE(m.errMsg.has_value());

    // Data is set after the error, and the code and text must survive it.
    m.SetErrorCode(204, "response code:NoContent");
    m.SetMsgData(7, std::vector<uint8_t>{1, 2});
    EXPECT_EQ(m.errCode, 204);
    EXPECT_EQ(*m.errMsg, "response code:NoContent");
    EXPECT_EQ(m.msgId, 7u);
    EXPECT_EQ(m.data, (std::vector<uint8_t>{1, 2}));
}

}  // namespace
