/*
 * Holds an opacity and three input flags as plain values with a copy operation. The setters only
 * store and notify nobody, so a change takes effect when a reader next asks.
 */
#pragma once
#include "platform/engine/Component.h"

namespace platform {

// Alpha and input switches shared by an object and its descendants.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    // Kept within 0..1: 1.5 is stored as 1 and -0.2 as 0.
    void set_alpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void set_blocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void set_ignoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    std::unique_ptr<Component> Clone() const override {
        auto g = std::make_unique<CanvasGroup>();
        g->alpha_ = alpha_;
        g->interactable_ = interactable_;
        g->blocksRaycasts_ = blocksRaycasts_;
        g->ignoreParentGroups_ = ignoreParentGroups_;
        return g;
    }

private:
    // The defaults describe a fully opaque group that accepts input and still heeds the groups
    // above it.
    float alpha_ = 1;
    bool interactable_ = true, blocksRaycasts_ = true, ignoreParentGroups_ = false;
};

}  // namespace platform
