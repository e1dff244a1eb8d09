#pragma once
#include <utility>
#include <vector>

// Empty lists of T for temporary use. A released list moves into the pool
// with its storage, and the last one released is the next one handed out.
// Main thread only.
template <class T>
class EzListPool {
public:
    using List = std::vector<T>;

    static List Get() {
        if (pool().empty()) return {};
        List list = std::move(pool().back());
        pool().pop_back();
        return list;
    }
    // Empties the list and takes it back; the caller's list is left empty. A
    // list without storage (one already released, say) has nothing to keep.
    static void Release(List& list) {
        Clear(list);
        if (list.capacity() == 0) return;
        pool().push_back(std::move(list));
        list = List();
    }
    static void Clear(List& list) { list.clear(); }

    static size_t PooledCount() { return pool().size(); }
    static void ResetForTests() { pool().clear(); }

private:
    static std::vector<List>& pool() {
        static std::vector<List> p;
        return p;
    }
};
