#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

// One toast: its text, optional icon and time. It counts down only once
// started, and tells its callback when the time is up.
class PopBarContent {
public:
    std::string ContentTxt;
    std::string ContentSprite;
    float Duration = 0;
    float LifeTime = 0;

    PopBarContent(std::string text, float duration, std::function<void()> doneCb)
        : PopBarContent(std::move(text), {}, duration, std::move(doneCb)) {}
    PopBarContent(std::string text, std::string sprite, float duration, std::function<void()> doneCb)
        : ContentTxt(std::move(text)),
          ContentSprite(std::move(sprite)),
          Duration(duration),
          LifeTime(duration),
          _doneCb(std::move(doneCb)) {}

    bool IsDone() const { return isDone_; }
    bool IsStart() const { return _isStart; }
    void Start() { _isStart = true; }
    // Cuts the time left down to `time`; never lengthens it.
    void Stop(float time) { LifeTime = std::min(LifeTime, time); }
    void Update(float deltaTime) {
        if (!_isStart || isDone_) return;
        LifeTime -= deltaTime;
        if (LifeTime > 0) return;
        if (_doneCb) _doneCb();
        isDone_ = true;
    }

private:
    std::function<void()> _doneCb;
    bool isDone_ = false;
    bool _isStart = false;
};
