#pragma once
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

// Pointer input for a headless host or a test: presses, moves and releases
// at screen points, queued and taken by the event system on its next frame,
// in order.
class TestInputDriver {
public:
    struct Action {
        enum class Kind { Press, Move, Release };
        Kind kind;
        Vector2 position;
        int pointerId;
        InputButton button;
    };

    void Press(Vector2 screenPoint, int pointerId = 0, InputButton button = InputButton::Left) {
        actions_.push_back({Action::Kind::Press, screenPoint, pointerId, button});
    }
    void Move(Vector2 screenPoint, int pointerId = 0) {
        actions_.push_back({Action::Kind::Move, screenPoint, pointerId, InputButton::Left});
    }
    void Release(Vector2 screenPoint, int pointerId = 0) {
        actions_.push_back({Action::Kind::Release, screenPoint, pointerId, InputButton::Left});
    }
    // A press and a release at one point.
    void Tap(Vector2 screenPoint, int pointerId = 0) {
        Press(screenPoint, pointerId);
        Release(screenPoint, pointerId);
    }

    bool empty() const { return actions_.empty(); }
    std::vector<Action> Take() {
        std::vector<Action> out;
        out.swap(actions_);
        return out;
    }

private:
    std::vector<Action> actions_;
};

}  // namespace platform
