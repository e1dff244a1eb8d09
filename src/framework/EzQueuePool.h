#pragma once
#include <deque>
#include <queue>
#include <utility>
#include <vector>

#include "framework/EzDebug.h"

// Empty queues of T for temporary use; the last one released is the next one
// handed out. Main thread only.
template <class T>
class EzQueuePool {
  public:
    using Queue = std::queue<T>;

    static Queue Get() {
        lastReleased() = nullptr;
        if (pool().empty()) return {};
        Queue queue = std::move(pool().back());
        pool().pop_back();
        return queue;
    }
    // Empties the queue and takes it back; the caller's queue is left empty.
    // Releasing the same, still empty queue again before anything is taken
    // from the pool is a caller's fault: what it held already sits on top.
    static void Release(Queue& queue) {
        if (&queue == lastReleased() && queue.empty()) {
            EzDebug::LogError("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        Clear(queue);
        pool().push_back(std::move(queue));
        queue = Queue();
        lastReleased() = &queue;
    }
    static void Clear(Queue& queue) {
        while (!queue.empty()) queue.pop();
    }

    static size_t PooledCount() { return pool().size(); }
    static void ResetForTests() {
        pool().clear();
        lastReleased() = nullptr;
    }

  private:
    static std::vector<Queue>& pool() {
        static std::vector<Queue> p;
        return p;
    }
    // The caller's queue that the last release emptied; only compared, never read.
    static const Queue*& lastReleased() {
        static const Queue* last = nullptr;
        return last;
    }
};
