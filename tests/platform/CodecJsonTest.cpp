/*
 * Exercises the JSON reader, its typed getters and its writers, then its errors and its nesting
 * limit. The getters answer nullopt when a member is missing, has another type or does not fit.
 * The last test goes through RuntimeSettings::Load, so that the limit is known to hold for a
 * settings file read from disk as well.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/addressables/RuntimeSettings.h"
#include "platform/codec/Json.h"

using namespace platform;

TEST(CodecJsonTest, ParsesWritesAndReadsTypedMembers) {
    auto doc = JsonParse(R"({"s":"text","i":-3,"big":9007199254740993,"d":1.5,"b":true,"o":{"x":1}})");
    ASSERT_TRUE(doc) << doc.error();
    EXPECT_EQ(JsonGetString(*doc, "s"), "text");
    EXPECT_EQ(JsonGetInt(*doc, "i"), -3);
    // 9007199254740993 is 2^53 + 1, which a double cannot represent, so this holds only if the
    // integer is never passed through one.
    EXPECT_EQ(JsonGetInt64(*doc, "big"), 9007199254740993);
    // The value is beyond a 32-bit int, so the getter answers nothing instead of a truncated
    // number.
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
    // Offsets count from 0: in this text the bracket after the trailing comma is character 12.
    EXPECT_NE(doc.error().find("offset 12"), std::string::npos) << doc.error();
    EXPECT_THROW(doc.value(), std::logic_error);
}

// The reader never recurses, so no nesting can overflow the stack, and it
// refuses trees deeper than the code walking them recursively could take.
TEST(CodecJsonTest, NestingPastTheLimitIsRefusedNotACrash) {
    // Both builders give exactly n levels, so the cases at kJsonMaxDepth and one past it pin down
    // the boundary.
    auto arrays = [](size_t n) { return std::string(n, '[') + std::string(n, ']'); };
    auto objects = [](size_t n) {
        std::string text;
        for (size_t i = 0; i < n; ++i) text += "{\"a\":";
        return text + "1" + std::string(n, '}');
    };
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"arrays at the limit", arrays(kJsonMaxDepth), true},
        {"objects at the limit", objects(kJsonMaxDepth), true},
        {"arrays one past", arrays(kJsonMaxDepth + 1), false},
        {"objects one past", objects(kJsonMaxDepth + 1), false},
        {"a 208 KB file of arrays", arrays(104000), false},
        {"never closed", std::string(300000, '['), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = JsonParse(c.text);
        ASSERT_EQ(bool(doc), c.accepted) << (doc ? "" : doc.error());
        if (!c.accepted) {
            // The expected text spells the limit out as 512, while the cases scale with
            // kJsonMaxDepth. The unclosed input must fail with this message too, not with one
            // about a missing bracket.
            EXPECT_NE(doc.error().find("nested deeper than 512 levels at offset"), std::string::npos)
                << doc.error();
        }
    }
    // Other errors keep their own words.
    EXPECT_EQ(JsonParse("[1,]").error().find("nested"), std::string::npos);
}

TEST(CodecJsonTest, TheContentSettingsFileRefusesDeepNesting) {
    namespace fs = std::filesystem;
    fs::path file = fs::temp_directory_path() / ("qoro_json_settings_" + std::to_string(::getpid()) + ".json");
    {
        // The inner scope closes the stream, so the whole text is on disk before Load opens the
        // file.
        std::ofstream out(file, std::ios::binary);
        out << "{\"RemoteLoadPath\":" << std::string(104000, '[') << std::string(104000, ']') << "}";
    }
    // EXPECT rather than ASSERT, so that the file is removed even when the check fails.
    EXPECT_FALSE(RuntimeSettings::Load(file.string()));
    fs::remove(file);
}
