/*
 * Steps timers in two stages: the base gathers the delay, then each step past it goes to OnUpdate,
 * where the kind decides whether to fire.
 */
#include "framework/EzTimer.h"

#include <algorithm>

bool EzTimer::Update(float deltaTime) {
    if (_isOver || _isPause) return false;
    _delayTimer += deltaTime;
    return _delayTimer > _delayTime && OnUpdate(deltaTime);
}

void EzTimer::Reset() {
    _delayTimer = 0;
    _isOver = false;
    _isPause = false;
}

float EzTimer::RemainingTime() const { return _isOver ? 0.0f : std::max(0.0f, _delayTime - _delayTimer); }

bool EzOnceTimer::OnUpdate(float) {
    SetOver();
    return true;
}

bool EzForeverTimer::OnUpdate(float) { return true; }

bool EzRepeatTimer::OnUpdate(float deltaTime) {
    // The step that passes the delay counts here in full. With delay 1, repeat 0.5 and steps of
    // 0.4, the delay passes at 1.2 and the first firing comes at 1.6, with 0.8 gathered.
    _repeatTimer += deltaTime;
    if (_repeatTimer <= _repeatTime) return false;
    _repeatTimer = 0;
    return true;
}

void EzRepeatTimer::Reset() {
    EzTimer::Reset();
    _repeatTimer = 0;
}

void EzRepeatTimer::TryTriggerNextUpdate() {
    _delayTimer = std::max(_delayTimer, _delayTime);
    _repeatTimer = _repeatTime;
}

bool EzDurationTimer::OnUpdate(float deltaTime) {
    _durationTimer += deltaTime;
    if (_durationTimer > _durationTime) SetOver();
    return true;
}

void EzDurationTimer::Reset() {
    EzTimer::Reset();
    _durationTimer = 0;
}
