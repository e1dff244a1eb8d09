/*
 * Builds a scene and lists its roots, leaving out those already marked destroyed but still held in
 * the list.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"

namespace platform {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        if (!r->IsDestroyed()) out.push_back(r.get());
    return out;
}

}  // namespace platform
