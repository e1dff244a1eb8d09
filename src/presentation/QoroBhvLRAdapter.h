#pragma once
#include <memory>

#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "ui/LRAdapterBehaviour.h"

enum class LRAdapterType { Left = 0, Right = 1 };

// Moves its object sideways, away from the notch of a phone held in
// landscape, when the notch is on this object's side.
class QoroBhvLRAdapter : public LRAdapterBehaviour {
public:
    LRAdapterType AdapterType = LRAdapterType::Left;

    void OnLROrientationChanged(platform::ScreenOrientation ori, float pixs) override;

    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<platform::Component> Clone() const override;

private:
    platform::Ref<platform::RectTransform> _rect;
};
