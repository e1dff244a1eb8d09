#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/Component.h"

namespace platform {

// The part of a mesh the program reads: how many triangle indices it has.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(int triangleIndexCount) { set_triangleIndexCount(triangleIndexCount); }

    int triangleIndexCount() const { return triangleIndexCount_; }
    // Three indices per triangle; any other count is a broken mesh.
    void set_triangleIndexCount(int count) {
        if (count < 0 || count % 3 != 0)
            throw std::invalid_argument("a mesh needs three indices per triangle, not " + std::to_string(count));
        triangleIndexCount_ = count;
    }
    int triangleCount() const { return triangleIndexCount_ / 3; }

private:
    int triangleIndexCount_ = 0;
};

// Holds the mesh an object draws. Meshes are assets shared by every object
// (and clone) that shows them.
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void set_sharedMesh(std::shared_ptr<Mesh> mesh) { sharedMesh_ = std::move(mesh); }
    std::unique_ptr<Component> Clone() const override;

private:
    std::shared_ptr<Mesh> sharedMesh_;
};

// Draws a mesh deformed by bones; the program reads only the mesh.
class SkinnedMeshRenderer : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void set_sharedMesh(std::shared_ptr<Mesh> mesh) { sharedMesh_ = std::move(mesh); }
    std::unique_ptr<Component> Clone() const override;

private:
    std::shared_ptr<Mesh> sharedMesh_;
};

}  // namespace platform
