/*
 * Forwards pointer events to optional callbacks and hands drag events on to the scroll view. The
 * capitalised drag callbacks receive pointer positions from the first event on, while onDrag and
 * onEndDrag receive movement deltas and onBeginDrag waits for the distance threshold. Disabling
 * the component clears the callbacks, so they must be set again afterwards.
 */
#include "ui/EventHandler.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/ui/PointerEventData.h"
#include "ui/RemapRef.h"

using namespace platform;

// Template references are made when the object wakes.

namespace {
float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

void EventHandler::OnBeginDrag(PointerEventData& data) {
    _beginDrag = true;
    _beginPos = data.position;
    if (OnBeginDragAction) OnBeginDragAction(data.position.x, data.position.y);
    if (mScrollRect) mScrollRect->OnBeginDrag(data);
}

void EventHandler::OnDrag(PointerEventData& data) {
    // The distance must exceed 35: from (100,100), a pointer at (121,128) is exactly 35 away and
    // does not count, while (100,136) does. onDrag below runs either way.
    if (_beginDrag && Distance(data.position, _beginPos) > DragDis) {
        // Reset before the call so the drag begins once, even if the callback drags again.
        ResetDrag();
        if (onBeginDrag) onBeginDrag();
    }
    if (onDrag) onDrag(data.delta.x, data.delta.y);
    if (OnDragAction) OnDragAction(data.position.x, data.position.y);
    if (mScrollRect) mScrollRect->OnDrag(data);
}

void EventHandler::OnEndDrag(PointerEventData& data) {
    // A drag that stayed inside the circle still reports its end, though onBeginDrag was not
    // called.
    ResetDrag();
    if (onEndDrag) onEndDrag(data.delta.x, data.delta.y);
    if (OnEndDragAction) OnEndDragAction(data.position.x, data.position.y);
    if (mScrollRect) mScrollRect->OnEndDrag(data);
}

void EventHandler::OnDrop(PointerEventData&) {
    if (onDrop) onDrop();
}

void EventHandler::OnPointerClick(PointerEventData&) {
    if (onClick) onClick();
    // Clicks are counted only while a double-click callback is set; onClick has already run for
    // each click of a pair.
    if (!onDoubleClick) return;
    float now = Time::realtimeSinceStartup();
    // Clicks at 10.0, 10.3 and 10.5 seconds give counts 1, then 2, which fires and resets to 0,
    // then 1, so a third quick click does not fire again.
    if (now - lastClickedTime <= CLICKINTERVAL) {
        if (++clickCount >= CLICKCOUNT) {
            clickCount = 0;
            onDoubleClick();
        }
    } else {
        clickCount = 1;
    }
    lastClickedTime = now;
}

void EventHandler::ClearCallbacks() {
    onBeginDrag = nullptr;
    onDrag = nullptr;
    onEndDrag = nullptr;
    onClick = nullptr;
    onDrop = nullptr;
    onDoubleClick = nullptr;
    OnBeginDragAction = nullptr;
    OnDragAction = nullptr;
    OnEndDragAction = nullptr;
    ResetDrag();
}

std::unique_ptr<Component> EventHandler::Clone() const {
    // Callbacks belong to the script that set them, not to copies.
    auto c = std::make_unique<EventHandler>();
    c->mScrollRect = mScrollRect;
    return c;
}

void EventHandler::RemapReferences(const ReferenceMap& map) { RemapRef(mScrollRect, map); }
