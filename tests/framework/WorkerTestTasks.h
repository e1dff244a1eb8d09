#pragma once
#include <functional>
#include <latch>
#include <utility>

#include "framework/VarnoCbTask.h"

// A task made of its work (worker thread) and its completion (main thread).
// `ran`, when given, counts down after the completion signal has fired, so a
// test that waits for it knows the task already sits in its executor's
// finished queue.
class FnTask : public VarnoCbTask {
public:
    explicit FnTask(std::function<void()> work, std::function<void(FnTask&)> done = {}, std::latch* ran = nullptr)
        : work_(std::move(work)), done_(std::move(done)), ran_(ran) {}

    void Execute() override {
        if (work_) work_();
        VarnoCbTask::Execute();
        if (ran_) ran_->count_down();
    }
    void UpdateExec() override {
        if (done_) done_(*this);
    }

private:
    std::function<void()> work_;
    std::function<void(FnTask&)> done_;
    std::latch* ran_;
};
