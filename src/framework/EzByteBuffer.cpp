/*
 * Reads and writes little-endian values in an array of fixed size. Bytes from _readerIndex up to
 * _writerIndex are readable, and those from _writerIndex up to the capacity are free for writing.
 * Numbers pass through ReadLE and WriteLE, which check the range first and then advance their
 * index. Strings, byte runs, lists and vector writes check the whole item beforehand, so a failed
 * call leaves the index where it was.
 */
#include "framework/EzByteBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace {

[[noreturn]] void RangeError(const char* what, int need, int have) {
    throw std::out_of_range(std::string(what) + ": need " + std::to_string(need) + " bytes, " +
                            std::to_string(have) + " left");
}

void CheckStringLength(size_t bytes) {
    if (bytes > static_cast<size_t>(EzByteBuffer::kMaxStringBytes))
        throw std::invalid_argument("String length cannot be greater then 32768 !");
}

}  // namespace

EzByteBuffer::EzByteBuffer(int capacity) {
    if (capacity < 0) throw std::out_of_range("EzByteBuffer: negative capacity");
    // The array is zero-filled and the writer index stays 0, so nothing is readable until
    // something is written.
    _buf.resize(static_cast<size_t>(capacity));
}

EzByteBuffer::EzByteBuffer(std::vector<uint8_t> buffer)
    : _buf(std::move(buffer)), _writerIndex(static_cast<int>(_buf.size())) {}

void EzByteBuffer::DiscardReadBytes() {
    if (_readerIndex == 0) return;
    if (_readerIndex == _writerIndex) {
        _readerIndex = _writerIndex = 0;
        return;
    }
    // The ranges may overlap, hence memmove. With reader 4 and writer 10, six bytes move to the
    // front and the indexes become 0 and 6.
    std::memmove(_buf.data(), _buf.data() + _readerIndex, static_cast<size_t>(_writerIndex - _readerIndex));
    _writerIndex -= _readerIndex;
    _readerIndex = 0;
}

void EzByteBuffer::ReverseOrder(std::span<uint8_t> dt, int startIndex, int len) {
    if (startIndex == -1) startIndex = 0;
    // A length of -1 runs from startIndex to the end: {1, 2, 3, 4} from index 1 becomes {1, 4, 3,
    // 2}.
    if (len == -1) len = static_cast<int>(dt.size()) - startIndex;
    // Comes before the range check, so a length below two returns quietly whatever the start.
    if (len < 2) return;
    if (startIndex < 0 || static_cast<size_t>(startIndex) + static_cast<size_t>(len) > dt.size())
        throw std::out_of_range("ReverseOrder: range beyond the array");
    std::reverse(dt.begin() + startIndex, dt.begin() + startIndex + len);
}

void EzByteBuffer::CheckReaderIndex(int len) const {
    // Summed in 64 bits so that a large len cannot overflow. The index setters check nothing, so a
    // negative reader index or a writer index past the capacity is caught here.
    int64_t end = int64_t{_readerIndex} + len;
    if (len < 0 || _readerIndex < 0 || end > _writerIndex || end > Capacity())
        RangeError("read past the end", len, ReadableBytes());
}

void EzByteBuffer::CheckWriterIndex(int len) const {
    if (len < 0 || _writerIndex < 0 || int64_t{_writerIndex} + len > Capacity())
        RangeError("write past the end", len, WriteableBytes());
}

uint64_t EzByteBuffer::ReadLE(int size) {
    CheckReaderIndex(size);
    uint64_t v = 0;
    // The first byte is the lowest: 34 12 in hex gives 0x1234.
    for (int i = 0; i < size; ++i) v |= uint64_t{_buf[static_cast<size_t>(_readerIndex + i)]} << (8 * i);
    _readerIndex += size;
    return v;
}

void EzByteBuffer::WriteLE(uint64_t v, int size) {
    CheckWriterIndex(size);
    for (int i = 0; i < size; ++i)
        _buf[static_cast<size_t>(_writerIndex + i)] = static_cast<uint8_t>(v >> (8 * i));
    _writerIndex += size;
}

// Only the value 1 is true; a byte of 2 reads as false.
bool EzByteBuffer::ReadBool() { return ReadLE(1) == 1; }
uint8_t EzByteBuffer::ReadByte() { return static_cast<uint8_t>(ReadLE(1)); }
int8_t EzByteBuffer::ReadSbyte() { return static_cast<int8_t>(ReadLE(1)); }
// The cast restores the sign: FF FF is read as 65535 and becomes -1.
int16_t EzByteBuffer::ReadShort() { return static_cast<int16_t>(ReadLE(2)); }
uint16_t EzByteBuffer::ReadUShort() { return static_cast<uint16_t>(ReadLE(2)); }
int32_t EzByteBuffer::ReadInt() { return static_cast<int32_t>(ReadLE(4)); }
uint32_t EzByteBuffer::ReadUInt() { return static_cast<uint32_t>(ReadLE(4)); }
int64_t EzByteBuffer::ReadLong() { return static_cast<int64_t>(ReadLE(8)); }
// Reinterprets the bits instead of converting the number: 0x3F800000 becomes 1.0.
float EzByteBuffer::ReadFloat() { return std::bit_cast<float>(static_cast<uint32_t>(ReadLE(4))); }
double EzByteBuffer::ReadDouble() { return std::bit_cast<double>(ReadLE(8)); }

platform::Vector2 EzByteBuffer::ReadVector2() {
    float x = ReadFloat();
    float y = ReadFloat();
    return {x, y};
}

platform::Vector3 EzByteBuffer::ReadVector3() {
    float x = ReadFloat();
    float y = ReadFloat();
    float z = ReadFloat();
    return {x, y, z};
}

std::vector<uint8_t> EzByteBuffer::ReadBytes(int count) {
    CheckReaderIndex(count);
    auto from = _buf.begin() + _readerIndex;
    std::vector<uint8_t> out(from, from + count);
    _readerIndex += count;
    return out;
}

// The two-byte length counts the closing zero as well. "hi" is stored as 03 00 68 69 00: n is 3,
// two bytes are text, and the index moves by 5. The length is peeked at without moving the index,
// so a throw consumes nothing.
std::string EzByteBuffer::ReadUTF() {
    CheckReaderIndex(2);
    int n = _buf[static_cast<size_t>(_readerIndex)] | _buf[static_cast<size_t>(_readerIndex) + 1] << 8;
    // Zero would make the text length n - 1 negative, and huge once cast to size_t.
    if (n == 0) throw std::out_of_range("counted string with a zero length field");
    CheckReaderIndex(2 + n);
    std::string text(reinterpret_cast<const char*>(_buf.data() + _readerIndex + 2),
                     static_cast<size_t>(n - 1));
    _readerIndex += 2 + n;
    return text;
}

std::string EzByteBuffer::ReadUTF(int count) {
    // A negative count becomes 0 for this check only; CheckReaderIndex then refuses it as out of
    // range.
    CheckStringLength(static_cast<size_t>(std::max(count, 0)));
    CheckReaderIndex(count);
    auto from = _buf.begin() + _readerIndex;
    // The text ends at the first zero or at the field's end, but the whole field is consumed: 61
    // 62 00 00 with count 4 gives "ab" and moves the index by 4.
    std::string text(from, std::find(from, from + count, uint8_t{0}));
    _readerIndex += count;
    return text;
}

int EzByteBuffer::CheckedCount(int itemSize) {
    // This replaces any reader mark the caller has set.
    MarkReaderIndex();
    int count = ReadInt();
    // A count the remaining bytes cannot hold is refused before allocating.
    if (count < 0 || ReadableBytes() / itemSize < count) {
        int have = ReadableBytes();
        ResetReaderIndex();
        RangeError("list past the end", count, have);
    }
    return count;
}

std::vector<int32_t> EzByteBuffer::ReadListInt() {
    std::vector<int32_t> out(static_cast<size_t>(CheckedCount(4)));
    for (auto& v : out) v = ReadInt();
    return out;
}

std::vector<float> EzByteBuffer::ReadListFloat() {
    std::vector<float> out(static_cast<size_t>(CheckedCount(4)));
    for (auto& v : out) v = ReadFloat();
    return out;
}

std::vector<int64_t> EzByteBuffer::ReadListLong() {
    std::vector<int64_t> out(static_cast<size_t>(CheckedCount(8)));
    for (auto& v : out) v = ReadLong();
    return out;
}

void EzByteBuffer::WriteBool(bool v) { WriteLE(v ? 1 : 0, 1); }
void EzByteBuffer::WriteByte(uint8_t v) { WriteLE(v, 1); }
void EzByteBuffer::WriteSbyte(int8_t v) { WriteLE(static_cast<uint8_t>(v), 1); }
void EzByteBuffer::WriteShort(int16_t v) { WriteLE(static_cast<uint16_t>(v), 2); }
void EzByteBuffer::WriteUShort(uint16_t v) { WriteLE(v, 2); }
void EzByteBuffer::WriteInt(int32_t v) { WriteLE(static_cast<uint32_t>(v), 4); }
void EzByteBuffer::WriteUInt(uint32_t v) { WriteLE(v, 4); }
void EzByteBuffer::WriteLong(int64_t v) { WriteLE(static_cast<uint64_t>(v), 8); }
void EzByteBuffer::WriteFloat(float v) { WriteLE(std::bit_cast<uint32_t>(v), 4); }
void EzByteBuffer::WriteDouble(double v) { WriteLE(std::bit_cast<uint64_t>(v), 8); }

void EzByteBuffer::WriteVector2(platform::Vector2 v) {
    // Checked for both floats at once, so that x is not written when y has no room.
    CheckWriterIndex(8);
    WriteFloat(v.x);
    WriteFloat(v.y);
}

void EzByteBuffer::WriteVector3(platform::Vector3 v) {
    CheckWriterIndex(12);
    WriteFloat(v.x);
    WriteFloat(v.y);
    WriteFloat(v.z);
}

void EzByteBuffer::WriteBytes(std::span<const uint8_t> data, int ofs, int count) {
    if (ofs == -1) ofs = 0;
    // The default count is the rest after ofs; an ofs beyond the source makes it negative and is
    // refused below.
    if (count == -1) count = static_cast<int>(data.size()) - ofs;
    if (ofs < 0 || count < 0 || static_cast<size_t>(ofs) + static_cast<size_t>(count) > data.size())
        throw std::out_of_range("WriteBytes: range beyond the source");
    CheckWriterIndex(count);
    std::memcpy(_buf.data() + _writerIndex, data.data() + ofs, static_cast<size_t>(count));
    _writerIndex += count;
}

void EzByteBuffer::WriteUTF(std::string_view str) {
    CheckStringLength(str.size());
    // The 3 extra bytes are the two-byte length and the closing zero. The longest text allowed
    // gives a length field of 32769, which still fits 16 bits.
    CheckWriterIndex(static_cast<int>(str.size()) + 3);
    WriteUShort(static_cast<uint16_t>(str.size() + 1));
    std::memcpy(_buf.data() + _writerIndex, str.data(), str.size());
    _writerIndex += static_cast<int>(str.size());
    WriteByte(0);
}

void EzByteBuffer::WriteUTF(std::string_view str, int count) {
    CheckStringLength(static_cast<size_t>(std::max(count, 0)));
    CheckWriterIndex(count);
    // With no room even for a zero, the count - 1 below would wrap around.
    if (count == 0) return;
    uint8_t* field = _buf.data() + _writerIndex;
    // Zeroes the whole field first, so a short text is padded. A text of exactly count bytes
    // leaves no zero, which ReadUTF(int) accepts because it stops at the field's end.
    std::memset(field, 0, static_cast<size_t>(count));
    // Too long: cut to count - 1 bytes so that the field still ends with a zero.
    size_t n = str.size() > static_cast<size_t>(count) ? static_cast<size_t>(count) - 1 : str.size();
    std::memcpy(field, str.data(), n);
    _writerIndex += count;
}

namespace {

template <class T, class W>
void WriteList(EzByteBuffer& b, const std::vector<T>* list, int itemSize, W write) {
    int count = list ? static_cast<int>(list->size()) : 0;
    int64_t bytes = 4 + int64_t{count} * itemSize;
    // The size is computed in 64 bits and, when over the capacity, replaced by capacity + 1, which
    // fits an int and still fails the check. Three longs need 4 + 24 = 28 bytes; with a capacity
    // of 16 the check is asked for 17 and throws before the count is written.
    b.CheckWriterIndex(bytes > b.Capacity() ? b.Capacity() + 1 : static_cast<int>(bytes));
    b.WriteInt(count);
    if (list)
        for (const T& v : *list) write(v);
}

}  // namespace

void EzByteBuffer::WriteListInt(const std::vector<int32_t>* list) {
    WriteList(*this, list, 4, [this](int32_t v) { WriteInt(v); });
}

void EzByteBuffer::WriteListFloat(const std::vector<float>* list) {
    WriteList(*this, list, 4, [this](float v) { WriteFloat(v); });
}

void EzByteBuffer::WriteListLong(const std::vector<int64_t>* list) {
    // The item size must equal what the callback writes, since WriteList checks the room by it.
    WriteList(*this, list, 8, [this](int64_t v) { WriteLong(v); });
}
