#pragma once

namespace platform {

class PointerEventData;

// The pointer events a component may receive; the event system finds the
// handlers by these interfaces.
#define QORO_POINTER_HANDLER(Interface, Method)    \
    class Interface {                              \
    public:                                        \
        virtual void Method(PointerEventData&) = 0; \
                                                   \
    protected:                                     \
        ~Interface() = default;                    \
    };

QORO_POINTER_HANDLER(IPointerEnterHandler, OnPointerEnter)
QORO_POINTER_HANDLER(IPointerExitHandler, OnPointerExit)
QORO_POINTER_HANDLER(IPointerDownHandler, OnPointerDown)
QORO_POINTER_HANDLER(IPointerUpHandler, OnPointerUp)
QORO_POINTER_HANDLER(IPointerClickHandler, OnPointerClick)
// Sent on the press to the object that would be dragged, before any drag.
QORO_POINTER_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag)
QORO_POINTER_HANDLER(IBeginDragHandler, OnBeginDrag)
QORO_POINTER_HANDLER(IDragHandler, OnDrag)
QORO_POINTER_HANDLER(IEndDragHandler, OnEndDrag)
QORO_POINTER_HANDLER(IDropHandler, OnDrop)
// Selection by the event system: sent to the object selected and to the one let go.
QORO_POINTER_HANDLER(ISelectHandler, OnSelect)
QORO_POINTER_HANDLER(IDeselectHandler, OnDeselect)

#undef QORO_POINTER_HANDLER

}  // namespace platform
