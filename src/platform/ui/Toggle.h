#pragma once
#include <memory>

#include "platform/engine/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class ToggleGroup;

// An on/off switch that a click flips. In a group, at most one is on; one
// stays on unless the group allows all off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    using ToggleEvent = UiEvent<bool>;

    bool isOn() const { return isOn_; }
    // Tells the listeners when the value changes.
    void set_isOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void set_group(ToggleGroup* g) { SetToggleGroup(g, true); }
    ToggleEvent& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void SetToggleGroup(ToggleGroup* g, bool setMember);

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    ToggleEvent onValueChanged_;
};

}  // namespace platform
