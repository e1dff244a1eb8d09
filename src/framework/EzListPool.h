#pragma once
#include <utility>
#include <vector>

#include "framework/EzDebug.h"

// Empty lists of T for temporary use. A released list moves into the pool
// with its storage, and the last one released is the next one handed out.
// Main thread only.
template <class T>
class EzListPool {
  public:
    using List = std::vector<T>;

    static List Get() {
        lastReleased() = nullptr;
        if (pool().empty()) return {};
        List list = std::move(pool().back());
        pool().pop_back();
        return list;
    }
    // Empties the list and takes it back; the caller's list is left empty. A
    // list without storage has nothing to keep. Releasing the same list again
    // before anything is taken from the pool is a caller's fault: its storage
    // already sits on top of the pool.
    static void Release(List& list) {
        if (&list == lastReleased() && list.capacity() == 0) {
            EzDebug::LogError("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        Clear(list);
        if (list.capacity() == 0) return;
        pool().push_back(std::move(list));
        list = List();
        lastReleased() = &list;
    }
    static void Clear(List& list) { list.clear(); }

    static size_t PooledCount() { return pool().size(); }
    static void ResetForTests() {
        pool().clear();
        lastReleased() = nullptr;
    }

  private:
    static std::vector<List>& pool() {
        static std::vector<List> p;
        return p;
    }
    // The caller's list that the last release emptied; only compared, never read.
    static const List*& lastReleased() {
        static const List* last = nullptr;
        return last;
    }
};
