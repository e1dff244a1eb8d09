#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/KelvItemWrapper.h"
#include "framework/KelvLanguageWrapper.h"
#include "framework/KelvVector2IntWrapper.h"
#include "framework/KelvVector3Wrapper.h"

namespace {

EzByteBuffer Cell(std::string_view text) {
    EzByteBuffer b(static_cast<int>(text.size()) + 3);
    b.WriteUTF(text);
    return b;
}

}  // namespace

TEST(KelvWrapperTest, ItemsAndIntegerPairs) {
    auto item = Cell("1001_5");
    auto parsed = KelvItemWrapper::Parse(item);
    EXPECT_EQ(parsed.ItemId, 1001);
    EXPECT_EQ(parsed.ItemNum, 5);

    auto list = Cell("1001_5;1002_-7");
    auto items = KelvItemWrapper::ParseList(list);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].ItemId, 1002);
    EXPECT_EQ(items[1].ItemNum, -7);
    auto none = Cell("");
    EXPECT_TRUE(KelvItemWrapper::ParseList(none).empty());

    auto pair = Cell("3_4");
    auto v = KelvVector2IntWrapper::Parse(pair);
    EXPECT_EQ(v.X, 3);
    EXPECT_EQ(v.Y, 4);
    auto pairs = Cell("3_4;5_6");
    auto asItems = KelvVector2IntWrapper::ParseList(pairs);
    ASSERT_EQ(asItems.size(), 2u);
    EXPECT_EQ(asItems[1].ItemId, 5);
    EXPECT_EQ(asItems[1].ItemNum, 6);
}

TEST(KelvWrapperTest, Vectors) {
    auto cell = Cell("1.5_2_-3e1");
    EXPECT_EQ(KelvVector3Wrapper::Parse(cell).Vector, platform::Vector3(1.5f, 2, -30));
    auto list = Cell("0_0_1;0.25_ 0.5 _0.75");
    auto vs = KelvVector3Wrapper::ParseList(list);
    ASSERT_EQ(vs.size(), 2u);
    EXPECT_EQ(vs[1].Vector, platform::Vector3(0.25f, 0.5f, 0.75f));
}

TEST(KelvWrapperTest, MalformedNumbersThrow) {
    for (const char* text : {"a_1", "1_", "1", "1_2x", "99999999999_1", "1.5_2"}) {
        auto cell = Cell(text);
        EXPECT_THROW(KelvItemWrapper::Parse(cell), std::invalid_argument) << text;
    }
    for (const char* text : {"1_2", "1_2_z", "1_2_3;"}) {
        auto cell = Cell(text);
        EXPECT_THROW(KelvVector3Wrapper::ParseList(cell), std::invalid_argument) << text;
    }
}

TEST(KelvWrapperTest, LanguageReferences) {
    auto plain = Cell("title");
    auto w = KelvLanguageWrapper::Parse(plain);
    EXPECT_EQ(w.HashCode, KelvLanguageWrapper::KeyHash("title"));
    EXPECT_FALSE(w.Params.has_value());

    auto withParams = Cell("greet|Ann|3");
    w = KelvLanguageWrapper::Parse(withParams);
    EXPECT_EQ(w.HashCode, KelvLanguageWrapper::KeyHash("greet"));
    EXPECT_EQ(w.Params, (std::vector<std::string>{"Ann", "3"}));

    KelvLanguageWrapper implicit = "greet";
    EXPECT_EQ(implicit.HashCode, w.HashCode);
    EXPECT_FALSE(implicit.Params.has_value());
    EXPECT_EQ(KelvLanguageWrapper("k", "a", "b").Params, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(KelvLanguageWrapper("k", "a").Params, (std::vector<std::string>{"a"}));
    EXPECT_EQ(KelvLanguageWrapper::NullWrapper().HashCode, KelvLanguageWrapper::KeyHash(""));
    EXPECT_FALSE(KelvLanguageWrapper::NullWrapper().Params.has_value());
    EXPECT_NE(KelvLanguageWrapper::KeyHash("a"), KelvLanguageWrapper::KeyHash("b"));
}
