/*
 * Keeps one state, built on first use; a reset assigns the defaults over it.
 */
#include "platform/engine/SystemInfo.h"

namespace platform {

SystemInfo::State& SystemInfo::state() {
    static State s;
    return s;
}

void SystemInfo::Reset() { state() = State{}; }

}  // namespace platform
