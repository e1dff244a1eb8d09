#pragma once
#include <array>
#include <cstddef>

namespace lua {

// The memory of one Lua state, kept apart from the C++ heap. A script makes
// and drops small objects all the time; served from their own chunks, they do
// not scatter the C++ heap the game allocates from. Blocks up to kMaxPooled
// bytes come from free lists by size class, carved from kChunkSize chunks;
// larger ones go to malloc. Freed small blocks are kept for reuse and every
// chunk is released when the allocator goes, so it must outlive its state.
// One state, one thread: no locking. Under AddressSanitizer every block goes
// to malloc, so that the sanitizer still sees the state's memory errors.
class Allocator {
  public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kMaxPooled = 256;
    static constexpr std::size_t kChunkSize = 64 * 1024;
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kPools = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kPools = false;
#else
    static constexpr bool kPools = true;
#endif
#else
    static constexpr bool kPools = true;
#endif

    Allocator() = default;
    ~Allocator();
    Allocator(const Allocator&) = delete;
    Allocator& operator=(const Allocator&) = delete;

    // A lua_Alloc over the allocator `ud`.
    static void* Alloc(void* ud, void* ptr, std::size_t osize, std::size_t nsize);
    // Lua's allocation contract: a null ptr asks for a new block (osize is
    // then a type code); nsize 0 frees; otherwise the block is resized,
    // keeping its bytes. A failed request answers null and leaves the block
    // alone; a shrink never fails.
    void* Realloc(void* ptr, std::size_t osize, std::size_t nsize);

    // The chunks taken from malloc so far.
    std::size_t chunks() const {
        return chunkCount_;
    }

  private:
    static constexpr std::size_t kClasses = kMaxPooled / kGrain;
    static std::size_t ClassOf(std::size_t size) {
        return (size - 1) / kGrain;
    }

    struct FreeBlock {
        FreeBlock* next;
    };
    struct alignas(kGrain) Chunk {
        Chunk* next;
    };

    void* Acquire(std::size_t size);
    void Release(void* block, std::size_t size);
    void* Take(std::size_t cls);
    bool Refill();
    void Adopt(void* block);

    std::array<FreeBlock*, kClasses> free_{};
    char* next_ = nullptr;  // the unused end of the newest chunk
    char* end_ = nullptr;
    Chunk* chunks_ = nullptr;
    std::size_t chunkCount_ = 0;
    // malloc blocks that a shrink left in place as small blocks, freed at the end.
    std::array<void*, 32> adopted_{};
    std::size_t adoptedCount_ = 0;
};

}  // namespace lua
