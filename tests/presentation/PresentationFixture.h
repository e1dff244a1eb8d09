#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/AssetModelFactory.h"
#include "framework/EzDebug.h"
#include "framework/Global.h"
#include "framework/UITools.h"
#include "platform/addressables/Addressables.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "ui/ViewLocator.h"

// An engine on a hand-moved clock, the error lines of both logs, and helpers
// for the rectangles and scene singletons the presentation components lean on.
struct PresentationTest : ::testing::Test {
    struct Capture : ILogger {
        std::vector<std::string> errors;
        void Log(const std::string& m, const std::string&, LogType t) override {
            if (t == LogType::Error) errors.push_back(m);
        }
        void Release() override {}
    };

    platform::ManualClock* clock = nullptr;
    std::unique_ptr<platform::Engine> engine = [this] {
        platform::Screen::Reset();
        auto c = std::make_unique<platform::ManualClock>();
        clock = c.get();
        return std::make_unique<platform::Engine>(std::move(c));
    }();
    Capture log;
    std::vector<std::string> engineErrors;
    int receiver = 0;

    void SetUp() override {
        EzDebug::SetLogger(&log);
        receiver = platform::Debug::AddReceiver([this](const std::string& m, const std::string&, platform::LogType t) {
            if (t == platform::LogType::Error) engineErrors.push_back(m);
        });
    }
    void TearDown() override {
        engine.reset();
        platform::Addressables::ResetForTests();
        AssetModelFactory::ResetForTests();
        platform::Debug::RemoveReceiver(receiver);
        EzDebug::SetLogger(nullptr);
        UITools::ResetForTests();
        Global::ResetInstanceForTests();
        ViewLocator::ResetInstanceForTests();
        platform::PlayerPrefs::Reset();
        platform::Screen::Reset();
    }

    // The small content folder of these tests: templates, textures and a font.
    void UseContent() { ASSERT_TRUE(platform::Addressables::Initialize(QORO_FIXTURES_DIR "/presentation2")); }
    void Frame(double seconds = 0.1) {
        clock->Advance(seconds);
        engine->Step();
    }

    static platform::RectTransform* Rect(platform::GameObject* go) {
        return static_cast<platform::RectTransform*>(go->transform());
    }
    // A rectangle of that size, centred in its parent (or a root).
    static platform::RectTransform* NewRect(const std::string& name, platform::Transform* parent = nullptr,
                                            platform::Vector2 size = {100, 100}) {
        auto* r = Rect(platform::GameObject::CreateWith<platform::RectTransform>(name, parent));
        r->set_sizeDelta(size);
        return r;
    }
    // The global component with a main camera, as the first scene has them.
    platform::Camera* AddMainCamera() {
        auto* g = platform::GameObject::Create("Global")->AddComponent<Global>();
        auto* cam = platform::GameObject::Create("MainCamera")->AddComponent<platform::Camera>();
        g->set_MainCamera(cam);
        return cam;
    }
    // The view layers' root: a rectangle of that size carrying the view locator.
    ViewLocator* AddViews(platform::Vector2 size = {1280, 720}) {
        auto* root = NewRect("UIRoot", nullptr, size);
        return root->gameObject()->AddComponent<ViewLocator>();
    }
};
