#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
    std::unique_ptr<platform::Engine> engine = [this] {
        auto c = std::make_unique<platform::SteppedClock>(kFrame);
        clock = c.get();
        return std::make_unique<platform::Engine>(std::move(c));
    }();
    Capture log;

    void SetUp() override { EzDebug::SetLogger(&log); }
    void TearDown() override {
        engine.reset();
        EzDebug::SetLogger(nullptr);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step();
    }
    static platform::GameObject* UiObject(const std::string& name, platform::GameObject* parent = nullptr) {
        return platform::GameObject::CreateWith<platform::RectTransform>(name, parent ? parent->transform() : nullptr);
    }
};
