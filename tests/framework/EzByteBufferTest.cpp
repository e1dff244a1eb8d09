/*
 * Checks a byte buffer of fixed capacity with separate indices for reading and writing. Writes
 * append at the writer index and reads advance the reader index, so values must be read back in
 * the order and with the types they were written in. Numbers are stored low byte first; strings
 * are stored either with a count in front or in a field of fixed width. A call that does not fit
 * throws and leaves its index where it was.
 */
#include "framework/EzByteBuffer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The written part only; Buf() gives the whole storage, including bytes not yet used.
std::vector<uint8_t> Written(const EzByteBuffer& b) {
    return {b.Buf().begin(), b.Buf().begin() + b.WriterIndex()};
}

}  // namespace

TEST(EzByteBufferTest, CountedStrings) {
    EzByteBuffer b(64);
    b.WriteUTF("abc");
    // The count is 4 for three letters: it includes the closing zero but not its own two bytes.
    EXPECT_EQ(Written(b), (std::vector<uint8_t>{0x04, 0x00, 0x61, 0x62, 0x63, 0x00}));
    b.WriteUTF("");
    // An empty string still takes three bytes, a count of 1 and the zero, so 6 + 3 = 9.
    EXPECT_EQ(b.WriterIndex(), 9);
    EXPECT_EQ(b.Buf()[6], 0x01);
    EXPECT_EQ(b.Buf()[7], 0x00);
    EXPECT_EQ(b.Buf()[8], 0x00);
    EXPECT_EQ(b.ReadUTF(), "abc");
    EXPECT_EQ(b.ReaderIndex(), 6);
    EXPECT_EQ(b.ReadUTF(), "");

    EzByteBuffer zero(std::vector<uint8_t>{0x00, 0x00, 0x61});
    // Since the zero is always counted, a count of 0 cannot come from a valid string.
    EXPECT_THROW(zero.ReadUTF(), std::out_of_range);
    EzByteBuffer shortText(std::vector<uint8_t>{0x05, 0x00, 0x61});
    EXPECT_THROW(shortText.ReadUTF(), std::out_of_range);
    // The count had been read before the text proved too short, so the index has to be put back in
    // front of it.
    EXPECT_EQ(shortText.ReaderIndex(), 0);
}

TEST(EzByteBufferTest, StringLengthLimit) {
    // Room for both long strings, 32771 + 32772 bytes, so the second can fail only on the length
    // limit and not on space.
    EzByteBuffer b(70000);
    b.WriteUTF(std::string(32768, 'x'));
    // The limit applies to the letters; with the zero the count is 32769, which has to be read as
    // unsigned.
    EXPECT_EQ(b.Buf()[0] | b.Buf()[1] << 8, 32769);
    int before = b.WriterIndex();
    try {
        b.WriteUTF(std::string(32769, 'x'));
        ADD_FAILURE() << "no throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "String length cannot be greater then 32768 !");
    }
    // The limit also holds for the field width, however short the text is.
    EXPECT_THROW(b.WriteUTF("x", 32769), std::invalid_argument);
    EXPECT_EQ(b.WriterIndex(), before);
}

TEST(EzByteBufferTest, FixedFields) {
    EzByteBuffer b(16);
    // A text that is longer than its field is cut to leave room for a zero: width 4 keeps "abc".
    b.WriteUTF("abcdef", 4);
    b.WriteUTF("ab", 4);
    b.WriteUTF("", 2);
    b.WriteUTF("wxyz", 4);  // fills the field exactly, no zero
    EXPECT_EQ(Written(b),
              (std::vector<uint8_t>{0x61, 0x62, 0x63, 0, 0x61, 0x62, 0, 0, 0, 0, 0x77, 0x78, 0x79, 0x7A}));
    EXPECT_EQ(b.ReadUTF(4), "abc");
    // The text ends at the first zero, but the read moves on by the full width; otherwise the next
    // field would start in the padding.
    EXPECT_EQ(b.ReadUTF(4), "ab");
    EXPECT_EQ(b.ReadUTF(2), "");
    EXPECT_EQ(b.ReadUTF(4), "wxyz");
}

TEST(EzByteBufferTest, PrimitivesAreLittleEndianAndRoundTrip) {
    EzByteBuffer b(128);
    b.WriteInt(0x01020304);
    EXPECT_EQ(Written(b), (std::vector<uint8_t>{4, 3, 2, 1}));
    b.WriteBool(true);
    // 200, 65000 and 4000000000 lie above the signed range of their width, so a mix-up of signed
    // and unsigned reads would show.
    b.WriteByte(200);
    b.WriteSbyte(-3);
    b.WriteShort(-1234);
    b.WriteUShort(65000);
    b.WriteUInt(4000000000u);
    b.WriteLong(-1234567890123);
    b.WriteFloat(1.5f);
    b.WriteDouble(-0.1);
    b.WriteVector2({1, 2});
    b.WriteVector3({3, 4, 5});
    std::vector<int32_t> ints = {7, -8};
    std::vector<float> floats = {0.5f};
    std::vector<int64_t> longs = {1LL << 40};
    b.WriteListInt(&ints);
    b.WriteListFloat(&floats);
    b.WriteListLong(&longs);
    // A null list is written as a count of zero, so the reader cannot tell it from an empty one.
    b.WriteListInt(nullptr);
    // From offset 1, with -1 meaning up to the end: 8 and 7. No count is stored, so the reader has
    // to know that there are 2.
    b.WriteBytes(std::vector<uint8_t>{9, 8, 7}, 1, -1);

    EXPECT_EQ(b.ReadInt(), 0x01020304);
    EXPECT_TRUE(b.ReadBool());
    EXPECT_EQ(b.ReadByte(), 200);
    EXPECT_EQ(b.ReadSbyte(), -3);
    EXPECT_EQ(b.ReadShort(), -1234);
    EXPECT_EQ(b.ReadUShort(), 65000);
    EXPECT_EQ(b.ReadUInt(), 4000000000u);
    EXPECT_EQ(b.ReadLong(), -1234567890123);
    EXPECT_EQ(b.ReadFloat(), 1.5f);
    // Exact comparison is right here because the bits are stored and read back without any
    // rounding.
    EXPECT_EQ(b.ReadDouble(), -0.1);
    EXPECT_EQ(b.ReadVector2(), platform::Vector2(1, 2));
    EXPECT_EQ(b.ReadVector3(), platform::Vector3(3, 4, 5));
    EXPECT_EQ(b.ReadListInt(), ints);
    EXPECT_EQ(b.ReadListFloat(), floats);
    EXPECT_EQ(b.ReadListLong(), longs);
    EXPECT_TRUE(b.ReadListInt().empty());
    EXPECT_EQ(b.ReadBytes(2), (std::vector<uint8_t>{8, 7}));
    // Nothing is left over, so each read took as many bytes as its write had put in.
    EXPECT_EQ(b.ReadableBytes(), 0);
}

TEST(EzByteBufferTest, BoolIsTrueOnlyForOne) {
    EzByteBuffer b(std::vector<uint8_t>{1, 2, 0, 0xFF});
    EXPECT_TRUE(b.ReadBool());
    EXPECT_FALSE(b.ReadBool());
    EXPECT_FALSE(b.ReadBool());
    EXPECT_FALSE(b.ReadBool());
}

TEST(EzByteBufferTest, EndsAreNeverCrossed) {
    EzByteBuffer b(6);
    b.WriteInt(1);
    EXPECT_THROW(b.WriteInt(2), std::out_of_range);
    // "abc" needs 6 bytes with its count and zero, and only 2 are free.
    EXPECT_THROW(b.WriteUTF("abc"), std::out_of_range);
    EXPECT_EQ(b.WriterIndex(), 4);
    EXPECT_THROW(b.ReadLong(), std::out_of_range);
    EXPECT_EQ(b.ReaderIndex(), 0);

    // A list count the bytes cannot hold is refused before anything is made.
    EzByteBuffer list(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0});
    // The count is 2147483647 with four bytes left. Eight bytes for each would overflow 32 bits,
    // so the check must not rely on a 32-bit product.
    EXPECT_THROW(list.ReadListLong(), std::out_of_range);
    EXPECT_EQ(list.ReaderIndex(), 0);
    EzByteBuffer negative(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF});
    // These bytes are a count of -1.
    EXPECT_THROW(negative.ReadListInt(), std::out_of_range);
}

TEST(EzByteBufferTest, IndicesMarksAndDiscard) {
    EzByteBuffer b(8);
    b.WriteInt(0x11223344);
    b.WriteShort(0x5566);
    EXPECT_EQ(b.WriteableBytes(), 2);
    b.MarkReaderIndex();
    EXPECT_EQ(b.ReadShort(), 0x3344);
    // The 2 free bytes at the end plus the 2 already read, which a discard would free.
    EXPECT_EQ(b.MaxWriteableBytes(), 4);
    b.ResetReaderIndex();
    EXPECT_EQ(b.ReadableBytes(), 6);
    b.ReadShort();
    b.DiscardReadBytes();
    EXPECT_EQ(b.ReaderIndex(), 0);
    EXPECT_EQ(b.WriterIndex(), 4);
    // The stored bytes were 44 33 22 11 66 55. Discarding two moves 22 11 66 55 to the front,
    // which reads as 0x55661122.
    EXPECT_EQ(b.ReadInt(), 0x55661122);
    b.DiscardReadBytes();  // all read: both indices go to 0
    EXPECT_EQ(b.WriterIndex(), 0);

    std::vector<uint8_t> dt = {1, 2, 3, 4, 5};
    EzByteBuffer::ReverseOrder(dt, 1, 3);
    // The elements at indices 1 to 3 are turned round and the outer ones stay.
    EXPECT_EQ(dt, (std::vector<uint8_t>{1, 4, 3, 2, 5}));
    EzByteBuffer::ReverseOrder(dt);
    EXPECT_EQ(dt, (std::vector<uint8_t>{5, 2, 3, 4, 1}));
}
