/*
 * Gives each UI test a fresh engine with an event system and a root canvas, and moves time only
 * when the test asks. Tests place images with Box, feed input through events, and call Frame to
 * let the engine act on it.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/EzDebug.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

// A screen-sized canvas with an event system, on a hand-driven clock.
struct PointerTest : ::testing::Test {
    // Borrowed from the engine, which owns the clock; invalid once TearDown has destroyed the
    // engine.
    platform::ManualClock* clock = nullptr;
    std::unique_ptr<platform::Engine> engine;
    platform::EventSystem* events = nullptr;
    platform::GameObject* canvas = nullptr;

    void SetUp() override {
        platform::Screen::Reset();
        auto c = std::make_unique<platform::ManualClock>();
        clock = c.get();
        // The raw pointer is taken first, because the move leaves c empty. The engine must exist
        // before the objects below are created.
        engine = std::make_unique<platform::Engine>(std::move(c));
        events = platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
        canvas = platform::GameObject::CreateWith<platform::RectTransform>("Canvas");
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::GraphicRaycaster>();
    }
    void TearDown() override {
        engine.reset();
        platform::Screen::Reset();
    }
    void Frame(double seconds = 0.05) {
        // Time advances before the step, so the step sees the new time.
        clock->Advance(seconds);
        engine->Step();
    }
    // An image centred on a screen point.
    platform::GameObject* Box(const std::string& name, platform::Vector2 centre, platform::Vector2 size,
                              platform::GameObject* parent = nullptr) {
        if (!parent) parent = canvas;
        auto* go = platform::GameObject::CreateWith<platform::RectTransform>(name, parent->transform());
        auto* rt = static_cast<platform::RectTransform*>(go->transform());
        rt->set_sizeDelta(size);
        platform::Vector3 origin = parent->transform()->position();
        // Turns a screen point into an offset from the parent: a box at (100, 100) in a parent at
        // (100, 100) gets (0, 0). The parent's rotation and scale are not considered.
        rt->set_anchoredPosition(centre - platform::Vector2{origin.x, origin.y});
        go->AddComponent<platform::Image>();
        return go;
    }
    // Press, move along the points one frame each, release at the last.
    void Drag(std::vector<platform::Vector2> path) {
        // The path needs at least one point. Three points take four frames: press, two moves and
        // release, or 0.2 seconds in all.
        events->input().Press(path.front());
        Frame();
        for (size_t i = 1; i < path.size(); ++i) {
            events->input().Move(path[i]);
            Frame();
        }
        events->input().Release(path.back());
        Frame();
    }
};
