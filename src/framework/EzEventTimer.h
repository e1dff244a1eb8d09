#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/EzTimer.h"

// A timer with a callback, stepped by its owner with the frame's scaled and
// unscaled steps.
class EzEventTimer {
public:
    EzEventTimer() = default;
    EzEventTimer(uint64_t uid, std::unique_ptr<EzTimer> timer, std::function<void()> action, bool unScale = false)
        : Uid(uid), Timer(std::move(timer)), Action(std::move(action)), UnScale(unScale) {}

    // Steps the timer with the step it asks for and calls Action when it fires.
    void Update(float deltaTime, float unScaleDeltaTime) {
        if (Timer && Timer->Update(UnScale ? unScaleDeltaTime : deltaTime) && Action) Action();
    }

    uint64_t Uid = 0;
    std::unique_ptr<EzTimer> Timer;
    std::function<void()> Action;
    bool UnScale = false;
    // Kept for the owner; the timer does not set it.
    bool IsOver = false;
};
