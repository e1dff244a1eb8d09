/*
 * Builds silent WAV data in memory and gives the sound tests a running engine whose time moves
 * when a test calls Frame. SetUp installs the log capture, the component types and the fixture
 * content; a test then adds a manager or a pool, plays something and steps frames. Logged searches
 * the errors captured on the way. TearDown resets the process-wide state, so the next test does
 * not inherit it.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetModelFactory.h"
#include "assets/GameObjPool.h"
#include "framework/EzDebug.h"
#include "platform/addressables/Addressables.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "sound/QoroSoundButtonTool.h"
#include "sound/SoundComponentTypes.h"
#include "sound/SoundManager.h"

// The bytes of a RIFF/WAVE file of 8-bit mono samples at 1000 Hz.
inline std::string Wav(float seconds) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    uint32_t n = static_cast<uint32_t>(seconds * 1000);
    // The explicit lengths of 4 are needed because the literals hold zero bytes, at which a plain
    // C string would end. Wav(0.5f) gives 500 samples, a body of 536 bytes and 544 bytes in all.
    std::string fmt = std::string("\1\0\1\0", 4) + u32(1000) + u32(1000) + std::string("\1\0\10\0", 4);
    std::string body = "WAVEfmt " + u32(16) + fmt + "data" + u32(n) + std::string(n, '\x80');
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

// An engine on a hand-moved clock over the sound fixture content, and the
// error lines the system logs.
struct SoundTest : ::testing::Test {
    struct Capture : ILogger {
        std::vector<std::string> errors;
        void Log(const std::string& m, const std::string&, LogType t) override {
            if (t == LogType::Error || t == LogType::Exception) errors.push_back(m);
        }
        void Release() override {}
    };

    // Must stay declared above engine: members are initialized in order, so a later clock would be
    // set back to null after the engine's initializer had filled it. The engine owns the clock, so
    // this pointer dangles once engine is reset.
    platform::ManualClock* clock = nullptr;
    std::unique_ptr<platform::Engine> engine = [this] {
        auto c = std::make_unique<platform::ManualClock>();
        clock = c.get();
        return std::make_unique<platform::Engine>(std::move(c));
    }();
    Capture log;

    void SetUp() override {
        EzDebug::SetLogger(&log);
        RegisterSoundComponentTypes();
        ASSERT_TRUE(platform::Addressables::Initialize(QORO_FIXTURES_DIR "/sound"));
    }
    void TearDown() override {
        // The engine goes first, while the logger and the singletons its objects may reach still
        // stand. The logger is unset before the fixture dies, since log is a member of it.
        engine.reset();
        EzDebug::SetLogger(nullptr);
        SoundManager::ResetInstanceForTests();
        SoundManager::SoundPool::ResetCountForTests();
        GameObjPool::ResetInstanceForTests();
        QoroSoundButtonTool::ResetForTests();
        platform::Addressables::ResetForTests();
        platform::ComponentRegistry::ResetForTests();
        AssetModelFactory::ResetForTests();
    }

    // The manager as the first scene places it: a template player per tag
    // under it, and a listener.
    SoundManager* AddManager(int tags = 1, bool bgMute = false, bool soundMute = false) {
        auto* go = platform::GameObject::Create("SoundManager");
        // Held inactive so that the manager wakes at SetActive(true), with its templates, listener
        // and mute flags in place. The index of a template is its tag, so AddManager(2) serves
        // tags 0 and 1.
        go->SetActive(false);
        auto* m = go->AddComponent<SoundManager>();
        for (int i = 0; i < tags; ++i) {
            auto* t = platform::GameObject::Create("Template" + std::to_string(i), go->transform());
            t->AddComponent<platform::AudioSource>();
            m->templates.emplace_back(t->AddComponent<SoundPlayer>());
        }
        m->listener = platform::GameObject::Create("Listener", go->transform())->transform();
        m->isBgMute = bgMute;
        m->isSoundMute = soundMute;
        go->SetActive(true);
        return m;
    }
    GameObjPool* AddPool() { return platform::GameObject::Create("GameObjPool")->AddComponent<GameObjPool>(); }

    void Frame(double seconds = 0.25) {
        clock->Advance(seconds);
        engine->Step();
    }
    void Frames(int n, double seconds = 0.25) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    bool Logged(const std::string& part) const {
        for (auto& e : log.errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
};
