/*
 * Checks how the manager lends players out, gets them back and plays background music. GetPlayer
 * takes an idle player from the tag's pool or clones one; a managed player sits in used and goes
 * back to unUsed when its clip ends or it is shut down. Time is counted in frames of 0.25 s, so
 * click lasts two frames and coin four. The background player stands outside both lists, so
 * recycling and effect muting pass it by.
 */
#include <algorithm>

#include "platform/addressables/RawAsset.h"
#include "sound/SoundFixture.h"

using platform::Addressables;
using platform::AudioClip;
using platform::GameObject;

namespace {

struct SoundManagerTest : SoundTest {
    SoundManager* manager = nullptr;
    // The clips are fixture members, so they outlive the engine and its sources, which TearDown
    // destroys first.
    AudioClip click{Wav(0.5f)};
    AudioClip coin{Wav(1)};

    void SetUp() override {
        SoundTest::SetUp();
        manager = AddManager(2);
    }
    SoundPlayer* Play(const std::string& name) { return manager->PlaySound2D(name, false); }
    SoundManager::SoundPool& pool0() { return *manager->Pool(0); }
    // Asks for exactly one entry in unUsed and none in used, so a player returned twice fails here
    // too.
    bool IsIdle(SoundPlayer* p) {
        auto& idle = pool0().unUsed();
        return std::count(idle.begin(), idle.end(), platform::Ref<SoundPlayer>(p)) == 1 &&
               std::none_of(pool0().used().begin(), pool0().used().end(), [p](auto& u) { return u.get() == p; });
    }
};

TEST_F(SoundManagerTest, TheBackgroundPlayerIsAnUnmanagedPlayerOfTagZero) {
    SoundPlayer* bg = manager->bg();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->soundTag(), SoundManager::SOUND_2D_TAG);
    EXPECT_TRUE(bg->manualRecycle());
    EXPECT_TRUE(pool0().used().empty());
    EXPECT_TRUE(pool0().unUsed().empty());
    EXPECT_EQ(bg->Parent(), manager->Trans());  // the template's parent
    EXPECT_EQ(bg->Go()->name(), "1");
    EXPECT_EQ(manager->GetPlayer(true, 3, false), nullptr);
    EXPECT_TRUE(Logged("no sound pool for tag 3"));
}

TEST_F(SoundManagerTest, ClonesAreNumberedAcrossTagsAndNeverRenumbered) {
    // The first argument says whether the pool tracks the player, the second is the tag and the
    // third marks it for manual recycling.
    SoundPlayer* a = manager->GetPlayer(true, 0, false);
    SoundPlayer* b = manager->GetPlayer(true, 1, false);
    SoundPlayer* c = manager->GetPlayer(false, 0, false);
    EXPECT_EQ(a->Go()->name(), "2");
    EXPECT_EQ(b->Go()->name(), "3");
    EXPECT_EQ(c->Go()->name(), "4");
    EXPECT_EQ(b->soundTag(), SoundManager::SOUND_3D_NORMAL);
    EXPECT_EQ(pool0().used().size(), 1u);  // unmanaged c is in no list
    manager->ShutDownPlayer(a, true);
    EXPECT_EQ(manager->GetPlayer(true, 0, false), a);  // reused, not remade
    EXPECT_EQ(manager->GetPlayer(true, 0, false)->Go()->name(), "5");
    // The five clones are the background player, which took number 1, then a, b, c and the one
    // just made because the pool was empty again.
    EXPECT_EQ(SoundManager::SoundPool::count(), 5);
}

TEST_F(SoundManagerTest, AnEffectReturnsToItsPoolWhenItsClipEnds) {
    SoundPlayer* p = manager->GetPlayer(true, 0, false);
    int over = 0;
    p->PlaySoundClip(&click, false, true);
    p->set_onSoundPlayOver([&] { ++over; });
    EXPECT_TRUE(p->source()->isPlaying());
    // The clip lasts 0.5 s: at 0.25 s it still plays, at 0.5 s its end is noticed, and the
    // recycled player loses its clip and sits under the manager.
    Frame();
    EXPECT_EQ(over, 0);
    Frame();
    EXPECT_EQ(over, 1);
    EXPECT_TRUE(IsIdle(p));
    EXPECT_EQ(p->source()->clip(), nullptr);
    EXPECT_EQ(p->Parent(), manager->Trans());
    Frames(4);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(manager->GetPlayer(true, 0, false), p);
}

TEST_F(SoundManagerTest, IdleAndLoopingEffectsStayInUseUntilShutDown) {
    // An empty or unknown name still hands out a player, but without a clip there is no end to
    // bring it back, so it stays in used until it is shut down.
    SoundPlayer* empty = Play("");
    SoundPlayer* unknown = Play("no such clip");
    SoundPlayer* looping = manager->GetPlayer(true, 0, false);
    looping->PlaySoundClip(&click, true, true);
    Frames(8);
    for (SoundPlayer* p : {empty, unknown, looping})
        EXPECT_EQ(std::count_if(pool0().used().begin(), pool0().used().end(), [p](auto& u) { return u.get() == p; }), 1);
    EXPECT_FALSE(empty->source()->isPlaying());
    EXPECT_FALSE(unknown->source()->isPlaying());
    EXPECT_TRUE(looping->source()->isPlaying());
    EXPECT_FALSE(looping->hasPendingEnd());

    manager->StopAllSoundEffect();
    EXPECT_TRUE(pool0().used().empty());
    EXPECT_FALSE(looping->source()->isPlaying());
    // Last used first back.
    ASSERT_EQ(pool0().unUsed().size(), 3u);
    EXPECT_EQ(pool0().unUsed()[0].get(), looping);
    EXPECT_EQ(pool0().unUsed()[2].get(), empty);
}

TEST_F(SoundManagerTest, ShutDownPlayerRecyclesOnceWhateverItIsTold) {
    for (bool recycle : {true, false}) {
        SoundPlayer* p = manager->GetPlayer(true, 0, false);
        p->PlaySoundClip(&coin, false, true);
        int over = 0;
        p->set_onSoundPlayOver([&] { ++over; });
        manager->ShutDownPlayer(p, recycle);
        EXPECT_TRUE(IsIdle(p)) << recycle;
        EXPECT_FALSE(p->hasPendingEnd());
        EXPECT_FALSE(p->source()->isPlaying());
        manager->UnusePlayer(p);  // a second return is ignored
        // If the idle list held p twice, x and y would be the same player.
        SoundPlayer* x = manager->GetPlayer(true, 0, false);
        SoundPlayer* y = manager->GetPlayer(true, 0, false);
        EXPECT_NE(x, y);
        manager->ShutDownPlayer(x, true);
        manager->ShutDownPlayer(y, true);
        // Two seconds run past coin's one second, so an end still pending would have raised over.
        Frames(8);
        EXPECT_EQ(over, 0);
        EXPECT_EQ(pool0().unUsed().size(), 2u);
        EXPECT_TRUE(pool0().used().empty());
    }
    manager->ShutDownPlayer(nullptr, true);
}

TEST_F(SoundManagerTest, StopThenPlayRestartsAndOnlyTheNewPlayEnds) {
    SoundPlayer* p = manager->GetPlayer(true, 0, false);
    p->PlaySoundClip(&coin, false, true);
    Frames(2);
    EXPECT_FLOAT_EQ(p->source()->time(), 0.5f);
    p->Stop();
    EXPECT_FALSE(p->source()->isPlaying());
    // The first play would end at 1 s. Playing again at 0.5 s moves the end to 1.5 s, so three
    // frames later, at 1.25 s, the sound still runs, and the next frame ends it.
    p->Play();
    EXPECT_FLOAT_EQ(p->source()->time(), 0);
    Frames(3);  // past the end of the first play
    EXPECT_TRUE(p->source()->isPlaying());
    EXPECT_FALSE(IsIdle(p));
    Frame();
    EXPECT_TRUE(IsIdle(p));
}

TEST_F(SoundManagerTest, AStoppedEffectIsStillRecycledWhenItsClipWouldHaveEnded) {
    SoundPlayer* p = manager->GetPlayer(true, 0, false);
    p->PlaySoundClip(&click, false, true);
    // Stop leaves the pending end in place, unlike ShutDownPlayer, so the silent player still
    // comes back at 0.5 s. Stopping twice changes nothing.
    p->Stop();
    p->Stop();
    Frames(2);
    EXPECT_TRUE(IsIdle(p));
}

TEST_F(SoundManagerTest, AManuallyRecycledPlayerIsToldButKept) {
    SoundPlayer* p = manager->GetPlayer(true, 0, true);
    int over = 0;
    p->PlaySoundClip(&click, false, true);
    p->set_onSoundPlayOver([&] {
        ++over;
        // The throw is caught and logged, so a failing callback does not break the frame. Manual
        // recycling keeps the player out of unUsed with its clip still set.
        throw std::runtime_error("script failed");
    });
    Frames(3);
    EXPECT_EQ(over, 1);
    EXPECT_TRUE(Logged("script failed"));
    EXPECT_FALSE(IsIdle(p));
    EXPECT_EQ(p->source()->clip(), &click);
}

TEST_F(SoundManagerTest, EffectMuteReachesPlayersInUseAndLaterOnesButNotTheBackground) {
    SoundPlayer* before = Play("");
    SoundPlayer* unmanaged = manager->GetPlayer(false, 0, false);
    manager->MuteSoundEffect(true);
    EXPECT_TRUE(before->Mute());
    // Muting reaches the managed players in use; an unmanaged one is in no list, so it keeps its
    // sound.
    EXPECT_FALSE(unmanaged->Mute());
    EXPECT_FALSE(manager->bg()->Mute());
    EXPECT_TRUE(Play("")->Mute());

    manager->MuteBg(true);
    manager->MuteSoundEffect(false);
    EXPECT_TRUE(manager->bg()->Mute());
    EXPECT_FALSE(before->Mute());

    // At this point the background is muted and the effects are not. The cache keeps that pair, so
    // reverting restores it rather than unmuting both.
    manager->CacheAndMuteAll();
    EXPECT_TRUE(before->Mute());
    EXPECT_TRUE(manager->isSoundMute);
    manager->RevertMuteAll();
    EXPECT_TRUE(manager->isBgMute);
    EXPECT_FALSE(manager->isSoundMute);
    EXPECT_FALSE(before->Mute());
    EXPECT_FALSE(Play("")->Mute());
}

TEST_F(SoundManagerTest, TheMuteFlagsSetBeforeWakingApply) {
    // The manager from SetUp has already woken with both flags off, so it is replaced by one whose
    // flags are set beforehand.
    engine->DestroyImmediate(manager->gameObject());
    SoundManager* m = AddManager(1, true, true);
    EXPECT_TRUE(m->bg()->Mute());
    EXPECT_TRUE(m->PlaySound2D("", false)->Mute());
}

TEST_F(SoundManagerTest, BackgroundMusicLoadsByKeyAndStopsWithItsAsset) {
    manager->PlayBG("", true);  // nothing
    EXPECT_EQ(Addressables::ReferenceCount("sfx/theme"), 0);
    manager->PlayBG("sfx/theme", true);
    SoundPlayer* bg = manager->bg();
    EXPECT_EQ(bg->source()->clip(), nullptr);  // on the way
    Frame();
    ASSERT_NE(bg->source()->clip(), nullptr);
    EXPECT_FLOAT_EQ(bg->source()->clip()->length(), 1.5f);
    EXPECT_TRUE(bg->source()->loop());
    manager->BgVolume(0.25f);
    EXPECT_FLOAT_EQ(bg->source()->volume(), 0.25f);
    // Ten frames are 2.5 s, past the theme's 1.5 s, so it is the loop that keeps it playing.
    Frames(10);
    EXPECT_TRUE(bg->source()->isPlaying());
    EXPECT_EQ(Addressables::ReferenceCount("sfx/theme"), 1);

    manager->StopBG();
    EXPECT_FALSE(bg->source()->isPlaying());
    EXPECT_EQ(bg->source()->clip(), nullptr);
    EXPECT_EQ(Addressables::ReferenceCount("sfx/theme"), 0);
    EXPECT_TRUE(pool0().unUsed().empty());  // never recycled
}

TEST_F(SoundManagerTest, BackgroundMusicThatCannotLoadIsLoggedAndSilent) {
    for (const char* key : {"sfx/missing", "sfx/broken", "nothing/here"}) {
        log.errors.clear();
        manager->PlayBG(key, true);
        Frame();
        EXPECT_EQ(manager->bg()->source()->clip(), nullptr) << key;
        EXPECT_FALSE(manager->bg()->source()->isPlaying());
        EXPECT_TRUE(Logged(std::string("load asset ") + key + " error")) << key;
    }
    manager->PlayBG("sfx/theme", false);
    manager->StopBG();  // before it arrived: it never plays
    Frame();
    EXPECT_EQ(manager->bg()->source()->clip(), nullptr);
}

TEST_F(SoundManagerTest, ReleaseAfterTheManagerIsGoneOnlyStops) {
    SoundPlayer* p = manager->GetPlayer(true, 0, false);
    p->PlaySoundClip(&coin, false, true);
    // Clones live under the manager, so without this the player would be destroyed together with
    // it.
    p->SetParent(nullptr);
    engine->DestroyImmediate(manager->gameObject());
    ASSERT_EQ(SoundManager::Instance(), nullptr);
    // With no manager to go back to, ShutDown stops the source and drops the clip but neither
    // pools nor reparents the player.
    p->ShutDown(true);
    EXPECT_FALSE(p->source()->isPlaying());
    EXPECT_EQ(p->source()->clip(), nullptr);
    EXPECT_EQ(p->Parent(), nullptr);
}

TEST_F(SoundManagerTest, TheListenerFollowsATransformAndComesBack) {
    platform::Transform* l = manager->listener.get();
    auto* head = GameObject::Create("Head")->transform();
    head->set_position({4, 5, 6});
    l->set_localPosition({1, 1, 1});
    manager->AttachListenerTo(head);
    EXPECT_EQ(l->parent(), head);
    // Attaching zeroes the local offset, so the listener sits right at the head. Detaching keeps
    // the world position, here (7, 8, 9), instead of returning to the earlier place.
    EXPECT_EQ(l->localPosition(), platform::Vector3{});
    head->set_position({7, 8, 9});
    manager->AttachListenerTo(nullptr);
    EXPECT_EQ(l->parent(), manager->Trans());
    EXPECT_EQ(l->position(), (platform::Vector3{7, 8, 9}));
}

}  // namespace
