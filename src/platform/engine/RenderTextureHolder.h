#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/RenderTexture.h"

namespace platform {

// Keeps a render texture made at run time alive as long as the object it is
// shown on; a new one replaces (and frees) the last. Not carried into clones:
// a copy shows the original's texture until that is freed.
class RenderTextureHolder : public Component {
  public:
    RenderTexture* texture() const { return texture_.get(); }
    RenderTexture* Hold(std::unique_ptr<RenderTexture> texture) {
        texture_ = std::move(texture);
        return texture_.get();
    }

  private:
    std::unique_ptr<RenderTexture> texture_;
};

}  // namespace platform
