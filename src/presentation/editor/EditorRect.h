#pragma once
#include <cmath>
#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

// The rect transform of an editor object; templates without one are broken.
inline platform::RectTransform& EditorRect(const platform::Component& c) {
    auto* rect = dynamic_cast<platform::RectTransform*>(c.transform());
    if (!rect) throw std::logic_error(c.name() + " has no rect transform");
    return *rect;
}

// The object's turn about the view axis, 0 up to 360 degrees. The angle read
// back from a rotation is off by a few ulps, and records keep tenths of a
// degree truncated, so unrounded every save and deal would lose a tenth.
inline float EditorZAngle(const platform::Transform& t) {
    float z = std::round(t.localRotation().eulerAngles().z * 1000.0f) / 1000.0f;
    return z >= 360.0f ? z - 360.0f : z;
}
