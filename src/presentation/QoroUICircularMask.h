#pragma once
#include <memory>

#include "platform/addressables/Material.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

// A circular reveal drawn by the image's material: sets the circle's centre
// ("_Center") and radius ("_Silder"), and animates the radius from
// Range + RangeOffset to Range each time it is shown.
class QoroUICircularMask : public platform::Behaviour {
public:
    // Fractions of the rectangle's size.
    platform::Vector2 Anchor;
    // The centre relative to Anchor, in the rectangle's units.
    platform::Vector2 AnchorPos;
    int Range = 0;
    // Radius units per second; the sign is the direction.
    int Speed = 0;
    int RangeOffset = 0;

    void Show();
    void SetMaskAnchorPos(float x, float y);
    void SetMaskAnchorPosX(float x);
    void SetMaskAnchorPosY(float y);

    // The radius last given to the material.
    int range() const { return _range; }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    std::unique_ptr<platform::Component> Clone() const override;

private:
    void SetCenter();

    platform::Ref<platform::Material> _material;
    float _floatRange = 0;
    int _range = 0;
    platform::Ref<platform::RectTransform> _rect;
    platform::Vector2 _screenSize;
};
