#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"

namespace platform {

using TweenCallback = std::function<void()>;

// What a tween does at the end of each loop but the last.
enum class LoopType {
    Restart,      // back to the start value
    Yoyo,         // plays backwards, then forwards again
    Incremental,  // goes on from the end value by the same change
};

class Tween;

struct TweenCell {
    Tween* tween = nullptr;
};

// A handle that reads as null once its tween is killed, also after the tween
// object has been reused for another tween. Keep one of these, never a
// Tween& or Tween*, beyond the statement that made the tween.
class TweenRef {
  public:
    TweenRef() = default;
    TweenRef(Tween& tween);
    Tween* get() const { return cell_ ? cell_->tween : nullptr; }
    Tween* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { cell_.reset(); }

  private:
    std::shared_ptr<TweenCell> cell_;
};

// The common part of tweeners and sequences: timing, loops, ease, callbacks and
// control. Tweens are made by Tweens, play at once and are advanced once per
// frame; by default they are killed when they complete.
//
// Timing settings (delay, loops, speed) must be made before a tween joins a
// sequence; a tween in a sequence is driven by the sequence alone, so Kill and
// the other controls do nothing on it.
class Tween {
  public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- Settings (chainable) ---
    Tween& SetId(int id);  // 0: none
    // The object the tween animates: kills by target find it, and the tween is
    // killed instead of run once the object is destroyed.
    Tween& SetTarget(Object* target);
    Tween& SetDelay(float seconds);
    // loops: 1 plays once, -1 forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease, float overshootOrAmplitude = Easing::kDefaultOvershoot, float period = 0);
    // Eases by a curve over its keys' time range; a curve without keys is linear.
    Tween& SetEase(AnimationCurve curve);
    Tween& SetAutoKill(bool autoKill);
    // true: advanced by unscaled frame time, unaffected by the engine's time scale.
    Tween& SetUpdate(bool unscaledTime);
    // The duration given at creation is a speed (units per second) instead.
    Tween& SetSpeedBased(bool on = true);
    // The end value is taken as an offset from the start value.
    Tween& SetRelative(bool on = true);
    // Plays from the given value to the current one; the target jumps to the
    // given value now. relative: the given value is an offset from the current one.
    virtual Tween& From(bool relative = false);

    Tween& OnStart(TweenCallback cb);         // once, when it first plays after its delay
    Tween& OnUpdate(TweenCallback cb);        // each frame it advances
    Tween& OnStepComplete(TweenCallback cb);  // at the end of every loop
    Tween& OnComplete(TweenCallback cb);      // once, when the last loop ends
    Tween& OnKill(TweenCallback cb);          // once, when it is killed, also by completion
    const TweenCallback& onKill() const { return onKill_; }

    // --- Control ---
    // complete: first sends it to its end, with OnComplete (not for infinite loops).
    void Kill(bool complete = false);
    // Sends it to its end and calls OnComplete; infinite loops are left alone.
    // withCallbacks: a sequence also calls the callbacks it passes over.
    void Complete(bool withCallbacks = false);
    void Pause();
    void Play();
    // Back to the start (and its delay) and playing.
    void Restart(bool includeDelay = true);
    // Jumps to a position in seconds (loops included, delay excluded) without
    // callbacks, except that reaching the end completes it (OnComplete runs).
    void Goto(float position, bool andPlay = false);

    // --- State ---
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
    bool IsComplete() const { return complete_; }
    // Seconds played, delay excluded: of all loops, or of the current loop.
    float Elapsed(bool includeLoops = true) const;
    // Of all loops (infinite for endless loops), or of one loop.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    float delay() const { return delay_; }
    int id() const { return id_; }
    int loops() const { return loops_; }
    // The target while it lives, else null.
    Object* target() const { return target_.get(); }
    bool isSequence() const { return isSequence_; }

  protected:
    explicit Tween(bool isSequence);

    // Reads start values when the tween first plays.
    virtual void Startup() {}
    // Shows the state at `pos` seconds into loop `loop`.
    virtual void RenderAt(int loop, float pos, bool callbacks) = 0;
    // The playhead is about to leave loop `loop` past its end, or enter it.
    virtual void FinishLoop(int /*loop*/, bool /*callbacks*/) {}
    virtual void BeginLoop(int /*loop*/) {}
    // The playhead moves backwards; true when the tween must replay from its
    // start (without callbacks) to get there.
    virtual bool MoveBack() { return false; }
    virtual void Rewind();
    virtual void Killed() {}
    // Back to a fresh tween's settings, dropping callbacks and getters.
    virtual void Clear();
    virtual bool TargetsAlive() const { return !hasTarget_ || target_.get(); }

    bool startedUp() const { return startedUp_; }
    // The ease applied to linear progress t in [0, 1].
    float Eased(float t) const;
    // Loop-local progress for a value tween: mirrored in the backward half of
    // a yoyo, with the number of whole changes already added when incremental.
    float Progress(int loop, float pos, int& increments) const;

    float duration_ = 0;
    bool speedBased_ = false, relative_ = false;
    Ease ease_ = Ease::OutQuad;

  private:
    friend class Tweens;
    friend class Sequence;
    friend class TweenRef;

    void Activate(uint32_t tick);
    void Advance(float dt);
    bool StartUp(bool callbacks);  // false once killed
    // Moves the playhead to a position (loops included); true when that completed it.
    bool MoveTo(float to, bool own, bool inner);
    void CompleteNow(bool withCallbacks);
    void MarkKilled();
    void RequireTop(const char* what) const;
    float FullPosition() const { return static_cast<float>(loop_) * duration_ + pos_; }
    float FullDuration() const;  // finite loops only
    float Span() const { return delay_ + FullDuration(); }

    std::shared_ptr<TweenCell> cell_;
    bool isSequence_;
    int id_ = 0;
    bool hasTarget_ = false;
    Ref<Object> target_;
    const Object* targetKey_ = nullptr;
    float delay_ = 0, elapsedDelay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    float overshoot_ = Easing::kDefaultOvershoot, period_ = 0;
    bool useCurve_ = false;
    AnimationCurve curve_;
    bool autoKill_ = true, unscaled_ = false;
    TweenCallback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

    int loop_ = 0;
    float pos_ = 0;
    bool delayDone_ = false, startedUp_ = false, startFired_ = false;
    bool playing_ = true, complete_ = false, killed_ = false, nested_ = false;
    uint32_t bornTick_ = 0;
    int kind_ = -1;  // the pool it returns to
    int slot_ = -1;  // index in the active list while not nested
};

}  // namespace platform
