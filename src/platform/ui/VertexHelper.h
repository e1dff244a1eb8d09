#pragma once
#include <array>
#include <vector>

#include "platform/engine/Math.h"

namespace platform {

// One vertex of a UI mesh, in the graphic's local space.
struct UIVertex {
    Vector3 position;
    Color color{1, 1, 1, 1};
    Vector2 uv0;
    constexpr bool operator==(const UIVertex&) const = default;
};

// Builds the indexed triangle mesh of a graphic; mesh modifiers rework it.
class VertexHelper {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    void AddVert(Vector3 position, Color color, Vector2 uv0) { vertices_.push_back({position, color, uv0}); }
    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    // Throws std::out_of_range for an index past the vertices added.
    void AddTriangle(int i0, int i1, int i2);
    // Bottom-left, top-left, top-right, bottom-right: two triangles.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // Each three vertices make a triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    // The mesh as a triangle list, three vertices a triangle.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    UIVertex GetUIVertex(int i) const { return vertices_.at(i); }
    void SetUIVertex(const UIVertex& v, int i) { vertices_.at(i) = v; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
