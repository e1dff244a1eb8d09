#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/AssetModelFactory.h"
#include "assets/BundleMgr.h"
#include "assets/GameObjPool.h"
#include "assets/IAssetReleaseSink.h"
#include "framework/EzDebug.h"
#include "platform/addressables/Addressables.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

// An engine on a hand-moved clock, the fixture content folder, and the error
// lines the system logs.
struct AssetsTest : ::testing::Test {
    struct Capture : ILogger {
        std::vector<std::string> errors;
        void Log(const std::string& m, const std::string&, LogType t) override {
            if (t == LogType::Error) errors.push_back(m);
        }
        void Release() override {}
    };

    platform::ManualClock* clock = nullptr;
    std::unique_ptr<platform::Engine> engine = [this] {
        auto c = std::make_unique<platform::ManualClock>();
        clock = c.get();
        return std::make_unique<platform::Engine>(std::move(c));
    }();
    Capture log;

    void SetUp() override {
        EzDebug::SetLogger(&log);
        platform::ComponentRegistry::Register("TestLabel", [](platform::GameObject&, const auto&) {});
        ASSERT_TRUE(platform::Addressables::Initialize(QORO_FIXTURES_DIR "/assets"));
    }
    void TearDown() override {
        engine.reset();
        EzDebug::SetLogger(nullptr);
        GameObjPool::ResetInstanceForTests();
        BundleMgr::ResetInstanceForTests();
        IAssetReleaseSink::SetCurrent(nullptr);
        platform::Addressables::ResetForTests();
        platform::ComponentRegistry::ResetForTests();
        AssetModelFactory::ResetForTests();
    }

    // The scene singletons, each on an object of its own as in the first scene.
    BundleMgr* AddQueue() { return platform::GameObject::Create("BundleMgr")->AddComponent<BundleMgr>(); }
    GameObjPool* AddPool() { return platform::GameObject::Create("GameObjPool")->AddComponent<GameObjPool>(); }

    void Frame(double seconds = 0.1) {
        clock->Advance(seconds);
        engine->Step();
    }
    // Frames of one second until real time reaches `t`.
    void RunUntil(double t) {
        while (platform::Time::realtimeSinceStartup() < t) Frame(1);
    }
    float Now() const { return platform::Time::realtimeSinceStartup(); }
};
