/*
 * Presses, moves and releases a simulated pointer over a draggable piece and checks that the piece
 * follows only while pressed. Input is queued on the event system and takes effect in the next
 * Frame.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "presentation/QoroUIDrag.h"
#include "presentation/PresentationFixture.h"

using namespace platform;

TEST_F(PresentationTest, DragFollowsThePointerWhilePressed) {
    AddMainCamera();
    auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    RectTransform* canvas = NewRect("Canvas");
    canvas->gameObject()->AddComponent<Canvas>();
    canvas->gameObject()->AddComponent<GraphicRaycaster>();
    RectTransform* board = NewRect("Board", canvas, {1000, 600});
    RectTransform* piece = NewRect("Piece", board, {80, 80});
    piece->set_anchoredPosition({-100, 0});
    piece->gameObject()->AddComponent<Image>();
    auto* drag = piece->gameObject()->AddComponent<QoroUIDrag>();
    Frame();

    // The board's centre is the screen's centre, (640, 360).
    events->input().Press({540, 360});
    Frame();
    EXPECT_TRUE(drag->dragging);
    events->input().Move({700, 300});
    Frame();
    // With a second frame the check does not depend on whether the event system or the drag
    // component updates first.
    Frame();
    // The piece takes the pointer's place relative to the board's centre: 700 - 640 = 60 and 300 -
    // 360 = -60.
    EXPECT_EQ(piece->anchoredPosition(), (Vector2{60, -60}));
    events->input().Release({700, 300});
    Frame();
    EXPECT_FALSE(drag->dragging);
    events->input().Move({800, 400});
    Frame();
    // Had the drag gone on after the release, the piece would now be at (160, 40).
    EXPECT_EQ(piece->anchoredPosition(), (Vector2{60, -60}));

    // Its event system gone mid-press, it stays where it is.
    events->input().Press({700, 300});
    Frame();
    engine->DestroyImmediate(events->gameObject());
    Frame();
    // No release can arrive without the event system, so the flag stays set while the position
    // holds.
    EXPECT_TRUE(drag->dragging);
    EXPECT_EQ(piece->anchoredPosition(), (Vector2{60, -60}));
}
