#pragma once
#include <cstdint>
#include <istream>
#include <memory>
#include <span>
#include <string>

// A byte array of fixed capacity lent by the pool (ByteCache). `len` bytes from
// index 0 are valid. Move-only; disposing or destroying the buffer hands its
// storage back to the pool, after which the handle holds nothing. Integers are
// read and written big-endian (network order). A buffer belongs to one thread
// at a time.
class ByteBuf {
public:
    ByteBuf() = default;  // an empty, already disposed handle
    ByteBuf(ByteBuf&& other) noexcept;
    ByteBuf& operator=(ByteBuf&& other) noexcept;
    ~ByteBuf() { Dispose(); }

    int len() const { return len_; }
    // Throws std::out_of_range outside 0..maxSize.
    void set_len(int len);
    int maxSize() const { return maxSize_; }
    bool disposed() const { return disposed_; }
    bool IsEmpty() const { return len_ == 0; }
    // The whole storage; throws std::logic_error once disposed.
    std::span<uint8_t> buf();
    std::span<const uint8_t> buf() const;
    std::span<const uint8_t> bytes() const { return buf().first(static_cast<size_t>(len_)); }

    void Init();
    // The first call returns the storage to the pool; later calls do nothing.
    void Dispose();

    // "0A-FF-10"; empty for an empty buffer.
    std::string ToString() const;
    std::string ToUtf8String() const;
    ByteBuf Clone() const;

    bool CanAppend(const ByteBuf& other, int offset) const;
    bool CanAppend(int appendLen) const;
    // Capacity errors throw std::out_of_range and leave the buffer unchanged.
    void Append(std::span<const uint8_t> src);
    void Append(const ByteBuf& other, int offset);
    // Reads until `readLen` bytes came or a read gives nothing.
    void Append(std::istream& stream, int readLen);

    int32_t GetInt(int pos) const;
    void Write(int32_t v, int pos);  // `len` unchanged
    // `length` bytes of the source's storage from `offset` to index 0; len = length.
    void Copy(const ByteBuf& src, int offset, int length);

private:
    friend class ByteCache;
    ByteBuf(std::unique_ptr<uint8_t[]> storage, int size)
        : buf_(std::move(storage)), maxSize_(size), disposed_(false) {}

    std::unique_ptr<uint8_t[]> buf_;
    int len_ = 0;
    int maxSize_ = 0;
    bool disposed_ = true;
};
