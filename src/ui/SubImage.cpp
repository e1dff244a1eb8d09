/*
 * Sets the uv width to the slider's value on a size change, looking for the slider on the
 * grandparent object while none is linked.
 */
#include "ui/SubImage.h"

#include "platform/engine/GameObject.h"
#include "ui/RemapRef.h"

using namespace platform;

void SubImage::OnRectTransformDimensionsChange() {
    RawImage::OnRectTransformDimensionsChange();
    if (!_BloodSlider) {
        GameObject* parent = gameObject()->parent();
        GameObject* grand = parent ? parent->parent() : nullptr;
        if (grand) _BloodSlider = grand->GetComponent<Slider>();
    }
    // At a value of 0.25 the image shows the left quarter of its texture.
    if (_BloodSlider) set_uvRect({0, 0, _BloodSlider->value(), 1});
}

std::unique_ptr<Component> SubImage::Clone() const {
    auto c = std::make_unique<SubImage>();
    c->CopyRawImage(*this);
    c->_BloodSlider = _BloodSlider;
    return c;
}

void SubImage::RemapReferences(const ReferenceMap& map) {
    RawImage::RemapReferences(map);
    RemapRef(_BloodSlider, map);
}
