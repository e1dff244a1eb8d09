#pragma once
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "platform/engine/GameObject.h"

namespace platform {

// An object template: a JSON tree of named objects with active flags,
// components by registered type name with their fields, and children.
class GameObjectTemplate : public Object {
public:
    static constexpr const char* kTypeName = "GameObject";

    // Parses and checks the tree's shape; throws std::runtime_error saying what is wrong and where.
    static std::unique_ptr<GameObjectTemplate> Parse(const std::string& json);

    // Builds a live copy under `parent` (null: a root of the active scene).
    // Hooks run once the whole copy is in place. Throws std::runtime_error on
    // a component type nobody registered or a component that refuses its
    // fields, leaving nothing behind.
    GameObject* Build(Transform* parent) const;

    const std::string& rootName() const { return rootName_; }

private:
    GameObjectTemplate() = default;
    rapidjson::Document doc_;
    std::string rootName_;
};

}  // namespace platform
