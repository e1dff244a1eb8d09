#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace QoroGame {

// Memory for the small shared objects every request makes and drops again:
// the request and its answer, the records, the pile records. A freed block is
// kept on a free list of its size on the freeing thread and handed out again,
// so a move and its undo reuse the blocks of the moves before them instead of
// going to the heap each time. Blocks above kMaxBlock bytes, and every block
// in a sanitizer build (which must see each use after free), use the heap.
class RecordPool {
  public:
    static constexpr std::size_t kGrain = alignof(std::max_align_t);
    static constexpr std::size_t kMaxBlock = 512;
    static constexpr std::size_t kClasses = kMaxBlock / kGrain;
    // Enough for the records of a long undo history to come back, without
    // keeping every block of a burst for good.
    static constexpr unsigned kKeepPerClass = 4096;

    static void* Allocate(std::size_t bytes) {
        if (Pooled(bytes)) {
            Lists& lists = t_lists;
            std::size_t c = ClassOf(bytes);
            if (Block* b = lists.head[c]) {
                lists.head[c] = b->next;
                --lists.count[c];
                return b;
            }
        }
        return AllocateSlow(bytes);
    }

    static void Deallocate(void* p, std::size_t bytes) noexcept {
        if (Pooled(bytes)) {
            Lists& lists = t_lists;
            std::size_t c = ClassOf(bytes);
            // The first block of the thread takes the slow way, which also
            // arranges for the lists to be emptied when the thread ends.
            if (lists.open && lists.count[c] < kKeepPerClass) {
                auto* b = static_cast<Block*>(p);
                b->next = lists.head[c];
                lists.head[c] = b;
                ++lists.count[c];
                return;
            }
        }
        DeallocateSlow(p, bytes);
    }

    // Gives the kept blocks of this thread back to the heap.
    static void Trim() noexcept;

    // Whether blocks are kept at all: not under AddressSanitizer.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kPooled = false;
#else
    static constexpr bool kPooled = true;
#endif
#else
    static constexpr bool kPooled = true;
#endif

  private:
    struct Block {
        Block* next;
    };
    // Plain data, so that reaching it costs no call; the thread's exit hook
    // lives in the source file.
    struct Lists {
        Block* head[kClasses];
        unsigned count[kClasses];
        // Set once the lists will be emptied at the thread's exit, and
        // cleared then: blocks freed later go to the heap.
        bool open;
        bool gone;
    };
    static inline constinit thread_local Lists t_lists{};
    struct ExitHook;
    friend struct ExitHook;

    static constexpr bool Pooled(std::size_t bytes) {
        return kPooled && bytes - 1 < kMaxBlock;
    }
    static constexpr std::size_t ClassOf(std::size_t bytes) {
        return (bytes - 1) / kGrain;
    }
    static void* AllocateSlow(std::size_t bytes);
    static void DeallocateSlow(void* p, std::size_t bytes) noexcept;
};

// The allocator of MakeRecord; stateless, so all instances are equal.
template <class T>
struct RecordAllocator {
    using value_type = T;
    static_assert(alignof(T) <= RecordPool::kGrain, "over-aligned records need their own allocator");

    RecordAllocator() = default;
    template <class U>
    RecordAllocator(const RecordAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(RecordPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { RecordPool::Deallocate(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const RecordAllocator<U>&) const noexcept {
        return true;
    }
};

// make_shared for the objects of the request path: one pooled block holds
// the object and its reference counts.
template <class T, class... Args>
std::shared_ptr<T> MakeRecord(Args&&... args) {
    return std::allocate_shared<T>(RecordAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace QoroGame
