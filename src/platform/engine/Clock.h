#pragma once

namespace platform {

// The source of real time for the frame loop, in seconds since an arbitrary origin.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
    // Called once at the start of every frame, before the frame reads the time.
    virtual void BeginFrame() {}
};

// Real time that a test moves by hand.
class ManualClock : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

// Headless time: every frame lasts exactly `step` seconds, however fast it runs.
class SteppedClock : public Clock {
public:
    explicit SteppedClock(double step) : step_(step) {}
    double Now() const override { return now_; }
    void BeginFrame() override { now_ += step_; }
    void set_step(double step) { step_ = step; }

private:
    double step_;
    double now_ = 0;
};

}  // namespace platform
