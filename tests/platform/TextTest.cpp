/*
 * Checks how label text is decoded from UTF-8, how wide it is under a fixed metric, and what a
 * cloned label keeps. Decoding is a static function and needs no setup, while the other tests
 * create an Engine before the first GameObject.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/Text.h"

namespace {

using platform::Text;

// Replacement is counted per byte, not per sequence: the cut-short E9 87 gives two U+FFFD, and the
// overlong C0 AF gives two as well. A stray byte does not swallow the valid character after it.
TEST(Text, DecodesUtf8AndMarksEachBadByte) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string chars;
    };
    const Case cases[] = {
        {"ascii", "ab", U"ab"},
        {"two to four bytes", "\xC3\xA9\xE9\x87\x91\xF0\x9F\x83\x8F", U"\u00E9\u91D1\U0001F0CF"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"cut short", "a\xE9\x87", U"a\uFFFD\uFFFD"},
        {"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past the last code point", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text::Characters(c.bytes), c.chars) << c.name;
}

// At size 15 a narrow character takes 8, half the size rounded up, and a wide one takes the full
// 15. A newline takes no width.
TEST(Text, WidthFollowsTheFixedMetric) {
    platform::Engine engine;
    auto* text = platform::GameObject::Create("label")->AddComponent<Text>();
    text->set_fontSize(15);
    struct Case {
        char32_t ch;
        int advance;
    };
    for (Case c : {Case{U'a', 8}, Case{U' ', 8}, Case{U'\n', 0}, Case{U'\u00E9', 8}, Case{U'\u91D1', 15},
                   Case{U'\uAC00', 15}, Case{U'\uFF01', 15}})
        EXPECT_EQ(text->GetCharacterAdvance(c.ch, 15, platform::FontStyle::Normal), c.advance) << int(c.ch);
    EXPECT_EQ(text->GetCharacterAdvance(U'a', 0, platform::FontStyle::Bold), 0);

    text->set_text("Hi 金币\n");
    // "H", "i" and the space give 24, the two wide characters 30, and the newline nothing, so 54
    // in all.
    EXPECT_EQ(text->preferredWidth(), 8 * 3 + 15 * 2);
}

TEST(Text, ClonesCarryTheSettings) {
    platform::Engine engine;
    platform::GameObject* original = platform::GameObject::Create("label");
    auto* text = original->AddComponent<Text>();
    text->set_text("score");
    text->set_font("title");
    text->set_fontSize(30);
    text->set_fontStyle(platform::FontStyle::Italic);
    auto* copy = platform::Instantiate(original)->GetComponent<Text>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), "score");
    EXPECT_EQ(copy->font(), "title");
    EXPECT_EQ(copy->fontSize(), 30);
    EXPECT_EQ(copy->fontStyle(), platform::FontStyle::Italic);
}

}  // namespace
