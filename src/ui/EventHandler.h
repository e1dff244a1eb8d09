#pragma once
#include <functional>
#include <limits>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

// Script-facing pointer callbacks for one UI object: a drag that counts as
// begun only after it leaves a small circle, clicks, double clicks and drops.
// Drag events are also handed to a scroll view, so a draggable entry of a list
// still scrolls the list.
class EventHandler : public platform::Behaviour,
                     public platform::IDragHandler,
                     public platform::IBeginDragHandler,
                     public platform::IEndDragHandler,
                     public platform::IPointerClickHandler,
                     public platform::IDropHandler {
public:
    using Action = std::function<void()>;
    using Action2 = std::function<void(float, float)>;

    Action onBeginDrag;
    Action2 onDrag;
    Action2 onEndDrag;
    Action onClick, onDrop, onDoubleClick;
    platform::Ref<platform::ScrollRect> mScrollRect;
    Action2 OnBeginDragAction, OnDragAction, OnEndDragAction;
    int clickCount = 0;
    float lastClickedTime = 0;

    static constexpr float CLICKINTERVAL = 0.5f;
    static constexpr int CLICKCOUNT = 2;
    static constexpr float DragDis = 35.0f;

    void OnDrag(platform::PointerEventData& data) override;
    void OnBeginDrag(platform::PointerEventData& data) override;
    void OnEndDrag(platform::PointerEventData& data) override;
    void OnPointerClick(platform::PointerEventData& data) override;
    void OnDrop(platform::PointerEventData& data) override;

    // Drops every callback and the drag record; the scroll view stays.
    void ClearCallbacks();
    void OnDisable() override { ClearCallbacks(); }
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    static constexpr platform::Vector2 kNoDrag{std::numeric_limits<float>::infinity(),
                                               std::numeric_limits<float>::infinity()};
    void ResetDrag() {
        _beginDrag = false;
        _beginPos = kNoDrag;
    }

    bool _beginDrag = false;
    platform::Vector2 _beginPos = kNoDrag;
};
