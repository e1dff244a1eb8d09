#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

// A small helper a view template may carry on its root: its object, canvas
// group and rectangle, each looked up on first use, and the group's alpha and
// interactable switch. Without a canvas group the alpha reads 1 and the switch
// on, and writes do nothing.
class DlgBehavior : public platform::Behaviour {
public:
    platform::GameObject* GameObj();
    platform::CanvasGroup* CanvasGroup();
    platform::RectTransform* RectTransform();

    float Alpha();
    void SetAlpha(float alpha);
    bool Interactable();
    void SetInteractable(bool on);

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<DlgBehavior>(); }

private:
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::RectTransform> rectTransform;
    platform::Ref<platform::GameObject> gameObj;
};
