/*
 * Turns queued input actions into pointer events on the objects under the pointer. Update takes
 * the actions and Process handles each in turn: it refreshes the pointer's position, raycasts,
 * then runs the press, release, hover and drag steps. What is pressed, dragged or hovered lives in
 * one PointerEventData per pointer id, kept from one action to the next. Enabled systems share a
 * list, and only the first in it reads input.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/GraphicRaycaster.h"

namespace platform {

namespace {

// Presses on the same object closer together than this count as one more click.
constexpr float kMultiClickSeconds = 0.3f;

// The list is built on first use, so it does not depend on the order in which static objects are
// initialised.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}

// Gives the closest object that is a or above it and also b or above it; null when they share none
// or either is null.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    auto& list = Systems();
    // Entries whose system is gone are dropped first, so the front one can be used.
    std::erase_if(list, [](const Ref<EventSystem>& s) { return !s; });
    return list.empty() ? nullptr : list.front().get();
}

void EventSystem::OnEnable() {
    auto& list = Systems();
    // Enabling twice must not list a system twice. One that was disabled rejoins at the end,
    // behind those still enabled.
    if (std::none_of(list.begin(), list.end(), [this](const Ref<EventSystem>& s) { return s.get() == this; }))
        list.emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase_if(Systems(), [this](const Ref<EventSystem>& s) { return !s || s.get() == this; });
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    results.clear();
    for (GraphicRaycaster* r : GraphicRaycaster::All()) r->Raycast(data, results);
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.rootCanvas == b.rootCanvas && a.depth != b.depth) return a.depth > b.depth;
        return false;
    });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // False for an unknown pointer and also after a release, which clears pointerEnter.
    return it != pointers_.end() && it->second->pointerEnter;
}

void EventSystem::SetSelectedGameObject(GameObject* go, PointerEventData* data) {
    // A handler that selects again while being told is ignored.
    if (selecting_ || go == selected_.get()) return;
    selecting_ = true;
    PointerEventData fallback;
    PointerEventData& d = data ? *data : fallback;
    ExecuteEvents::Execute<IDeselectHandler>(selected_.get(), d, &IDeselectHandler::OnDeselect);
    // The old object hears of its deselection while it is still the selected one; the new object
    // is already selected when it is told.
    selected_ = go;
    ExecuteEvents::Execute<ISelectHandler>(go, d, &ISelectHandler::OnSelect);
    selecting_ = false;
}

Vector2 EventSystem::PointerPosition(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? Vector2{} : it->second->position;
}

PointerEventData& EventSystem::Pointer(int id) {
    // The lookup creates an empty slot for a new id. The data sits behind a pointer, so the
    // returned reference stays good when other pointers are added.
    auto& p = pointers_[id];
    if (!p) {
        p = std::make_unique<PointerEventData>();
        p->pointerId = id;
    }
    return *p;
}

void EventSystem::Update() {
    if (current() != this) return;
    for (const TestInputDriver::Action& a : input_.Take()) {
        // A handler run by an earlier action may destroy or disable this system, so this is
        // checked before each action; the rest of the batch is then dropped.
        if (IsDestroyed() || !isActiveAndEnabled()) return;
        Process(a);
    }
}

void EventSystem::Process(const TestInputDriver::Action& a) {
    using Kind = TestInputDriver::Action::Kind;
    PointerEventData& data = Pointer(a.pointerId);
    // Only a press sets the button, so the moves and the release after it still report the button
    // that went down.
    if (a.kind == Kind::Press) data.button = a.button;
    // Must come before the position is overwritten: from (10, 10) to (14, 13) the delta is (4, 3).
    data.delta = a.position - data.position;
    data.position = a.position;
    std::vector<RaycastResult> hits;
    RaycastAll(data, hits);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();

    switch (a.kind) {
        case Kind::Press:
            Press(data, over);
            break;
        case Kind::Release:
            Release(data, over);
            return;  // a lifted finger hovers over nothing
        case Kind::Move:
            break;
    }
    HandlePointerExitAndEnter(data, over);
    Drag(data);
}

void EventSystem::Press(PointerEventData& data, GameObject* over) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    // A press away from the selected object clears the selection. It never selects the new object;
    // that is left to the handlers.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr, &data);
    // The object is entered before it is pressed, so a touch that arrives without a move still
    // gets its enter event first.
    if (data.pointerEnter.get() != over) HandlePointerExitAndEnter(data, over);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, &IPointerDownHandler::OnPointerDown);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // An object that handles clicks but not presses still counts as pressed, which lets its clicks
    // be counted.
    if (!pressed) pressed = click;

    float now = Time::unscaledTime();
    // The time is measured from the previous press, not the first: presses on one object at 1.0,
    // 1.2 and 1.6 s count 1, 2 and then 1 again, as the last gap is 0.4 s.
    if (pressed && pressed == data.lastPress() && now - data.clickTime < kMultiClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;

    data.set_pointerPress(pressed);
    data.pointerClick = click;
    data.rawPointerPress = over;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (data.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(data.pointerDrag.get(), data,
                                                                &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// The order is pointer up, then a click or a drop but not both, then end of drag, then exit from
// everything hovered.
void EventSystem::Release(PointerEventData& data, GameObject* over) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress(), data, &IPointerUpHandler::OnPointerUp);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    bool dragged = data.pointerDrag && data.dragging;
    // A click needs the same click handler under the pointer at press and release; sliding off the
    // object before letting go gives none.
    if (data.pointerClick && data.pointerClick.get() == click && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(click, data, &IPointerClickHandler::OnPointerClick);
    else if (dragged)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, &IDropHandler::OnDrop);
    data.eligibleForClick = false;
    data.set_pointerPress(nullptr);
    data.rawPointerPress = nullptr;
    data.pointerClick = nullptr;
    // Sent before the drag state is cleared, so the handler still sees dragging and pointerDrag.
    if (dragged) ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), data, &IEndDragHandler::OnEndDrag);
    data.dragging = false;
    data.pointerDrag = nullptr;
    HandlePointerExitAndEnter(data, nullptr);
}

void EventSystem::Drag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        Vector2 d = data.pressPosition - data.position;
        float threshold = static_cast<float>(pixelDragThreshold_);
        // Squared lengths are compared to avoid a square root: with a threshold of 10, a move of
        // (6, 8) gives 100 against 100 and starts the drag.
        if (!data.useDragThreshold || d.x * d.x + d.y * d.y >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.get(), data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    // The move that starts a drag continues below, so OnBeginDrag is followed by OnDrag within the
    // same action.
    if (!data.dragging) return;
    // A drag takes the pointer from what it pressed: no click follows.
    if (data.pointerPress() != data.pointerDrag.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.set_pointerPress(nullptr);
        data.rawPointerPress = nullptr;
        data.pointerClick = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), data, &IDragHandler::OnDrag);
}

// Only the branches that differ are told: moving from one child of a panel to another exits the
// first and enters the second, while the panel hears nothing. With no target, or nothing entered
// so far, all the hovered objects are exited first.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* target) {
    if (!target || !data.pointerEnter) {
        // Everything entered is left, innermost first.
        auto hovered = std::move(data.hovered);
        data.hovered.clear();
        std::vector<GameObject*> order;
        for (GameObject* g = data.pointerEnter.get(); g; g = g->parent())
            if (std::any_of(hovered.begin(), hovered.end(), [g](const Ref<GameObject>& h) { return h.get() == g; }))
                order.push_back(g);
        // Hovered objects no longer on the parent chain, for instance after being moved elsewhere,
        // still get their exit, after the others.
        for (auto& h : hovered)
            if (h && std::find(order.begin(), order.end(), h.get()) == order.end()) order.push_back(h.get());
        // Held as references rather than raw pointers, since an exit handler may destroy an object
        // later in the list.
        std::vector<Ref<GameObject>> left(order.begin(), order.end());
        for (auto& g : left) ExecuteEvents::Execute<IPointerExitHandler>(g.get(), data, &IPointerExitHandler::OnPointerExit);
        if (!target) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == target) return;
    GameObject* common = FindCommonRoot(data.pointerEnter.get(), target);
    for (GameObject* g = data.pointerEnter.get(); g && g != common; g = g->parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(g, data, &IPointerExitHandler::OnPointerExit);
        std::erase_if(data.hovered, [g](const Ref<GameObject>& h) { return !h || h.get() == g; });
    }
    data.pointerEnter = target;
    for (GameObject* g = target; g && g != common; g = g->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(g, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(g);
    }
}

// Only the drag threshold is copied; pointers, selection and queued input stay with the original.
std::unique_ptr<Component> EventSystem::Clone() const {
    auto e = std::make_unique<EventSystem>();
    e->pixelDragThreshold_ = pixelDragThreshold_;
    return e;
}

}  // namespace platform
