#pragma once
#include <string>

#include "platform/addressables/RawAsset.h"
#include "platform/engine/Object.h"

namespace platform {

// A material: the shader it draws with. Headless materials only remember
// which shader, by reference and by name.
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

  private:
    Ref<Shader> shader_;
    std::string shaderName_;
};

}  // namespace platform
