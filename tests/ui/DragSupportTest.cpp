/*
 * Checks a drag from the source through the shared DragIn layer to its end. While CanDrag is on,
 * the layer shows a copy of the source that follows the pointer. On release the copy goes, and the
 * place decides whether a DropSupport receives the source, onDropOff fires or nothing happens. The
 * fixture records the first two outcomes.
 */
#include "ui/DragSupport.h"

#include "platform/ui/CanvasGroup.h"
#include "ui/DragIn.h"
#include "ui/DropSupport.h"
#include "PointerFixture.h"

using namespace platform;

struct DragSupportTest : PointerTest {
    GameObject* source = nullptr;
    GameObject* ignore = nullptr;
    DragSupport* drag = nullptr;
    DragIn* layer = nullptr;
    std::vector<GameObject*> dropped;
    int dropOffs = 0;

    void SetUp() override {
        PointerTest::SetUp();
        // The DragIn instance is process-wide, so it is reset before the layer is added and again
        // in TearDown, and no test sees another's layer.
        DragIn::ResetInstanceForTests();
        source = Box("source", {200, 200}, {80, 60});
        ignore = Box("ignore", {200, 400}, {80, 80});
        Box("target", {600, 200}, {100, 100})->AddComponent<DropSupport>()->dropOn.AddListener(
            [this](GameObject* g) { dropped.push_back(g); });
        drag = source->AddComponent<DragSupport>();
        drag->onDropOff.AddListener([this] { ++dropOffs; });
        auto* top = GameObject::CreateWith<RectTransform>("DragLayer", canvas->transform());
        layer = top->AddComponent<DragIn>();
        Frame();
    }
    void TearDown() override {
        PointerTest::TearDown();
        DragIn::ResetInstanceForTests();
    }
};

TEST_F(DragSupportTest, TheLayerLetsRaysThrough) {
    ASSERT_EQ(DragIn::Instance(), layer);
    // The copy lies under the pointer during a drag; if the layer took rays, it could hide the
    // target from the drop.
    EXPECT_FALSE(layer->GetComponent<CanvasGroup>()->blocksRaycasts());
}

TEST_F(DragSupportTest, CopyFollowsThePointerOnlyWhileAllowed) {
    events->input().Press({200, 200});
    Frame();
    events->input().Move({260, 200});
    Frame();
    EXPECT_FALSE(layer->isDragging);
    events->input().Release({260, 200});
    Frame();

    // The same 60-pixel move did nothing above because CanDrag is off by default.
    drag->set_CanDrag(true);
    events->input().Press({200, 200});
    Frame();
    events->input().Move({260, 200});
    Frame();
    ASSERT_TRUE(layer->isDragging);
    EXPECT_EQ(layer->DragOriginal.get(), source);
    RectTransform* copy = layer->dragTrans.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), layer->transform());
    EXPECT_EQ(copy->rect().size(), (Vector2{80, 60}));
    events->input().Move({300, 250});
    Frame();
    EXPECT_EQ(copy->position().x, 300);
    EXPECT_EQ(copy->position().y, 250);
    events->input().Release({300, 250});
    Frame();
    EXPECT_FALSE(layer->isDragging);
    EXPECT_FALSE(layer->dragTrans);
    EXPECT_FALSE(layer->DragOriginal);
}

TEST_F(DragSupportTest, WhereTheDragEndsDecidesTheDropOff) {
    drag->set_CanDrag(true);
    struct Case {
        const char* name;
        Vector2 end;
        bool useIgnore;
        int dropOffs;
        size_t drops;
    };
    // Setting dragIgnore replaces the object over which a release is harmless; it does not add
    // one. (210, 210) lies on the source and gives no drop-off by default, yet gives one once the
    // ignore object is set.
    for (Case c : {Case{"over itself", {210, 210}, false, 0, 0}, Case{"empty space", {400, 600}, false, 1, 0},
                   Case{"target", {600, 200}, false, 0, 1}, Case{"ignore object", {200, 400}, true, 0, 0},
                   Case{"itself with an ignore object", {210, 210}, true, 1, 0}}) {
        // The cases share one set of objects, so the records and dragIgnore are set anew for each.
        dropOffs = 0;
        dropped.clear();
        drag->dragIgnore = c.useIgnore ? ignore : nullptr;
        Drag({{200, 200}, {260, 260}, {400, 300}, c.end});
        EXPECT_EQ(dropOffs, c.dropOffs) << c.name;
        ASSERT_EQ(dropped.size(), c.drops) << c.name;
        if (c.drops) {
            EXPECT_EQ(dropped[0], source);
        }
        EXPECT_FALSE(layer->isDragging) << c.name;
    }
}
