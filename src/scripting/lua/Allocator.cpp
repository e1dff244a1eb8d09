#include "scripting/lua/Allocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace lua {

Allocator::~Allocator() {
    while (chunks_) {
        Chunk* next = chunks_->next;
        std::free(chunks_);
        chunks_ = next;
    }
    for (std::size_t i = 0; i < adoptedCount_; ++i) std::free(adopted_[i]);
}

void* Allocator::Alloc(void* ud, void* ptr, std::size_t osize, std::size_t nsize) {
    return static_cast<Allocator*>(ud)->Realloc(ptr, osize, nsize);
}

void* Allocator::Realloc(void* ptr, std::size_t osize, std::size_t nsize) {
    if constexpr (!kPools) {
        if (nsize == 0) {
            std::free(ptr);
            return nullptr;
        }
        return std::realloc(ptr, nsize);
    }
    if (nsize == 0) {
        if (ptr) Release(ptr, osize);
        return nullptr;
    }
    if (!ptr) return Acquire(nsize);
    const bool wasPooled = osize <= kMaxPooled, pooled = nsize <= kMaxPooled;
    if (!wasPooled && !pooled) return std::realloc(ptr, nsize);
    if (wasPooled && pooled && ClassOf(osize) == ClassOf(nsize)) return ptr;
    void* moved = Acquire(nsize);
    if (!moved) {
        if (nsize > osize) return nullptr;
        // A shrink stays in place: a block serves any smaller class, and a
        // malloc block read as a small one from now on is freed at the end.
        if (!wasPooled) Adopt(ptr);
        return ptr;
    }
    std::memcpy(moved, ptr, std::min(osize, nsize));
    Release(ptr, osize);
    return moved;
}

void* Allocator::Acquire(std::size_t size) {
    return size <= kMaxPooled ? Take(ClassOf(size)) : std::malloc(size);
}

void Allocator::Release(void* block, std::size_t size) {
    if (size > kMaxPooled) return std::free(block);
    auto* freed = static_cast<FreeBlock*>(block);
    FreeBlock*& head = free_[ClassOf(size)];
    freed->next = head;
    head = freed;
}

void* Allocator::Take(std::size_t cls) {
    if (FreeBlock* block = free_[cls]) {
        free_[cls] = block->next;
        return block;
    }
    const std::size_t size = (cls + 1) * kGrain;
    if (static_cast<std::size_t>(end_ - next_) < size && !Refill()) return nullptr;
    void* block = next_;
    next_ += size;
    return block;
}

bool Allocator::Refill() {
    auto* chunk = static_cast<Chunk*>(std::malloc(kChunkSize));
    if (!chunk) return false;
    // The old chunk's tail, too small for the block asked, still serves a smaller class.
    if (end_ != next_) Release(next_, static_cast<std::size_t>(end_ - next_));
    chunk->next = chunks_;
    chunks_ = chunk;
    ++chunkCount_;
    next_ = reinterpret_cast<char*>(chunk) + sizeof(Chunk);
    end_ = reinterpret_cast<char*>(chunk) + kChunkSize;
    return true;
}

void Allocator::Adopt(void* block) {
    // Past the list's room (only when malloc keeps failing) the block is left to the process's end.
    if (adoptedCount_ < adopted_.size()) adopted_[adoptedCount_++] = block;
}

}  // namespace lua
