/*
 * Compares MD5 and SHA-256 with published digests, checks that hashing in pieces equals hashing at
 * once, and takes Base64 both ways, with malformed text refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/codec/Hash.h"

using namespace platform;

TEST(CodecHashTest, KnownDigests) {
    EXPECT_EQ(Md5Hex(std::string_view()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex(std::string_view("abc")), "900150983cd24fb0d6963f7d28e17f72");
    std::string abc = "abc";
    EXPECT_EQ(Sha256Hex({reinterpret_cast<const uint8_t*>(abc.data()), abc.size()}),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CodecHashTest, StreamedDigestMatchesOneShotAndRestarts) {
    std::vector<uint8_t> data(100000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 31 + 7);
    HashStream h(HashStream::Kind::Sha256);
    // 4093 is not a multiple of SHA-256's 64-byte block, so the chunks end inside blocks and the
    // stream must carry partial ones over. The last chunk is 1768 bytes.
    for (size_t at = 0; at < data.size(); at += 4093)
        h.Update(std::span(data).subspan(at, std::min<size_t>(4093, data.size() - at)));
    EXPECT_EQ(h.FinishHex(), Sha256Hex(data));
    // The same object is used again without a reset, so FinishHex has to leave it ready for a new
    // message.
    h.Update(data);
    EXPECT_EQ(h.FinishHex(), Sha256Hex(data));
}

TEST(CodecHashTest, Base64RoundTripsAndRejectsBadText) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(std::string_view(plain)), encoded);
        auto back = Base64Decode(encoded);
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(std::string(back->begin(), back->end()), plain);
    }
    // In turn: a length that is not a multiple of four, a character outside the alphabet, and a
    // lone symbol whose 6 bits cannot make a byte.
    for (std::string bad : {"Zg=", "Zm9*", "Z==="}) EXPECT_FALSE(Base64Decode(bad)) << bad;
}
