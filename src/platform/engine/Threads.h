#pragma once
#include <string>

namespace platform {

// Small integer id of the calling thread; the first thread to ask gets 1, so
// the engine asks from the main thread before any other thread starts.
int CurrentThreadId();
// Names the calling thread (visible to debuggers; truncated to 15 bytes there).
void SetCurrentThreadName(const std::string& name);
// The name given with SetCurrentThreadName, or empty.
std::string CurrentThreadName();

}  // namespace platform
