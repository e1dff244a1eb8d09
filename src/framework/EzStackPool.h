#pragma once
#include <stack>
#include <utility>
#include <vector>

// Empty stacks of T for temporary use; a released stack keeps its storage,
// and the last one released is the next one handed out. Main thread only.
template <class T>
class EzStackPool {
public:
    using Stack = std::stack<T, std::vector<T>>;

    static Stack Get() {
        if (pool().empty()) return {};
        Stack stack = std::move(pool().back());
        pool().pop_back();
        return stack;
    }
    // Empties the stack and takes it back; the caller's stack is left empty.
    static void Release(Stack& stack) {
        Clear(stack);
        pool().push_back(std::move(stack));
        stack = Stack();
    }
    static void Clear(Stack& stack) {
        while (!stack.empty()) stack.pop();
    }

    static size_t PooledCount() { return pool().size(); }
    static void ResetForTests() { pool().clear(); }

private:
    static std::vector<Stack>& pool() {
        static std::vector<Stack> p;
        return p;
    }
};
