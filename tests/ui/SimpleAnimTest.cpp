/*
 * Plays clips through SimpleAnim, on an object with an Animation beside it, and watches when the
 * completion callback comes. A clip that runs out calls back from a frame step, a failed play or a
 * disabling calls back at once, and a stop drops the callback. What the clips did is read from the
 * Animation itself.
 */
#include "platform/engine/Animation.h"
#include "ui/SimpleAnim.h"
#include "WidgetFixture.h"

using namespace platform;

struct SimpleAnimTest : WidgetTest {
    GameObject* go = GameObject::Create("item");
    Animation* clips = go->AddComponent<Animation>();
    // Members are initialised in the order they are declared, and the lambda adds the clips first,
    // so both clips exist by the time SimpleAnim is added.
    SimpleAnim* anim = [this] {
        clips->AddClip("open", 2);
        clips->AddClip("idle", 1, WrapMode::Loop);
        return go->AddComponent<SimpleAnim>();
    }();
    int calls = 0;
    SimpleAnim::Callback count = [this] { ++calls; };
};

TEST_F(SimpleAnimTest, BackwardPlayStartsAtTheEndAndCallsBackWhenNothingPlays) {
    Step();
    // The 2 s clip at speed -2 takes 1 s, which is the value returned, and starts from its end at
    // time 2.
    EXPECT_FLOAT_EQ(anim->PlayAnim("open", false, count, -2), 1);
    EXPECT_FLOAT_EQ(clips->GetState("open")->time(), 2);
    EXPECT_TRUE(clips->IsPlaying("open"));
    // The limit of 20 frames lets the test end when the callback does not come.
    for (int frame = 0; frame < 20 && calls == 0; ++frame) {
        Step();
        // The callback comes in the very frame the clip stops, not before.
        EXPECT_EQ(calls, clips->isPlaying() ? 0 : 1);
    }
    EXPECT_EQ(calls, 1);
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SimpleAnimTest, FailedPlaysLogAndCallBackAtOnce) {
    Step();
    EXPECT_EQ(anim->PlayAnim("missing", false, count), 0);
    // No step lies in between: the failed call itself has already run the callback, so a waiting
    // caller is not left hanging.
    EXPECT_EQ(calls, 1);
    anim->set_enabled(false);
    EXPECT_EQ(anim->PlayAnim("open", false, count), 0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.errors, (std::vector<std::string>{"Simple Anim PlayAnim Error animState missing is null",
                                                    "Simple Anim PlayAnim Error animation component is null"}));
    EXPECT_FALSE(clips->isPlaying());
}

TEST_F(SimpleAnimTest, DisablingShowsTheRememberedFirstFrameAndCallsBackOnce) {
    Step();
    anim->PlayAnim("open", true, count);
    Step();
    anim->set_enabled(false);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(clips->isPlaying());
    ASSERT_FALSE(clips->lastSample().empty());
    EXPECT_EQ(clips->lastSample().back().clip, "open");
    // The clip had moved on by a frame, so time 0 shows that disabling sampled its start again.
    EXPECT_FLOAT_EQ(clips->lastSample().back().normalizedTime, 0);
    int samples = clips->sampleCount();
    // The first disabling used up both the callback and the remembered frame; a second one must
    // neither call nor sample.
    anim->set_enabled(true);
    anim->set_enabled(false);
    Step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clips->sampleCount(), samples);
}

TEST_F(SimpleAnimTest, StoppingDropsThePendingCallback) {
    Step();
    anim->PlayAnim("open", true, count);
    anim->StopAllAnim();
    Step(2);
    anim->set_enabled(false);
    EXPECT_EQ(calls, 0);

    anim->set_enabled(true);
    // A looping clip does not run out, so only the stop below ends it.
    anim->PlayAnim("idle", false, count);
    anim->StopAnimAndReturnFirstSample();
    EXPECT_FALSE(clips->isPlaying());
    // The weight is copied from the sample itself, so only the clip and the time are really
    // compared.
    EXPECT_EQ(clips->lastSample().back(), (Animation::Pose{"idle", 0, clips->lastSample().back().weight}));
    Step(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(SimpleAnimTest, LaterPlayReplacesTheCallbackTheWatchCalls) {
    Step();
    int first = 0;
    anim->PlayAnim("open", false, [&] { ++first; });
    // At speed 4 the clip needs just 0.5 s. The callback is the latest one given, so the first is
    // dropped, not called early.
    anim->PlayAnim("open", false, count, 4);
    Step(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(SimpleAnimTest, MissingClipsAnswerEmpty) {
    // Unlike a failed PlayAnim, these lookups log nothing and simply answer false, 0 or null.
    EXPECT_FALSE(anim->SetAnimLayer("", 2));
    EXPECT_EQ(anim->GetAnimLength("missing"), 0);
    EXPECT_EQ(anim->PlayQueue("missing"), 0);
    EXPECT_EQ(anim->CrossFadeAnim("missing", 0.2f), 0);
    EXPECT_EQ(anim->GetAnimationCurve("x"), nullptr);
    EXPECT_TRUE(anim->SetAnimLayer("open", 2));
    EXPECT_EQ(clips->GetState("open")->layer(), 2);
    // Returns the clip's length of 2, not the fade time.
    EXPECT_FLOAT_EQ(anim->CrossFadeAnim("open", 0.2f), 2);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(SimpleAnimTest, LayerSettingsApplyOnFirstLookup) {
    auto* other = GameObject::Create("other");
    auto* otherClips = other->AddComponent<Animation>();
    otherClips->AddClip("walk", 1);
    auto* a = other->AddComponent<SimpleAnim>();
    // Set after the component was added, so the layers can only be applied later, here by the
    // lookup in SampleAnim. The entry without a clip is passed over.
    a->LayerSettings = {{"walk", 3}, {"missing", 1}};
    // A time past the end is held at 1.
    a->SampleAnim("walk", 1.5f);
    EXPECT_EQ(otherClips->GetState("walk")->layer(), 3);
    EXPECT_FLOAT_EQ(otherClips->lastSample().back().normalizedTime, 1);
    EXPECT_FALSE(otherClips->isPlaying());
}
