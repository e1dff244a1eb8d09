#pragma once
#include <stack>
#include <utility>
#include <vector>

#include "framework/EzDebug.h"

// Empty stacks of T for temporary use; a released stack keeps its storage,
// and the last one released is the next one handed out. Main thread only.
template <class T>
class EzStackPool {
  public:
    using Stack = std::stack<T, std::vector<T>>;

    static Stack Get() {
        lastReleased() = nullptr;
        if (pool().empty()) return {};
        Stack stack = std::move(pool().back());
        pool().pop_back();
        return stack;
    }
    // Empties the stack and takes it back; the caller's stack is left empty.
    // Releasing the same, still empty stack again before anything is taken
    // from the pool is a caller's fault: what it held already sits on top.
    static void Release(Stack& stack) {
        if (&stack == lastReleased() && stack.empty()) {
            EzDebug::LogError("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        Clear(stack);
        pool().push_back(std::move(stack));
        stack = Stack();
        lastReleased() = &stack;
    }
    static void Clear(Stack& stack) {
        while (!stack.empty()) stack.pop();
    }

    static size_t PooledCount() { return pool().size(); }
    static void ResetForTests() {
        pool().clear();
        lastReleased() = nullptr;
    }

  private:
    static std::vector<Stack>& pool() {
        static std::vector<Stack> p;
        return p;
    }
    // The caller's stack that the last release emptied; only compared, never read.
    static const Stack*& lastReleased() {
        static const Stack* last = nullptr;
        return last;
    }
};
