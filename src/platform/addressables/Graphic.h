#pragma once
#include <memory>

#include "platform/addressables/Material.h"
#include "platform/addressables/Sprite.h"
#include "platform/engine/Behaviour.h"

namespace platform {

// Something the canvas draws, with the material it draws with.
class Graphic : public Behaviour {
  public:
    Material* material() const { return material_.get(); }
    void set_material(Material* m) { material_ = m; }

  protected:
    void CopyGraphic(const Graphic& o) { material_ = o.material_; }

  private:
    Ref<Material> material_;
};

// A graphic showing a sprite.
class Image : public Graphic {
  public:
    Sprite* sprite() const { return sprite_.get(); }
    void set_sprite(Sprite* s) { sprite_ = s; }

    std::unique_ptr<Component> Clone() const override {
        auto c = std::make_unique<Image>();
        c->CopyGraphic(*this);
        c->sprite_ = sprite_;
        return c;
    }

  private:
    Ref<Sprite> sprite_;
};

}  // namespace platform
