/*
 * A Google Test fixture that runs UI code on a real engine driven by a stepped clock, so a test
 * moves time only by calling Step. SetUp routes EzDebug to the fixture's own logger, which keeps
 * error messages for the test to examine. ShareSprites has to run before Shared, because the
 * lookup goes through the CommonResMgr instance. TearDown undoes this in a fixed order.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/CommonResMgr.h"
#include "framework/EzDebug.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

// An engine whose frames last `kFrame` seconds, with the errors logged kept.
struct WidgetTest : ::testing::Test {
    static constexpr double kFrame = 0.1;

    struct Capture : ILogger {
        std::vector<std::string> errors;
        void Log(const std::string& m, const std::string&, LogType t) override {
            if (t == LogType::Error) errors.push_back(m);
        }
        void Release() override {}
    };

    platform::SteppedClock* clock = nullptr;
    // Members initialise in declaration order, so clock must stay above engine: declared below,
    // its nullptr initialiser would wipe the pointer stored here. The engine owns the clock, and
    // the raw pointer is valid only while the engine lives.
    std::unique_ptr<platform::Engine> engine = [this] {
        auto c = std::make_unique<platform::SteppedClock>(kFrame);
        clock = c.get();
        return std::make_unique<platform::Engine>(std::move(c));
    }();
    Capture log;
    std::vector<std::unique_ptr<platform::SpriteAtlas>> atlases_;

    void SetUp() override { EzDebug::SetLogger(&log); }
    void TearDown() override {
        // The engine goes first, while the logger and the atlases its objects may use still exist.
        engine.reset();
        CommonResMgr::ResetInstanceForTests();
        EzDebug::SetLogger(nullptr);
    }
    // Shared sprites of these names, served by name as the content's atlases are.
    void ShareSprites(const std::vector<std::string>& names) {
        std::string json = R"({"sprites": [)";
        for (size_t i = 0; i < names.size(); ++i) json += (i ? ", \"" : "\"") + names[i] + "\"";
        atlases_.push_back(std::make_unique<platform::SpriteAtlas>(json + "]}"));
        platform::GameObject* go = platform::GameObject::Create("shared");
        // Kept inactive until CachedAtlass is filled, so activation comes with the atlas already
        // in place.
        go->SetActive(false);
        go->AddComponent<CommonResMgr>()->CachedAtlass = {atlases_.back().get()};
        go->SetActive(true);
    }
    static platform::Sprite* Shared(const std::string& name) { return CommonResMgr::Instance()->GetSprite(name); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step();
    }
    static platform::GameObject* UiObject(const std::string& name, platform::GameObject* parent = nullptr) {
        return platform::GameObject::CreateWith<platform::RectTransform>(name, parent ? parent->transform() : nullptr);
    }
};
