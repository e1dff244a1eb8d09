/*
 * Pins the contract of a pooled byte buffer and of the byte-order and hex helpers beside it.
 * ByteCache::Alloc hands out a buffer whose storage is rounded up to a size class, and the storage
 * returns to the free list of that class when the buffer is disposed, dropped, overwritten by a
 * move or outgrown through Reserve. The free lists are static state shared by the tests, so the
 * fixture resets them before and after each buffer test; otherwise the exact counts would not
 * hold. Several failing calls are checked both for their exception and for leaving the buffer as
 * it was.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/BitConverterExt.h"
#include "framework/ByteBuf.h"
#include "framework/ByteCache.h"

namespace {

class ByteBufTest : public ::testing::Test {
protected:
    void SetUp() override { ByteCache::ResetForTests(); }
    // Buffers local to a test body are destroyed before this runs, so their storage is already
    // back in the pool when it is reset.
    void TearDown() override { ByteCache::ResetForTests(); }
};

// Checks the whole message, not just the type. An exception of another type is not caught here and
// fails the test through the framework.
template <class F>
void ExpectOutOfRange(F f, const std::string& message) {
    try {
        f();
        ADD_FAILURE() << "no throw, expected " << message;
    } catch (const std::out_of_range& e) {
        // The std::string on the right makes this compare the text and not two char pointers.
        EXPECT_EQ(e.what(), message);
    }
}

}  // namespace

TEST_F(ByteBufTest, SizeClasses) {
    // The lengths sit on both sides of the class borders: 256 stays in its class while 257 moves
    // up to 512. Zero and negative lengths get the smallest class.
    const std::pair<int, int> cases[] = {{-5, 256}, {0, 256}, {1, 256},    {256, 256},   {257, 512},
                                         {512, 512}, {513, 1024}, {4096, 4096}, {4097, 8192}};
    for (auto [len, size] : cases) {
        EXPECT_EQ(ByteCache::GetAllocSize(len), size) << len;
        EXPECT_EQ(ByteCache::Alloc(len).maxSize(), size) << len;
    }
}

TEST_F(ByteBufTest, DisposedStorageComesBackOnceWithItsOldBytesUnlessCleared) {
    ByteBuf a = ByteCache::Alloc(100);
    EXPECT_FALSE(a.disposed());
    // Kept as a raw address because buf() throws after Dispose; it is used only to recognise the
    // storage when it is handed out again.
    const uint8_t* storage = a.buf().data();
    a.Append(std::vector<uint8_t>{1, 2, 3});
    a.Dispose();
    // The second call must not list the storage again, or two later buffers would share the same
    // bytes. The count of 1 below proves it.
    a.Dispose();
    EXPECT_TRUE(a.disposed());
    EXPECT_EQ(ByteCache::FreeCount(256), 1u);
    EXPECT_THROW(a.buf(), std::logic_error);

    ByteBuf b = ByteCache::Alloc(10);
    EXPECT_EQ(b.buf().data(), storage);
    EXPECT_EQ(b.len(), 0);
    EXPECT_FALSE(b.disposed());
    // A leftover of {1, 2, 3}: the length is 0 but the old bytes are still there, so bytes past
    // len() mean nothing unless clearing was asked for.
    EXPECT_EQ(b.buf()[2], 3);
    b.Dispose();

    ByteBuf c = ByteCache::Alloc(10, true);
    EXPECT_EQ(c.buf().data(), storage);
    EXPECT_EQ(c.buf()[2], 0);
}

TEST_F(ByteBufTest, DroppedAndMovedBuffersReturnToThePoolOnce) {
    { ByteBuf dropped = ByteCache::Alloc(300); }
    EXPECT_EQ(ByteCache::FreeCount(512), 1u);
    ByteBuf a = ByteCache::Alloc(300);
    ByteBuf b = std::move(a);
    // The moved-from buffer owns nothing, so its destructor gives nothing back.
    EXPECT_TRUE(a.disposed());
    b = ByteCache::Alloc(1);  // the 512 storage goes back when replaced
    // The count went from 1 to 0 when a took the storage, and back to 1 when the assignment
    // released it.
    EXPECT_EQ(ByteCache::FreeCount(512), 1u);
    EXPECT_EQ(b.maxSize(), 256);
}

TEST_F(ByteBufTest, ReserveCopiesIntoALargerClass) {
    ByteBuf small = ByteCache::Alloc(10);
    small.Append(std::vector<uint8_t>{9, 8, 7});
    // 200 still falls in the 256 class that small already has, so there is nothing to grow and the
    // call refuses without touching small.
    ExpectOutOfRange([&] { ByteCache::Reserve(small, 200); }, "Bytebuf reserve already to maxsize");
    EXPECT_FALSE(small.disposed());
    EXPECT_EQ(small.len(), 3);

    ByteBuf big = ByteCache::Reserve(small, 300);
    // Reserve hands the contents over: the old buffer is given up once the larger one holds its
    // bytes and length.
    EXPECT_TRUE(small.disposed());
    EXPECT_EQ(big.maxSize(), 512);
    EXPECT_EQ(big.ToString(), "09-08-07");

    big.set_len(400);  // more than a 256 buffer holds
    EXPECT_THROW(ByteCache::Reserve(big, 100), std::out_of_range);
    EXPECT_EQ(big.len(), 400);
}

TEST_F(ByteBufTest, IntegersAreBigEndianAndLeaveTheLength) {
    ByteBuf b = ByteCache::Alloc(8);
    b.Write(0x0A0B0C0D, 0);
    // 252 is the last offset where four bytes fit in 256. The limit is the storage size, not the
    // requested 8 or the length, which is still 0.
    b.Write(-2, 252);
    EXPECT_EQ(b.len(), 0);
    EXPECT_EQ(b.buf()[0], 0x0A);
    EXPECT_EQ(b.buf()[3], 0x0D);
    EXPECT_EQ(b.GetInt(0), 0x0A0B0C0D);
    EXPECT_EQ(b.GetInt(252), -2);
    ExpectOutOfRange([&] { b.Write(1, 253); }, "ByteBuf write out of range");
    ExpectOutOfRange([&] { b.GetInt(-1); }, "ByteBuf read out of range");
}

TEST_F(ByteBufTest, AppendChecksRoomAndLeavesTheBufferOnFailure) {
    ByteBuf a = ByteCache::Alloc(256);
    a.Append(std::vector<uint8_t>(250, 1));
    ByteBuf other = ByteCache::Alloc(16);
    other.Append(std::vector<uint8_t>{0x0A, 0xFF, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60});
    // The second argument is the start offset in other. From 1 there are 7 bytes, and 250 + 7 =
    // 257 is one too many; from 2 there are 6, which fill the buffer exactly.
    EXPECT_FALSE(a.CanAppend(other, 1));
    EXPECT_TRUE(a.CanAppend(other, 2));
    ExpectOutOfRange([&] { a.Append(other, 1); }, "ByteBuf append out of memory");
    ExpectOutOfRange([&] { a.Append(std::vector<uint8_t>(7, 0)); }, "ByteBuf append out of memory");
    EXPECT_EQ(a.len(), 250);
    a.Append(other, 2);
    EXPECT_EQ(a.len(), 256);
    EXPECT_EQ(a.buf()[250], 0x10);

    std::istringstream in("abc");
    // The full buffer refuses before it reads from the stream, which is why c still gets the whole
    // "abc" from the same stream below.
    ExpectOutOfRange([&] { a.Append(in, 1); }, "Stream append out of memory");
    ByteBuf c = ByteCache::Alloc(16);
    c.Append(in, 10);  // the stream ends first
    EXPECT_EQ(c.ToUtf8String(), "abc");
}

TEST_F(ByteBufTest, TextCloneAndCopy) {
    ByteBuf a = ByteCache::Alloc(16);
    EXPECT_EQ(a.ToString(), "");
    EXPECT_TRUE(a.IsEmpty());
    a.Append(std::vector<uint8_t>{0x0A, 0xFF, 0x10});
    EXPECT_EQ(a.ToString(), "0A-FF-10");
    ByteBuf clone = a.Clone();
    EXPECT_NE(clone.buf().data(), a.buf().data());
    EXPECT_EQ(clone.ToString(), "0A-FF-10");

    ByteBuf c = ByteCache::Alloc(16);
    c.Copy(a, 1, 2);
    EXPECT_EQ(c.ToString(), "FF-10");
    // 255 + 2 runs past the 256 bytes of a. The check comes before c is changed, so c keeps its
    // text.
    EXPECT_THROW(c.Copy(a, 255, 2), std::out_of_range);
    EXPECT_EQ(c.ToString(), "FF-10");
}

TEST_F(ByteBufTest, BuffersMoveBetweenThreads) {
    // Growing the vector moves the buffers, so this also relies on a move keeping exactly one
    // owner.
    std::vector<ByteBuf> taken;
    for (int i = 0; i < 64; ++i) taken.push_back(ByteCache::Alloc(1000));
    std::thread releaser([&] {
        for (auto& b : taken) b.Dispose();
    });
    for (int i = 0; i < 64; ++i) ByteCache::Alloc(1000).Dispose();
    // Joined before the counts are read and before taken, which the thread uses by reference, is
    // destroyed.
    releaser.join();
    // The 64 taken storages all come back. The loop above can add at most one new storage for each
    // of its 64 rounds, hence the upper bound of 128.
    EXPECT_GE(ByteCache::FreeCount(1024), 64u);
    EXPECT_LE(ByteCache::FreeCount(1024), 128u);
}

TEST(BitConverterExtTest, ByteOrders) {
    using E = BitConverterExt::Endian;
    EXPECT_EQ(BitConverterExt::Int32ToBytes(1, E::LITTLE), (std::array<uint8_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ(BitConverterExt::Int32ToBytes(1, E::BIG), (std::array<uint8_t, 4>{0, 0, 0, 1}));
    EXPECT_EQ(BitConverterExt::ShortToBytes(-2, E::BIG), (std::array<uint8_t, 2>{0xFF, 0xFE}));
    EXPECT_EQ(BitConverterExt::GetBytesWithNetworkOrder(0x01020304), (std::array<uint8_t, 4>{1, 2, 3, 4}));

    // The leading 0xEE shows up in a result if an offset is ignored, and the final 0x80 sets the
    // top bit in little-endian reads that end on it.
    std::vector<uint8_t> bytes = {0xEE, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x80};
    EXPECT_EQ(BitConverterExt::BytesToUShort(bytes, 1, E::LITTLE), 0x0201);
    EXPECT_EQ(BitConverterExt::BytesToShort(bytes, 7, E::BIG), static_cast<int16_t>(0x0780));
    EXPECT_EQ(BitConverterExt::BytesToInt32(bytes, 1, E::BIG), 0x01020304);
    EXPECT_EQ(BitConverterExt::BytesToUInt32(bytes, 5, E::LITTLE), 0x80070605u);
    EXPECT_EQ(BitConverterExt::BytesToInt64(bytes, 1, E::LITTLE), static_cast<int64_t>(0x8007060504030201));
    EXPECT_EQ(BitConverterExt::BytesToUInt64(bytes, 1, E::BIG), 0x0102030405060780u);
    EXPECT_EQ(BitConverterExt::GetIntWithNetworkOrder(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFE}), -2);
    // 0 and -1 look the same in both byte orders; the other two values do not.
    for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{0x123456789ABCDEF0}, INT64_MIN})
        for (E e : {E::LITTLE, E::BIG})
            EXPECT_EQ(BitConverterExt::BytesToInt64(BitConverterExt::Int64ToBytes(v, e), 0, e), v);
    // Four bytes from offset 6 would need 10, but there are 9.
    EXPECT_THROW(BitConverterExt::BytesToInt32(bytes, 6, E::BIG), std::out_of_range);
    EXPECT_THROW(BitConverterExt::BytesToInt32(bytes, -1, E::BIG), std::out_of_range);
}

TEST(BitConverterExtTest, HexTexts) {
    // Either letter case is accepted, and a group may have a single digit.
    EXPECT_EQ(BitConverterExt::HexStrToBytes("0A-ff-7"), (std::vector<uint8_t>{0x0A, 0xFF, 0x07}));
    EXPECT_EQ(BitConverterExt::HexStrToBytes("00"), (std::vector<uint8_t>{0}));
    // Empty text, empty groups in the middle or at either end, more than two digits, other letters
    // and blanks are all refused.
    for (const char* bad : {"", "0A--1", "100", "zz", "0A-", "-0A", "1 2"})
        EXPECT_THROW(BitConverterExt::HexStrToBytes(bad), std::invalid_argument) << bad;
}
