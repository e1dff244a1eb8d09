/*
 * Maintains the object tree and sends the hooks that follow from changes to it. Each placed object
 * is owned by exactly one list, its parent's children or its scene's roots, and moving it passes
 * the unique_ptr from one list to the other. SetActive and SetParent compare the state in the
 * hierarchy before and after a change, and call Activate or Deactivate only when it flipped.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Engine.h"

namespace platform {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) {
    set_name(std::move(name));
    transform->gameObject_ = this;
    transform->set_name(this->name());
    transform_ = transform.get();
    // The transform must be the first component: CreateWith replaces the front entry when it swaps
    // in another kind.
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("GameObject::Create without an engine");
    auto go = std::make_unique<GameObject>(std::move(name), std::make_unique<Transform>());
    GameObject* raw = go.get();
    if (parent) {
        raw->parent_ = parent->gameObject();
        parent->gameObject()->children_.push_back(std::move(go));
    } else {
        engine->AddRoot(std::move(go), engine->activeScene());
    }
    return raw;
}

// Climbs to the root, since SetParent clears the scene pointer of an object that gets a parent.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_ || IsDestroyed()) return;
    // Under an inactive parent both readings are false, so the flag changes but no hook runs until
    // the parent is activated.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (!was && now) Activate();
    if (was && !now) Deactivate();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    c->set_name(name());
    Component* raw = c.get();
    components_.push_back(std::move(c));
    auto* b = dynamic_cast<Behaviour*>(raw);
    if (!b) return;
    Engine::Current()->Register(b);
    // In an inactive hierarchy no hook runs yet; Activate calls Awake later.
    if (!activeInHierarchy()) return;
    b->awoken_ = true;
    b->Awake();
    // Awake may already have toggled the object and so triggered OnEnable; the flag prevents a
    // second one and keeps OnEnable and OnDisable paired.
    if (b->enabled_ && !b->IsDestroyed() && !b->enableNotified_) {
        b->enableNotified_ = true;
        b->OnEnable();
    }
}

void GameObject::Activate() {
    // By index, because Awake or OnEnable may add components and reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (!b || b->IsDestroyed()) continue;
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
        if (b->enabled_ && !b->IsDestroyed() && !b->enableNotified_ && activeInHierarchy()) {
            b->enableNotified_ = true;
            b->OnEnable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_ && !children_[i]->IsDestroyed()) children_[i]->Activate();
}

void GameObject::Deactivate() {
    Engine* engine = Engine::Current();
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (!b) continue;
        // Stopped for good: activating the object again does not restart its routines.
        if (engine) engine->StopRoutinesOf(b);
        if (b->enableNotified_) {
            b->enableNotified_ = false;
            b->OnDisable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->Deactivate();
}

void GameObject::MarkTreeDestroyed() {
    MarkDestroyed();
    for (auto& c : components_) c->MarkDestroyed();
    for (auto& child : children_) child->MarkTreeDestroyed();
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene()->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene()->roots_;
    int from = SiblingIndex();
    if (from < 0) return;
    // In a list A, B, C, moving A to index 9 clamps to 2. The insertion happens after the removal,
    // into B, C, and gives B, C, A.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void GameObject::SetParent(GameObject* parent, int index) {
    if (parent == parent_ && parent) {
        if (index >= 0) SetSiblingIndex(index);
        return;
    }
    // Starts at the new parent itself, so making an object its own parent is refused too.
    for (GameObject* g = parent; g; g = g->parent_)
        if (g == this) throw std::logic_error("SetParent would make a cycle");
    bool was = activeInHierarchy();
    // Read before `parent_` changes, since a detached object becomes a root of the scene it was
    // in.
    Scene* scene = this->scene();
    auto& from = parent_ ? parent_->children_ : scene->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    auto& to = parent ? parent->children_ : scene->roots_;
    // Measured after the removal, so when source and target are the same list the object itself is
    // not counted.
    int at = index < 0 ? static_cast<int>(to.size()) : std::min(index, static_cast<int>(to.size()));
    to.insert(to.begin() + at, std::move(self));
    parent_ = parent;
    scene_ = parent ? nullptr : scene;
    // Needs the new `parent_`, because the active state is found by climbing it.
    bool now = activeInHierarchy();
    if (!was && now) Activate();
    if (was && !now) Deactivate();
    transform_->OnParentChanged();
}

}  // namespace platform
