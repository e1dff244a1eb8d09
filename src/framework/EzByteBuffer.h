#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

// Reader and writer of the byte-coded configuration tables: a fixed array with
// a reader and a writer index, little-endian primitives, UTF-8 strings and
// counted lists. Its encodings are the configuration file format. The array
// never grows: reads and writes past its ends throw std::out_of_range.
class EzByteBuffer {
public:
    static constexpr int kMaxStringBytes = 32768;

    explicit EzByteBuffer(int capacity);
    // Wraps a copy of the bytes; everything is readable.
    explicit EzByteBuffer(std::vector<uint8_t> buffer);

    const std::vector<uint8_t>& Buf() const { return _buf; }
    int ReaderIndex() const { return _readerIndex; }
    void ReaderIndex(int index) { _readerIndex = index; }
    int WriterIndex() const { return _writerIndex; }
    void WriterIndex(int index) { _writerIndex = index; }
    int Capacity() const { return static_cast<int>(_buf.size()); }

    int ReadableBytes() const { return _writerIndex - _readerIndex; }
    bool IsReadable(int size) const { return ReadableBytes() >= size; }
    int WriteableBytes() const { return Capacity() - _writerIndex; }
    bool IsWriteable(int size) const { return WriteableBytes() >= size; }
    int MaxWriteableBytes() const { return Capacity() + _readerIndex - _writerIndex; }

    void Clear() { _readerIndex = _writerIndex = 0; }
    void MarkReaderIndex() { _markedReaderIndex = _readerIndex; }
    void ResetReaderIndex() { _readerIndex = _markedReaderIndex; }
    void MarkWriterIndex() { _markedWriterIndex = _writerIndex; }
    void ResetWriterIndex() { _writerIndex = _markedWriterIndex; }
    void DiscardReadBytes();

    // -1 for either argument means the whole array.
    static void ReverseOrder(std::span<uint8_t> dt, int startIndex = -1, int len = -1);

    void CheckReaderIndex(int len) const;
    void CheckWriterIndex(int len) const;

    bool ReadBool();
    uint8_t ReadByte();
    int8_t ReadSbyte();
    int16_t ReadShort();
    uint16_t ReadUShort();
    int32_t ReadInt();
    uint32_t ReadUInt();
    int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    platform::Vector2 ReadVector2();
    platform::Vector3 ReadVector3();
    std::vector<uint8_t> ReadBytes(int count);
    std::string ReadUTF();           // counted string
    std::string ReadUTF(int count);  // fixed field
    std::vector<int32_t> ReadListInt();
    std::vector<float> ReadListFloat();
    std::vector<int64_t> ReadListLong();

    void WriteBool(bool v);
    void WriteByte(uint8_t v);
    void WriteSbyte(int8_t v);
    void WriteShort(int16_t v);
    void WriteUShort(uint16_t v);
    void WriteInt(int32_t v);
    void WriteUInt(uint32_t v);
    void WriteLong(int64_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteVector2(platform::Vector2 v);
    void WriteVector3(platform::Vector3 v);
    // -1 for either means the whole array.
    void WriteBytes(std::span<const uint8_t> data, int ofs = -1, int count = -1);
    // Texts over kMaxStringBytes UTF-8 bytes (and fixed fields wider than that)
    // throw std::invalid_argument before anything is written.
    void WriteUTF(std::string_view str);
    void WriteUTF(std::string_view str, int count);
    // A null list is written as the count 0.
    void WriteListInt(const std::vector<int32_t>* list);
    void WriteListFloat(const std::vector<float>* list);
    void WriteListLong(const std::vector<int64_t>* list);

private:
    uint64_t ReadLE(int size);
    void WriteLE(uint64_t v, int size);
    int CheckedCount(int itemSize);

    std::vector<uint8_t> _buf;
    int _readerIndex = 0;
    int _writerIndex = 0;
    int _markedReaderIndex = 0;
    int _markedWriterIndex = 0;
};
