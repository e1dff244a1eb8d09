#include "framework/FuncUtility.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "platform/codec/Json.h"

namespace {

namespace fs = std::filesystem;

struct ErrorLines : ILogger {
    std::vector<std::string> lines;
    ErrorLines() { EzDebug::SetLogger(this); }
    ~ErrorLines() override { EzDebug::SetLogger(nullptr); }
    void Log(const std::string& m, const std::string&, LogType t) override {
        if (t == LogType::Error) lines.push_back(m);
    }
    void Release() override {}
};

rapidjson::Document Parse(const char* text) {
    auto doc = platform::JsonParse(text);
    if (!doc) throw std::runtime_error(doc.error());
    return std::move(doc).value();
}

}  // namespace

TEST(FuncUtilityTest, DigestsOfTexts) {
    EXPECT_EQ(FuncUtility::GetMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(FuncUtility::GetMD5(std::vector<uint8_t>{}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(FuncUtility::GetBase64("h\xC3\xA9llo"), "aMOpbGxv");
}

TEST(FuncUtilityTest, NodeHelpersReadWriteAndRefuseOtherKinds) {
    auto doc = Parse(R"({"s":"v","i":3,"l":8589934592,"d":0.25,"b":false,"arr":[1]})");
    auto& a = doc.GetAllocator();
    EXPECT_EQ(FuncUtility::GetJsonStrField(doc, "s"), "v");
    EXPECT_EQ(FuncUtility::GetJsonStrField(doc, "i"), "3");
    EXPECT_EQ(FuncUtility::GetJsonStrField(doc, "none"), std::nullopt);
    EXPECT_EQ(FuncUtility::GetJsonString(doc["s"]), "v");
    EXPECT_EQ(FuncUtility::GetJsonInt(doc["i"]), 3);
    EXPECT_EQ(FuncUtility::GetJsonLong(doc["l"]), 8589934592);
    EXPECT_EQ(FuncUtility::GetJsonLong(doc["i"]), 3);
    EXPECT_EQ(FuncUtility::GetJsonDouble(doc["i"]), 3.0);
    EXPECT_EQ(FuncUtility::GetJsonDouble(doc["l"]), 8589934592.0);
    EXPECT_EQ(FuncUtility::GetJsonFloat(doc["d"]), 0.25f);
    EXPECT_FALSE(FuncUtility::GetJsonBool(doc["b"]));

    EXPECT_THROW(FuncUtility::GetJsonInt(doc["s"]), std::runtime_error);
    EXPECT_THROW(FuncUtility::GetJsonInt(doc["l"]), std::runtime_error);
    EXPECT_THROW(FuncUtility::GetJsonString(doc["i"]), std::runtime_error);
    EXPECT_THROW(FuncUtility::GetJsonDouble(doc["b"]), std::runtime_error);
    EXPECT_THROW(FuncUtility::HasField(doc["arr"], "x"), std::runtime_error);

    FuncUtility::SetJsonString(doc["s"], "changed", a);
    FuncUtility::SetJsonInt(doc["i"], -1);
    FuncUtility::SetJsonBool(doc["b"], true);
    FuncUtility::SetJsonFloat(doc["d"], 0.5f);
    FuncUtility::AddField(doc, "new", rapidjson::Value(7), a);
    FuncUtility::AddField(doc, "i", rapidjson::Value(9), a);  // replaces
    EXPECT_TRUE(FuncUtility::HasField(doc, "new"));
    EXPECT_TRUE(FuncUtility::RemoveField(doc, "arr"));
    EXPECT_FALSE(FuncUtility::RemoveField(doc, "arr"));
    EXPECT_EQ(platform::JsonWrite(doc), R"({"s":"changed","i":9,"l":8589934592,"d":0.5,"b":true,"new":7})");
    EXPECT_EQ(FuncUtility::ToFormatJson(Parse(R"({"a":[1]})")), "{\n    \"a\": [\n        1\n    ]\n}");
}

TEST(FuncUtilityTest, JsonFilesSaveAndLoadUnderTheRoots) {
    fs::path dir = fs::path(::testing::TempDir()) / ("func_utility_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    FileUtility::SetDirRoot2Path(dir.string());
    ErrorLines errors;

    auto doc = Parse(R"({"level": 4, "name": "x"})");
    ASSERT_TRUE(FuncUtility::SaveJsonToFile(doc, "rec.json"));
    auto back = FuncUtility::GetJsonFromFile("rec.json", false);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ((*back)["level"].GetInt(), 4);

    EXPECT_EQ(FuncUtility::GetJsonFromFile("missing.json", false), nullptr);
    EXPECT_TRUE(errors.lines.empty());
    std::ofstream(dir / "broken.json") << "{\"level\": ";
    EXPECT_EQ(FuncUtility::GetJsonFromFile("broken.json", false), nullptr);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0].rfind("Parse json file " + (dir / "broken.json").string() + " err:", 0), 0u);

    FileUtility::ResetForTests();
    fs::remove_all(dir);
}
