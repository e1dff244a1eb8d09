/*
 * Derives world positions and scales on demand from local values, walking up the parents kept by
 * the game objects; nothing is cached, so the cost grows with depth. Points are converted through
 * a world matrix or its inverse, and a world position being set is first turned into the parent's
 * local space. Hierarchy calls are passed on to the owning game object, so a transform must be
 * attached to one before world or hierarchy calls are made.
 */
#include "platform/engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/GameObject.h"

namespace platform {

namespace {

glm::mat4 LocalMatrix(const Transform& t) {
    Vector3 p = t.localPosition(), s = t.localScale();
    Quaternion q = t.localRotation();
    // Built as translation * rotation * scale, so a point is scaled first and moved last:
    // unrotated, scale 2 and position 10 take x = 3 to 16.
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(p.x, p.y, p.z));
    m *= glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
    return glm::scale(m, glm::vec3(s.x, s.y, s.z));
}

glm::mat4 WorldMatrix(const Transform* t) {
    glm::mat4 m(1);
    // Each ancestor is multiplied on the left so that its transform acts after the child's.
    for (; t; t = t->parent()) m = LocalMatrix(*t) * m;
    return m;
}

Vector3 Apply(const glm::mat4& m, Vector3 v) {
    glm::vec4 r = m * glm::vec4(v.x, v.y, v.z, 1);
    return {r.x, r.y, r.z};
}

}  // namespace

Vector3 Transform::position() const { return Apply(WorldMatrix(this), {}); }

void Transform::set_position(Vector3 p) {
    Transform* par = parent();
    localPosition_ = par ? par->InverseTransformPoint(p) : p;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return Apply(WorldMatrix(this), local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Apply(glm::inverse(WorldMatrix(this)), world);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplies axis by axis and leaves rotations out: a scale of 3 under a parent of 2 gives 6.
    for (Transform* t = parent(); t; t = t->parent()) {
        Vector3 ps = t->localScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Read before the move, because afterwards the same local position would be measured from the
    // new parent.
    Vector3 world = position();
    gameObject()->SetParent(parent ? parent->gameObject() : nullptr);
    if (worldPositionStays) set_position(world);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& c = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return c[index]->transform();
}

int Transform::GetSiblingIndex() const { return gameObject()->SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject()->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { gameObject()->SetSiblingIndex(1 << 30); }

// An empty path answers this transform itself. Among live children of the same name the first one
// wins, and one missing step ends the search with null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : at->gameObject()->children())
            if (!c->IsDestroyed() && c->name() == part) {
                next = c->transform();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

}  // namespace platform
