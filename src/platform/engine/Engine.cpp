/*
 * Runs the frame loop over behaviours and routines and decides when dead objects are freed.
 * Destroy only marks an object and queues it; FlushDestroyed later runs its hooks, takes it out of
 * its owner's list and frees it, so pointers gathered for a frame outlive a plain Destroy. Step
 * drives both halves and ends with the flush. Routines are likewise only marked as stopped and are
 * erased when no pass is walking their list.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Threads.h"
#include "platform/engine/Time.h"

namespace platform {

// One started routine. `owner` serves only for comparison; whether the owner still exists is read
// from `ownerCell`, which this entry shares and can query after the owner's memory is gone.
// Entries sit behind unique_ptr, so their addresses hold when the vector grows.
struct Engine::RoutineEntry {
    uint64_t id;
    const Behaviour* owner;
    std::shared_ptr<ObjectCell> ownerCell;
    Routine routine;
    int armedFrame = 0;     // frame in which the current wait began
    double resumeAt = 0;    // for timed waits
    bool stopped = false;
    // True while the coroutine is executing, which keeps the entry from being erased under it.
    bool running = false;
};

namespace {

// Hooks are content's code: a throw is logged and the frame goes on.
template <class F>
void Guard(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        // The coroutine machinery calls this inside its own catch block, so a bare rethrow
        // recovers the exception's type. Returning normally then ends the routine.
        throw;
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("routine failed with an unknown exception");
    }
}

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    // Thrown before `current_` is touched. The destructor does not run for a failed constructor,
    // so the existing engine stays current.
    if (current_) throw std::logic_error("only one Engine may exist at a time");
    current_ = this;
    CurrentThreadId();  // the main thread takes id 1 when it is the first to ask
    Time::Reset();
    // Both start equal, so the first frame's delta runs from construction.
    startTime_ = lastTime_ = clock_->Now();
    active_ = std::make_unique<Scene>("Main");
    keepAlive_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

Engine::~Engine() {
    UnloadScene(*active_);
    UnloadScene(*keepAlive_);
    FlushDestroyed();
    routines_.clear();
    // Cleared last, because the destroy hooks run by the flush may still ask for the current
    // engine.
    current_ = nullptr;
}

float Time::realtimeSinceStartup() {
    Engine* e = Engine::Current();
    return e ? static_cast<float>(e->clock_->Now() - e->startTime_) : 0.0f;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

// Takes ownership into the scene's root list. Only roots carry a scene pointer; children find
// theirs by climbing.
void Engine::AddRoot(std::unique_ptr<GameObject> go, Scene* scene) {
    go->scene_ = scene;
    go->parent_ = nullptr;
    scene->roots_.push_back(std::move(go));
}

void Engine::Register(Behaviour* b) { behaviours_.push_back(b); }

Scene* Engine::LoadScene(std::string name) {
    UnloadScene(*active_);
    // Must come before the old scene is replaced: the flush looks up each dead root in the list of
    // the scene it points to. The keep-alive scene is untouched.
    FlushDestroyed();
    active_ = std::make_unique<Scene>(std::move(name));
    return active_.get();
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    while (go->parent()) go = go->parent();  // the engine keeps the whole root
    Scene* from = go->scene_;
    if (from == keepAlive_.get()) return;
    auto& roots = from->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [go](auto& p) { return p.get() == go; });
    if (it == roots.end()) return;
    // Moved out first, so erasing the slot removes an empty pointer and not the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    AddRoot(std::move(owned), keepAlive_.get());
}

// Returns a copy in registration order, because hooks may register behaviours and so reallocate
// `behaviours_` while a caller loops.
std::vector<Behaviour*> Engine::LiveBehaviours() const {
    std::vector<Behaviour*> out;
    out.reserve(behaviours_.size());
    for (Behaviour* b : behaviours_)
        if (!b->IsDestroyed()) out.push_back(b);
    return out;
}

void Engine::Step() {
    clock_->BeginFrame();
    double now = clock_->Now();
    float dt = static_cast<float>(now - lastTime_);
    lastTime_ = now;
    Time::unscaledDeltaTime_ = dt;
    // With a frame of 0.02 s and a time scale of 0.5, scaled time advances by 0.01 and unscaled
    // time by 0.02. At scale 0 waits in Seconds stand still while RealSeconds go on.
    Time::deltaTime_ = dt * Time::timeScale_;
    Time::unscaledTime_ += dt;
    Time::time_ += Time::deltaTime_;
    ++Time::frameCount_;

    // Behaviours added by a hook of this frame wait for the next one.
    std::vector<Behaviour*> live = LiveBehaviours();
    for (Behaviour* b : live)
        if (!b->started_ && !b->IsDestroyed() && b->awoken_ && b->isActiveAndEnabled()) {
            // Set before the call, so a Start that throws is not tried again next frame. An
            // inactive behaviour stays pending until a frame finds it active.
            b->started_ = true;
            Guard([b] { b->Start(); });
        }
    for (Behaviour* b : live)
        if (b->started_ && b->isActiveAndEnabled()) Guard([b] { b->Update(); });
    RunRoutines(false);
    for (Behaviour* b : live)
        if (b->started_ && b->isActiveAndEnabled()) Guard([b] { b->LateUpdate(); });
    RunRoutines(true);
    FlushDestroyed();
    // Last, so what this frame's destroy hooks changed goes out too; no change, no write.
    PlayerPrefs::Save();
}

void Engine::SendPause(bool paused) {
    for (Behaviour* b : LiveBehaviours())
        if (b->isActiveAndEnabled()) Guard([b, paused] { b->OnApplicationPause(paused); });
    // A paused application may be killed without another frame.
    PlayerPrefs::Save();
}

void Engine::Quit() {
    if (quit_) return;
    // Set first, so a quit hook that calls Quit again returns at once. All quit hooks run before
    // anything is destroyed here.
    quit_ = true;
    for (Behaviour* b : LiveBehaviours())
        if (b->isActiveAndEnabled()) Guard([b] { b->OnApplicationQuit(); });
    UnloadScene(*active_);
    UnloadScene(*keepAlive_);
    FlushDestroyed();
    PlayerPrefs::Save();
}

void Engine::Destroy(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // The whole tree is marked but only its top is queued, since freeing the top frees
        // everything below it.
        go->MarkTreeDestroyed();
    } else {
        if (dynamic_cast<Transform*>(obj)) throw std::logic_error("a transform is destroyed with its object");
        obj->MarkDestroyed();
    }
    destroyQueue_.push_back(obj);
}

// Flushes the entire queue, so objects destroyed earlier in the frame go now too.
void Engine::DestroyImmediate(Object* obj) {
    Destroy(obj);
    FlushDestroyed();
}

void Engine::UnloadScene(Scene& scene) {
    for (auto& root : scene.roots_)
        if (!root->IsDestroyed()) Destroy(root.get());
}

// Runs the hooks, parent before children; the detaching and freeing is done by FlushDestroyed.
// OnDisable goes only to behaviours that were told OnEnable, and OnDestroy only to those whose
// Awake was called.
void Engine::DestroyTree(GameObject* go) {
    for (auto& c : go->components_) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        StopRoutinesOf(b);
        if (b->enableNotified_) {
            b->enableNotified_ = false;
            Guard([b] { b->OnDisable(); });
        }
        if (b->awoken_) Guard([b] { b->OnDestroy(); });
    }
    for (size_t i = 0; i < go->children_.size(); ++i) DestroyTree(go->children_[i].get());
}

void Engine::FlushDestroyed() {
    // Hooks may destroy more; keep going until the queue stays empty.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> batch;
        // Hooks that destroy more push onto the now empty queue, so this batch can be iterated
        // unchanged and the next round takes the rest.
        batch.swap(destroyQueue_);
        // Holds what was detached until the batch is done, so later entries can still look at
        // objects handled before them.
        std::vector<std::unique_ptr<Object>> freed;
        for (Object* obj : batch) {
            if (auto* go = dynamic_cast<GameObject*>(obj)) {
                DestroyTree(go);
                auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
                auto it = std::find_if(list.begin(), list.end(), [go](auto& p) { return p.get() == go; });
                if (it != list.end()) {
                    freed.push_back(std::move(*it));
                    list.erase(it);
                }
            } else if (auto* c = dynamic_cast<Component*>(obj)) {
                GameObject* owner = c->gameObject();
                if (auto* b = dynamic_cast<Behaviour*>(c)) {
                    StopRoutinesOf(b);
                    if (b->enableNotified_) {
                        b->enableNotified_ = false;
                        Guard([b] { b->OnDisable(); });
                    }
                    if (b->awoken_) Guard([b] { b->OnDestroy(); });
                }
                // The owner may have gone in this batch already, freeing the component with it.
                if (owner && !freed.empty() &&
                    std::any_of(freed.begin(), freed.end(), [owner](auto& f) { return f.get() == owner; }))
                    continue;
                auto& list = owner->components_;
                auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
                if (it != list.end()) {
                    freed.push_back(std::move(*it));
                    list.erase(it);
                }
            }
        }
        // Drop the freed behaviours from the frame loop before their memory goes.
        std::erase_if(behaviours_, [](Behaviour* b) { return b->IsDestroyed(); });
        freed.clear();
    }
    // During a routine pass an erase would shift the indexes RunRoutines is using; that pass does
    // its own cleanup at the end.
    if (!inRoutinePhase_)
        std::erase_if(routines_, [](auto& e) { return e->stopped && !e->running; });
}

// Runs the routine up to its first wait before returning. Ids start at 1, and 0 means the routine
// was not valid. One that finishes in this first stretch still yields an id but is not listed.
uint64_t Engine::StartRoutine(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return 0;
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutineId_++;
    e->owner = owner;
    e->ownerCell = owner->Cell();
    e->routine = std::move(routine);
    e->running = true;
    bool more = e->routine.Resume();
    e->running = false;
    if (!more || e->stopped || !e->ownerCell->object) return e->id;
    Arm(*e);
    uint64_t id = e->id;
    routines_.push_back(std::move(e));
    return id;
}

// Called at the start of each wait. Seconds are measured on scaled time: a wait of 2 begun at time
// 5 ends in the first frame that reaches 7. RealSeconds use the clock since engine start.
void Engine::Arm(RoutineEntry& e) {
    e.armedFrame = Time::frameCount_;
    const RoutineWait& w = e.routine.wait();
    if (w.kind == RoutineWait::Kind::Seconds) e.resumeAt = Time::time_ + w.seconds;
    if (w.kind == RoutineWait::Kind::RealSeconds) e.resumeAt = clock_->Now() - startTime_ + w.seconds;
}

void Engine::StopRoutine(uint64_t id) {
    // Only marks, so a routine may stop itself or others while a pass is running.
    for (auto& e : routines_)
        if (e->id == id) e->stopped = true;
}

void Engine::StopRoutinesOf(const Behaviour* owner) {
    for (auto& e : routines_)
        if (e->owner == owner) e->stopped = true;
}

int Engine::liveRoutineCount() const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->stopped; }));
}

// Step calls this twice a frame: first for all waits except EndOfFrame, then for EndOfFrame alone.
void Engine::RunRoutines(bool endOfFrame) {
    using K = RoutineWait::Kind;
    inRoutinePhase_ = true;
    double real = clock_->Now() - startTime_;
    // Routines started during this pass wait for a later one.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.stopped || !e.ownerCell->object) {
            e.stopped = true;
            continue;
        }
        const RoutineWait& w = e.routine.wait();
        bool ready = false;
        if (endOfFrame) {
            // No frame check here, so an end-of-frame wait begun during this frame's updates ends
            // in the same frame.
            ready = w.kind == K::EndOfFrame;
        } else {
            switch (w.kind) {
                case K::None:
                // A routine started by an Update in frame 7 is armed with 7, so the pass right
                // after it skips the routine and frame 8 resumes it.
                case K::NextFrame: ready = e.armedFrame < Time::frameCount_; break;
                case K::Seconds: ready = Time::time_ >= e.resumeAt; break;
                case K::RealSeconds: ready = real >= e.resumeAt; break;
                case K::Until: {
                    bool done = false;
                    // A condition that throws is logged and counts as not met, so it is asked
                    // again next frame.
                    Guard([&] { done = w.until(); });
                    ready = done;
                    break;
                }
                case K::EndOfFrame: break;
            }
        }
        if (!ready) continue;
        e.running = true;
        bool more = routines_[i]->routine.Resume();
        routines_[i]->running = false;
        RoutineEntry& after = *routines_[i];  // the vector may have grown
        // A routine that was stopped during its own resume is not armed again and falls to the
        // erase below.
        if (!more) after.stopped = true;
        else if (!after.stopped) Arm(after);
    }
    inRoutinePhase_ = false;
    std::erase_if(routines_, [](auto& e) { return e->stopped && !e->running; });
}

int Engine::liveObjectCount() const {
    int n = 0;
    // The lambda receives itself as `self` because it cannot name itself to recurse. It counts
    // game objects, inactive ones included, but not components.
    auto count = [&](auto& self, const GameObject* g) -> void {
        if (!g->IsDestroyed()) ++n;
        for (auto& c : g->children()) self(self, c.get());
    };
    for (auto* s : {active_.get(), keepAlive_.get()})
        for (auto& r : s->roots_) count(count, r.get());
    return n;
}

}  // namespace platform
