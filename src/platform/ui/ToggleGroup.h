#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

class Toggle;

// Keeps at most one of its active toggles on.
class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void set_allowSwitchOff(bool on) { allowSwitchOff_ = on; }

    // Turns the other toggles off; throws std::invalid_argument for a toggle
    // not in the group.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    // With switching off not allowed: the first toggle on when none is, only
    // the first of those on when several are.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }
    std::unique_ptr<Component> Clone() const override;

private:
    std::vector<Toggle*> Toggles() const;

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform
