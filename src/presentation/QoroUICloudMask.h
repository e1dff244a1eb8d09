#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

// A curtain of clouds hung from the left or right edge in a jittered grid,
// faded in and out through the canvas group.
class QoroUICloudMask : public platform::Behaviour {
public:
    platform::Ref<platform::RectTransform> CloudPrefab;
    // Kept for the scripts; the layout does not use it.
    float GridWidth = 200;
    // Column spacing; its sign follows the side the clouds hang from.
    float GridSpacingX = 110;
    float GridSpacingY = 40;

    // Clouds hang from the left edge when x < y. Must come before Show and Hide.
    void Init(float x, float y);
    // Makes the clouds on first use; fades in over 0.2 s with tween, else at once.
    void Show(bool tween);
    // With tween the clouds go at once, without they fade out over 0.2 s.
    void Hide(bool tween);

    const std::vector<platform::Ref<platform::GameObject>>& clouds() const { return _clouds; }

    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;
    void OnDestroy() override;

private:
    void CreateClouds();
    void FadeTo(float alpha, bool tween);

    platform::Vector2 _range;
    platform::Ref<platform::CanvasGroup> _cg;
    std::vector<platform::Ref<platform::GameObject>> _clouds;
    platform::TweenRef _fade;
};
