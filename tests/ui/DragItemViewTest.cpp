/*
 * Checks that an item's view tracks the pointer while its image is enabled and holds its last
 * position while it is not.
 */
#include "ui/DragItemView.h"

#include "PointerFixture.h"

namespace {

struct DragItemViewTest : PointerTest {};

TEST_F(DragItemViewTest, FollowsThePointerOnlyWhileItsImageIsEnabled) {
    platform::GameObject* rootObj = Box("Root", {0, 0}, {1280, 720});
    platform::GameObject* item = Box("Item", {0, 0}, {50, 50}, rootObj);
    auto* view = item->AddComponent<DragItemView>();
    view->root = static_cast<platform::RectTransform*>(rootObj->transform());
    view->rectTransform = static_cast<platform::RectTransform*>(item->transform());
    view->itemImage = item->GetComponent<platform::Image>();

    events->input().Press({100, 40});
    Frame();
    Frame();  // the view reads where the pointer went
    EXPECT_EQ(view->rectTransform->anchoredPosition(), view->screenPos);
    platform::Vector2 first = view->screenPos;

    view->itemImage->set_enabled(false);
    events->input().Move({300, 200});
    Frame();
    Frame();
    EXPECT_EQ(view->screenPos, first);

    view->itemImage->set_enabled(true);
    Frame();
    EXPECT_NE(view->screenPos, first);
    // The pointer went from (100, 40) to (300, 200) while the image was off, so enabling it again
    // makes the view jump by (200, 160) to the current position.
    EXPECT_FLOAT_EQ(view->screenPos.x - first.x, 200);
    EXPECT_FLOAT_EQ(view->screenPos.y - first.y, 160);
}

}  // namespace
