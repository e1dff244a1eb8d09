#pragma once

namespace platform {

// The frame loop's time, as the engine exposes it; written by Engine::Step.
class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float time() { return time_; }
    static float unscaledTime() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void set_timeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static int frameCount() { return frameCount_; }
    // Real seconds since the engine started, read from its clock now.
    static float realtimeSinceStartup();

private:
    friend class Engine;
    static void Reset();
    static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0, time_ = 0, unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline int frameCount_ = 0;
};

}  // namespace platform
