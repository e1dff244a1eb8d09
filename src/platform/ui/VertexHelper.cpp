#include "platform/ui/VertexHelper.h"

#include <stdexcept>
#include <string>

namespace platform {

void VertexHelper::AddTriangle(int i0, int i1, int i2) {
    int n = currentVertCount();
    for (int i : {i0, i1, i2})
        if (i < 0 || i >= n)
            throw std::out_of_range("triangle index " + std::to_string(i) + " of a mesh with " + std::to_string(n) +
                                    " vertices");
    indices_.insert(indices_.end(), {i0, i1, i2});
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    int start = currentVertCount();
    for (const UIVertex& v : quad) AddVert(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    if (stream.size() % 3 != 0)
        throw std::invalid_argument("a triangle stream needs three vertices a triangle, not " +
                                    std::to_string(stream.size()));
    int start = currentVertCount();
    vertices_.insert(vertices_.end(), stream.begin(), stream.end());
    for (int i = 0; i < static_cast<int>(stream.size()); ++i) indices_.push_back(start + i);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    for (int i : indices_) stream.push_back(vertices_[i]);
}

}  // namespace platform
