#pragma once
#include <memory>

#include "platform/addressables/Material.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

// Re-binds the materials below its object to the shaders of the same names,
// on its first frame.
class ApplyShader : public platform::Behaviour {
  public:
    void Start() override { ResetShader(gameObject()); }

    static void ResetShader(platform::GameObject* go);
    // A scene object's ApplyShader, added when missing; null for anything else.
    static ApplyShader* CheckShader(platform::Object* o);
    // Replaces a set shader by the one found under its name.
    static void CheckShader(platform::Material* m);

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ApplyShader>(); }
};
