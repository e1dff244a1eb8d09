/*
 * Plays a three-frame EzUISpriteAnimation on an atlas image and reads back the sprite shown. In
 * FPS mode the component advances by gathered frame time; in the default mode it follows AnimIndex
 * when OnDidApplyAnimationProperties is called. Frame names resolve to shared sprites unless the
 * image has an atlas, which then takes their place.
 */
#include "platform/addressables/Sprite.h"
#include "ui/EzUIAtlasImage.h"
#include "ui/EzUISpriteAnimation.h"
#include "WidgetFixture.h"

using namespace platform;

struct SpriteAnimationTest : WidgetTest {
    GameObject* go = UiObject("fx");
    EzUIAtlasImage* image = go->AddComponent<EzUIAtlasImage>();
    EzUISpriteAnimation* anim = go->AddComponent<EzUISpriteAnimation>();

    void SetUp() override {
        WidgetTest::SetUp();
        // The shared sprites must exist under the same names as the frames, since the animation
        // finds them by name.
        ShareSprites({"a", "b", "c"});
        anim->SpriteFrames = {"a", "b", "c"};
        // A random start would make the expected sequences differ from run to run.
        anim->RandomStartFrame = false;
    }
    // The shown frame's name after each of `frames` frames.
    std::vector<std::string> Run(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            Step();
            shown.push_back(image->sprite() ? image->sprite()->name() : "-");
        }
        return shown;
    }
};

TEST_F(SpriteAnimationTest, FrameRateModeStepsOnceMoreThanAFrameTimeHasGathered) {
    // Frames of 0.1 s at 5 per second: a step every third frame (0.3 > 0.2).
    clock->set_step(0.1);
    anim->ControlType = AnimLogicType::FPS;
    anim->AutoPlay = true;
    anim->Loop = true;
    image->set_sprite(Shared("a"));
    // At 0.2 gathered the limit is reached but not passed, so the first change comes on the third
    // frame. The later gaps are three frames too, so the gathered time restarts from zero;
    // carrying 0.1 over would shorten them to two.
    EXPECT_EQ(Run(12), (std::vector<std::string>{"a", "a", "b", "b", "b", "c", "c", "c", "a", "a", "a", "b"}));
}

TEST_F(SpriteAnimationTest, WithoutLoopPlayingStopsPastEitherEnd) {
    // 0.25 s is more than the 0.2 s frame time, so the animation moves on in each frame.
    clock->set_step(0.25);
    anim->ControlType = AnimLogicType::FPS;
    anim->AutoPlay = true;
    image->set_sprite(Shared("a"));
    EXPECT_EQ(Run(4), (std::vector<std::string>{"b", "c", "c", "c"}));
    EXPECT_FALSE(anim->IsPlaying);
    // The index is left one past the end, not pulled back to 2, while the last sprite stays up.
    EXPECT_EQ(anim->curFrame(), 3);

    // Stop goes back to the first frame, so the reverse play that follows runs off the start after
    // one step and leaves -1.
    anim->Stop();
    EXPECT_EQ(image->sprite(), Shared("a"));
    anim->PlayReverse();
    Run(1);
    EXPECT_FALSE(anim->IsPlaying);
    EXPECT_EQ(anim->curFrame(), -1);
}

TEST_F(SpriteAnimationTest, AnimationModeFollowsTheWrittenIndex) {
    Step();
    EXPECT_FALSE(anim->IsPlaying);
    // Index 7 is out of range and falls back to the first frame; wrapping would give 7 % 3 = 1,
    // which is "b".
    for (auto [index, shown] : std::vector<std::pair<int, const char*>>{{2, "c"}, {1, "b"}, {7, "a"}}) {
        anim->AnimIndex = index;
        anim->OnDidApplyAnimationProperties();
        EXPECT_EQ(image->sprite(), Shared(shown)) << index;
    }
}

TEST_F(SpriteAnimationTest, RandomStartPicksAFrameAndToleratesNoFrames) {
    anim->RandomStartFrame = true;
    anim->Play();
    EXPECT_GE(anim->curFrame(), 0);
    EXPECT_LT(anim->curFrame(), 3);
    EXPECT_EQ(image->sprite(), Shared(anim->SpriteFrames[anim->curFrame()]));

    // With no frames there is nothing to pick a start from, yet Rewind must still begin playing
    // and leave the sprite alone.
    anim->SpriteFrames.clear();
    image->set_sprite(nullptr);
    anim->Rewind();
    EXPECT_TRUE(anim->IsPlaying);
    EXPECT_EQ(image->sprite(), nullptr);
}

TEST_F(SpriteAnimationTest, WithAnAtlasTheFramesAreTheAtlassOwnSprites) {
    SpriteAtlas atlas(R"({"sprites": ["a", "b"]})");
    image->SetAtlas(&atlas, "");
    // The clone mark shows that the sprite came from the atlas and not from the shared ones of the
    // same name. Frame "c" is missing from the atlas and gives no sprite, although a shared "c"
    // exists.
    for (auto [index, shown] : std::vector<std::pair<int, std::string>>{{1, "b(Clone)"}, {2, "-"}, {0, "a(Clone)"}}) {
        anim->AnimIndex = index;
        anim->OnDidApplyAnimationProperties();
        EXPECT_EQ(image->sprite() ? image->sprite()->name() : "-", shown) << index;
    }
}
