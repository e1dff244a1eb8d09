#include "ui/ListComponentTypes.h"

#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/text/Format.h"
#include "platform/tween/Easing.h"
#include "platform/ui/TemplateLinks.h"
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

namespace {

// A reference field given as a path to an object; T is taken from that object
// (GameObject itself when T is GameObject).
template <class T, class Owner>
void Link(Owner& owner, const CR::Fields& f, const char* name, Ref<T> Owner::*field) {
    if (!f.HasMember(name)) return;
    TemplateLinks::Defer(&owner, name, CR::GetString(f, name), [&owner, field, key = std::string(name)](GameObject& go) {
        T* target = nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            target = &go;
        else
            target = go.GetComponent<T>();
        if (!target) {
            Debug::LogError(Format("{0}: \"{1}\" has nothing for \"{2}\"", owner.gameObject()->name(), go.name(), key));
            return;
        }
        owner.*field = target;
    });
}

int GetEnum(const CR::Fields& f, const char* name, int def, int count) {
    int v = CR::GetInt(f, name, def);
    if (v < 0 || v >= count)
        throw std::invalid_argument(Format("field \"{0}\" must be 0 to {1}", name, count - 1));
    return v;
}

// The fields of the plain vertical layout group, read the same way:
// "padding" is [left, right, top, bottom].

}  // namespace

void RegisterListComponentTypes() {
    CR::Register<EventHandler>("EventHandler", [](EventHandler& h, const CR::Fields& f) {
        Link(h, f, "mScrollRect", &EventHandler::mScrollRect);
    });
    CR::Register<LongPressEventTrigger>("LongPressEventTrigger", [](LongPressEventTrigger& t, const CR::Fields& f) {
        t.durationOnPress = CR::GetFloat(f, "durationOnPress", t.durationOnPress);
        Link(t, f, "_scrollRect", &LongPressEventTrigger::_scrollRect);
    });
    CR::Register<DragIn>("DragIn");
    CR::Register<DragSupport>("DragSupport", [](DragSupport& s, const CR::Fields& f) {
        Link(s, f, "dragIgnore", &DragSupport::dragIgnore);
    });
    CR::Register<DropSupport>("DropSupport");
    CR::Register<ClickHandler>("ClickHandler");
    CR::Register<DragItemView>("DragItemView", [](DragItemView& v, const CR::Fields& f) {
        Link(v, f, "root", &DragItemView::root);
        Link(v, f, "rectTransform", &DragItemView::rectTransform);
        Link(v, f, "itemImage", &DragItemView::itemImage);
    });
    CR::Register<DialogItem>("DialogItem", [](DialogItem& d, const CR::Fields& f) {
        d._animInTime = CR::GetFloat(f, "_animInTime", d._animInTime);
        d._animOutTime = CR::GetFloat(f, "_animOutTime", d._animOutTime);
        Link(d, f, "_root", &DialogItem::_root);
        Link(d, f, "_contenText", &DialogItem::_contenText);
    });
    CR::Register<ViewDialog>("ViewDialog", [](ViewDialog& v, const CR::Fields& f) {
        Link(v, f, "_dialogItem", &ViewDialog::_dialogItem);
    });
    CR::Register<VerticalAnimateLayout>(
        "VerticalAnimateLayout", [](VerticalAnimateLayout& l, const CR::Fields& f) {
            platform::SetUpLineGroup(l, f);
            l.AnimateTime = CR::GetFloat(f, "AnimateTime", l.AnimateTime);
            l.ease = static_cast<Ease>(GetEnum(f, "ease", static_cast<int>(l.ease), Easing::kCount));
            l.refreshTotalTime = CR::GetFloat(f, "refreshTotalTime", l.refreshTotalTime);
        });
    CR::Register<ViewPopBar>("ViewPopBar", [](ViewPopBar& b, const CR::Fields& f) {
        b._showTime = CR::GetFloat(f, "_showTime", b._showTime);
        b._hideTime = CR::GetFloat(f, "_hideTime", b._hideTime);
        Link(b, f, "_text", &ViewPopBar::_text);
        Link(b, f, "_image", &ViewPopBar::_image);
        Link(b, f, "_canvasGroup", &ViewPopBar::_canvasGroup);
    });
}
