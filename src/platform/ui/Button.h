#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/UIBehaviour.h"

namespace platform {

// A clickable control: run-time click listeners and an interactable switch.
class Button : public UIBehaviour {
public:
    // The listeners of a click, called in the order they were added.
    class ClickEvent {
    public:
        // Answers a token for RemoveListener.
        int AddListener(std::function<void()> listener);
        void RemoveListener(int token);
        void RemoveAllListeners() { listeners_.clear(); }
        int listenerCount() const { return static_cast<int>(listeners_.size()); }
        // Listeners added or removed by a listener take effect from the next call.
        void Invoke() const;

    private:
        int nextToken_ = 1;
        std::vector<std::pair<int, std::function<void()>>> listeners_;
    };

    ClickEvent& onClick() { return onClick_; }
    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }

    // A click on the button: the listeners run when it is active, enabled and
    // interactable. Answers whether they ran.
    bool Click();

    // The settings are copied; run-time listeners stay with the original.
    std::unique_ptr<Component> Clone() const override;

private:
    ClickEvent onClick_;
    bool interactable_ = true;
};

}  // namespace platform
