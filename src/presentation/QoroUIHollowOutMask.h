#pragma once
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

// Covers its rectangle except for a rectangular hole around a target object.
// The hole follows the target only when SetTarget is called.
class QoroUIHollowOutMask : public platform::Graphic {
public:
    // A null target gives a full cover.
    void SetTarget(platform::Transform* target, platform::Vector3 offset, float width, float height);

    platform::Vector3 targetMin() const { return _targetMin; }
    platform::Vector3 targetMax() const { return _targetMax; }

    void Awake() override;
    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void OnPopulateMesh(platform::VertexHelper& vh) override;

private:
    void Refresh();
    void SetCorners(platform::Vector3 min, platform::Vector3 max);
    platform::Vector3 TargetCenter() const;

    platform::Ref<platform::Transform> _target;
    platform::Vector3 _offset;
    platform::Vector3 _size;
    platform::Vector3 _targetMin, _targetMax;
    bool _canRefresh = true;
    platform::Ref<platform::RectTransform> _cacheTrans;
};
