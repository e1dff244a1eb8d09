/*
 * Gives view tests an engine driven by a manual clock, a captured error log and helpers that build
 * the canvas and load views. SetUp opens the content, the test calls AddPool and BuildUi as it
 * needs, and Open steps frames until a view arrives. Singletons, registries and the screen are
 * static state shared by tests, so TearDown resets them.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/AssetModelFactory.h"
#include "assets/GameObjPool.h"
#include "framework/EzDebug.h"
#include "platform/addressables/Addressables.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "ui/LuaInjector.h"
#include "ui/ViewComponentTypes.h"
#include "ui/ViewLocator.h"

// The first scene's UI on the fixture content folder: a canvas matching the
// width of 1280 x 720 that carries the view layers, with three stretched
// layers, and (unless a test says otherwise) the instance pool.
struct ViewTest : ::testing::Test {
    // Keeps error messages and drops the other log types, so a test can count errors.
    struct Capture : ILogger {
        std::vector<std::string> errors;
        void Log(const std::string& m, const std::string&, LogType t) override {
            if (t == LogType::Error) errors.push_back(m);
        }
        // The logger is a member of the fixture, so there is nothing to free.
        void Release() override {}
    };

    // Owned by the engine. It must be declared before it: members initialise in order, and the
    // engine's initialiser fills this pointer, which a later nullptr initialiser would wipe out.
    platform::ManualClock* clock = nullptr;
    std::unique_ptr<platform::Engine> engine = [this] {
        platform::Screen::Reset();
        auto c = std::make_unique<platform::ManualClock>();
        clock = c.get();
        return std::make_unique<platform::Engine>(std::move(c));
    }();
    Capture log;
    platform::GameObject* canvasObj = nullptr;
    ViewLocator* locator = nullptr;

    void SetUp() override {
        EzDebug::SetLogger(&log);
        RegisterViewComponentTypes();
        ASSERT_TRUE(platform::Addressables::Initialize(QORO_FIXTURES_DIR "/ui"));
    }
    void TearDown() override {
        // The engine goes first, while the logger and the singletons that its objects may use are
        // still in place.
        engine.reset();
        EzDebug::SetLogger(nullptr);
        GameObjPool::ResetInstanceForTests();
        ViewLocator::ResetInstanceForTests();
        platform::Addressables::ResetForTests();
        platform::ComponentRegistry::ResetForTests();
        LuaInjector::ResetComponentTypesForTests();
        AssetModelFactory::ResetForTests();
        platform::Screen::Reset();
    }

    GameObjPool* AddPool() {
        return platform::GameObject::Create("GameObjPool")->AddComponent<GameObjPool>();
    }
    // The cast is unchecked, so the object must have been made with a RectTransform.
    static platform::RectTransform* Rect(platform::GameObject* go) {
        return static_cast<platform::RectTransform*>(go->transform());
    }
    void BuildUi(bool withScaler = true, int layerCount = 3) {
        canvasObj = platform::GameObject::CreateWith<platform::RectTransform>("Canvas");
        canvasObj->SetActive(false);  // the layers are set before the root wakes, as in a scene
        canvasObj->AddComponent<platform::Canvas>();
        if (withScaler) {
            auto* s = canvasObj->AddComponent<platform::CanvasScaler>();
            s->set_uiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
            s->set_referenceResolution({1280, 720});
        }
        locator = canvasObj->AddComponent<ViewLocator>();
        for (int i = 0; i < layerCount; ++i) {
            auto* layer = Rect(platform::GameObject::CreateWith<platform::RectTransform>(
                "Layer" + std::to_string(i), canvasObj->transform()));
            // Anchors from 0 to 1 with no size delta give the layer its parent's exact rectangle.
            layer->set_anchorMin({0, 0});
            layer->set_anchorMax({1, 1});
            layer->set_sizeDelta({});
            locator->layers.emplace_back(layer);
        }
        canvasObj->SetActive(true);
    }
    void Frame(double seconds = 0.1) {
        clock->Advance(seconds);
        engine->Step();
    }
    // Loads a view and runs frames until it arrives.
    std::shared_ptr<DlgView> Open(const std::string& key, int layer) {
        std::shared_ptr<DlgView> got;
        locator->LoadView(
            key, [&](const std::shared_ptr<DlgView>& v) { got = v; }, layer);
        // A pooled view arrives inside LoadView and needs no frame. Otherwise up to five frames
        // run, and null is returned if nothing came.
        for (int i = 0; i < 5 && !got; ++i) Frame();
        return got;
    }
};
