#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

using namespace platform;

namespace {

// A 200 x 200 view at the origin scrolling a 200 x 1000 content hung from its top edge.
struct UiScrollRectTest : ::testing::Test {
    ManualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> heard;

    void SetUp() override {
        auto c = std::make_unique<ManualClock>();
        clock = c.get();
        engine = std::make_unique<Engine>(std::move(c));
        GameObject* view = GameObject::CreateWith<RectTransform>("view");
        static_cast<RectTransform*>(view->transform())->set_sizeDelta({200, 200});
        content = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("content", view->transform())->transform());
        content->set_anchorMin({0.5f, 1});
        content->set_anchorMax({0.5f, 1});
        content->set_pivot({0.5f, 1});
        content->set_sizeDelta({200, 1000});
        content->set_anchoredPosition({0, 0});
        scroll = view->AddComponent<ScrollRect>();
        scroll->set_content(content);
        Frame();
        scroll->onValueChanged().AddListener([this](Vector2 v) { heard.push_back(v); });
    }
    void Frame(float seconds = 1.0f / 60) {
        clock->Advance(seconds);
        engine->Step();
    }
    void Drag(Vector2 from, Vector2 to) {
        PointerEventData d;
        d.position = from;
        scroll->OnInitializePotentialDrag(d);
        scroll->OnBeginDrag(d);
        d.position = to;
        scroll->OnDrag(d);
    }
    void EndDrag() {
        PointerEventData d;
        scroll->OnEndDrag(d);
    }
};

TEST_F(UiScrollRectTest, NormalizedPositionRunsFromTheBottomOfTheContent) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);  // as wide as the view: nothing to scroll
    struct Case {
        float set, contentY;
    };
    for (Case c : {Case{0, 800}, Case{0.25f, 600}, Case{1, 0}, Case{1.5f, -400}}) {
        scroll->set_verticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.contentY) << c.set;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.set, 1e-5f);
    }

    // A content that fits in the view counts as the view's size: nothing to scroll.
    content->set_sizeDelta({200, 100});
    content->set_anchoredPosition({0, 0});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(UiScrollRectTest, ListenersHearAMoveOnceInTheFrameAfterIt) {
    scroll->set_normalizedPosition({0, 0.5f});
    EXPECT_TRUE(heard.empty());
    Frame();
    Frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0].y, 0.5f);
}

TEST_F(UiScrollRectTest, DraggingPastTheEdgeStretchesOrStops) {
    struct Case {
        ScrollRect::MovementType type;
        float contentY;
    };
    // Pulled down by 50 at the top: elastic follows part of the way, clamped not at all.
    scroll->set_horizontal(false);
    for (Case c : {Case{ScrollRect::MovementType::Unrestricted, -50},
                   Case{ScrollRect::MovementType::Elastic, -24.17582f}, Case{ScrollRect::MovementType::Clamped, 0}}) {
        content->set_anchoredPosition({0, 0});
        scroll->set_movementType(c.type);
        Drag({0, 0}, {30, -50});
        EXPECT_NEAR(content->anchoredPosition().y, c.contentY, 1e-3f) << int(c.type);
        EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);  // it scrolls up and down only
        EndDrag();
    }

    // Let go, an elastic content springs back within its elasticity's time.
    scroll->set_movementType(ScrollRect::MovementType::Elastic);
    content->set_anchoredPosition({0, 0});
    Drag({0, 0}, {0, -50});
    EndDrag();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(UiScrollRectTest, InertiaCarriesAFlickOnAndDies) {
    Drag({0, 0}, {0, 0});
    PointerEventData d;
    for (int i = 1; i <= 3; ++i) {  // flicked up at 20 units a frame
        d.position = {0, 20.0f * i};
        scroll->OnDrag(d);
        Frame();
    }
    EndDrag();
    float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0);
    Frame();
    EXPECT_GT(content->anchoredPosition().y, released);
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(scroll->velocity(), (Vector2{0, 0}));
    EXPECT_LE(content->anchoredPosition().y, 800.5f);  // brought back inside at the bottom end
}

}  // namespace
