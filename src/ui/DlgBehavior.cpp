/*
 * Gives a dialog cached access to its object, canvas group and rect transform, each looked up on
 * first use, and reads or sets alpha and interactability through the group.
 */
#include "ui/DlgBehavior.h"

#include "platform/engine/GameObject.h"

using namespace platform;

GameObject* DlgBehavior::GameObj() {
    if (!gameObj) gameObj = gameObject();
    return gameObj.get();
}

CanvasGroup* DlgBehavior::CanvasGroup() {
    // Retried on each call while none is found.
    if (!canvasGroup) canvasGroup = GetComponent<platform::CanvasGroup>();
    return canvasGroup.get();
}

RectTransform* DlgBehavior::RectTransform() {
    if (!rectTransform) rectTransform = dynamic_cast<platform::RectTransform*>(transform());
    return rectTransform.get();
}

float DlgBehavior::Alpha() {
    auto* g = CanvasGroup();
    // Without a group the dialog counts as fully opaque and interactable, and the setters do
    // nothing.
    return g ? g->alpha() : 1.0f;
}

void DlgBehavior::SetAlpha(float alpha) {
    if (auto* g = CanvasGroup()) g->set_alpha(alpha);
}

bool DlgBehavior::Interactable() {
    auto* g = CanvasGroup();
    return g ? g->interactable() : true;
}

void DlgBehavior::SetInteractable(bool on) {
    if (auto* g = CanvasGroup()) g->set_interactable(on);
}
