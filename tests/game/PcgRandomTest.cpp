/*
 * Checks the generators against fixed sequences, their own arithmetic, range limits and error
 * texts. Where the number of raw draws matters, two generators start from one seed and run side by
 * side, so that one extra or missing draw would pull their outputs apart.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/pcg/Pcg32.h"
#include "game/pcg/Pcg32Single.h"
#include "game/pcg/Random.h"

namespace {

std::vector<int> Draws(int seed, int lo, int hi, int n = 5) {
    Pcg::Random r(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(r.Next(lo, hi));
    return out;
}

TEST(PcgRandom, ReferenceSequences) {
    EXPECT_EQ(Draws(42, 0, 100), (std::vector<int>{26, 9, 35, 55, 57}));
    EXPECT_EQ(Draws(1, 0, 4), (std::vector<int>{3, 2, 0, 3, 2}));
    // -1 is read as the unsigned 32-bit pattern, not widened with sign.
    EXPECT_EQ(Draws(-1, 0, 100), (std::vector<int>{6, 36, 9, 90, 60}));
}

TEST(PcgRandom, SeedingStartsFromTheDocumentedState) {
    // ((seed as uint32) + Inc) * Mul + Inc; the first output is XSH-RR of that state.
    for (int seed : {0, 42, -1}) {
        // The cast to 32 bits comes before the widening, so -1 enters as 4294967295. The sum and
        // the product then wrap modulo 2^64, as unsigned arithmetic does.
        uint64_t state =
            (uint64_t{static_cast<uint32_t>(seed)} + Pcg::Helpers::Increment64) * Pcg::Helpers::Multiplier64 +
            Pcg::Helpers::Increment64;
        Pcg::Pcg32Single rng(static_cast<uint32_t>(seed));
        EXPECT_EQ(rng.GenerateNext(), Pcg::Helpers::OutputXshRr(state)) << seed;
    }
}

TEST(PcgRandom, RangesBelowTwoValuesDrawNothing) {
    // Both start from the same seed. Had any of the four calls on probed used up a draw, the loop
    // below would compare shifted sequences.
    Pcg::Random plain(42), probed(42);
    EXPECT_EQ(probed.Next(5, 5), 5);
    EXPECT_EQ(probed.Next(5, 6), 5);
    EXPECT_EQ(probed.Next(0), 0);
    EXPECT_EQ(probed.Next(1), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(probed.Next(0, 100), plain.Next(0, 100));
}

TEST(PcgRandom, ArgumentErrors) {
    Pcg::Random r(7);
    try {
        r.Next(3, 2);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "maxValue must be greater than minValue (3)");
    }
    try {
        r.Next(-1);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "maxValue must be non-negative");
    }
}

TEST(PcgRandom, FullRangesAndFractionsStayInBounds) {
    Pcg::Random r(3);
    for (int i = 0; i < 2000; ++i) {
        double s = r.Sample();
        EXPECT_GE(s, 0.0);
        EXPECT_LT(s, 1.0);
        int n = r.Next();
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 2147483646);
        // The span here is 4294967295, more than a signed int holds, so the width has to be
        // computed unsigned. The upper bound stays exclusive.
        int wide = r.Next(INT32_MIN, INT32_MAX);
        EXPECT_LT(wide, INT32_MAX);
    }
    std::vector<uint8_t> bytes(4);
    Pcg::Random a(11);
    Pcg::Pcg32Single b(11);
    a.NextBytes(bytes);
    for (uint8_t byte : bytes)
        EXPECT_EQ(byte, static_cast<uint8_t>(b.GenerateNext()));  // one full draw per byte
}

TEST(PcgRandom, AdvanceJumpsLikeStepping) {
    Pcg::Pcg32Single stepped(5), jumped(5);
    for (int i = 0; i < 1000; ++i) stepped.GenerateNext();
    jumped.Advance(1000);
    EXPECT_EQ(jumped.GenerateNext(), stepped.GenerateNext());

    Pcg::Pcg32 s(5, 9), j(5, 9), other(5, 10);
    for (int i = 0; i < 77; ++i) s.GenerateNext();
    j.Advance(77);
    EXPECT_EQ(j.GenerateNext(), s.GenerateNext());
    EXPECT_NE(Pcg::Pcg32(5, 9).GenerateNext(), other.GenerateNext());  // streams differ
}

TEST(PcgRandom, OutputFunctions) {
    EXPECT_EQ(Pcg::Helpers::RotateRight(0x80000001u, 1), 0xC0000000u);
    // A full turn must give the value back. Shifting a 32-bit value by 32 is undefined in C++, so
    // the count has to be masked.
    EXPECT_EQ(Pcg::Helpers::RotateRight(0x12345678u, 32), 0x12345678u);
    uint64_t s = 0x0123456789ABCDEFULL;
    // The top three bits choose the shift, from 22 to 29. They are zero in this value, so it
    // shifts by 22.
    EXPECT_EQ(Pcg::Helpers::OutputXshRs(s), static_cast<uint32_t>(((s >> 22) ^ s) >> (22 + (s >> 61))));
}

}  // namespace
