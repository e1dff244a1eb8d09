/*
 * Drives an animation component frame by frame and checks the time, weight and playing state of
 * its clips. The argument of Frame is the seconds that pass, before the time scale is applied. The
 * fixture supplies a 2 s clip that plays once, a 1 s loop on the same layer and a 1 s clip on
 * layer 1, and the expected numbers follow from these lengths.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Time.h"
#include "presentation/PresentationFixture.h"

using namespace platform;

namespace {

struct AnimationTest : PresentationTest {
    // Runs while the fixture is constructed, after its base and before SetUp, so the clips can be
    // added there.
    Animation* anim = GameObject::Create("Model")->AddComponent<Animation>();
    void SetUp() override {
        PresentationTest::SetUp();
        anim->AddClip("walk", 2);
        anim->AddClip("idle", 1, WrapMode::Loop);
        anim->AddClip("wave", 1)->set_layer(1);
        Frame(0);  // started
    }
};

}  // namespace

TEST_F(AnimationTest, OnceClipsAdvanceWithScaledTimeAndStopRewoundAtTheirEnd) {
    ASSERT_TRUE(anim->Play("walk"));
    EXPECT_FALSE(anim->Play("run"));
    Time::set_timeScale(0.5f);
    Frame(1);
    EXPECT_FLOAT_EQ(anim->GetState("walk")->time(), 0.5f);
    Time::set_timeScale(1);
    Frame(1);
    EXPECT_TRUE(anim->IsPlaying("walk"));
    // 0.5 + 1 + 0.6 = 2.1 passes the length of 2, so the clip stops and its time goes back to 0.
    Frame(0.6);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->GetState("walk")->time(), 0);

    // Backwards from the end, until the start.
    AnimationState* walk = anim->GetState("walk");
    walk->set_time(walk->length());
    // At speed -2, half a second takes the time from 2 to 1, which is 0.5 normalized; the next
    // half second reaches 0 and ends the clip.
    walk->set_speed(-2);
    anim->Play("walk");
    Frame(0.5);
    EXPECT_FLOAT_EQ(walk->normalizedTime(), 0.5f);
    Frame(0.5);
    EXPECT_FALSE(anim->IsPlaying("walk"));
}

TEST_F(AnimationTest, LoopingClipsWrapRound) {
    anim->Play("idle");
    // 5 x 0.3 = 1.5 s is one full round of the 1 s clip and 0.5 more; the tolerance allows for the
    // rounding of the summed steps.
    for (int i = 0; i < 5; ++i) Frame(0.3);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_NEAR(anim->GetState("idle")->time(), 0.5f, 1e-4f);
}

TEST_F(AnimationTest, PlayStopsTheLayerOrEverything) {
    anim->Play("walk");
    anim->Play("wave");
    EXPECT_TRUE(anim->IsPlaying("walk"));  // another layer
    anim->Play("idle");
    EXPECT_FALSE(anim->IsPlaying("walk"));
    EXPECT_TRUE(anim->IsPlaying("wave"));
    anim->Play("walk", PlayMode::StopAll);
    EXPECT_FALSE(anim->IsPlaying("wave"));
    EXPECT_FALSE(anim->IsPlaying("idle"));

    anim->Play("idle");
    anim->Stop("idle");
    EXPECT_FALSE(anim->IsPlaying("idle"));
    anim->Play("wave");
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, CrossFadeMovesTheWeightsAndStopsTheFadedOut) {
    anim->Play("idle");
    anim->CrossFade("walk", 0.5f);
    EXPECT_EQ(anim->GetState("walk")->weight(), 0);
    // Half of the 0.5 s fade has passed, so both weights meet at 0.5.
    Frame(0.25);
    EXPECT_FLOAT_EQ(anim->GetState("walk")->weight(), 0.5f);
    EXPECT_FLOAT_EQ(anim->GetState("idle")->weight(), 0.5f);
    Frame(0.25);
    EXPECT_FLOAT_EQ(anim->GetState("walk")->weight(), 1);
    EXPECT_FALSE(anim->IsPlaying("idle"));
    anim->CrossFade("run", 0.5f);  // no such clip: nothing changes
    EXPECT_TRUE(anim->IsPlaying("walk"));
}

TEST_F(AnimationTest, QueuedClipsWaitForTheOthersUnlessToldNotTo) {
    anim->Play("walk");
    EXPECT_EQ(anim->PlayQueued("wave"), anim->GetState("wave"));
    EXPECT_EQ(anim->PlayQueued("run"), nullptr);
    EXPECT_FALSE(anim->IsPlaying("wave"));
    Frame(1);
    EXPECT_FALSE(anim->IsPlaying("wave"));
    Frame(1.1);  // walk ends: wave starts in the same frame, from its start
    EXPECT_TRUE(anim->IsPlaying("wave"));
    // The 0.1 s by which walk overran isn't carried over.
    EXPECT_EQ(anim->GetState("wave")->time(), 0);

    anim->CrossFadeQueued("idle", 0.2f, QueueMode::PlayNow);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    anim->PlayQueued("walk");
    anim->Stop();  // drops what waits
    Frame(1);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, SampleRecordsThePosesOfThePlayingClips) {
    AnimationState* walk = anim->GetState("walk");
    walk->set_normalizedTime(0.25f);
    anim->Play("walk");
    // Must come before Stop, which rewinds walk and ends its playing; the recorded pose outlasts
    // the stop.
    anim->Sample();
    anim->Stop();
    EXPECT_EQ(anim->lastSample(), (std::vector<Animation::Pose>{{"walk", 0.25f, 1}}));
    EXPECT_EQ(anim->sampleCount(), 1);
    EXPECT_EQ(walk->time(), 0);
}

TEST_F(AnimationTest, ClonesCarryTheClipsStopped) {
    anim->GetState("walk")->set_speed(3);
    anim->Play("walk");
    // Settings such as speed, layer and wrap mode are copied, but not the playing state of the
    // original.
    GameObject* copy = Instantiate(anim->gameObject());
    auto* c = copy->GetComponent<Animation>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetClipCount(), 3);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(c->GetState("walk")->speed(), 3);
    EXPECT_EQ(c->GetState("wave")->layer(), 1);
    EXPECT_EQ(c->GetState("idle")->wrapMode(), WrapMode::Loop);
    EXPECT_EQ(c->GetState("walk")->length(), 2);
}
