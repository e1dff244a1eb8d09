/*
 * Builds the fixture that the facade suites derive from: a new Lua environment for a test, with
 * the bindings loaded, over subsystems that have just been reset. Script text goes in through Run,
 * Value and ErrorIn, and results come back as C++ values or error texts. The state behind the
 * bindings sits in singletons and statics that outlive a test, so it is reset before the
 * environment is made and again before it is destroyed. MemoryStore and PyramidLevel supply level
 * data without any waiting.
 */
#pragma once
// A Lua state with every binding of the facade, on the host suites' engine.
#include "LuaHostTest.h"
#include "framework/AsynExecWorker.h"
#include "game/store/LevelStoreSource.h"
#include "net/AsyncImageDownload.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/SystemInfo.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/DeviceIdentity.h"
#include "platform/sdk/PurchasingStore.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/tween/Tweens.h"
#include "platform/web/Ping.h"
#include "platform/web/Reachability.h"
#include "services/Ads.h"
#include "services/FbSdk.h"
#include "services/FirebaseSdk.h"
#include "services/GameSdk.h"
#include "services/PurchaseAgent.h"
#include "services/StorageManager.h"
#include "sound/QoroSoundButtonTool.h"
#include "sound/SoundManager.h"

namespace hosttest {

// A level store held in memory that answers at once.
class MemoryStore : public QoroGame::LevelStoreSource {
public:
    explicit MemoryStore(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    // Calls back before returning. The span object is a local, so the pointer given to done is
    // good only during that call; the bytes it views live as long as the store.
    void Load(Done done) override {
        std::span<const uint8_t> span(bytes_);
        done(&span);
    }

private:
    std::vector<uint8_t> bytes_;
};

// A small level: two rows, the top row face up and covering the bottom one.
inline std::string PyramidLevel(const std::vector<int>& seeds = {7001, 7002}) {
    QoroGame::LevelData level;
    level.bottomNum = 12;
    // Ids 0 to 2 form the top row and 3 to 6 the bottom one, at x -165, -55, 55 and 165: half a
    // step beside the cards above.
    for (int i = 0; i < 7; ++i) {
        QoroGame::CardData c;
        c.id = i;
        bool top = i < 3;
        c.cardPos = {top ? -110.0f + 110.0f * static_cast<float>(i) : -165.0f + 110.0f * static_cast<float>(i - 3),
                     top ? 200.0f : 80.0f};
        c.positive = top;
        c.dealOrder = i + 1;
        // The links have to agree in both directions: card 1 has sons 4 and 5, and those list
        // fathers {0, 1} and {1, 2}. The row ends, 3 and 6, have one father.
        if (top) c.son = {3 + i, 4 + i};
        else if (i == 3) c.father = {0};
        else if (i == 6) c.father = {2};
        else c.father = {i - 4, i - 3};
        level.cardArr.push_back(c);
    }
    level.buyCardsCost = {100, 200, 300};
    level.undoCost = {10, 20, 30};
    level.buyGoldenCost = {1, 2, 3};
    level.remainCardsReward = {10, 5};
    level.Seeds = seeds;
    level.SeedStage = {0};
    level.streakGroup = {0, 1, 2};
    return level.ToJson();
}

struct FacadeTest : HostTest {
    std::unique_ptr<LuaEnv> lua;

    void SetUp() override {
        HostTest::SetUp();
        ResetSubsystems();
        lua = std::make_unique<LuaEnv>();
        LuaBindings::BindAll(lua->L());
    }
    void TearDown() override {
        ResetSubsystems();  // first: they may hold the scripts' callbacks
        lua.reset();
        HostTest::TearDown();
    }
    // The sound, network, service and tween state the facade reaches.
    static void ResetSubsystems() {
        platform::Tweens::Reset();
        AsyncImageDownload::ResetForTests();
        AsynExecWorker::Instance().SetTaskFactory({});
        platform::Reachability::Reset();
        platform::Ping::ResetBackend();
        SoundManager::ResetInstanceForTests();
        SoundManager::SoundPool::ResetCountForTests();
        QoroSoundButtonTool::ResetForTests();
        GameSdk::ResetInstanceForTests();
        FirebaseSdk::theInstance().ResetForTests();
        Ads::theInstance().ResetForTests();
        FbSdk::theInstance().ResetForTests();
        PurchaseAgent::theInstance().ResetForTests();
        StorageManager::theInstance().ResetForTests();
        platform::AnalyticsSdk::Get().Reset();
        platform::AdMediationSdk::Get().Reset();
        platform::SocialSdk::Get().Reset();
        platform::PurchasingStore::Get().Reset();
        platform::DeviceIdentity::Reset();
        platform::SystemInfo::Reset();
        platform::ComponentRegistry::ResetForTests();
    }
    void Run(const std::string& code) { lua->DoString(code); }
    template <class T>
    T Value(const std::string& expr) {
        // DoString runs statements, so the value travels through a global; expr has to be an
        // expression, not a statement.
        lua->DoString("__result = " + expr);
        return lua->Global<T>("__result");
    }
    // An empty string means the code ran through. Only ScriptError is caught, so another exception
    // type still fails the test.
    std::string ErrorIn(const std::string& code) {
        try {
            lua->DoString(code);
        } catch (const ScriptError& e) {
            return e.what();
        }
        return "";
    }
    void UseLevels(const std::map<int, std::string>& levels) {
        QoroGame::LevelDataConfig::Instance().SetSource(std::make_unique<MemoryStore>(LevelStore(levels)));
    }
};

}  // namespace hosttest
