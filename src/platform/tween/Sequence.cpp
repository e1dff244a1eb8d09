/*
 * Keeps tweens and callbacks as items with start times and plays them by moving one playhead.
 * Place takes ownership of a tween and stretches the duration, RenderAt turns loop progress into a
 * timeline time, and PlayTo compares the old and new playhead to decide which items to touch. Seek
 * then drives a single tween. Items can be added only until the sequence starts up or is nested
 * itself.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/tween/Tweens.h"

namespace platform {

void Sequence::RequireOpen() const {
    if (startedUp() || nested_) throw std::logic_error("a sequence cannot change once it plays or is nested");
}

void Sequence::Place(float at, Tween& tween) {
    RequireOpen();
    if (&tween == this) throw std::logic_error("a sequence cannot contain itself");
    if (tween.killed_ || tween.nested_ || tween.startedUp())
        throw std::logic_error("only a new, free tween can be placed in a sequence");
    if (tween.loops_ < 0) throw std::logic_error("a tween with endless loops cannot be placed in a sequence");
    // A speed becomes a duration only at startup, but the span is needed now.
    if (tween.speedBased_) throw std::logic_error("a speed-based tween cannot be placed in a sequence");
    Item item;
    item.start = std::max(0.0f, at);
    // The span counts the tween's delay and all its loops. It is stored once, which is why a
    // nested tween may no longer change its timing.
    item.span = tween.Span();
    item.tween = Tweens::Detach(tween);
    item.tween->nested_ = true;
    // Only tweens move this mark, so Join after an interval or a callback still lines up with the
    // last tween. After tweens of 2 and 3 seconds, joining one of 4 starts it at 2 and makes the
    // duration 6.
    lastStart_ = item.start;
    duration_ = std::max(duration_, item.start + item.span);
    items_.push_back(std::move(item));
}

Sequence& Sequence::Append(Tween& tween) {
    Place(duration_, tween);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Place(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float atPosition, Tween& tween) {
    Place(atPosition, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    RequireOpen();
    duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback cb) {
    return InsertCallback(duration_, std::move(cb));
}

Sequence& Sequence::InsertCallback(float atPosition, TweenCallback cb) {
    RequireOpen();
    Item item;
    item.start = std::max(0.0f, atPosition);
    item.callback = std::move(cb);
    duration_ = std::max(duration_, item.start);
    items_.push_back(std::move(item));
    return *this;
}

void Sequence::Seek(Tween& t, float local, bool callbacks) {
    if (!t.TargetsAlive()) return;
    float play = local - t.delay_;
    if (play < 0) {
        // Back inside its delay: it shows its start again, if it had one.
        if (t.startedUp()) t.MoveTo(0, false, false);
        return;
    }
    t.delayDone_ = true;
    // Without callbacks OnStart stays pending and runs on a later pass that has them.
    if (!t.StartUp(callbacks)) return;
    t.MoveTo(play, callbacks, callbacks);
}

void Sequence::PlayTo(float time, bool callbacks) {
    float from = playhead_;
    playhead_ = time;
    auto fire = [&](Item& it) {
        if (!callbacks || !it.callback) return;
        TweenCallback f = it.callback;  // a copy: the callback may reach this sequence
        try {
            f();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogError("a sequence callback failed with an unknown exception");
        }
    };
    if (time >= from) {
        for (size_t i = 0; i < items_.size() && !killed_; ++i) {
            Item& it = items_[i];
            if (!it.tween) {
                // The old time is excluded and the new one included, so a callback exactly on a
                // frame's time fires once. The initial playhead of -1 lets one at time 0 fire.
                if (it.start > from && it.start <= time) fire(it);
            } else if (it.start <= time && it.start + it.span >= from) {
                // A tween that ended between two frames still gets its final value: with start 1
                // and span 2, a step from 2.9 to 3.5 seeks it to 2.
                Seek(*it.tween, std::clamp(time - it.start, 0.0f, it.span), callbacks);
            }
        }
    } else {
        // Backwards the items run last first, so where several tweens share a target the earliest
        // has the final say.
        for (size_t i = items_.size(); i-- > 0 && !killed_;) {
            Item& it = items_[i];
            if (!it.tween) {
                if (it.start < from && it.start >= time) fire(it);
            } else if (it.start <= from && it.start + it.span >= time) {
                Seek(*it.tween, std::clamp(time - it.start, 0.0f, it.span), callbacks);
            }
        }
    }
}

void Sequence::RenderAt(int loop, float pos, bool callbacks) {
    int inc;
    float t = Progress(loop, pos, inc);  // incremental loops replay like restarts
    // An ease may overshoot, but the timeline has nothing outside its own range.
    PlayTo(std::clamp(Eased(t), 0.0f, 1.0f) * duration_, callbacks);
}

void Sequence::FinishLoop(int loop, bool callbacks) {
    // Plays what is left of the loop before the playhead jumps. In a backward yoyo loop this
    // position is timeline time 0.
    RenderAt(loop, duration_, callbacks);
}

void Sequence::BeginLoop(int) {
    // A yoyo loop carries on from where the last one stopped, so its items must keep their state.
    if (loopType_ != LoopType::Yoyo) RewindItems();
}

void Sequence::RewindItems() {
    for (size_t i = items_.size(); i-- > 0;)
        if (items_[i].tween && items_[i].tween->startedUp()) items_[i].tween->Rewind();
    playhead_ = -1;
}

void Sequence::Rewind() {
    // Nothing is rendered here, so the playhead stays at -1 and callbacks at time 0 can fire again
    // after a restart.
    RewindItems();
    loop_ = 0;
    pos_ = 0;
    complete_ = false;
}

void Sequence::Killed() {
    // Runs before the sequence's own OnKill, so the nested tweens' OnKill callbacks come first.
    for (Item& it : items_)
        if (it.tween && !it.tween->killed_) it.tween->MarkKilled();
}

void Sequence::Clear() {
    for (Item& it : items_)
        if (it.tween) Tweens::Recycle(std::move(it.tween));
    items_.clear();
    Tween::Clear();
    lastStart_ = 0;
    playhead_ = -1;
}

}  // namespace platform
