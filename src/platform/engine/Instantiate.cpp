/*
 * Copies an object and its children in two passes. CloneTree builds the copies from the top down
 * and records in a shared map which copy stands for which original, then RemapTree lets the copied
 * components redirect their references through that map. Instantiate runs both passes, names the
 * copy, hands it to its parent or the active scene, and activates it last.
 */
#include "platform/engine/Instantiate.h"

#include <stdexcept>

#include "platform/engine/Engine.h"

namespace platform {

std::unique_ptr<Component> Transform::Clone() const {
    auto t = std::make_unique<Transform>();
    t->CopyTransformFrom(*this);
    return t;
}

void Transform::CopyTransformFrom(const Transform& o) {
    localPosition_ = o.localPosition_;
    localRotation_ = o.localRotation_;
    localScale_ = o.localScale_;
}

std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject& src, ReferenceMap& map, Engine& engine) {
    std::unique_ptr<Component> t = src.transform_->Clone();
    auto* tr = dynamic_cast<Transform*>(t.get());
    if (!tr) throw std::logic_error("a transform must clone into a transform");
    // Released only after the cast succeeded, so a throw above still frees the clone.
    t.release();
    auto copy = std::make_unique<GameObject>(src.name(), std::unique_ptr<Transform>(tr));
    copy->activeSelf_ = src.activeSelf_;
    map[&src] = copy.get();
    map[src.transform_] = copy->transform_;
    // Starts at 1 because the transform, in slot 0, was cloned and mapped above.
    for (size_t i = 1; i < src.components_.size(); ++i) {
        const Component* c = src.components_[i].get();
        if (c->IsDestroyed()) continue;
        std::unique_ptr<Component> cc = c->Clone();
        // A component whose Clone gives null is left out of both the copy and the map.
        if (!cc) continue;
        cc->gameObject_ = copy.get();
        cc->set_name(copy->name());
        map[c] = cc.get();
        if (auto* b = dynamic_cast<Behaviour*>(cc.get())) {
            b->enabled_ = static_cast<const Behaviour*>(c)->enabled_;
            engine.Register(b);
        }
        copy->components_.push_back(std::move(cc));
    }
    for (auto& child : src.children_) {
        if (child->IsDestroyed()) continue;
        auto cc = CloneTree(*child, map, engine);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

void GameObject::RemapTree(const ReferenceMap& map) {
    for (auto& c : components_) c->RemapReferences(map);
    for (auto& child : children_) child->RemapTree(map);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    Engine* engine = Engine::Current();
    if (!original || original->IsDestroyed()) throw std::invalid_argument("Instantiate of a null object");
    ReferenceMap map;
    std::unique_ptr<GameObject> copy = GameObject::CloneTree(*original, map, *engine);
    copy->set_name(original->name() + "(Clone)");
    copy->transform_->set_name(copy->name());
    // Needs the finished map: a component may refer to an object that is cloned after it.
    copy->RemapTree(map);
    // Ownership moves away below, so the plain pointer is kept for activation and the result.
    GameObject* raw = copy.get();
    if (parent) {
        raw->parent_ = parent->gameObject();
        parent->gameObject()->children_.push_back(std::move(copy));
    } else {
        engine->AddRoot(std::move(copy), engine->activeScene());
    }
    if (raw->activeInHierarchy()) raw->Activate();
    raw->transform_->OnParentChanged();
    return raw;
}

}  // namespace platform
