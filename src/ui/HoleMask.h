#pragma once
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

// A full-size dimming graphic with a rectangular hole over a target element
// (a tutorial spotlight); presses inside the hole reach what lies below.
class HoleMask : public platform::Graphic {
public:
    platform::Ref<platform::RectTransform> hole;
    platform::Ref<platform::RectTransform> target;
    bool isTargetOnTopUi = false;

    // With `follow` the hole tracks the target every frame, else it is placed once.
    void HoleFor(platform::RectTransform* targetRect, bool isTop, bool follow);
    void StopHole();
    // The hole's corners in the mask's local space; (0, 0) and (0, 0) mean no hole.
    void SetTarget(float minX, float minY, float maxX, float maxY);
    void LocHoleToTarget(platform::RectTransform* targetRect);
    platform::Vector2 targetMin() const { return _targetMin; }
    platform::Vector2 targetMax() const { return _targetMax; }

    bool Raycast(platform::Vector2 screenPoint, const platform::Camera* eventCamera) const override;
    void Update() override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    void OnPopulateMesh(platform::VertexHelper& vh) override;

private:
    platform::Vector2 _targetMin, _targetMax;
};
