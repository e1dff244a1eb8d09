#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/RectTransform.h"

namespace platform {
class Image;
}

enum class MirrorType { Horizontal = 0, Vertical = 1, Quarter = 2 };

// Draws an image's content into half (or a quarter) of its rectangle and
// mirrors it into the rest.
class EzUIMirror : public platform::BaseMeshEffect {
public:
    MirrorType mirrorType() const { return m_MirrorType; }
    void set_mirrorType(MirrorType t);
    platform::RectTransform* rectTransform();
    // The content's native size, doubled along the mirrored axes.
    void SetNativeSize();

    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Modify(platform::VertexHelper& vh) override;

private:
    using Verts = std::vector<platform::UIVertex>;
    bool Horizontal() const { return m_MirrorType != MirrorType::Vertical; }
    bool Vertical() const { return m_MirrorType != MirrorType::Horizontal; }
    void DrawSimple(Verts& verts, platform::Rect r) const;
    void DrawSliced(Verts& verts, platform::Rect r, const platform::Image& image) const;
    void DrawTiled(Verts& verts, platform::Rect r, const platform::Image& image) const;
    void Mirror(Verts& verts, platform::Rect r) const;

    MirrorType m_MirrorType = MirrorType::Horizontal;
    platform::Ref<platform::RectTransform> m_RectTransform;
};
