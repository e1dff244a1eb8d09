/*
 * Gives each thread an id from a shared atomic counter on its first request and keeps its name in
 * thread-local storage.
 */
#include "platform/engine/Threads.h"

#include <pthread.h>

#include <atomic>

namespace platform {

namespace {
std::atomic<int> g_nextThreadId{1};
thread_local int t_id = 0;
thread_local std::string t_name;
}  // namespace

int CurrentThreadId() {
    // Zero means not numbered yet, since the counter starts at 1.
    if (t_id == 0) t_id = g_nextThreadId++;
    return t_id;
}

void SetCurrentThreadName(const std::string& name) {
    t_name = name;
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

std::string CurrentThreadName() { return t_name; }

}  // namespace platform
