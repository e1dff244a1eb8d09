#include <gtest/gtest.h>

#include "platform/codec/Json.h"

using namespace platform;

TEST(CodecJsonTest, ParsesWritesAndReadsTypedMembers) {
    auto doc = JsonParse(R"({"s":"text","i":-3,"big":9007199254740993,"d":1.5,"b":true,"o":{"x":1}})");
    ASSERT_TRUE(doc) << doc.error();
    EXPECT_EQ(JsonGetString(*doc, "s"), "text");
    EXPECT_EQ(JsonGetInt(*doc, "i"), -3);
    EXPECT_EQ(JsonGetInt64(*doc, "big"), 9007199254740993);
    EXPECT_EQ(JsonGetInt(*doc, "big"), std::nullopt);
    EXPECT_EQ(JsonGetDouble(*doc, "i"), -3.0);
    EXPECT_EQ(JsonGetBool(*doc, "b"), true);
    EXPECT_EQ(JsonGetString(*doc, "i"), std::nullopt);
    EXPECT_EQ(JsonGetString(*doc, "missing"), std::nullopt);
    EXPECT_EQ(JsonFind((*doc)["s"], "s"), nullptr);  // not an object
    EXPECT_EQ(JsonWrite((*doc)["o"]), R"({"x":1})");
    EXPECT_EQ(JsonWritePretty((*doc)["o"]), "{\n    \"x\": 1\n}");
}

TEST(CodecJsonTest, ParseErrorsSayWhere) {
    auto doc = JsonParse(R"({"a": [1, 2,]})");
    ASSERT_FALSE(doc);
    EXPECT_NE(doc.error().find("offset 12"), std::string::npos) << doc.error();
    EXPECT_THROW(doc.value(), std::logic_error);
}
