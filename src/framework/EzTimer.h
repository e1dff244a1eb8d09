#pragma once

// A frame-stepped timer: it advances only by the steps its owner hands to
// Update, and fires once its delay has passed, as its kind decides.
class EzTimer {
public:
    explicit EzTimer(float delayTime) : _delayTime(delayTime) {}
    virtual ~EzTimer() = default;

    // True when the timer fired on this step.
    bool Update(float deltaTime);
    virtual void Reset();
    // Makes the next update with a positive step pass the delay.
    virtual void TryTriggerNextUpdate() { _delayTimer = _delayTime; }

    void Pause() { _isPause = true; }
    void Resume() { _isPause = false; }
    bool IsOver() const { return _isOver; }
    void SetOver() { _isOver = true; }
    bool IsPause() const { return _isPause; }
    // Seconds left of the delay; 0 once over.
    float RemainingTime() const;

protected:
    // Runs on each update once the delay has passed; true when it fires.
    virtual bool OnUpdate(float deltaTime) = 0;

    float _delayTime;
    float _delayTimer = 0;
    bool _isOver = false;
    bool _isPause = false;
};

// Fires once, on the first update past the delay.
class EzOnceTimer : public EzTimer {
public:
    using EzTimer::EzTimer;

protected:
    bool OnUpdate(float deltaTime) override;
};

// Fires on every update past the delay.
class EzForeverTimer : public EzTimer {
public:
    using EzTimer::EzTimer;

protected:
    bool OnUpdate(float deltaTime) override;
};

// Past the delay, fires each time more than repeatTime has gathered; what
// exceeds it is dropped.
class EzRepeatTimer : public EzTimer {
public:
    EzRepeatTimer(float delayTime, float repeatTime) : EzTimer(delayTime), _repeatTime(repeatTime) {}
    void Reset() override;
    void TryTriggerNextUpdate() override;

protected:
    bool OnUpdate(float deltaTime) override;

private:
    float _repeatTime;
    float _repeatTimer = 0;
};

// Past the delay, fires on every update until more than durationTime has
// gathered, the last update included.
class EzDurationTimer : public EzTimer {
public:
    EzDurationTimer(float delayTime, float durationTime) : EzTimer(delayTime), _durationTime(durationTime) {}
    void Reset() override;

protected:
    bool OnUpdate(float deltaTime) override;

private:
    float _durationTime;
    float _durationTimer = 0;
};
