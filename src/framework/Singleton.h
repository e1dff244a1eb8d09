#pragma once

// Base of the plain singletons: `Instance` is made on first use, thread-safely,
// by T's default constructor, and lives for the rest of the process.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T* instance = new T();
        return *instance;
    }

protected:
    Singleton() = default;
};
