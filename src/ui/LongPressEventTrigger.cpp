/*
 * Times a held pointer and turns it into a pair of events. Pointer down starts the timer and
 * Update advances it until onLongPress fires. EndLongPress, reached by release or a long enough
 * drag, stops the timer and fires the cancel event only if the long press had fired.
 */
#include "ui/LongPressEventTrigger.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/ui/PointerEventData.h"
#include "ui/RemapRef.h"

using namespace platform;

// Template references are made when the object wakes.

void LongPressEventTrigger::Update() {
    if (!timeChecked) return;
    timePress += Time::deltaTime();
    if (timePress < durationOnPress) return;
    longPressed = true;
    // Stopping the timer before the event limits it to one call per press.
    timeChecked = false;
    onLongPress.Invoke();
}

void LongPressEventTrigger::OnPointerDown(PointerEventData&) {
    timePress = 0;
    timeChecked = true;
    longPressed = false;
}

void LongPressEventTrigger::EndLongPress() {
    timeChecked = false;
    if (longPressed) {
        // Cleared first, so a release after a drag that already ended the press does not cancel
        // twice.
        longPressed = false;
        onLongPressCancel.Invoke();
    }
}

void LongPressEventTrigger::OnPointerUp(PointerEventData&) {
    EndLongPress();
    ResetDrag();
}

void LongPressEventTrigger::OnBeginDrag(PointerEventData& data) {
    _beginDrag = true;
    _beginPos = data.position;
    if (_scrollRect) _scrollRect->OnBeginDrag(data);
}

void LongPressEventTrigger::OnDrag(PointerEventData& data) {
    // Measured from where the drag began, not from the press: 30 across and 20 down is about 36,
    // which exceeds 35.
    if (_beginDrag && std::hypot(data.position.x - _beginPos.x, data.position.y - _beginPos.y) > DragDis) {
        EndLongPress();
        ResetDrag();
    }
    if (_scrollRect) _scrollRect->OnDrag(data);
}

void LongPressEventTrigger::OnEndDrag(PointerEventData& data) {
    if (_scrollRect) _scrollRect->OnEndDrag(data);
}

std::unique_ptr<Component> LongPressEventTrigger::Clone() const {
    auto c = std::make_unique<LongPressEventTrigger>();
    c->_scrollRect = _scrollRect;
    c->durationOnPress = durationOnPress;
    c->onLongPress = onLongPress.PersistentCopy();
    c->onLongPressCancel = onLongPressCancel.PersistentCopy();
    return c;
}

void LongPressEventTrigger::RemapReferences(const ReferenceMap& map) { RemapRef(_scrollRect, map); }
