/*
 * Packs generated data with the LZMA-alone and LZF wrappers, unpacks it and compares, then feeds
 * the decoders damaged, mislabelled or oversized streams that must come back as errors. Sample
 * supplies repeatable input, and SetLength rewrites the length field of a finished LZMA stream so
 * that header and body disagree. WithEndMarker drives liblzma directly to get streams whose length
 * is unknown. The LZF results are also held against lzf_decompress itself, so a wrapper that
 * merely agrees with its own compressor is not enough.
 */
#include <gtest/gtest.h>
#include <lzf.h>
#include <lzma.h>

#include <string>
#include <vector>

#include "platform/codec/Lzf.h"
#include "platform/codec/Lzma.h"

using namespace platform;

namespace {

// Every third byte comes from the top bits of a linear congruential generator and the others
// follow a seven-letter cycle, so the data holds both noise and repeats. The seed is fixed, so a
// given n yields the same bytes on each run.
std::vector<uint8_t> Sample(size_t n) {
    std::vector<uint8_t> v(n);
    uint32_t x = 12345;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245 + 12345;
        v[i] = i % 3 == 0 ? static_cast<uint8_t>(x >> 24) : static_cast<uint8_t>('a' + i % 7);
    }
    return v;
}

// Overwrites the 8-byte little-endian length that follows the properties byte and the 4-byte
// dictionary size. 6000 is 0x1770, so byte 5 becomes 0x70, byte 6 becomes 0x17 and the rest 0,
// while -1 sets all eight to 0xFF. The vector must already hold at least 13 bytes.
void SetLength(std::vector<uint8_t>& packed, int64_t length) {
    for (int i = 0; i < 8; ++i)
        packed[5 + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint64_t>(length) >> (8 * i));
}

}  // namespace

TEST(CodecLzmaTest, RoundTripsWithTheLengthInTheHeader) {
    for (size_t n : {size_t{0}, size_t{1}, size_t{5000}, size_t{300000}}) {
        auto data = Sample(n);
        auto packed = LzmaAloneCompress(data);
        ASSERT_TRUE(packed) << packed.error();
        ASSERT_GE(packed->size(), kLzmaHeaderSize);
        // The properties byte is (pb * 5 + lp) * 9 + lc, here (2 * 5 + 0) * 9 + 3 = 93, which is
        // 0x5D.
        EXPECT_EQ((*packed)[0], 0x5D);  // lc 3, lp 0, pb 2
        uint64_t len = 0;
        // The byte is widened to 64 bits before the shift, because an int is too narrow for the
        // shifts of 32 and more.
        for (int i = 0; i < 8; ++i) len |= uint64_t{(*packed)[5 + static_cast<size_t>(i)]} << (8 * i);
        EXPECT_EQ(len, n);
        auto back = LzmaAloneDecompress(*packed);
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(*back, data);
    }
}

// The damaged streams are separate copies of one valid 5000-byte stream, so no case inherits the
// damage of the one before.
TEST(CodecLzmaTest, RefusesBadLengthsAndDamagedStreams) {
    auto packed = LzmaAloneCompress(Sample(5000));
    ASSERT_TRUE(packed);

    auto negative = *packed;
    // -1 is taken by the unknown length, so -2 is the first value that counts as negative.
    SetLength(negative, -2);
    auto r = LzmaAloneDecompress(negative);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("negative"), std::string::npos);

    // All ones means "unknown, read to the end marker", which this stream lacks.
    auto unknown = *packed;
    SetLength(unknown, -1);
    r = LzmaAloneDecompress(unknown);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("end marker"), std::string::npos) << r.error();

    auto huge = *packed;
    SetLength(huge, kLzmaMaxUnpacked + 1);
    r = LzmaAloneDecompress(huge);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("limit"), std::string::npos);
    // The stream is intact here; its 5000 bytes exceed the caller's own limit by one.
    EXPECT_FALSE(LzmaAloneDecompress(*packed, 4999));

    auto longer = *packed;  // claims more than the stream holds
    SetLength(longer, 6000);
    EXPECT_FALSE(LzmaAloneDecompress(longer));

    auto truncated = *packed;
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(LzmaAloneDecompress(truncated));
    // Twelve bytes are one short of the 13-byte header, so there is no complete length field to
    // read.
    EXPECT_FALSE(LzmaAloneDecompress(std::vector<uint8_t>(12, 0)));

    // A bare header claiming the largest length is refused for want of data,
    // not after reserving that length.
    std::vector<uint8_t> bare(packed->begin(), packed->begin() + kLzmaHeaderSize);
    SetLength(bare, kLzmaMaxUnpacked);
    bare.insert(bare.end(), 10, 0);
    r = LzmaAloneDecompress(bare);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find(" of 268435456 bytes"), std::string::npos) << r.error();
}

namespace {

// What other LZMA-alone writers produce: the length unknown, and an end marker.
std::vector<uint8_t> WithEndMarker(const std::vector<uint8_t>& data) {
    lzma_stream s = LZMA_STREAM_INIT;
    lzma_options_lzma opt;
    lzma_lzma_preset(&opt, 1);
    // The ASSERT macros return without a value and so cannot be used in a function that returns a
    // vector; EXPECT records the failure and goes on.
    EXPECT_EQ(lzma_alone_encoder(&s, &opt), LZMA_OK);
    // The output must fit in one go, since lzma_code is called once. The extra 1024 bytes leave
    // room for the header and end marker when data is empty.
    std::vector<uint8_t> out(data.size() * 2 + 1024);
    s.next_in = data.data();
    s.avail_in = data.size();
    s.next_out = out.data();
    s.avail_out = out.size();
    EXPECT_EQ(lzma_code(&s, LZMA_FINISH), LZMA_STREAM_END);
    // avail_out is what the encoder left unused, so the difference is the length of the stream.
    out.resize(out.size() - s.avail_out);
    lzma_end(&s);
    return out;
}

}  // namespace

TEST(CodecLzmaTest, ReadsStreamsOfUnknownLengthUpToTheLimit) {
    // Sizes around the first output chunk and its doublings.
    for (size_t n : {size_t{0}, size_t{1}, kLzmaFirstChunk - 1, kLzmaFirstChunk, kLzmaFirstChunk * 2 + 1,
                     size_t{300000}}) {
        auto data = Sample(n);
        auto packed = WithEndMarker(data);
        // Byte 5 is the lowest byte of the length field, which is all ones when the length is
        // unknown.
        ASSERT_EQ(packed[5], 0xFF);
        auto back = LzmaAloneDecompress(packed);
        ASSERT_TRUE(back) << n << ": " << back.error();
        EXPECT_EQ(*back, data) << n;
        // Exactly at the limit still reads; one byte under it is refused.
        auto atLimit = LzmaAloneDecompress(packed, static_cast<int64_t>(n));
        EXPECT_TRUE(atLimit) << n << ": " << atLimit.error();
        // For n = 0 the limit one byte lower would be -1, which is no size to test.
        if (n > 0) {
            auto over = LzmaAloneDecompress(packed, static_cast<int64_t>(n) - 1);
            ASSERT_FALSE(over) << n;
            EXPECT_NE(over.error().find("past the limit"), std::string::npos) << over.error();
        }
    }
    // Zeros expand far past any guess from the packed size.
    std::vector<uint8_t> zeros(3 << 20, 0);
    auto back = LzmaAloneDecompress(WithEndMarker(zeros));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, zeros);
}

TEST(CodecLzmaTest, ReadsStreamsThatEndWithAnEndMarker) {
    // Other writers put an end marker after the data; the length still decides.
    auto data = Sample(20000);
    lzma_stream s = LZMA_STREAM_INIT;
    lzma_options_lzma opt;
    lzma_lzma_preset(&opt, 6);
    ASSERT_EQ(lzma_alone_encoder(&s, &opt), LZMA_OK);
    std::vector<uint8_t> out(data.size() * 2 + 1024);
    s.next_in = data.data();
    s.avail_in = data.size();
    s.next_out = out.data();
    s.avail_out = out.size();
    ASSERT_EQ(lzma_code(&s, LZMA_FINISH), LZMA_STREAM_END);
    out.resize(out.size() - s.avail_out);
    lzma_end(&s);
    // The encoder wrote the length as unknown. Stamping 20000 over it gives a stream that has both
    // a real length and an end marker.
    SetLength(out, static_cast<int64_t>(data.size()));
    auto back = LzmaAloneDecompress(out);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, data);
}

TEST(CodecLzfTest, RoundTripsAndGrowsTheOutput) {
    // Zeros pack far below half their size: the output is many times the input.
    for (auto data : {std::vector<uint8_t>{}, Sample(1), Sample(70000), std::vector<uint8_t>(1 << 20, 0)}) {
        auto packed = LzfCompress(data);
        ASSERT_TRUE(packed) << packed.error();
        auto back = LzfDecompress(*packed);
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(*back, data);
    }
}

TEST(CodecLzfTest, RefusesCorruptDataAndOversizedOutput) {
    auto packed = LzfCompress(std::vector<uint8_t>(100000, 'z'));
    ASSERT_TRUE(packed);
    auto r = LzfDecompress(*packed, 50000);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("limit"), std::string::npos);
    // In LZF, 0xE0 opens a long match: 7 + 255 + 2 = 264 bytes, copied from 256 bytes back.
    // Nothing has been written yet, so that source does not exist.
    std::vector<uint8_t> corrupt = {0xE0, 0xFF, 0xFF};  // a back reference before the start
    EXPECT_FALSE(LzfDecompress(corrupt));
}

TEST(CodecLzfTest, GivesTheRawCodecsBytesWithAndWithoutAKnownLength) {
    // Text, noise, and zeros (the densest packing there is, near the output bound).
    std::string words;
    for (int i = 0; words.size() < 300000; ++i)
        words += "{\"id\":" + std::to_string(i % 97) + ",\"pos\":[1.5,2]},";
    for (auto data : {std::vector<uint8_t>(words.begin(), words.end()), Sample(5000), Sample(3),
                      std::vector<uint8_t>(3 << 20, 0)}) {
        auto packed = LzfCompress(data);
        ASSERT_TRUE(packed) << packed.error();
        // LzfDecompress does not get the original size, so the bound worked out from the packed
        // size must never fall below it. A three-byte match yields at most 264 bytes, a ratio of
        // 88 to 1, which the zeros come close to.
        EXPECT_GE(LzfOutputBound(packed->size()), data.size());
        std::vector<uint8_t> raw(data.size());
        // The raw call gets a buffer of exactly the original size and returns the number of bytes
        // written, or 0 on failure.
        ASSERT_EQ(lzf_decompress(packed->data(), static_cast<unsigned>(packed->size()), raw.data(),
                                 static_cast<unsigned>(raw.size())),
                  data.size());
        auto unknown = LzfDecompress(*packed);
        ASSERT_TRUE(unknown) << unknown.error();
        EXPECT_EQ(*unknown, raw);
        auto known = LzfDecompressKnownSize(*packed, data.size());
        ASSERT_TRUE(known) << known.error();
        EXPECT_EQ(*known, raw);
    }
}

// The size must match in both directions: 999 is too small for the data and 1001 is never filled.
// Empty input is valid only for size 0. The corrupt input is given 300 bytes, room enough for its
// 264-byte match, so the refusal comes from the bad reference and not from the size.
TEST(CodecLzfTest, AKnownLengthMustBeExact) {
    auto data = Sample(1000);
    auto packed = LzfCompress(data);
    ASSERT_TRUE(packed);
    struct Case {
        std::vector<uint8_t> input;
        size_t size;
        bool ok;
    };
    std::vector<uint8_t> corrupt = {0xE0, 0xFF, 0xFF};  // a back reference before the start
    for (const Case& c :
         {Case{*packed, 1000, true}, Case{*packed, 999, false}, Case{*packed, 1001, false},
          Case{*packed, 0, false}, Case{{}, 0, true}, Case{{}, 10, false}, Case{corrupt, 300, false}}) {
        auto r = LzfDecompressKnownSize(c.input, c.size);
        EXPECT_EQ(r.ok(), c.ok) << "input " << c.input.size() << " size " << c.size;
        if (r) {
            EXPECT_EQ(r->size(), c.size);
        }
    }
}
