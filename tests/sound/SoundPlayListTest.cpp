/*
 * Checks which entry GetNext answers in sequence, at random and after preloading. Before
 * LoadAllAssets a list answers keys and no clip; once preloading has begun it answers clips and no
 * key, and a load that is unfinished or failed gives neither. Release and the destructor both give
 * the loaded clips back.
 */
#include <set>

#include "platform/addressables/RawAsset.h"
#include "platform/engine/Random.h"
#include "sound/SoundFixture.h"
#include "sound/SoundPlayList.h"

using platform::Addressables;
using platform::AudioClip;

namespace {

using SoundPlayListTest = SoundTest;

std::optional<std::string> NextKey(SoundPlayList& list, bool random = false) {
    static AudioClip stale{Wav(0)};
    std::optional<std::string> key = "stale";
    // Both results hold a stale value, so a GetNext that left either untouched would show. The
    // clip must come back null, so this helper suits only lists that are not preloaded.
    AudioClip* clip = &stale;  // both results start empty
    list.GetNext(random, key, clip);
    EXPECT_EQ(clip, nullptr);
    return key;
}

TEST_F(SoundPlayListTest, SequentialPlayAnswersTheKeysInOrderThenNothing) {
    SoundPlayList list;
    EXPECT_EQ(NextKey(list), std::nullopt);
    list.AddSound("a");
    list.AddSound(std::nullopt);
    list.AddSound("b");
    list.AddSound("c");
    EXPECT_EQ(list.audioList.size(), 3u);
    for (const char* k : {"a", "b", "c"}) EXPECT_EQ(NextKey(list), k);
    // Past the end the index rests at 3 however often the list is asked.
    EXPECT_EQ(NextKey(list), std::nullopt);
    EXPECT_EQ(NextKey(list), std::nullopt);
    EXPECT_EQ(list.index(), 3);

    list.Release();
    EXPECT_EQ(list.index(), 0);
    EXPECT_TRUE(list.audioList.empty());
    list.AddSound("d");
    EXPECT_EQ(NextKey(list), "d");
}

TEST_F(SoundPlayListTest, RandomPlayPicksAnyEntryAndRemembersIt) {
    SoundPlayList list;
    list.AddSound("only");
    EXPECT_EQ(NextKey(list, true), "only");
    EXPECT_EQ(list.index(), 0);
    list.AddSound("two");
    list.AddSound("three");
    // The fixed seed makes the 60 draws repeatable.
    platform::Random::InitState(7);
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        auto key = NextKey(list, true);
        ASSERT_TRUE(key);
        EXPECT_EQ(*key, list.audioList[list.index()]);
        seen.insert(*key);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SoundPlayListTest, AfterPreloadingTheEntriesAreClips) {
    SoundPlayList list;
    for (const char* k : {"sfx/click", "sfx/missing", "sfx/coin"}) list.AddSound(k);
    list.LoadAllAssets();
    std::optional<std::string> key;
    AudioClip* clip = nullptr;
    // This call uses up entry 0 although its clip is not there yet, so the next two answer entries
    // 1 and 2, and the index must be set back to 0 to reach sfx/click.
    list.GetNext(false, key, clip);
    EXPECT_EQ(key, std::nullopt);
    EXPECT_EQ(clip, nullptr);  // not loaded yet
    Frame();
    EXPECT_EQ(list.loadCount(), 3);  // the failed one counts too
    list.GetNext(false, key, clip);
    EXPECT_EQ(clip, nullptr);  // sfx/missing
    list.GetNext(false, key, clip);
    EXPECT_EQ(key, std::nullopt);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 1);
    list.set_index(0);
    list.GetNext(false, key, clip);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(Addressables::ReferenceCount("sfx/click"), 1);

    list.Release();
    EXPECT_FALSE(list.preloaded());
    EXPECT_EQ(list.loadCount(), 0);
    EXPECT_EQ(Addressables::ReferenceCount("sfx/click"), 0);
    EXPECT_EQ(Addressables::ReferenceCount("sfx/coin"), 0);
}

TEST_F(SoundPlayListTest, AListDroppedWhilePreloadingGivesItsClipsUp) {
    {
        // The list dies before the frame that completes the load, so the late clip must be given
        // up with no list left to hold it.
        SoundPlayList list;
        list.AddSound("sfx/win");
        list.LoadAllAssets();
    }
    Frame();
    EXPECT_EQ(Addressables::ReferenceCount("sfx/win"), 0);
    EXPECT_EQ(Addressables::LoadedKeyCount(), 0);
}

}  // namespace
