#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"

namespace platform {

class Scene;
class Engine;

// A node of the scene graph: an active flag, ordered components (the first is
// its transform) and owned children.
class GameObject : public Object {
public:
    // Creates a root object in the engine's active scene, or a child of `parent`.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Creates a root object whose transform is of type T (a rect transform, say).
    template <class T>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const;
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Moves this object under `parent` (null: a root of its scene) at `index` (-1: last).
    void SetParent(GameObject* parent, int index = -1);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // Builds an object that belongs to no scene yet; Engine::Adopt places it.
    GameObject(std::string name, std::unique_ptr<Transform> transform);

private:
    friend class Engine;
    friend class Scene;
    friend GameObject* Instantiate(const GameObject*, Transform*);
    static std::unique_ptr<GameObject> CloneTree(const GameObject& src, ReferenceMap& map, Engine& engine);
    void RemapTree(const ReferenceMap& map);
    void Attach(std::unique_ptr<Component> c);
    void Activate();    // awake/enable hooks for a newly active hierarchy
    void Deactivate();  // disable hooks for a newly inactive hierarchy
    void MarkTreeDestroyed();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // for roots; children ask their root
    bool activeSelf_ = true;
};

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy())) return;
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
                if (firstOnly) return;
            }
    for (auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
    GameObject* go = Create(std::move(name), parent);
    // Swap the plain transform for the requested kind before anything sees it.
    auto t = std::make_unique<T>();
    t->gameObject_ = go;
    t->set_name(go->name());
    go->transform_ = t.get();
    go->components_.front() = std::move(t);
    return go;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace platform
