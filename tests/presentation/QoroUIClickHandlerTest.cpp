/*
 * Sends pointer taps through an event system, a canvas and its raycaster to a click handler, and
 * checks which bound callback they reach. SetUp builds the scene and runs one frame; Tap queues
 * the input and runs another, so a test can read the outcome as soon as Tap returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "presentation/QoroUIClickHandler.h"
#include "presentation/PresentationFixture.h"

using namespace platform;

namespace {

struct ClickHandlerTest : PresentationTest {
    EventSystem* events = nullptr;
    QoroUIClickHandler* handler = nullptr;

    void SetUp() override {
        PresentationTest::SetUp();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        RectTransform* canvas = NewRect("Canvas");
        canvas->gameObject()->AddComponent<Canvas>();
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
        RectTransform* button = NewRect("Button", canvas, {200, 100});
        button->gameObject()->AddComponent<Image>();
        handler = button->gameObject()->AddComponent<QoroUIClickHandler>();
        Frame();
    }
    void Tap() {
        // The button was given no position and lies over the screen's centre, (640, 360), which
        // its 200 by 100 rectangle covers.
        events->input().Tap({640, 360});
        Frame();
    }
};

}  // namespace

TEST_F(ClickHandlerTest, ClicksReachTheBoundCallback) {
    Tap();  // nothing bound: nothing happens
    std::vector<Vector2> first, second;
    handler->BindOnClick([&](PointerEventData& e) { first.push_back(e.position); });
    Tap();
    // Binding again replaces the earlier callback instead of adding to it: the next tap lands in
    // second alone and first keeps its single entry.
    handler->BindOnClick([&](PointerEventData& e) { second.push_back(e.position); });
    Tap();
    EXPECT_EQ(first, (std::vector<Vector2>{{640, 360}}));
    EXPECT_EQ(second, (std::vector<Vector2>{{640, 360}}));
    handler->UnBindOnClick();
    Tap();
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(ClickHandlerTest, ACallbackMayUnbindItself) {
    int calls = 0;
    handler->BindOnClick([&](PointerEventData&) {
        ++calls;
        // The binding goes while its own callback is still running, so the handler must cope with
        // losing the callable it is in the middle of calling.
        handler->UnBindOnClick();
    });
    Tap();
    Tap();
    EXPECT_EQ(calls, 1);
}
