/*
 * Computes and writes the values of a tween over a plain value type. Setup stores the accessors,
 * the end and the duration; From may then swap the direction, and Startup fixes the start and the
 * change. After that RenderAt derives each frame's value from those two and passes it to the
 * setter. TweenValue supplies the arithmetic for each type, so Tweener holds no code that depends
 * on the type.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace platform {

// How a tweener computes with its kind of value: the change between two
// values, a value moved by a part of a change, and rounding for snapping.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    using Delta = float;
    static Delta Diff(float a, float b) { return a - b; }
    static float Add(float s, float c) { return s + c; }
    static float At(float s, Delta c, float k) { return s + c * k; }
    static float Length(Delta c) { return std::fabs(c); }
    static float Snap(float v) { return std::round(v); }
};

// Whole numbers, rounded to the nearest; the change is kept wide so that no
// pair of ints overflows it.
template <>
struct TweenValue<int> {
    using Delta = int64_t;
    static Delta Diff(int a, int b) { return static_cast<int64_t>(a) - b; }
    static int Add(int s, int c) { return static_cast<int>(static_cast<int64_t>(s) + c); }
    // Computed in double, since a float cannot hold every large int exactly. Halves round away
    // from zero: from 10 with a change of 5, k = 0.5 gives 12.5 and so 13.
    static int At(int s, Delta c, float k) {
        return static_cast<int>(std::llround(static_cast<double>(s) + static_cast<double>(c) * k));
    }
    static float Length(Delta c) { return static_cast<float>(c < 0 ? -c : c); }
    static int Snap(int v) { return v; }
};

template <>
struct TweenValue<Vector2> {
    using Delta = Vector2;
    static Delta Diff(Vector2 a, Vector2 b) { return a - b; }
    static Vector2 Add(Vector2 s, Vector2 c) { return s + c; }
    static Vector2 At(Vector2 s, Delta c, float k) { return s + c * k; }
    static float Length(Delta c) { return c.magnitude(); }
    static Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
};

template <>
struct TweenValue<Vector3> {
    using Delta = Vector3;
    static Delta Diff(Vector3 a, Vector3 b) { return a - b; }
    static Vector3 Add(Vector3 s, Vector3 c) { return s + c; }
    static Vector3 At(Vector3 s, Delta c, float k) { return s + c * k; }
    static float Length(Delta c) { return c.magnitude(); }
    static Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
};

template <>
struct TweenValue<Color> {
    using Delta = Color;
    static Delta Diff(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Add(Color s, Color c) { return {s.r + c.r, s.g + c.g, s.b + c.b, s.a + c.a}; }
    static Color At(Color s, Delta c, float k) {
        return {s.r + c.r * k, s.g + c.g * k, s.b + c.b * k, s.a + c.a * k};
    }
    // Alpha counts like the other channels, which matters for the duration of speed-based tweens.
    static float Length(Delta c) { return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a); }
    static Color Snap(Color v) { return v; }
};

// A tween of one value reached through a getter and a setter.
template <class T>
class Tweener final : public Tween {
  public:
    using Ops = TweenValue<T>;
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    Tweener() : Tween(false) {}

    // Does not call the getter: the start is read in Startup or From, so changes made to the value
    // before then are respected. A negative duration becomes 0.
    void Setup(Getter getter, Setter setter, T end, float duration) {
        getter_ = std::move(getter);
        setter_ = std::move(setter);
        end_ = end;
        duration_ = std::max(0.0f, duration);
    }
    void set_snapping(bool on) { snapping_ = on; }

    // Plays towards the current value. With a current 2 and an end of 5, the tween runs from 5 to
    // 2, or from 7 to 2 when relative. The start is written at once, so the target jumps before
    // the first frame.
    Tween& From(bool relative = false) override {
        if (startedUp()) throw std::logic_error("a tween that has started cannot play from a value");
        T current = getter_();
        start_ = relative ? Ops::Add(current, end_) : end_;
        end_ = current;
        fromSet_ = true;
        Write(start_);
        return *this;
    }

  protected:
    // After From both ends are already final, so they are neither read again nor offset. Otherwise
    // a relative end is added to the start: start 3 and end 4 give 7.
    void Startup() override {
        if (!fromSet_) {
            start_ = getter_();
            if (relative_) end_ = Ops::Add(start_, end_);
        }
        change_ = Ops::Diff(end_, start_);
        // For a speed-based tween duration_ has held units per second until now: a change of
        // length 10 at speed 5 becomes 2 seconds. It needs change_, so it must come after it.
        if (speedBased_) duration_ = duration_ > 0 ? Ops::Length(change_) / duration_ : 0;
    }

    // Each value is computed from the start, never from the last one written, so errors do not
    // build up. inc adds whole changes: start 0, change 10, inc 2 and an eased 0.5 give 25.
    void RenderAt(int loop, float pos, bool) override {
        int inc;
        float t = Progress(loop, pos, inc);
        Write(Ops::At(start_, change_, static_cast<float>(inc) + Eased(t)));
    }

    // Dropping the accessors releases whatever they captured now, not when a pooled object is next
    // used.
    void Clear() override {
        Tween::Clear();
        getter_ = nullptr;
        setter_ = nullptr;
        start_ = end_ = T{};
        change_ = typename Ops::Delta{};
        snapping_ = fromSet_ = false;
    }

  private:
    // Rounds only what is written; start_ and change_ stay exact, so snapping does not distort
    // later frames.
    void Write(T v) { setter_(snapping_ ? Ops::Snap(v) : v); }

    Getter getter_;
    Setter setter_;
    T start_{}, end_{};
    typename Ops::Delta change_{};
    bool snapping_ = false, fromSet_ = false;
};

}  // namespace platform
