/*
 * Clones mesh components by sharing the mesh pointer, so a copy and its original show the same
 * Mesh.
 */
#include "platform/engine/Mesh.h"

namespace platform {

std::unique_ptr<Component> MeshFilter::Clone() const {
    auto c = std::make_unique<MeshFilter>();
    c->sharedMesh_ = sharedMesh_;
    return c;
}

std::unique_ptr<Component> SkinnedMeshRenderer::Clone() const {
    auto c = std::make_unique<SkinnedMeshRenderer>();
    c->sharedMesh_ = sharedMesh_;
    return c;
}

}  // namespace platform
