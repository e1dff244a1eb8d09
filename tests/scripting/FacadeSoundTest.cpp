/*
 * Plays sounds through the Lua facade, first with no sound manager and then with one built from a
 * small content folder. The order matters in the tests that play: UseContent publishes the clip
 * and its bank, AddManager wakes the manager, and the bank needs some frames to load before a clip
 * can be found in it. From there a player moves between the used and unused lists of its pool,
 * which the tests inspect next to the state the script sees. The last test runs the whole host, so
 * that a button click asks a script which sound to play.
 */
#include <fstream>
#include <iterator>

#include "FacadeTest.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "sound/SoundComponentTypes.h"

namespace {

using hosttest::FacadeTest;
using hosttest::Zip;
using platform::GameObject;

std::string Fixture(const std::string& name) {
    // Binary mode keeps the bytes of the audio file unchanged. A file that cannot be opened yields
    // an empty string here, so the trouble shows up later, when the content is loaded.
    std::ifstream in(QORO_FIXTURES_DIR "/scripting/facade/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A content folder with one half-second clip, "sfx/ding", in the common bank
// "bank/common", and a sound manager placed as the first scene does.
struct FacadeSoundTest : FacadeTest {
    SoundManager* manager = nullptr;

    void SetUp() override {
        FacadeTest::SetUp();
        RegisterSoundComponentTypes();
    }
    void UseContent(const std::string& mainLua = "") {
        Content(Zip({{"app/main.lua", mainLua}}), {},
                {{R"({ "key": "sfx/ding", "type": "AudioClip", "bundle": "s", "path": "ding.wav" })",
                  "ding.wav", Fixture("ding.wav")},
                 {R"({ "key": "bank/common", "type": "GameObject", "bundle": "s", "path": "bank.json" })",
                  "bank.json", Fixture("bank.json")}});
    }
    // The manager's object is inactive while its template is attached, so the manager finds the
    // template when it becomes active. This template is the first in the list, and its players are
    // the ones in Pool(0).
    void AddManager() {
        GameObject::Create("GameObjPool")->AddComponent<GameObjPool>();
        auto* go = GameObject::Create("SoundManager");
        go->SetActive(false);
        manager = go->AddComponent<SoundManager>();
        auto* t = GameObject::Create("Template", go->transform());
        t->AddComponent<platform::AudioSource>();
        manager->templates.emplace_back(t->AddComponent<SoundPlayer>());
        go->SetActive(true);
    }
    void Frames(int n, double seconds = 0.1) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
};

TEST_F(FacadeSoundTest, WithoutAManagerSoundDoesNothing) {
    // Neither content nor manager exists here, so these calls must return without raising an
    // error.
    Run("LuaUtility.LoadCommonSound('bank/common') LuaUtility.LoadLevelSound('bank/common') "
        "LuaUtility.UnLoadCommonSound() LuaUtility.UnLoadLevelSound() "
        "LuaUtility.PlayBG('sfx/ding', true) LuaUtility.MuteBg(true) LuaUtility.MuteSoundEffect(true) "
        "LuaUtility.SoundShutDown(nil, true)");
    EXPECT_TRUE(Value<bool>("LuaUtility.PlaySound2D('sfx/ding', false) == nil"));
}

TEST_F(FacadeSoundTest, EffectsPlayFromTheBankAndGoBackToTheirPoolWhenShutDown) {
    UseContent();
    AddManager();
    Run("LuaUtility.LoadCommonSound('bank/common')");
    Frames(3);
    ASSERT_NE(manager->commonBank(), nullptr);

    // Muting comes before playing to show that a player started later takes over the setting: it
    // is playing and muted at once.
    Run("LuaUtility.MuteSoundEffect(true) "
        "player = LuaUtility.PlaySound2D('sfx/ding', false)");
    EXPECT_TRUE(Value<bool>("player.source.isPlaying and player.Mute and player.source.clip.length == 0.5"));
    EXPECT_EQ(Value<int>("player.soundTag"), SoundManager::SOUND_2D_TAG);
    auto* player = lua->Global<SoundPlayer*>("player");
    ASSERT_EQ(manager->Pool(0)->used().size(), 1u);

    // The script owns the player: shut down, it is idle once, whatever isRecycle says.
    Run("LuaUtility.SoundShutDown(player, false)");
    // Shutting down stops the source and moves the player from used to unused. One entry in unused
    // shows it was not put back twice.
    EXPECT_FALSE(player->source()->isPlaying());
    EXPECT_TRUE(manager->Pool(0)->used().empty());
    EXPECT_EQ(manager->Pool(0)->unUsed().size(), 1u);

    // A name in no bank answers an idle player, still in use.
    Run("idle = LuaUtility.PlaySound2D('sfx/none', false)");
    // The pool hands out the same player again, which is why the script finds it equal to the one
    // it shut down before.
    EXPECT_TRUE(Value<bool>("idle == player and not idle.source.isPlaying"));
    Run("LuaUtility.UnLoadCommonSound()");
    EXPECT_EQ(manager->commonBank(), nullptr);
}

TEST_F(FacadeSoundTest, ScriptsDrivePlayersAndHearTheEndOfAClip) {
    UseContent();
    AddManager();
    Run("LuaUtility.LoadCommonSound('bank/common')");
    Frames(3);
    // Stopping by hand must not count as the end of the clip: after Stop, Play and the full
    // length, over is 1 and not 2.
    Run("over = 0 "
        "player = LuaUtility.PlaySound2D('sfx/ding', false) "
        "player.onSoundPlayOver = function() over = over + 1 end "
        "player:Stop() stopped = player.source.isPlaying "
        "player:Play() "
        "player.Volume = 0.25");
    EXPECT_FALSE(Value<bool>("stopped"));
    EXPECT_TRUE(Value<bool>("player.source.isPlaying and player.source.volume == 0.25"));
    Frames(7);  // the clip is half a second long
    EXPECT_EQ(Value<int>("over"), 1);
    EXPECT_TRUE(manager->Pool(0)->used().empty());  // not manual: back in the pool

    // Here muting follows the start of the music, the reverse of the effect test, so it has to
    // reach a player that is already running.
    Run("LuaUtility.PlayBG('sfx/ding', true) LuaUtility.MuteBg(true)");
    Frames(2);
    ASSERT_NE(manager->bg(), nullptr);
    EXPECT_TRUE(manager->bg()->source()->isPlaying());
    EXPECT_TRUE(manager->bg()->source()->loop());
    EXPECT_TRUE(manager->bg()->Mute());
}

TEST_F(FacadeSoundTest, ClickSoundsAskTheScriptsWhileTheHostRuns) {
    UseContent("function TryGetSoundRes(id) asked = id return 'sfx/ding' end");
    AddManager();
    manager->LoadCommonModel("bank/common");
    // The scripts are loaded and the host started before the click, because the sound lookup calls
    // their global TryGetSoundRes.
    ASSERT_TRUE(Load());
    Host().Start();
    Frames(3);
    auto* go = GameObject::Create("Ok");
    auto* button = go->AddComponent<platform::Button>();
    // The click passes 4 to the script, which records it in asked and returns sfx/ding, a clip the
    // common bank holds.
    go->AddComponent<QoroSoundButtonTool>()->soundId = 4;

    button->Click();
    EXPECT_EQ(Eval<int>("asked"), 4);
    ASSERT_EQ(manager->Pool(0)->used().size(), 1u);
    EXPECT_TRUE(manager->Pool(0)->used().back()->source()->isPlaying());

    Host().Relsease(false);  // the lookup goes with the scripts' globals
    // The log is cleared so that the message checked below can only come from the second click.
    log.Clear();
    button->Click();
    EXPECT_TRUE(log.Has("can't get sound by soundId 4"));
}

}  // namespace
