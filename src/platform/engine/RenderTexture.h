#pragma once
#include "platform/engine/Object.h"

namespace platform {

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2 };

// A texture a camera renders into. Headless nothing is drawn: the record keeps
// its size and format and whether its storage is created. Its owner frees it;
// handles to it read as null from then on.
class RenderTexture : public Object {
public:
    // Throws std::invalid_argument for a size that is not positive or a negative depth.
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override { Release(); }

    int width() const { return width_; }
    int height() const { return height_; }
    // Bits of the depth buffer: 0, 16 or 24 as asked.
    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }

    // Creates the storage, once; answers whether it exists.
    bool Create();
    bool IsCreated() const { return created_; }
    // Gives the storage up; the record stays and may be created again.
    void Release() { created_ = false; }

private:
    int width_, height_, depth_;
    RenderTextureFormat format_;
    bool created_ = false;
};

}  // namespace platform
