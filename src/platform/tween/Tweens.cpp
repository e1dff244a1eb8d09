/*
 * Owns every free tween and drives it through its life. A maker calls Spawn, which takes an object
 * from the pool of its kind or builds one, and Add puts it in the active list; Update then
 * advances the list by index. Killing only marks a tween, and Detach leaves an empty slot, so
 * positions hold still while callbacks run. When the outermost Scope closes, Compact closes the
 * gaps and hands the dead tweens to Recycle. All of this works on one shared State without locks,
 * so calls must stay on one thread.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweener.h"
#include "platform/tween/VibrationTweener.h"

namespace platform {

namespace {

constexpr int kDefaultTweeners = 200, kDefaultSequences = 50;

struct State {
    // Owns the free tweens; each one's slot_ is its index here. Entries can be null after Detach
    // until the next Compact, so every loop has to test for that.
    std::vector<std::unique_ptr<Tween>> active;
    std::vector<std::vector<std::unique_ptr<Tween>>> pools;  // by kind of tween
    int pooledTweeners = 0, pooledSequences = 0;
    int liveTweeners = 0, liveSequences = 0;
    // Serves both as the room for live tweens and as the limit of the pools.
    int capTweeners = kDefaultTweeners, capSequences = kDefaultSequences;
    bool recycle = false, safe = true;
    uint32_t tick = 0;
    // The number of open Scopes; Compact may run only when it falls to 0.
    int depth = 0;
    // Set when the list holds killed tweens or empty slots.
    bool dirty = false;
};

State& S() {
    static State s;
    return s;
}

// A small number for each concrete kind of tween, to find its pool quickly.
int NextKind() {
    static int next = 0;
    return next++;
}
// The static is made once per T, so each type gets its number at first use, counting from 0, and
// keeps it for the whole run.
template <class T>
int KindOf() {
    static const int kind = NextKind();
    return kind;
}

// Counts a tween in or out of the live list, raising the room when it runs out.
void CountLive(const Tween& t, int delta) {
    State& s = S();
    int& live = t.isSequence() ? s.liveSequences : s.liveTweeners;
    int& cap = t.isSequence() ? s.capSequences : s.capTweeners;
    live += delta;
    if (live <= cap) return;
    cap = std::max(1, cap * 2);
    Debug::LogWarning("tween capacity reached: raised to " + std::to_string(s.capTweeners) + " tweens and " +
                      std::to_string(s.capSequences) + " sequences");
}

}  // namespace

Tweens::Scope::Scope() {
    ++S().depth;
}

// Inner scopes only count down. A kill callback that calls KillAll therefore cannot shift the list
// under the loop that invoked it.
Tweens::Scope::~Scope() {
    State& s = S();
    if (--s.depth == 0 && s.dirty) Compact();
}

// Turning recycling off empties the pools at once, while live tweens play on and are freed when
// they die.
void Tweens::Init(bool recycleAllByDefault, bool useSafeMode) {
    State& s = S();
    s.recycle = recycleAllByDefault;
    s.safe = useSafeMode;
    if (!s.recycle) {
        s.pools.clear();
        s.pooledTweeners = s.pooledSequences = 0;
    }
    EnsureRunner();
}

// A smaller room removes nothing that is live or pooled; it only affects later counting and
// recycling. The minimum is 1.
void Tweens::SetTweensCapacity(int tweeners, int sequences) {
    State& s = S();
    s.capTweeners = std::max(1, tweeners);
    s.capSequences = std::max(1, sequences);
    s.active.reserve(static_cast<size_t>(s.capTweeners + s.capSequences));
}

bool Tweens::recycling() {
    return S().recycle;
}
bool Tweens::safeMode() {
    return S().safe;
}

void Tweens::EnsureRunner() {
    TweenRunner::Ensure();
}

// The cast holds because pools are split by kind and a kind belongs to exactly one T. kind_ is set
// only on new objects, as a pooled one comes from the pool of that number.
template <class T>
T& Tweens::Spawn() {
    int kind = KindOf<T>();
    std::unique_ptr<Tween> t = Take(kind);
    if (!t) {
        t = std::make_unique<T>();
        t->kind_ = kind;
    }
    return static_cast<T&>(Add(std::move(t)));
}

std::unique_ptr<Tween> Tweens::Take(int kind) {
    State& s = S();
    if (kind >= static_cast<int>(s.pools.size()) || s.pools[kind].empty()) return nullptr;
    std::unique_ptr<Tween> t = std::move(s.pools[kind].back());
    s.pools[kind].pop_back();
    --(t->isSequence() ? s.pooledSequences : s.pooledTweeners);
    return t;
}

// The vector may move its pointers as it grows, but not the tweens they own, so the returned
// reference stays good. slot_ must be taken before the push, while the size still equals the new
// index.
Tween& Tweens::Add(std::unique_ptr<Tween> t) {
    EnsureRunner();
    State& s = S();
    t->Activate(s.tick);
    t->slot_ = static_cast<int>(s.active.size());
    Tween& ref = *t;
    s.active.push_back(std::move(t));
    CountLive(ref, 1);
    return ref;
}

// Hands over ownership. A tween that is not in the list at its own slot, such as one already
// detached, throws. The slot is left null instead of erased, so a loop in progress keeps its
// indexes, and the tween leaves the live count here, not in Compact.
std::unique_ptr<Tween> Tweens::Detach(Tween& t) {
    State& s = S();
    if (t.slot_ < 0 || t.slot_ >= static_cast<int>(s.active.size()) || s.active[t.slot_].get() != &t)
        throw std::logic_error("the tween is not a free tween of the library");
    std::unique_ptr<Tween> owned = std::move(s.active[t.slot_]);
    t.slot_ = -1;
    s.dirty = true;
    CountLive(t, -1);
    return owned;
}

// With recycling off or a full pool, the object dies on return. Otherwise it is cleared before it
// is stored, so the next user finds no old accessors or settings.
void Tweens::Recycle(std::unique_ptr<Tween> t) {
    if (!t) return;
    State& s = S();
    int& pooled = t->isSequence() ? s.pooledSequences : s.pooledTweeners;
    int cap = t->isSequence() ? s.capSequences : s.capTweeners;
    if (!s.recycle || pooled >= cap) return;  // freed here
    t->Clear();
    if (t->kind_ >= static_cast<int>(s.pools.size())) s.pools.resize(static_cast<size_t>(t->kind_) + 1);
    s.pools[t->kind_].push_back(std::move(t));
    ++pooled;
}

void Tweens::NoteKilled() {
    S().dirty = true;
}

// Closes gaps while keeping the order: for A, null, a killed B and C, C moves from slot 3 to slot
// 1 and the size becomes 2. The dead are freed only after the list is whole again, since their
// destructors may call in. Those calls can kill more tweens, hence the outer loop.
void Tweens::Compact() {
    State& s = S();
    ++s.depth;  // freeing may run captured destructors that call back in
    while (s.dirty) {
        s.dirty = false;
        std::vector<std::unique_ptr<Tween>> dead;
        size_t w = 0;
        for (size_t r = 0; r < s.active.size(); ++r) {
            std::unique_ptr<Tween>& p = s.active[r];
            if (!p) continue;
            if (p->killed_) {
                CountLive(*p, -1);
                dead.push_back(std::move(p));
                continue;
            }
            p->slot_ = static_cast<int>(w);
            if (w != r) s.active[w] = std::move(p);
            ++w;
        }
        s.active.resize(w);
        for (auto& d : dead) Recycle(std::move(d));
    }
    --s.depth;
}

template <class V>
Tween& Tweens::ToValue(std::function<V()> g, std::function<void(V)> s, V end, float duration) {
    auto& t = Spawn<Tweener<V>>();
    t.Setup(std::move(g), std::move(s), end, duration);
    return t;
}

Tween& Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
    return ToValue<float>(std::move(g), std::move(s), end, duration);
}

Tween& Tweens::To(std::function<int()> g, std::function<void(int)> s, int end, float duration) {
    return ToValue<int>(std::move(g), std::move(s), end, duration);
}

Tween& Tweens::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float duration) {
    return ToValue<Vector2>(std::move(g), std::move(s), end, duration);
}

Tween& Tweens::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float duration) {
    return ToValue<Vector3>(std::move(g), std::move(s), end, duration);
}

Tween& Tweens::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
    return ToValue<Color>(std::move(g), std::move(s), end, duration);
}

// Uses the same kind of tweener as a float tween, so both share a pool.
Tween& Tweens::ToAlpha(std::function<Color()> g, std::function<void(Color)> s, float end, float duration) {
    auto& t = Spawn<Tweener<float>>();
    t.Setup([g] { return g().a; },
            [g, s](float a) {
                Color c = g();
                c.a = a;
                s(c);
            },
            end, duration);
    return t;
}

Tween& Tweens::ToRotation(std::function<Quaternion()> g, std::function<void(Quaternion)> s, Vector3 endEuler,
                          float duration, RotateMode mode) {
    auto& t = Spawn<RotationTweener>();
    t.Setup(std::move(g), std::move(s), endEuler, duration, mode);
    return t;
}

Tween& Tweens::ToPath(std::function<Vector3()> g, std::function<void(Vector3)> s,
                      std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    auto& t = Spawn<PathTweener>();
    t.Setup(std::move(g), std::move(s), std::move(waypoints), duration, type, resolution);
    return t;
}

Tween& Tweens::Punch(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 punch,
                     float duration, int vibrato, float elasticity) {
    auto& t = Spawn<VibrationTweener>();
    t.SetupPunch(std::move(g), std::move(s), punch, duration, vibrato, elasticity);
    return t;
}

Tween& Tweens::Shake(std::function<Vector3()> g, std::function<void(Vector3)> s, float duration,
                     Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    auto& t = Spawn<VibrationTweener>();
    t.SetupShake(std::move(g), std::move(s), strength, duration, vibrato, randomness, fadeOut);
    return t;
}

Sequence& Tweens::NewSequence() {
    return Spawn<Sequence>();
}

// The entry is looked up by index on each pass because a callback may add tweens and make the
// vector reallocate. The Scope keeps the first count slots in place meanwhile.
int Tweens::KillAll(bool complete) {
    Scope scope;
    State& s = S();
    int n = 0;
    size_t count = s.active.size();  // tweens made by kill callbacks are left alone
    for (size_t i = 0; i < count; ++i) {
        Tween* t = s.active[i].get();
        if (!t || t->killed_) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}

int Tweens::KillById(int id, bool complete) {
    if (id == 0) return 0;
    Scope scope;
    State& s = S();
    int n = 0;
    size_t count = s.active.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = s.active[i].get();
        if (!t || t->killed_ || t->id_ != id) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}

int Tweens::KillByTarget(const Object* target, bool complete) {
    if (!target) return 0;
    Scope scope;
    State& s = S();
    int n = 0;
    size_t count = s.active.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = s.active[i].get();
        if (!t || t->killed_ || t->targetKey_ != target) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}

bool Tweens::IsTweening(const Object* target) {
    if (!target) return false;
    for (auto& t : S().active)
        if (t && !t->killed_ && !t->complete_ && t->targetKey_ == target) return true;
    return false;
}

// Skips killed tweens that still wait for Compact, so the answer is right even inside a callback.
int Tweens::ActiveCount() {
    int n = 0;
    for (auto& t : S().active)
        if (t && !t->killed_) ++n;
    return n;
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    Scope scope;
    State& s = S();
    ++s.tick;
    size_t count = s.active.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = s.active[i].get();
        // bornTick_ holds off tweens made during this very update, whereas one made between two
        // updates carries the earlier tick and advances here.
        if (!t || t->killed_ || t->bornTick_ == s.tick) continue;
        // Checked before Advance, so that no accessor runs on a destroyed component.
        if (!t->TargetsAlive()) {
            if (!s.safe)
                Debug::LogError("a tween's target was destroyed while it played: the tween is killed");
            t->MarkKilled();
            continue;
        }
        // An exception from a setter or callback ends only this tween; the rest of the list still
        // gets its frame.
        try {
            t->Advance(t->unscaled_ ? unscaledDeltaTime : deltaTime);
        } catch (const std::exception& e) {
            Debug::LogException(e);
            if (!t->killed_) t->MarkKilled();
        }
    }
}

// Refused while a Scope is open, because a loop further up the stack would lose the list it is
// walking.
void Tweens::Reset() {
    State& s = S();
    if (s.depth > 0) throw std::logic_error("the tween library cannot be reset from inside a tween call");
    // Freed after the state is back to its defaults: captured destructors may call in.
    State old = std::move(s);
    s = State{};
    s.tick = old.tick;
    // Keeps the depth above 0 while old tweens are freed, so a library call from a captured
    // destructor cannot start Compact midway.
    ++s.depth;
    old.active.clear();
    old.pools.clear();
    --s.depth;
    s.dirty = false;
}

}  // namespace platform
