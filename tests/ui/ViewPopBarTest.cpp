/*
 * Plays toasts on a ViewPopBar in frames of 0.1 s and follows them through the group's alpha, the
 * text and the done callback. The bar holds one running toast and one waiting, so a newer call
 * replaces the waiting one.
 */
#include "ui/ViewPopBar.h"

#include "PointerFixture.h"

using namespace platform;

struct ViewPopBarTest : PointerTest {
    ViewPopBar* bar = nullptr;
    CanvasGroup* group = nullptr;
    Text* text = nullptr;
    int done = 0;

    void SetUp() override {
        PointerTest::SetUp();
        GameObject* go = Box("bar", {300, 300}, {400, 60});
        bar = go->AddComponent<ViewPopBar>();
        group = go->AddComponent<CanvasGroup>();
        text = Box("text", {300, 300}, {400, 60}, go)->AddComponent<Text>();
        bar->_canvasGroup = group;
        bar->_text = text;
        bar->_image = Box("icon", {100, 300}, {40, 40}, go)->GetComponent<Image>();
        bar->_showTime = 0.5f;
        bar->_hideTime = 0.5f;
        Frame(0.1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(0.1);
    }
};

TEST_F(ViewPopBarTest, FadesInStaysAndFadesOut) {
    bar->Show("hello", "no such icon", 3, [this] { ++done; });
    EXPECT_EQ(text->text(), "hello");
    // The image is turned off when the icon name finds no sprite.
    EXPECT_FALSE(bar->_image->enabled());
    struct Step {
        int frames;
        float alpha;
    };
    // The 3 s include both fades of 0.5 s: after 0.2 s alpha is 0.2 / 0.5 = 0.4, and after 2.7 s,
    // with 0.3 s left, it is 0.6.
    for (Step s : {Step{2, 0.4f}, Step{3, 1}, Step{20, 1}, Step{2, 0.6f}, Step{2, 0.2f}}) {
        Frames(s.frames);
        EXPECT_NEAR(group->alpha(), s.alpha, 1e-3) << bar->Current()->LifeTime;
    }
    EXPECT_EQ(done, 0);
    Frames(2);
    EXPECT_TRUE(bar->Current()->IsDone());
    EXPECT_EQ(done, 1);
    Frames(5);
    EXPECT_EQ(done, 1);
}

TEST_F(ViewPopBarTest, NewToastCutsTheRunningOneAndWaits) {
    bar->Show("first", 3);
    Frames(10);
    bar->Show("second", 2);
    bar->Show("third", "", 2, [this] { ++done; });
    // LifeTime is the time left: the second call cuts it from 2 s to the 0.5 s needed for fading
    // out.
    EXPECT_NEAR(bar->Current()->LifeTime, 0.5f, 1e-3);
    EXPECT_EQ(bar->Next()->ContentTxt, "third");
    EXPECT_EQ(text->text(), "first");
    Frames(6);
    EXPECT_EQ(text->text(), "third");
    EXPECT_TRUE(bar->Current()->IsStart());
    EXPECT_EQ(bar->Next(), nullptr);
    EXPECT_EQ(done, 0);
    Frames(21);
    EXPECT_EQ(done, 1);
}
