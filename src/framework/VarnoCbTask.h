#pragma once
#include "framework/AsynTask.h"

// A task that reports back to the game: after it ran on the worker thread, its
// executor hands it to the main thread, where UpdateExec completes it once.
// UpdateExec also runs for a task that threw; it then finds IsFailed() set.
class VarnoCbTask : public AsynTask {
public:
    virtual void UpdateExec() = 0;
};
