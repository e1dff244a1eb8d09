/*
 * Drives the event system with queued taps, presses, moves and releases, and checks which objects
 * hear about them and in what order. Each test builds canvases and boxes at known screen points,
 * queues input, then runs a frame in which the system raycasts and calls the handlers. The
 * handlers append "name:event" to a shared log, which is compared whole, so an extra, missing or
 * misplaced call fails the test. A manual clock makes the time between clicks exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {

// Outlives a fixture, so SetUp empties it. Tests also clear it between phases, so that one
// expectation covers one burst of input.
std::vector<std::string> events;

void Log(const Component* c, const char* what) { events.push_back(c->gameObject()->name() + ":" + what); }

// Implements no drag interface, so a drag that starts on such an object has to be taken by an
// ancestor that does.
struct Clicker : Behaviour, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler,
                 IPointerClickHandler {
    int lastClickCount = 0;
    void OnPointerEnter(PointerEventData&) override { Log(this, "enter"); }
    void OnPointerExit(PointerEventData&) override { Log(this, "exit"); }
    void OnPointerDown(PointerEventData&) override { Log(this, "down"); }
    void OnPointerUp(PointerEventData&) override { Log(this, "up"); }
    void OnPointerClick(PointerEventData& d) override {
        lastClickCount = d.clickCount;
        Log(this, "click");
    }
};

// Implements no enter, exit, down, up or click interface, so those events leave no entry under its
// name in the log.
struct Dragger : Behaviour, IInitializePotentialDragHandler, IBeginDragHandler, IDragHandler, IEndDragHandler,
                 IDropHandler {
    void OnInitializePotentialDrag(PointerEventData&) override { Log(this, "init"); }
    void OnBeginDrag(PointerEventData&) override { Log(this, "begin"); }
    void OnDrag(PointerEventData&) override { Log(this, "drag"); }
    void OnEndDrag(PointerEventData&) override { Log(this, "end"); }
    void OnDrop(PointerEventData&) override { Log(this, "drop"); }
};

struct UiEventSystemTest : ::testing::Test {
    // Borrowed: ownership moves to the engine in SetUp, so this must not be used once the engine
    // is reset.
    ManualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    EventSystem* system = nullptr;

    void SetUp() override {
        Screen::Reset();
        events.clear();
        auto c = std::make_unique<ManualClock>();
        // The raw pointer has to be taken before the move below, which leaves `c` empty.
        clock = c.get();
        engine = std::make_unique<Engine>(std::move(c));
        system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override {
        engine.reset();
        Screen::Reset();
    }

    static Canvas* AddCanvas(const std::string& name, int sortingOrder) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->set_sortingOrder(sortingOrder);
        go->AddComponent<GraphicRaycaster>();
        return canvas;
    }
    // An image centred on a screen point; canvases here are screen-sized at scale 1.
    static Image* AddBox(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent->transform());
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->set_sizeDelta(size);
        // Measuring from the parent's position lets callers give screen points at any depth: a box
        // at {200, 200} inside a parent centred there gets the offset {0, 0}. This relies on the
        // box keeping centred anchors and pivot.
        Vector3 origin = static_cast<RectTransform*>(parent->transform())->position();
        rt->set_anchoredPosition(centre - Vector2{origin.x, origin.y});
        return go->AddComponent<Image>();
    }
    std::vector<std::string> Hits(Vector2 at) const {
        PointerEventData data;
        data.position = at;
        std::vector<RaycastResult> results;
        system->RaycastAll(data, results);
        std::vector<std::string> names;
        // Keeps the order of the raycast results, frontmost first, which is what the ordering test
        // compares.
        for (auto& r : results) names.push_back(r.gameObject->name());
        return names;
    }
    void Frame() {
        // Input waits in the queue until the step, and two successive calls lie 0.05 s apart,
        // which the click counting test depends on.
        clock->Advance(0.05);
        engine->Step();
    }
};

TEST_F(UiEventSystemTest, RaycastOrdersBySortingOrderThenDrawOrder) {
    Canvas* back = AddCanvas("back", 0);
    Canvas* front = AddCanvas("front", 5);
    AddBox("first", back->gameObject(), {100, 100}, {50, 50});
    Image* second = AddBox("second", back->gameObject(), {100, 100}, {50, 50});
    AddBox("child", second->gameObject(), {100, 100}, {20, 20});
    Image* top = AddBox("top", front->gameObject(), {100, 100}, {50, 50});
    EXPECT_EQ(Hits({100, 100}), (std::vector<std::string>{"top", "child", "second", "first"}));
    // 20 to the right of the centre is outside the child, which reaches 10, but inside the 50-wide
    // boxes, which reach 25.
    EXPECT_EQ(Hits({120, 100}), (std::vector<std::string>{"top", "second", "first"}));
    EXPECT_TRUE(Hits({500, 500}).empty());

    // A nested canvas that sorts on its own goes by its own order, with its own raycaster.
    GameObject* popup = GameObject::CreateWith<RectTransform>("popup", back->transform());
    static_cast<RectTransform*>(popup->transform())->set_sizeDelta({1280, 720});
    auto* nested = popup->AddComponent<Canvas>();
    nested->set_overrideSorting(true);
    nested->set_sortingOrder(10);
    popup->AddComponent<GraphicRaycaster>();
    AddBox("popupBox", popup, {100, 100}, {50, 50});
    EXPECT_EQ(Hits({100, 100}).front(), "popupBox");

    // Three changes are seen in one cast. Order -1 puts the popup behind the back canvas's 0, so
    // its box comes last; the group takes "top" out; and "second" stops being a target without
    // hiding its child, which is still hit.
    nested->set_sortingOrder(-1);
    top->gameObject()->AddComponent<CanvasGroup>()->set_blocksRaycasts(false);
    second->set_raycastTarget(false);
    EXPECT_EQ(Hits({100, 100}), (std::vector<std::string>{"child", "first", "popupBox"}));
}

TEST_F(UiEventSystemTest, ClickGoesToTheNearestHandlerAndEnterToEveryObject) {
    Canvas* canvas = AddCanvas("canvas", 0);
    canvas->gameObject()->AddComponent<Clicker>();
    Image* panel = AddBox("panel", canvas->gameObject(), {200, 200}, {100, 100});
    panel->gameObject()->AddComponent<Clicker>();
    AddBox("label", panel->gameObject(), {200, 200}, {40, 40});
    Image* other = AddBox("other", canvas->gameObject(), {600, 200}, {100, 100});
    other->gameObject()->AddComponent<Clicker>();

    // The label is hit first but has no handler, so down, up and click climb to the panel, the
    // nearest ancestor with one. Enter and exit instead reach both the panel and the canvas,
    // innermost first. The exits at the end come because the tap's pointer is gone after its
    // release.
    system->input().Tap({200, 200});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"panel:enter", "canvas:enter", "panel:down", "panel:up", "panel:click",
                                                "panel:exit", "canvas:exit"}));

    // Released over another object: the press is let go, no click.
    events.clear();
    // The canvas holds both boxes, so crossing from one to the other gives it no exit or second
    // enter. The up still goes to the panel, where the press began, although the pointer is now
    // over "other".
    system->input().Press({200, 200});
    system->input().Move({600, 200});
    system->input().Release({600, 200});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"panel:enter", "canvas:enter", "panel:down", "panel:exit",
                                                "other:enter", "panel:up", "other:exit", "canvas:exit"}));
}

TEST_F(UiEventSystemTest, DragPassesTheThresholdThenDropsOnWhatLiesBelow) {
    Canvas* canvas = AddCanvas("canvas", 0);
    Image* list = AddBox("list", canvas->gameObject(), {200, 200}, {300, 300});
    list->gameObject()->AddComponent<Dragger>();
    Image* item = AddBox("item", list->gameObject(), {200, 200}, {50, 50});
    item->gameObject()->AddComponent<Clicker>();
    Image* bin = AddBox("bin", canvas->gameObject(), {800, 200}, {100, 100});
    bin->gameObject()->AddComponent<Dragger>();

    // The item has no drag handler, so the press splits: the item hears the down, and the list,
    // its parent, hears that a drag may follow.
    system->input().Press({200, 200});
    system->input().Move({205, 200});  // under the threshold: still a press
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"item:enter", "item:down", "list:init"}));

    events.clear();
    // The first move is 20 from the press, which starts the drag while the pointer is still over
    // the item (it spans 175 to 225). The second leaves the item, so its exit comes before that
    // move's drag call. On release the drop goes to the bin under the pointer, and then the end
    // goes to the list that owns the drag.
    system->input().Move({220, 200});
    system->input().Move({800, 200});
    system->input().Release({800, 200});
    Frame();
    // The drag takes the pointer from the item (it hears the pointer go up, and gets no click).
    EXPECT_EQ(events, (std::vector<std::string>{"list:begin", "item:up", "list:drag", "item:exit", "list:drag",
                                                "bin:drop", "list:end"}));
}

TEST_F(UiEventSystemTest, QuickPressesOnTheSameObjectCountAsOneMoreClick) {
    Canvas* canvas = AddCanvas("canvas", 0);
    auto* clicker = AddBox("button", canvas->gameObject(), {100, 100}, {50, 50})->gameObject()->AddComponent<Clicker>();
    system->input().Tap({100, 100});
    Frame();
    system->input().Tap({100, 100});
    Frame();
    EXPECT_EQ(clicker->lastClickCount, 2);
    // The first two taps were 0.05 s apart and counted together. This pause and the next frame's
    // own advance put the third 0.55 s after the second, long enough for the count to start again
    // at 1.
    clock->Advance(0.5);
    system->input().Tap({100, 100});
    Frame();
    EXPECT_EQ(clicker->lastClickCount, 1);

    // Only the current event system takes input; a disabled one takes none.
    events.clear();
    // The tap below is queued on the disabled system itself, and the step must not turn it into
    // any handler call.
    system->set_enabled(false);
    system->input().Tap({100, 100});
    Frame();
    EXPECT_TRUE(events.empty());
}

}  // namespace
