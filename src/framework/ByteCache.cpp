#include "framework/ByteCache.h"

#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>

namespace {

struct Pool {
    std::mutex lock;
    std::map<int, std::deque<std::unique_ptr<uint8_t[]>>> caches;
};

Pool& ThePool() {
    static Pool* pool = new Pool();  // outlives buffers destroyed during exit
    return *pool;
}

}  // namespace

int ByteCache::GetAllocSize(int len) {
    if (len <= 256) return 256;
    if (len > (1 << 30)) throw std::length_error("ByteCache: " + std::to_string(len) + " bytes is too large");
    int size = 512;
    while (size < len) size <<= 1;
    return size;
}

ByteBuf ByteCache::Alloc(int len, bool clear) {
    int size = GetAllocSize(len);
    std::unique_ptr<uint8_t[]> storage;
    {
        Pool& pool = ThePool();
        std::lock_guard<std::mutex> guard(pool.lock);
        auto it = pool.caches.find(size);
        if (it != pool.caches.end() && !it->second.empty()) {
            storage = std::move(it->second.front());
            it->second.pop_front();
        }
    }
    if (!storage) return ByteBuf(std::make_unique<uint8_t[]>(static_cast<size_t>(size)), size);
    if (clear) std::memset(storage.get(), 0, static_cast<size_t>(size));
    return ByteBuf(std::move(storage), size);
}

void ByteCache::Free(ByteBuf& bb) {
    if (bb.disposed_ || !bb.buf_) return;
    bb.disposed_ = true;
    bb.len_ = 0;
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    pool.caches[bb.maxSize_].push_back(std::move(bb.buf_));
}

ByteBuf ByteCache::Reserve(ByteBuf& src, int len) {
    ByteBuf bigger = Alloc(len);
    if (bigger.maxSize() == src.maxSize()) throw std::out_of_range("Bytebuf reserve already to maxsize");
    bigger.Copy(src, 0, src.len());
    src.Dispose();
    return bigger;
}

size_t ByteCache::FreeCount(int sizeClass) {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    auto it = pool.caches.find(sizeClass);
    return it == pool.caches.end() ? 0 : it->second.size();
}

void ByteCache::ResetForTests() {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    pool.caches.clear();
}
