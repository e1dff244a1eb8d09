/*
 * Checks the text that Format produces for composite items such as {0,5} or {0:N2} against exact
 * expected strings. The number tests build tables whose entries call Format while the array is
 * being initialised, then compare them in one loop. The remaining tests cover date patterns and
 * the exceptions thrown for malformed items.
 */
#include "platform/text/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using platform::DateTime;
using platform::Format;

TEST(FormatTest, PlainItemsBracesAndBooleans) {
    EXPECT_EQ(Format("{0}-{1}-{0}", 7, "x"), "7-x-7");
    // Doubled braces stand for literal ones: "{{" gives "{", "{0}" gives 1 and "}}" gives "}".
    EXPECT_EQ(Format("{{{0}}}", 1), "{1}");
    EXPECT_EQ(Format("{0} {1}", true, false), "True False");
    EXPECT_EQ(Format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    // A positive width pads on the left and a negative one on the right, so 42 in width 5 gets
    // three leading spaces.
    EXPECT_EQ(Format("[{0,5}|{1,-4}]", 42, "ab"), "[   42|ab  ]");
    EXPECT_EQ(Format("no items"), "no items");
}

TEST(FormatTest, GroupedNumbers) {
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N0}", -1234), "-1,234"},
        {Format("{0:N0}", 999), "999"},
        {Format("{0:N0}", std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808"},
        {Format("{0:N3}", 12), "12.000"},
        {Format("{0:N3}", 1234.5678), "1,234.568"},
        {Format("{0:N3}", 999.9996), "1,000.000"},
        {Format("{0:N2}", 0.125), "0.13"},  // exact midpoint: away from zero
        {Format("{0:N0}", 2.5), "3"},
        {Format("{0:N0}", -2.5), "-3"},
        {Format("{0:N2}", 2.675), "2.67"},  // the double is just below the midpoint
        {Format("{0:N}", 1.5f), "1.50"},
        {Format("{0:N1}", 1e21), "1,000,000,000,000,000,000,000.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(FormatTest, FloatsPrintTheShortestTextThatReadsBack) {
    struct Case {
        std::string text, expected;
    };
    // The switch to an exponent does not follow size alone: 1e7f prints as 1E+07, while the larger
    // 12345678.0f keeps its plain digits. For doubles, 1e14 is still plain and 1e15 is not.
    const Case cases[] = {
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 1.0f / 3), "0.33333334"},
        {Format("{0}", 1234567.0f), "1234567"},
        {Format("{0}", 1e7f), "1E+07"},
        {Format("{0}", 12345678.0f), "12345678"},
        {Format("{0}", 0.0001f), "0.0001"},
        {Format("{0}", 1e-5f), "1E-05"},
        {Format("{0}", -0.0f), "-0"},
        {Format("{0}", 0.1), "0.1"},
        {Format("{0}", 1.0 / 3), "0.3333333333333333"},
        {Format("{0}", 1e14), "100000000000000"},
        {Format("{0}", 1e15), "1E+15"},
        {Format("{0}", 123456789012345680.0), "1.2345678901234568E+17"},
        {Format("{0}", -60.0), "-60"},
        {Format("{0}", 2.5e-300), "2.5E-300"},
        {Format("{0}", std::nan("")), "NaN"},
        {Format("{0}", -std::numeric_limits<double>::infinity()), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(FormatTest, DatePatterns) {
    DateTime d{2024, 3, 5, 19, 8, 9, 45};
    EXPECT_EQ(Format("{0:yyyy/MM/dd HH:mm:ss:fff}", d), "2024/03/05 19:08:09:045");
    EXPECT_EQ(Format("{0:yy-M-d h:m:s tt}", d), "24-3-5 7:8:9 PM");
    EXPECT_EQ(Format("{0:ddd, MMM d / dddd MMMM}", d), "Tue, Mar 5 / Tuesday March");
    // Quoted text and a character after a backslash are copied literally. Two f digits cut the 45
    // milliseconds to 04 rather than rounding to 05.
    EXPECT_EQ(Format("{0:'at' HH\\h ff}", d), "at 19h 04");
    EXPECT_EQ(Format("{0}", d), "2024/03/05 19:08:09");
}

TEST(FormatTest, MalformedItemsThrow) {
    EXPECT_THROW(Format("{0", 1), std::invalid_argument);
    // With a single argument only index 0 exists.
    EXPECT_THROW(Format("{1}", 1), std::invalid_argument);
    EXPECT_THROW(Format("{x}", 1), std::invalid_argument);
    EXPECT_THROW(Format("{0:Q}", 1), std::invalid_argument);
    // The quote is still open when the pattern ends.
    EXPECT_THROW(Format("{0:yyyy 'open}", DateTime{}), std::invalid_argument);
}
