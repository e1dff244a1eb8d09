#pragma once
#include <memory>
#include <unordered_map>

#include "platform/engine/Object.h"

namespace platform {

class GameObject;
class Transform;
class Component;

// Originals to copies, for the objects and components of one cloned subtree.
using ReferenceMap = std::unordered_map<const Object*, Object*>;

// A part of a game object. Owned by its game object; never created alone.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    template <class T>
    T* GetComponent() const;

    // A copy of this component's settings for a clone of its object (see
    // Instantiate); null means the component is not carried into clones.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a subtree was cloned: point references into the original subtree at the copies.
    virtual void RemapReferences(const ReferenceMap& /*map*/) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
};

}  // namespace platform

// GetComponent is defined with the game object; every user of a component sees it.
#include "platform/engine/GameObject.h"
