#pragma once
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

// Authoring tool for the anchor points of scene coins: orders its children
// from top to bottom, scales each by its height in the area (smaller towards
// the top, as if further away), gives each a coin to look at and marks it.
class QoroBhvSceneEditorHelper : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> SceneCoinPrefab;
    float MinSceneCoinScale = 0.2f;
    float AddSceneCoinScale = 0.4f;

    void SetCoinsPosition();
    void ClearCoinsPosition();
    // Orders higher anchored positions first.
    static int CompareRectTransformAnchoredPosY(const platform::RectTransform* l, const platform::RectTransform* r);

    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;
};
