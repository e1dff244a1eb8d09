#pragma once
#include <map>
#include <string>

#include "platform/addressables/RawAsset.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {

// A material: the shader it draws with, by reference and by name, and the
// shader's named properties. Nothing is drawn headless, so a property is a
// number or a 4D vector kept as set, for tests and scripts to read back.
class Material : public Object {
  public:
    Shader* shader() const { return shader_.get(); }
    // The name of the shader set last (kept when the shader object goes).
    const std::string& shaderName() const { return shaderName_; }
    void set_shader(Shader* s) {
        shader_ = s;
        if (s) shaderName_ = s->name();
    }
    void set_shaderName(std::string name) { shaderName_ = std::move(name); }

    // A number is kept as the vector (v, 0, 0, 0); an int as that number.
    void SetFloat(const std::string& name, float v) { SetVector(name, {v, 0, 0, 0}); }
    void SetInt(const std::string& name, int v) { SetFloat(name, static_cast<float>(v)); }
    void SetVector(const std::string& name, Vector4 v) { properties_[name] = v; }
    // A property never set reads as 0.
    float GetFloat(const std::string& name) const { return GetVector(name).x; }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    Vector4 GetVector(const std::string& name) const {
        auto it = properties_.find(name);
        return it == properties_.end() ? Vector4{} : it->second;
    }
    bool HasProperty(const std::string& name) const { return properties_.count(name) > 0; }

  private:
    Ref<Shader> shader_;
    std::string shaderName_;
    std::map<std::string, Vector4, std::less<>> properties_;
};

}  // namespace platform
