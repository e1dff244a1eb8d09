#pragma once
#include <limits>
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UiEvent.h"

// Fires after the pointer was held for a while, and again when that long press
// ends: on release, or when the pointer wanders off into a drag. Drags go on
// to the scroll view so a list under the press still scrolls.
class LongPressEventTrigger : public platform::UIBehaviour,
                              public platform::IPointerDownHandler,
                              public platform::IPointerUpHandler,
                              public platform::IBeginDragHandler,
                              public platform::IDragHandler,
                              public platform::IEndDragHandler {
public:
    platform::Ref<platform::ScrollRect> _scrollRect;
    float durationOnPress = 0.2f;
    float timePress = 0;
    bool timeChecked = false;
    bool longPressed = false;
    platform::UiEvent<> onLongPress, onLongPressCancel;

    static constexpr float DragDis = 35.0f;

    void Update() override;
    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;
    void OnBeginDrag(platform::PointerEventData& data) override;
    void OnDrag(platform::PointerEventData& data) override;
    void OnEndDrag(platform::PointerEventData& data) override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    static constexpr platform::Vector2 kNoDrag{std::numeric_limits<float>::infinity(),
                                               std::numeric_limits<float>::infinity()};
    void EndLongPress();
    void ResetDrag() {
        _beginDrag = false;
        _beginPos = kNoDrag;
    }

    bool _beginDrag = false;
    platform::Vector2 _beginPos = kNoDrag;
};
