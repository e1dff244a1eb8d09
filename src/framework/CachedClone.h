#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

// Keeps deactivated clones of a template object for reuse. The component on
// the template holds the spare clones; each clone carries its own component
// that points back at the template. Static forms accept any object: clones
// route to their template, and an object without the component becomes a
// template. Main thread only.
class CachedClone : public platform::Behaviour {
public:
    // Set in the scene: clones to reserve when the template wakes.
    int initSize = 0;

    static void Reserve(platform::GameObject* go, int reserveSize);
    static void Reserve(platform::Component* c, int reserveSize) { Reserve(c ? c->gameObject() : nullptr, reserveSize); }
    // Adds inactive clones to the spare list when there is one, then
    // deactivates the template in every case.
    void Reserve(int reserveSize);

    static platform::GameObject* CloneObj(platform::GameObject* go);
    static CachedClone* CloneFromObj(platform::GameObject* go);
    // The T of a clone of the component's object.
    template <class T>
    static T* Clone(T* component) {
        CachedClone* copy = component ? CloneFromObj(component->gameObject()) : nullptr;
        return copy ? copy->gameObject()->template GetComponent<T>() : nullptr;
    }
    // The most recently returned spare clone, activated, or a new active one.
    CachedClone* CloneSelf();

    // Takes a clone of this template back: kept as a spare, or destroyed when
    // bDel is set or this template keeps none. A spare clone stays as it is.
    void Remove(CachedClone* copy, bool bDel);
    static void RemoveClone(platform::GameObject* go, bool bDel);
    void RemoveCloneSelf(bool bDel);
    // Returns the clone after `delay` seconds of real time, unless it was
    // returned (and perhaps handed out again) in the meantime.
    static void DelayRemoveClone(platform::GameObject* go, float delay);
    void DelayRemove(CachedClone* copy, float delay);
    // Destroys the spare clones; clones in use stay.
    void DestroyAllClones();

    platform::GameObject* Go() const { return gameObject(); }
    platform::Transform* Tran() const { return transform(); }
    bool IsClone() const { return isClone_; }
    // The template of a clone; null on a template, or once the template is gone.
    CachedClone* CloneFrom() const { return _cloneFrom.get(); }
    bool IsSpare() const { return spare_; }
    bool HasSpareList() const { return _unUsed.has_value(); }
    size_t SpareCount() const { return _unUsed ? _unUsed->size() : 0; }

    void Awake() override;
    // Engine copies carry the reservation size; a copy is a template of its own.
    std::unique_ptr<platform::Component> Clone() const override;

private:
    // The template that serves `go`, made on first use; null for a clone whose template is gone.
    static CachedClone* TemplateOf(platform::GameObject* go);
    CachedClone* MakeClone(bool active);

    std::optional<std::vector<platform::Ref<CachedClone>>> _unUsed;
    platform::Ref<CachedClone> _cloneFrom;
    bool isClone_ = false;
    bool spare_ = false;
    // Counts hand-outs, so that a delayed return knows whether the clone was reused since.
    uint32_t handout_ = 0;
};
