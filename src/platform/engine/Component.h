#pragma once
#include "platform/engine/Object.h"

namespace platform {

class GameObject;
class Transform;

// A part of a game object. Owned by its game object; never created alone.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace platform
