/*
 * Checks how sound banks load, answer clip names and give their resources back, and how a button
 * click turns a sound id into a playing effect. SoundManager holds a common and a level bank; each
 * is an instance loaded by key whose clips load after it, so tests step frames between a request
 * and a lookup. Most manager lookups go through Heard, which plays an effect and looks at the clip
 * it got. The click tests reuse that fixture with the common bank loaded and add a button with its
 * sound tool.
 */
#include "assets/AssetModel.h"
#include "platform/addressables/RawAsset.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/Button.h"
#include "sound/AudioClipList.h"
#include "sound/SoundFixture.h"

using platform::Addressables;
using platform::AudioClip;
using platform::GameObject;

namespace {

struct SoundBankTest : SoundTest {
    GameObjPool* objPool = nullptr;
    SoundManager* manager = nullptr;
    void SetUp() override {
        SoundTest::SetUp();
        objPool = AddPool();
        manager = AddManager();
    }
    // The clip a fresh effect plays for `name`, or null when it stays idle.
    AudioClip* Heard(const std::string& name) {
        // PlaySound2D returns a player even when it finds no clip, so isPlaying() decides.
        // Shutting the player down afterwards keeps one lookup from affecting the next.
        SoundPlayer* p = manager->PlaySound2D(name, false);
        AudioClip* clip = p->source()->isPlaying() ? p->source()->clip() : nullptr;
        manager->ShutDownPlayer(p, true);
        return clip;
    }
};

TEST_F(SoundBankTest, BanksLoadByKeyAndAnswerTheirClipsByName) {
    manager->LoadCommonModel("bank/common");
    manager->LoadLevelModel("bank/level1");
    EXPECT_EQ(manager->commonBank(), nullptr);  // on the way
    EXPECT_EQ(Heard("sfx/click"), nullptr);
    Frame();
    ASSERT_NE(manager->commonBank(), nullptr);
    ASSERT_NE(manager->levelBank(), nullptr);
    Frame();  // the clips follow their bank
    ASSERT_NE(Heard("sfx/click"), nullptr);
    EXPECT_FLOAT_EQ(Heard("sfx/click")->length(), 0.5f);
    EXPECT_FLOAT_EQ(Heard("sfx/coin")->length(), 1);
    EXPECT_FLOAT_EQ(Heard("sfx/win")->length(), 2);  // from the level bank
    EXPECT_EQ(Heard("sfx/broken"), nullptr);
    EXPECT_TRUE(Logged("load asset sfx/broken error"));
    EXPECT_TRUE(Logged("not a RIFF/WAVE sound file"));
}

TEST_F(SoundBankTest, ANameInBothBanksPlaysTheCommonClip) {
    // The level bank is requested first here, so the common clip wins by rank and not by load
    // order.
    manager->LoadLevelModel("bank/level1");
    manager->LoadCommonModel("bank/common");
    Frames(2);
    ASSERT_NE(manager->levelBank(), nullptr);
    ASSERT_NE(manager->commonBank(), nullptr);
    AudioClip levelClick{Wav(3)};
    levelClick.set_name("sfx/click");
    manager->levelBank()->SoundList.emplace_back(&levelClick);
    ASSERT_NE(Heard("sfx/click"), nullptr);
    EXPECT_FLOAT_EQ(Heard("sfx/click")->length(), 0.5f);
    EXPECT_FLOAT_EQ(Heard("sfx/win")->length(), 2);  // the level bank answers what the common one lacks

    manager->UnLoadCommonModel();
    EXPECT_FLOAT_EQ(Heard("sfx/click")->length(), 3);
}

TEST_F(SoundBankTest, UnloadingABankDropsItsClipsFromLookups) {
    manager->LoadLevelModel("bank/level1");
    Frames(2);
    ASSERT_NE(Heard("sfx/win"), nullptr);
    GameObject* instance = manager->levelBank()->gameObject();
    manager->UnLoadLevelModel();
    EXPECT_EQ(manager->levelBank(), nullptr);
    EXPECT_EQ(Heard("sfx/win"), nullptr);
    EXPECT_FALSE(instance->activeSelf());  // parked in the instance pool
    ASSERT_NE(objPool->Group("bank/level1"), nullptr);
    manager->UnLoadLevelModel();  // nothing held: nothing to do

    manager->LoadLevelModel("bank/level1");  // the parked bank, at once
    // Same object and no Frame() in between: the pool hands back the parked instance, and its
    // clips answer at once.
    EXPECT_EQ(manager->levelBank()->gameObject(), instance);
    EXPECT_NE(Heard("sfx/win"), nullptr);
}

TEST_F(SoundBankTest, ALoadWhileABankIsHeldKeepsTheHeldOneUntilUnload) {
    manager->LoadLevelModel("bank/level1");
    Frames(2);
    manager->LoadLevelModel("bank/level2");
    Frames(2);
    EXPECT_NE(Heard("sfx/win"), nullptr);
    EXPECT_EQ(Heard("sfx/theme"), nullptr);
    // The second bank did arrive and is kept alive, but lookups ignore it while the first is held.
    EXPECT_EQ(Addressables::LiveInstanceCount(), 2);

    manager->UnLoadLevelModel();  // both instances are given up
    for (const char* key : {"bank/level1", "bank/level2"}) {
        ASSERT_NE(objPool->Group(key), nullptr) << key;
        EXPECT_EQ(objPool->Group(key)->Count(), 1u) << key;
    }
    // No frame is needed: level2 was parked by the unload and comes back at once, now as the held
    // bank.
    manager->LoadLevelModel("bank/level2");
    EXPECT_NE(Heard("sfx/theme"), nullptr);
}

TEST_F(SoundBankTest, AnUnloadBeforeTheBankArrivesLeavesNothingBehind) {
    manager->LoadCommonModel("bank/common");
    manager->UnLoadCommonModel();
    // Two frames would be enough for the bank and its clips, so a late arrival would show here.
    Frames(2);
    EXPECT_EQ(manager->commonBank(), nullptr);
    EXPECT_EQ(Heard("sfx/click"), nullptr);
}

TEST_F(SoundBankTest, TheFirstClipOfANameWins) {
    AudioClip a{Wav(1)}, b{Wav(2)}, c{Wav(0.5f)};
    a.set_name("hit");
    b.set_name("hit");
    c.set_name("miss");
    auto* bank = GameObject::Create("Bank")->AddComponent<AudioClipList>();
    // The null entry must be skipped, and of the two clips named "hit" the earlier one in the list
    // answers.
    bank->SoundList = {nullptr, &a, &b, &c};
    EXPECT_EQ(bank->GetSoundClip("hit"), &a);
    EXPECT_EQ(bank->GetSoundClip("miss"), &c);
    EXPECT_EQ(bank->GetSoundClip("none"), nullptr);
}

TEST_F(SoundBankTest, ClipsStillLoadingAreFoundOnceTheyArrive) {
    auto* warm = GameObject::Create("Warm")->AddComponent<AudioClipList>();
    warm->LoadSoundList({"sfx/click"});  // one clip of the bank in memory already
    Frame();
    auto* bank = GameObject::Create("Bank")->AddComponent<AudioClipList>();
    bank->LoadSoundList({"sfx/click", "sfx/coin"});
    EXPECT_TRUE(bank->IsLoading());
    EXPECT_NE(bank->GetSoundClip("sfx/click"), nullptr);  // in memory: at once
    EXPECT_EQ(bank->GetSoundClip("sfx/coin"), nullptr);
    Frame();
    EXPECT_FALSE(bank->IsLoading());
    EXPECT_NE(bank->GetSoundClip("sfx/coin"), nullptr);

    platform::Destroy(bank->gameObject());
    platform::Destroy(warm->gameObject());
    Frame();
    // Both lists held a reference to sfx/click, so zero means each gave back its own once the
    // objects were destroyed.
    EXPECT_EQ(Addressables::ReferenceCount("sfx/click"), 0);
    EXPECT_EQ(Addressables::ReferenceCount("sfx/coin"), 0);
}

TEST_F(SoundBankTest, ACopyOfABankLoadsAndHoldsItsOwnClips) {
    auto* bank = GameObject::Create("Bank")->AddComponent<AudioClipList>();
    bank->LoadSoundList({"sfx/click", "sfx/coin"});
    Frame();
    auto* copy = platform::Instantiate(bank->gameObject())->GetComponent<AudioClipList>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->keys(), bank->keys());
    // The copy takes its own reference, so destroying the original below brings the count to 1 and
    // leaves the copy's clips usable.
    EXPECT_EQ(Addressables::ReferenceCount("sfx/coin"), 2);
    platform::Destroy(bank->gameObject());
    Frame();
    EXPECT_EQ(Addressables::ReferenceCount("sfx/coin"), 1);
    ASSERT_NE(copy->GetSoundClip("sfx/coin"), nullptr);
    EXPECT_FLOAT_EQ(copy->GetSoundClip("sfx/coin")->length(), 1);
}

TEST_F(SoundBankTest, ABankTemplateWithABadSoundListFailsToBuild) {
    rapidjson::Document doc;
    for (const char* json : {R"({"SoundList": "sfx/click"})", R"({"SoundList": ["sfx/click", 3]})"}) {
        doc.Parse(json);
        GameObject* go = GameObject::Create("Bank");
        // The list is checked while the component is built: a string in place of an array and a
        // number among the keys both throw here, not at a later load.
        EXPECT_THROW(platform::ComponentRegistry::Find("AudioClipList")->add(*go, doc), std::invalid_argument) << json;
    }
}

// --- click sounds

struct ClickSoundTest : SoundBankTest {
    std::vector<int> asked;
    platform::Button* button = nullptr;
    QoroSoundButtonTool* tool = nullptr;

    void SetUp() override {
        // The base must run first: it creates the manager that loads the bank. The two frames
        // below bring in the bank and then its clips.
        SoundBankTest::SetUp();
        manager->LoadCommonModel("bank/common");
        Frames(2);
        auto* go = GameObject::Create("Ok");
        button = go->AddComponent<platform::Button>();
        tool = go->AddComponent<QoroSoundButtonTool>();
    }
    void Answer(std::string name) {
        // The lookup is static and thus shared by the tools; each call replaces the previous one.
        // It captures this fixture, so it must not be used after the test.
        QoroSoundButtonTool::SetSoundResLookup([this, name](int id) {
            asked.push_back(id);
            if (name == "throw") throw std::runtime_error("lookup failed");
            return name;
        });
    }
    // The effects of these tests come from pool 0, and null means that no player is in use there.
    // The pointer is borrowed and good only while the pool keeps the player.
    SoundPlayer* LastUsed() { return manager->Pool(0)->used().empty() ? nullptr : manager->Pool(0)->used().back().get(); }
};

TEST_F(ClickSoundTest, AClickPlaysTheClipTheScriptsName) {
    Answer("sfx/coin");
    tool->soundId = 7;
    button->Click();
    EXPECT_EQ(asked, (std::vector<int>{7}));
    ASSERT_NE(LastUsed(), nullptr);
    EXPECT_TRUE(LastUsed()->source()->isPlaying());
    EXPECT_EQ(LastUsed()->source()->clip()->name(), "sfx/coin");
    Frames(4);
    EXPECT_EQ(LastUsed(), nullptr);  // recycled at the clip's end
}

TEST_F(ClickSoundTest, AClickWithoutASoundPlaysNothing) {
    struct Case {
        int soundId;
        const char* answer;  // null: no lookup installed
        bool asks, logs, leavesIdlePlayer;
    };
    // Ids of 0 and below stop before the lookup and log nothing. An empty name, no lookup and a
    // throwing lookup are logged and take no player. An unknown name does reach the manager, which
    // leaves a player in use without sound.
    for (const Case& c : {Case{0, "sfx/coin", false, false, false}, Case{-2, "sfx/coin", false, false, false},
                          Case{5, "", true, true, false}, Case{5, nullptr, false, true, false},
                          Case{5, "throw", true, true, false}, Case{5, "sfx/unknown", true, false, true}}) {
        SCOPED_TRACE(std::to_string(c.soundId) + " " + (c.answer ? c.answer : "(no lookup)"));
        asked.clear();
        log.errors.clear();
        // Otherwise a player left by the previous case would show up in LastUsed().
        manager->StopAllSoundEffect();
        if (c.answer) {
            Answer(c.answer);
        } else {
            QoroSoundButtonTool::ResetForTests();
        }
        tool->soundId = c.soundId;
        button->Click();
        EXPECT_EQ(!asked.empty(), c.asks);
        EXPECT_EQ(Logged("can't get sound by soundId 5"), c.logs);
        ASSERT_EQ(LastUsed() != nullptr, c.leavesIdlePlayer);
        if (SoundPlayer* idle = LastUsed()) {
            EXPECT_FALSE(idle->source()->isPlaying());
        }
        EXPECT_EQ(Logged("lookup failed"), c.answer && std::string(c.answer) == "throw");
    }
}

TEST_F(ClickSoundTest, TheToolComesFromATemplateAndLeavesWithItsComponent) {
    rapidjson::Document fields;
    fields.Parse(R"({"soundId": 9})");
    auto* go = GameObject::Create("Close");
    // With the object inactive, soundId is filled in before the tool goes live; after activation
    // the button has exactly one listener.
    go->SetActive(false);
    auto* b = go->AddComponent<platform::Button>();
    platform::ComponentRegistry::Find("QoroSoundButtonTool")->add(*go, fields);
    go->SetActive(true);
    EXPECT_EQ(b->onClick().listenerCount(), 1);
    Answer("sfx/click");
    b->Click();
    EXPECT_EQ(asked, (std::vector<int>{9}));

    // Destroying the tool takes its listener off the button at once, so the click below asks for
    // nothing.
    engine->DestroyImmediate(go->GetComponent<QoroSoundButtonTool>());
    EXPECT_EQ(b->onClick().listenerCount(), 0);
    b->Click();
    EXPECT_EQ(asked.size(), 1u);
    // No button: nothing to listen to.
    GameObject::Create("Plain")->AddComponent<QoroSoundButtonTool>()->soundId = 3;
}

}  // namespace
