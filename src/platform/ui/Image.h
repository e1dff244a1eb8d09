#pragma once
#include <memory>

#include "platform/addressables/Sprite.h"
#include "platform/ui/EnumValue.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"

namespace platform {

// Draws a sprite: stretched (simple), nine-sliced, tiled, or filled part way
// (horizontally, vertically or radially, from an origin). Without a sprite it
// draws a plain quad in its colour.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    Sprite* sprite() const { return sprite_.get(); }
    void set_sprite(Sprite* s);
    // Shows a sprite that nothing else keeps (one made at run time from a
    // picture): the image, and its copies, keep it alive while they show it.
    void set_sprite(std::shared_ptr<Sprite> s);
    Type type() const { return type_; }
    void set_type(Type t) { Set(type_, EnumValue(t, Type::Filled, "Image.type")); }
    bool preserveAspect() const { return preserveAspect_; }
    void set_preserveAspect(bool on) { Set(preserveAspect_, on); }
    bool fillCenter() const { return fillCenter_; }
    void set_fillCenter(bool on) { Set(fillCenter_, on); }
    FillMethod fillMethod() const { return fillMethod_; }
    // A new method starts again from its first origin.
    void set_fillMethod(FillMethod m);
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void set_fillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void set_fillClockwise(bool on) { Set(fillClockwise_, on); }
    // Per method: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 90
    // the corner from bottom-left clockwise; radial 180 and 360 the edge, from
    // the bottom (180: bottom, left, top, right; 360: bottom, right, top, left).
    int fillOrigin() const { return fillOrigin_; }
    void set_fillOrigin(int o) { Set(fillOrigin_, o); }
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void set_pixelsPerUnitMultiplier(float m);

    // Sprite pixels per canvas unit: the sprite's own over its canvas's reference.
    float pixelsPerUnit() const;
    float multipliedPixelsPerUnit() const { return pixelsPerUnit() * pixelsPerUnitMultiplier_; }
    bool hasBorder() const;

    // The sprite's size in canvas units, anchors brought together.
    void SetNativeSize() override;

    float minWidth() const override { return 0; }
    float preferredWidth() const override { return PreferredSize(0); }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return PreferredSize(1); }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

    std::unique_ptr<Component> Clone() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void CopyImage(const Image& o);

private:
    template <class T>
    void Set(T& field, T v) {
        if (field == v) return;
        field = v;
        SetVerticesDirty();
    }
    float PreferredSize(int axis) const;
    Vector4 DrawingDimensions(bool preserveAspect) const;
    Vector4 AdjustedBorders(Vector4 border, Rect adjusted) const;
    void GenerateSimple(VertexHelper& vh) const;
    void GenerateSliced(VertexHelper& vh) const;
    void GenerateTiled(VertexHelper& vh) const;
    void GenerateFilled(VertexHelper& vh) const;

    Ref<Sprite> sprite_;
    std::shared_ptr<Sprite> keptSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float pixelsPerUnitMultiplier_ = 1;
};

}  // namespace platform
