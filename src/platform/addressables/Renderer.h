#pragma once
#include <memory>
#include <vector>

#include "platform/addressables/Material.h"
#include "platform/engine/Component.h"

namespace platform {

// A mesh or sprite renderer: the materials it draws with, shared with
// whatever else uses them.
class Renderer : public Component {
  public:
    std::vector<Material*> sharedMaterials() const {
        std::vector<Material*> out;
        for (const auto& m : materials_) out.push_back(m.get());
        return out;
    }
    void set_sharedMaterials(const std::vector<Material*>& materials) {
        materials_.assign(materials.begin(), materials.end());
    }
    std::unique_ptr<Component> Clone() const override {
        auto c = std::make_unique<Renderer>();
        c->materials_ = materials_;
        return c;
    }

  private:
    std::vector<Ref<Material>> materials_;
};

}  // namespace platform
