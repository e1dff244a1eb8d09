#pragma once

// Registers the template kinds of the input helpers, the bubble dialogs and
// the toast bar: "EventHandler", "LongPressEventTrigger", "DragIn",
// "DragSupport", "DropSupport", "ClickHandler", "DialogItem", "ViewDialog",
// "ViewPopBar", "VerticalAnimateLayout".
void RegisterListComponentTypes();
