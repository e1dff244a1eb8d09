/*
 * Checks the requested size and tracks creation with a flag; no pixel storage is allocated.
 */
#include "platform/engine/RenderTexture.h"

#include <stdexcept>
#include <string>

namespace platform {

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : width_(width), height_(height), depth_(depth), format_(format) {
    // A depth of 0 is accepted, while a width or height of 0 throws.
    if (width <= 0 || height <= 0 || depth < 0)
        throw std::invalid_argument("a render texture needs a positive size, not " + std::to_string(width) + " x " +
                                    std::to_string(height) + " with depth " + std::to_string(depth));
}

bool RenderTexture::Create() {
    created_ = true;
    return true;
}

}  // namespace platform
