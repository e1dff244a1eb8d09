#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

namespace platform {

class Behaviour;
class GameObject;
class Object;
class Transform;

// The headless engine: scenes, the frame loop, destruction and routines.
// One exists at a time; objects created while it lives belong to it.
class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<ManualClock>());
    ~Engine();  // unloads everything that is left, running destroy hooks
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }
    Clock& clock() { return *clock_; }

    Scene* activeScene() { return active_.get(); }
    Scene* keepAliveScene() { return keepAlive_.get(); }
    // Destroys the active scene's objects and opens an empty scene of that name.
    Scene* LoadScene(std::string name);
    // Moves a root object out of the active scene so that scene loads keep it.
    void DontDestroyOnLoad(GameObject* go);

    // One frame: time, pending starts, updates, routines, late updates, end of frame, frees,
    // then changed player preferences written.
    void Step();
    // The application paused (true) or resumed (false); changed player preferences are written.
    void SendPause(bool paused);
    // The quit message to every behaviour, then every object destroyed and changed player
    // preferences written.
    void Quit();
    bool hasQuit() const { return quit_; }

    // Marks the object dead at once; hooks run and memory is freed at frame end.
    void Destroy(Object* obj);
    void DestroyImmediate(Object* obj);

    uint64_t StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(uint64_t id);
    void StopRoutinesOf(const Behaviour* owner);
    int liveRoutineCount() const;

    int liveObjectCount() const;

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Time;
    friend GameObject* Instantiate(const GameObject*, Transform*);
    struct RoutineEntry;

    void Register(Behaviour* b);
    void AddRoot(std::unique_ptr<GameObject> go, Scene* scene);
    void RunRoutines(bool endOfFrame);
    void Arm(RoutineEntry& e);
    void FlushDestroyed();
    void DestroyTree(GameObject* go);  // hooks, then detach and free
    void UnloadScene(Scene& scene);
    std::vector<Behaviour*> LiveBehaviours() const;

    static inline Engine* current_ = nullptr;
    std::unique_ptr<Clock> clock_;
    double startTime_ = 0, lastTime_ = 0;
    std::unique_ptr<Scene> active_, keepAlive_;
    std::vector<Behaviour*> behaviours_;  // registration order; dead ones pruned at frame end
    std::vector<Object*> destroyQueue_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutineId_ = 1;
    bool quit_ = false;
    bool inRoutinePhase_ = false;
};

// Engine-wide shorthands, as scripts and components use them.
inline void Destroy(Object* obj) { Engine::Current()->Destroy(obj); }
inline void DontDestroyOnLoad(GameObject* go) { Engine::Current()->DontDestroyOnLoad(go); }

}  // namespace platform
