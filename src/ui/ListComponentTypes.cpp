/*
 * Describes component types to the registry: for each, a kind name, a help text and the members
 * offered under a name. The calls chain on what Kind returns, and each one pairs a name string
 * with a pointer to a member, which marks a place in the class and touches no object. The compiler
 * checks the pointers, not the strings, so a renamed member breaks the build here while its string
 * has to be changed by hand.
 */
#include "ui/ListComponentTypes.h"


#include "platform/addressables/ComponentRegistry.h"
#include "platform/tween/Easing.h"
#include "platform/ui/UiComponentTypes.h"
#include "ui/ClickHandler.h"
#include "ui/DialogItem.h"
#include "ui/DragIn.h"
#include "ui/DragItemView.h"
#include "ui/DragSupport.h"
#include "ui/DropSupport.h"
#include "ui/EventHandler.h"
#include "ui/LongPressEventTrigger.h"
#include "ui/VerticalAnimateLayout.h"
#include "ui/ViewDialog.h"
#include "ui/ViewPopBar.h"

using namespace platform;
using CR = ComponentRegistry;

void RegisterListComponentTypes() {
    // The member pointers here and below need their members to be accessible from this free
    // function, so making one private stops the build.
    CR::Kind<EventHandler>("EventHandler", "Turns pointer input on its object into click, drag and drop calls of its script.")
        .Link("mScrollRect", &EventHandler::mScrollRect, "ScrollRect",
              "The scroll view that gets the drags that are not the item's own.");
    CR::Kind<LongPressEventTrigger>("LongPressEventTrigger", "Reports a press held long enough on its object.")
        .Field("durationOnPress", &LongPressEventTrigger::durationOnPress, "Seconds a press must last.")
        .Link("_scrollRect", &LongPressEventTrigger::_scrollRect, "ScrollRect",
              "The scroll view that gets the drag when the pointer moves away before then.");
    // No members are offered for this kind; the name and help text are the whole entry, as for
    // DropSupport and ClickHandler below.
    CR::Kind<DragIn>("DragIn", "Marks its object as a place an item can be dragged into.");
    CR::Kind<DragSupport>("DragSupport", "Lets its object be dragged out of a list.")
        .Link("dragIgnore", &DragSupport::dragIgnore, "", "An object whose presses do not start a drag.");
    CR::Kind<DropSupport>("DropSupport", "Takes items dropped on its object.");
    CR::Kind<ClickHandler>("ClickHandler", "Reports clicks on its object to its script.");
    CR::Kind<DragItemView>("DragItemView", "The picture that follows the pointer while an item is dragged.")
        .Link("root", &DragItemView::root, "RectTransform", "The rectangle that moves with the pointer.")
        .Link("rectTransform", &DragItemView::rectTransform, "RectTransform", "The dragged item's own rectangle.")
        .Link("itemImage", &DragItemView::itemImage, "Image", "The image that shows the dragged item.");
    // The spelling `_contenText` is the member's own, and the string repeats it.
    CR::Kind<DialogItem>("DialogItem", "One bubble of a bubble dialog: shows a text by an object, then goes.")
        .Field("_animInTime", &DialogItem::_animInTime, "Seconds the bubble takes to open.")
        .Field("_animOutTime", &DialogItem::_animOutTime, "Seconds the bubble takes to close.")
        .Link("_root", &DialogItem::_root, "", "The object shown while the bubble is up.")
        .Link("_contenText", &DialogItem::_contenText, "Text", "The text that shows the bubble's words.");
    // The link's type text is the kind name registered just above, so renaming that kind means
    // changing both.
    CR::Kind<ViewDialog>("ViewDialog", "Shows bubbles over objects, made from a bubble template.")
        .Link("_dialogItem", &ViewDialog::_dialogItem, "DialogItem",
              "The bubble template (usually inactive) that bubbles are cloned from.");
    {
        // Kept in a named variable, unlike the other entries, because LineGroupFields takes it as
        // an argument; the block ends its life before the next kind is opened.
        CR::Kind<VerticalAnimateLayout> k("VerticalAnimateLayout",
                                          "A vertical layout group whose children glide to their places.");
        LineGroupFields(k);
        // The range of `ease` ends one below kCount and follows the count by itself; its help text
        // spells out 35 and has to be edited when easings are added.
        k.Field("AnimateTime", &VerticalAnimateLayout::AnimateTime, "Seconds a child takes to reach its place.")
            .Enum("ease", &VerticalAnimateLayout::ease, CR::Range(0, Easing::kCount - 1),
                  "The easing of the glide, by number (0 to 35, as in the tween calls).")
            .Field("refreshTotalTime", &VerticalAnimateLayout::refreshTotalTime,
                   "Seconds the layout keeps refreshing after a change.");
    }
    CR::Kind<ViewPopBar>("ViewPopBar", "A toast bar that slides in with a message and hides again.")
        .Field("_showTime", &ViewPopBar::_showTime, "Seconds the bar takes to show.")
        .Field("_hideTime", &ViewPopBar::_hideTime, "Seconds the bar takes to hide.")
        .Link("_text", &ViewPopBar::_text, "Text", "The text that shows the message.")
        .Link("_image", &ViewPopBar::_image, "Image", "The bar's background.")
        .Link("_canvasGroup", &ViewPopBar::_canvasGroup, "CanvasGroup", "The group faded in and out.");
}
