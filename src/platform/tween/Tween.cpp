/*
 * Runs the clock, loops and callbacks that value tweens and sequences share. Advance uses up the
 * delay, StartUp fires OnStart and reads start values once, and MoveTo turns a total position into
 * a loop and a position within it, which RenderAt shows. Complete, Kill and Goto use the same
 * steps with most callbacks held back. Callbacks may kill the tween, so killed_ is tested again
 * after them.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/tween/Tweens.h"

namespace platform {

namespace {

// Callbacks are content's code: a throw is logged and the tween goes on. The
// callback is moved out while it runs so that it may replace itself.
void Fire(TweenCallback& cb) {
    if (!cb) return;
    TweenCallback f = std::move(cb);
    // A moved-from function is in an unspecified state, so it is emptied for the test below.
    cb = nullptr;
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("a tween callback failed with an unknown exception");
    }
    // Put back unless replaced, since update and step callbacks run many times.
    if (!cb) cb = std::move(f);
}

}  // namespace

TweenRef::TweenRef(Tween& tween) : cell_(tween.cell_) {}

Tween::Tween(bool isSequence) : ease_(isSequence ? Ease::Linear : Ease::OutQuad), isSequence_(isSequence) {}

Tween::~Tween() {
    if (cell_) cell_->tween = nullptr;
}

void Tween::Activate(uint32_t tick) {
    // A count above 1 means a handle still holds the old cell. That cell must stay null, so the
    // reused tween gets a new one.
    if (!cell_ || cell_.use_count() > 1) cell_ = std::make_shared<TweenCell>();
    cell_->tween = this;
    killed_ = false;
    bornTick_ = tick;
}

// Leaves killed_ and the cell alone; Activate sets those when the tween is used again. A new
// setting must be reset here or it carries over to the next use.
void Tween::Clear() {
    duration_ = 0;
    speedBased_ = relative_ = false;
    ease_ = isSequence_ ? Ease::Linear : Ease::OutQuad;
    id_ = 0;
    hasTarget_ = false;
    target_.reset();
    targetKey_ = nullptr;
    delay_ = elapsedDelay_ = 0;
    loops_ = 1;
    loopType_ = LoopType::Restart;
    overshoot_ = Easing::kDefaultOvershoot;
    period_ = 0;
    useCurve_ = false;
    curve_ = AnimationCurve();
    autoKill_ = true;
    unscaled_ = false;
    onStart_ = onUpdate_ = onStepComplete_ = onComplete_ = onKill_ = nullptr;
    loop_ = 0;
    pos_ = 0;
    delayDone_ = startedUp_ = startFired_ = false;
    playing_ = true;
    complete_ = nested_ = false;
    slot_ = -1;
}

void Tween::RequireTop(const char* what) const {
    if (nested_) throw std::logic_error(std::string("a tween in a sequence cannot change its ") + what);
}

Tween& Tween::SetId(int id) {
    id_ = id;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    // Remembered apart from the reference, to tell a tween without a target from one whose target
    // is gone.
    hasTarget_ = target != nullptr;
    target_ = Ref<Object>(target);
    targetKey_ = target;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    RequireTop("delay");
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    RequireTop("loops");
    // Any negative count means endless, and 0 counts as 1.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease;
    overshoot_ = overshootOrAmplitude;
    period_ = period;
    useCurve_ = false;
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    curve_ = std::move(curve);
    useCurve_ = true;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}

Tween& Tween::SetSpeedBased(bool on) {
    RequireTop("speed");
    if (isSequence_) throw std::logic_error("a sequence cannot be speed based");
    speedBased_ = on;
    return *this;
}

Tween& Tween::SetRelative(bool on) {
    if (isSequence_) throw std::logic_error("a sequence cannot be relative");
    relative_ = on;
    return *this;
}

Tween& Tween::From(bool) {
    throw std::logic_error("this kind of tween cannot play from a value");
}

Tween& Tween::OnStart(TweenCallback cb) {
    onStart_ = std::move(cb);
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback cb) {
    onUpdate_ = std::move(cb);
    return *this;
}
Tween& Tween::OnStepComplete(TweenCallback cb) {
    onStepComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(TweenCallback cb) {
    onComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(TweenCallback cb) {
    onKill_ = std::move(cb);
    return *this;
}

float Tween::Eased(float t) const {
    if (!useCurve_) return Easing::Evaluate(ease_, t, overshoot_, period_);
    const auto& keys = curve_.keys();
    if (keys.empty()) return t;
    float a = keys.front().time, b = keys.back().time;
    // Stretches t over the keys' times: with keys from 2 to 4, t = 0.5 reads the curve at 3.
    return curve_.Evaluate(a + t * (b - a));
}

float Tween::Progress(int loop, float pos, int& increments) const {
    // A zero duration counts as finished, which also avoids dividing by zero.
    float t = duration_ > 0 ? std::clamp(pos / duration_, 0.0f, 1.0f) : 1.0f;
    increments = 0;
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1)
        t = 1 - t;
    else if (loopType_ == LoopType::Incremental)
        increments = loop;
    return t;
}

float Tween::FullDuration() const {
    return duration_ * static_cast<float>(std::max(1, loops_));
}

float Tween::Elapsed(bool includeLoops) const {
    return includeLoops ? FullPosition() : pos_;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    return loops_ < 0 ? std::numeric_limits<float>::infinity() : FullDuration();
}

int Tween::CompletedLoops() const {
    // On completion loop_ stays at the last index, one below the count.
    return complete_ ? loops_ : loop_;
}

bool Tween::StartUp(bool callbacks) {
    if (callbacks && !startFired_) {
        startFired_ = true;
        // Fires before the start values are read, so OnStart may still set up the target.
        Fire(onStart_);
        if (killed_) return false;
    }
    if (!startedUp_) {
        // Rewinding does not reset this, so a restarted tween keeps its first start values.
        startedUp_ = true;
        Startup();
    }
    return !killed_;
}

void Tween::Advance(float dt) {
    if (!playing_ || complete_) return;
    if (!delayDone_) {
        elapsedDelay_ += dt;
        if (elapsedDelay_ < delay_) return;
        // Time beyond the delay goes into playing: with a delay of 0.5, going from 0.48 by 0.05
        // plays 0.03.
        dt = elapsedDelay_ - delay_;
        elapsedDelay_ = delay_;
        delayDone_ = true;
    }
    if (!StartUp(true)) return;
    if (MoveTo(FullPosition() + dt, true, true) && autoKill_ && !killed_) MarkKilled();
}

// `own` allows this tween's callbacks and `inner` those of items inside a sequence. Returns true
// only when this call completes the tween, and false if a callback killed it.
bool Tween::MoveTo(float to, bool own, bool inner) {
    to = std::max(0.0f, to);
    if (to < FullPosition()) {
        // Moving back reopens a finished tween, so it can complete again.
        complete_ = false;
        if (MoveBack()) {
            Rewind();
            // The replay passes over moments already played, so it stays silent.
            own = inner = false;
        }
    }
    bool infinite = loops_ < 0, end = false;
    int loop;
    float pos;
    if (duration_ <= 0) {
        end = !infinite;
        // Endless loops without a duration advance by one per call, as no position could tell them
        // apart.
        loop = infinite ? loop_ + 1 : loops_ - 1;
        pos = 0;
    } else if (!infinite && to >= FullDuration()) {
        end = true;
        loop = loops_ - 1;
        // The end belongs to the last loop: 3 loops of 2 seconds at 6 give loop 2 at position 2,
        // not loop 3 at 0.
        pos = duration_;
    } else {
        loop = static_cast<int>(std::floor(to / duration_));
        // The clamp absorbs rounding in the division above.
        pos = std::clamp(to - static_cast<float>(loop) * duration_, 0.0f, duration_);
    }
    // Going back jumps straight to the loop, without finish or begin steps.
    if (loop < loop_) loop_ = loop;
    // Each loop passed is finished in turn, even several in one step: with a duration of 2, moving
    // from 1.5 to 4.5 finishes loops 0 and 1 and shows loop 2 at 0.5.
    while (loop_ < loop) {
        FinishLoop(loop_, inner);
        if (killed_) return false;
        ++loop_;
        pos_ = 0;
        if (own) {
            Fire(onStepComplete_);
            if (killed_) return false;
        }
        BeginLoop(loop_);
    }
    pos_ = pos;
    RenderAt(loop_, pos_, inner);
    if (killed_) return false;
    if (own) {
        Fire(onUpdate_);
        if (killed_) return false;
    }
    // A tween already complete does not report its end twice.
    if (!end || complete_) return false;
    complete_ = true;
    if (own) {
        // The loop above covers only loops that are left behind, so the last one is reported here.
        Fire(onStepComplete_);
        if (killed_) return false;
        Fire(onComplete_);
    }
    return true;
}

void Tween::Rewind() {
    loop_ = 0;
    pos_ = 0;
    complete_ = false;
    // A tween that never started has no start value to show.
    if (startedUp_) RenderAt(0, 0, false);
}

// Callers check killed_ first, which keeps OnKill to one call. Handles are cleared before the
// callbacks, so they already read null inside OnKill.
void Tween::MarkKilled() {
    killed_ = true;
    playing_ = false;
    if (cell_) cell_->tween = nullptr;
    Tweens::NoteKilled();
    Killed();
    Fire(onKill_);
}

// Callers rule out endless loops, because FullDuration counts those as a single loop.
void Tween::CompleteNow(bool withCallbacks) {
    delayDone_ = true;
    elapsedDelay_ = delay_;
    if (!StartUp(false)) return;
    MoveTo(FullDuration(), false, withCallbacks);
    // MoveTo ran without this tween's own callbacks, so OnComplete is fired here.
    if (!killed_) Fire(onComplete_);
}

void Tween::Kill(bool complete) {
    if (killed_ || nested_) return;
    Tweens::Scope scope;
    if (complete && loops_ >= 0 && !complete_ && TargetsAlive()) CompleteNow(false);
    // OnComplete may have killed the tween already.
    if (!killed_) MarkKilled();
}

void Tween::Complete(bool withCallbacks) {
    if (killed_ || nested_ || loops_ < 0 || complete_) return;
    Tweens::Scope scope;
    if (!TargetsAlive()) {
        MarkKilled();
        return;
    }
    CompleteNow(withCallbacks);
    if (!killed_ && autoKill_) MarkKilled();
}

void Tween::Pause() {
    if (!nested_) playing_ = false;
}

void Tween::Play() {
    if (!nested_ && !killed_) playing_ = true;
}

void Tween::Restart(bool includeDelay) {
    if (killed_ || nested_) return;
    Tweens::Scope scope;
    if (!TargetsAlive()) {
        MarkKilled();
        return;
    }
    // Shows the start at once, before any delay runs again.
    Rewind();
    if (includeDelay) {
        delayDone_ = false;
        elapsedDelay_ = 0;
    }
    playing_ = true;
}

void Tween::Goto(float position, bool andPlay) {
    if (killed_ || nested_) return;
    Tweens::Scope scope;
    if (!TargetsAlive()) {
        MarkKilled();
        return;
    }
    delayDone_ = true;
    elapsedDelay_ = delay_;
    if (!StartUp(false)) return;
    // Set before moving, so OnComplete can still pause or play the tween.
    playing_ = andPlay;
    if (MoveTo(position, false, false) && !killed_) {
        Fire(onComplete_);
        if (!killed_ && autoKill_) MarkKilled();
    }
}

}  // namespace platform
