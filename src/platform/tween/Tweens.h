#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/tween/PathTweener.h"
#include "platform/tween/RotationTweener.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace platform {

class CanvasGroup;
class RectTransform;
class Transform;

// The tween library: makes tweens, keeps the live ones and advances them once
// a frame. While an engine runs, a TweenRunner (made on demand) advances them;
// without one, call Update.
//
// The references that the makers return stay valid until the tween is killed;
// keep a TweenRef to reach a tween later.
class Tweens {
  public:
    // Recycling reuses the objects of killed tweens. Safe mode kills a tween
    // whose target was destroyed without a word; otherwise that is logged as
    // an error (and the tween killed all the same).
    static void Init(bool recycleAllByDefault = false, bool useSafeMode = true);
    // Room for live tweens and sequences, and the most kept for reuse; more
    // are allowed, raising the room with a warning.
    static void SetTweensCapacity(int tweeners, int sequences);
    static bool recycling();
    static bool safeMode();

    // --- Tweens of values through a getter and a setter ---
    static Tween& To(std::function<float()> getter, std::function<void(float)> setter, float end,
                     float duration);
    static Tween& To(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
    static Tween& To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                     float duration);
    static Tween& To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                     float duration);
    static Tween& To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                     float duration);
    // Only the alpha of a colour; the rest is read anew each frame and kept.
    static Tween& ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float end,
                          float duration);
    static Tween& ToRotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                             Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween& ToPath(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                         int resolution = 10);
    static Tween& Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                        float duration, int vibrato = 10, float elasticity = 1);
    static Tween& Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                        Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static Sequence& NewSequence();

    // --- Shortcuts on components; the component becomes the target. A null
    // component throws. ---
    static Tween& Move(Transform* t, Vector3 to, float duration, bool snapping = false);
    static Tween& LocalMove(Transform* t, Vector3 to, float duration, bool snapping = false);
    static Tween& Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween& LocalRotate(Transform* t, Vector3 euler, float duration,
                              RotateMode mode = RotateMode::Fast);
    static Tween& Scale(Transform* t, Vector3 to, float duration);
    static Tween& Scale(Transform* t, float to, float duration);
    static Tween& AnchorPos(RectTransform* t, Vector2 to, float duration, bool snapping = false);
    static Tween& AnchorPosX(RectTransform* t, float to, float duration, bool snapping = false);
    static Tween& AnchorPosY(RectTransform* t, float to, float duration, bool snapping = false);
    static Tween& SizeDelta(RectTransform* t, Vector2 to, float duration, bool snapping = false);
    static Tween& Fade(CanvasGroup* g, float to, float duration);
    static Tween& Path(Transform* t, std::vector<Vector3> waypoints, float duration,
                       PathType type = PathType::Linear, int resolution = 10);
    static Tween& LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                            PathType type = PathType::Linear, int resolution = 10);
    static Tween& PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                float elasticity = 1, bool snapping = false);
    static Tween& PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                             float elasticity = 1);
    static Tween& PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                float elasticity = 1);
    static Tween& ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween& ShakeAnchorPos(RectTransform* t, float duration, Vector2 strength, int vibrato = 10,
                                 float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween& ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
    static Tween& ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);

    // --- Control of many; each answers how many tweens it killed ---
    static int KillAll(bool complete = false);
    static int KillById(int id, bool complete = false);  // id 0 names no tween
    static int KillByTarget(const Object* target, bool complete = false);
    static bool IsTweening(const Object* target);  // a live, uncompleted tween has it as target
    static int ActiveCount();                      // live tweens and sequences, nested ones not counted

    // Advances every live tween by a frame; tweens made during this call wait for the next.
    static void Update(float deltaTime, float unscaledDeltaTime);
    // Drops every tween without callbacks and restores the defaults (tests).
    static void Reset();

  private:
    friend class Tween;
    friend class Sequence;

    // Killed tweens leave the list only when the outermost library call returns,
    // so no tween object goes away while one of its own calls is running.
    struct Scope {
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    template <class T>
    static T& Spawn();
    template <class V>
    static Tween& ToValue(std::function<V()> g, std::function<void(V)> s, V end, float duration);
    static Tween& Add(std::unique_ptr<Tween> t);
    static std::unique_ptr<Tween> Take(int kind);
    static std::unique_ptr<Tween> Detach(Tween& t);  // out of the list, into a sequence
    static void Recycle(std::unique_ptr<Tween> t);
    static void NoteKilled();
    static void Compact();
    static void EnsureRunner();
};

}  // namespace platform
