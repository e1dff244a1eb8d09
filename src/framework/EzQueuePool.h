#pragma once
#include <deque>
#include <queue>
#include <utility>
#include <vector>

// Empty queues of T for temporary use; the last one released is the next one
// handed out. Main thread only.
template <class T>
class EzQueuePool {
public:
    using Queue = std::queue<T>;

    static Queue Get() {
        if (pool().empty()) return {};
        Queue queue = std::move(pool().back());
        pool().pop_back();
        return queue;
    }
    // Empties the queue and takes it back; the caller's queue is left empty.
    static void Release(Queue& queue) {
        Clear(queue);
        pool().push_back(std::move(queue));
        queue = Queue();
    }
    static void Clear(Queue& queue) {
        while (!queue.empty()) queue.pop();
    }

    static size_t PooledCount() { return pool().size(); }
    static void ResetForTests() { pool().clear(); }

private:
    static std::vector<Queue>& pool() {
        static std::vector<Queue> p;
        return p;
    }
};
