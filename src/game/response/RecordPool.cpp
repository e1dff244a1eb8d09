#include "game/response/RecordPool.h"

namespace QoroGame {

// Empties the thread's lists when the thread ends; blocks freed after that
// (by the destructors of statics) go to the heap.
struct RecordPool::ExitHook {
    bool armed = false;
    ~ExitHook() {
        Trim();
        t_lists.open = false;
        t_lists.gone = true;
    }
};

void* RecordPool::AllocateSlow(std::size_t bytes) {
    // A pooled size takes its whole class, so that the block can serve any size of it later.
    return ::operator new(Pooled(bytes) ? (ClassOf(bytes) + 1) * kGrain : bytes);
}

void RecordPool::DeallocateSlow(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    Lists& lists = t_lists;
    std::size_t c = ClassOf(bytes);
    if (!Pooled(bytes) || lists.gone || lists.count[c] >= kKeepPerClass) return ::operator delete(p);
    static thread_local ExitHook exitHook;
    exitHook.armed = true;
    lists.open = true;
    auto* b = static_cast<Block*>(p);
    b->next = lists.head[c];
    lists.head[c] = b;
    ++lists.count[c];
}

void RecordPool::Trim() noexcept {
    Lists& lists = t_lists;
    for (std::size_t c = 0; c < kClasses; ++c) {
        while (Block* b = lists.head[c]) {
            lists.head[c] = b->next;
            ::operator delete(b);
        }
        lists.count[c] = 0;
    }
}

}  // namespace QoroGame
