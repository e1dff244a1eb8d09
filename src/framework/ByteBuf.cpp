#include "framework/ByteBuf.h"

#include <cstring>
#include <stdexcept>

#include "framework/ByteCache.h"

namespace {

[[noreturn]] void OutOfRange(const char* what) { throw std::out_of_range(what); }

bool Fits(int64_t pos, int64_t count, int64_t size) { return pos >= 0 && count >= 0 && pos + count <= size; }

}  // namespace

ByteBuf::ByteBuf(ByteBuf&& other) noexcept
    : buf_(std::move(other.buf_)), len_(other.len_), maxSize_(other.maxSize_), disposed_(other.disposed_) {
    other.len_ = 0;
    other.disposed_ = true;
}

ByteBuf& ByteBuf::operator=(ByteBuf&& other) noexcept {
    if (this != &other) {
        Dispose();
        buf_ = std::move(other.buf_);
        len_ = other.len_;
        maxSize_ = other.maxSize_;
        disposed_ = other.disposed_;
        other.len_ = 0;
        other.disposed_ = true;
    }
    return *this;
}

void ByteBuf::set_len(int len) {
    if (len < 0 || len > maxSize_) OutOfRange("ByteBuf length out of range");
    len_ = len;
}

std::span<uint8_t> ByteBuf::buf() {
    if (disposed_) throw std::logic_error("ByteBuf used after Dispose");
    return {buf_.get(), static_cast<size_t>(maxSize_)};
}

std::span<const uint8_t> ByteBuf::buf() const { return const_cast<ByteBuf*>(this)->buf(); }

void ByteBuf::Init() {
    len_ = 0;
    disposed_ = buf_ == nullptr;
}

void ByteBuf::Dispose() {
    if (!disposed_) ByteCache::Free(*this);
}

std::string ByteBuf::ToString() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (uint8_t b : bytes()) {
        if (!out.empty()) out += '-';
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::string ByteBuf::ToUtf8String() const {
    auto b = bytes();
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

ByteBuf ByteBuf::Clone() const {
    auto src = bytes();
    ByteBuf copy = ByteCache::Alloc(len_);
    std::memcpy(copy.buf().data(), src.data(), src.size());
    copy.len_ = len_;
    return copy;
}

bool ByteBuf::CanAppend(const ByteBuf& other, int offset) const {
    return int64_t{maxSize_} >= int64_t{len_} + other.len_ - offset;
}

bool ByteBuf::CanAppend(int appendLen) const { return int64_t{maxSize_} >= int64_t{len_} + appendLen; }

void ByteBuf::Append(std::span<const uint8_t> src) {
    auto dst = buf();
    if (!Fits(len_, static_cast<int64_t>(src.size()), maxSize_)) OutOfRange("ByteBuf append out of memory");
    std::memcpy(dst.data() + len_, src.data(), src.size());
    len_ += static_cast<int>(src.size());
}

void ByteBuf::Append(const ByteBuf& other, int offset) {
    if (offset < 0 || offset > other.len_) OutOfRange("ByteBuf append offset out of range");
    if (!CanAppend(other, offset)) OutOfRange("ByteBuf append out of memory");
    Append(other.bytes().subspan(static_cast<size_t>(offset)));
}

void ByteBuf::Append(std::istream& stream, int readLen) {
    auto dst = buf();
    if (readLen < 0 || int64_t{len_} + readLen > maxSize_) OutOfRange("Stream append out of memory");
    int remaining = readLen;
    while (remaining > 0) {
        stream.read(reinterpret_cast<char*>(dst.data() + len_), remaining);
        auto n = static_cast<int>(stream.gcount());
        if (n <= 0) break;
        len_ += n;
        remaining -= n;
    }
}

int32_t ByteBuf::GetInt(int pos) const {
    auto b = buf();
    if (!Fits(pos, 4, maxSize_)) OutOfRange("ByteBuf read out of range");
    auto p = b.data() + pos;
    return static_cast<int32_t>(uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 |
                                uint32_t{p[3]});
}

void ByteBuf::Write(int32_t v, int pos) {
    auto b = buf();
    if (!Fits(pos, 4, maxSize_)) OutOfRange("ByteBuf write out of range");
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(pos + i)] = static_cast<uint8_t>(u >> (24 - 8 * i));
}

void ByteBuf::Copy(const ByteBuf& src, int offset, int length) {
    auto dst = buf();
    auto from = src.buf();
    if (!Fits(offset, length, src.maxSize_) || length > maxSize_) OutOfRange("ByteBuf copy out of range");
    std::memmove(dst.data(), from.data() + offset, static_cast<size_t>(length));
    len_ = length;
}
