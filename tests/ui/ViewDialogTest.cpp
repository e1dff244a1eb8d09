/*
 * Runs ViewDialog over simulated frames to check that bubbles for one target queue up while
 * another target's bubbles run independently. The fixture prepares one hidden bubble as the view's
 * template; the tests call ShowDialog, step frames and read the outcome through Shown and
 * PendingCount. Tweens is reset at both ends of a test so that no running tween carries over.
 */
#include "ui/ViewDialog.h"

#include "framework/CachedClone.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "PointerFixture.h"

using namespace platform;

struct ViewDialogTest : PointerTest {
    DialogItem* bubble = nullptr;
    ViewDialog* view = nullptr;
    Transform* a = nullptr;
    Transform* b = nullptr;

    void SetUp() override {
        PointerTest::SetUp();
        Tweens::Reset();
        a = GameObject::Create("a")->transform();
        b = GameObject::Create("b")->transform();
        GameObject* tpl = Box("bubble", {100, 100}, {200, 80});
        Box("body", {100, 100}, {200, 80}, tpl);
        bubble = tpl->AddComponent<DialogItem>();
        // Child 0 is the body box, so the box has to be created before this line.
        bubble->_root = tpl->transform()->GetChild(0)->gameObject();
        bubble->_contenText = tpl->AddComponent<Text>();
        bubble->CollectParts();
        bubble->_animInTime = 0.2f;
        bubble->_animOutTime = 0.2f;
        // The template itself stays hidden; the bubbles on screen are clones, which carry a
        // CachedClone.
        tpl->SetActive(false);
        view = GameObject::Create("dialogs")->AddComponent<ViewDialog>();
        view->_dialogItem = bubble;
        Frame();
    }
    void TearDown() override {
        Tweens::Reset();
        PointerTest::TearDown();
    }
    std::string ShownText(Transform* t) const {
        DialogItem* d = view->Shown(t);
        return d ? d->Text() : "-";
    }
};

TEST_F(ViewDialogTest, BubblesOfOneTargetTakeTurnsAndTargetsRunApart) {
    view->ShowDialog(a, "one", 1);
    view->ShowDialog(a, "two", 1);
    view->ShowDialog(a, "three", 1);
    view->ShowDialog(b, "b1", 3);
    DialogItem* first = view->Shown(a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ShownText(a), "one");
    // The shown bubble is not counted, so three calls leave two waiting.
    EXPECT_EQ(view->PendingCount(a), 2u);
    EXPECT_EQ(ShownText(b), "b1");
    Image* body = first->_root->GetComponent<Image>();
    EXPECT_EQ(body->color().a, 0);

    // Appears over 0.2 s, then counts its second.
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_TRUE(first->RealStart());
    EXPECT_FLOAT_EQ(body->color().a, 1);
    EXPECT_FLOAT_EQ(first->_root->transform()->localScale().x, 1);
    // 24 frames for 1.2 s make a frame 0.05 s; the six above cover 0.3 s, so about 18 remain. The
    // limit of 100 ends the loop if the bubble never changes.
    int frames = 0;
    while (ShownText(a) == "one" && frames < 100) {
        Frame();
        ++frames;
    }
    // 0.2 s in, then 1 s shown, counted from the Show.
    EXPECT_NEAR(6 + frames, 24, 1);
    EXPECT_EQ(ShownText(a), "two");
    EXPECT_EQ(ShownText(b), "b1");
    // The first is still fading out while the second comes in, then goes back to the pool.
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(first->gameObject()->activeSelf());
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(first->GetComponent<CachedClone>()->IsSpare());
}

TEST_F(ViewDialogTest, BubbleWithoutTimeStaysUntilDestroyed) {
    view->ShowDialog(a, "stay", -1);
    view->ShowDialog(a, "later", 1);
    DialogItem* stay = view->Shown(a);
    // 200 frames are 10 s; a time of -1 sets no end, so "later" keeps waiting.
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_EQ(view->Shown(a), stay);
    EXPECT_FALSE(stay->IsDone());

    view->ClearDialog(a);
    EXPECT_EQ(view->PendingCount(a), 0u);
    EXPECT_EQ(view->Shown(a), stay);
    // Queued behind the bubble still shown, so DestroyDialog has both a shown and a waiting one to
    // remove.
    view->ShowDialog(a, "again", 1);
    view->DestroyDialog(a);
    EXPECT_EQ(view->Shown(a), nullptr);
    EXPECT_EQ(view->PendingCount(a), 0u);
    EXPECT_FALSE(stay->gameObject()->activeSelf());
    // A fresh bubble for the target shows at once.
    view->ShowDialog(a, "new", 1);
    EXPECT_EQ(ShownText(a), "new");
}
