#pragma once
#include "platform/engine/Behaviour.h"

// Base of the scene singletons. The first component of T to wake becomes
// `Instance` and initialises; a later one stays unregistered and runs none of
// the instance's hooks, so it can neither relaunch nor tear down the first.
template <class T>
class SingleBehavior : public platform::Behaviour {
public:
    static T* Instance() { return instance_; }
    static void ResetInstanceForTests() { instance_ = nullptr; }

    virtual void OnInit() {}
    virtual void OnStart() {}
    virtual void OnPause(bool /*pauseStatus*/) {}
    virtual void OnQuit() {}

protected:
    bool IsInstance() const { return instance_ == static_cast<const T*>(this); }

    void Awake() override {
        if (instance_) return;
        instance_ = static_cast<T*>(this);
        OnInit();
    }
    void Start() override {
        if (IsInstance()) OnStart();
    }
    void OnApplicationPause(bool paused) override {
        if (IsInstance()) OnPause(paused);
    }
    // The quit message comes before the destruction; whichever is first runs OnQuit.
    void OnApplicationQuit() override { QuitOnce(); }
    void OnDestroy() override { QuitOnce(); }

private:
    void QuitOnce() {
        if (!IsInstance()) return;
        OnQuit();
        instance_ = nullptr;
    }
    static inline T* instance_ = nullptr;
};
