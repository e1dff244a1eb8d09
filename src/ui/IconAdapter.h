#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

// Scales an icon designed at 152 x 152 to its parent's size, in the ten frames
// after it is enabled, while the parent's layout settles.
class IconAdapter : public platform::Behaviour {
public:
    void ResetSize();
    // The editor's reset of the component.
    void Reset();

    void OnEnable() override;
    void LateUpdate() override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    platform::Ref<platform::RectTransform> _parentRect;
    platform::Vector2 _scale{1, 1};
    platform::Vector2 _standarSize{152, 152};
    platform::Ref<platform::Transform> _selfTran;
    int _refreshTimes = 10;
};
