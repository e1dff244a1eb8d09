/*
 * Gives service tests a shared starting point: a recorder for log output and a base fixture that
 * puts the singletons back in their first state. Logs plugs itself into both the framework logger
 * and the engine's log and files the messages of both in one locked list, which tests search by
 * text. ServicesTest owns a recorder and resets the services, SDKs and engine globals before and
 * after each test.
 */
#pragma once
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/AppServices.h"
#include "framework/EzDebug.h"
#include "framework/ILogger.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SystemInfo.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/DeviceIdentity.h"
#include "platform/sdk/PurchasingStore.h"
#include "platform/sdk/SocialSdk.h"
#include "services/Ads.h"
#include "services/FbSdk.h"
#include "services/FirebaseSdk.h"
#include "services/PurchaseAgent.h"
#include "services/StorageManager.h"

namespace servicestest {

// What the services log, through the framework logger and the engine's log,
// from any thread.
class Logs : public ILogger {
  public:
    struct Line {
        bool engine;
        LogType type;
        std::string text;
        std::thread::id thread;
    };
    Logs() {
        EzDebug::SetLogger(this);
        receiver_ = platform::Debug::AddReceiver(
            [this](const std::string& m, const std::string&, LogType t) { Add(true, t, m); });
    }
    ~Logs() override {
        // Both hooks point at this object, so they are undone before its members go.
        platform::Debug::RemoveReceiver(receiver_);
        EzDebug::SetLogger(nullptr);
    }
    void Log(const std::string& message, const std::string&, LogType type) override {
        Add(false, type, message);
    }
    void Release() override {}

    // Returns a copy, so callers can search it without the lock while other threads go on logging.
    // The mutex is not recursive: a method that holds it must not call lines().
    std::vector<Line> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // The first line holding `part`.
    std::optional<Line> Find(const std::string& part) const {
        for (const auto& l : lines())
            if (l.text.find(part) != std::string::npos) return l;
        return std::nullopt;
    }
    bool Has(const std::string& part) const { return Find(part).has_value(); }
    bool HasExact(const std::string& text) const {
        for (const auto& l : lines())
            if (l.text == text) return true;
        return false;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

  private:
    void Add(bool engine, LogType type, const std::string& text) {
        std::lock_guard lock(mutex_);
        // The id is taken on the caller's thread, so a test can tell where a message was logged.
        lines_.push_back({engine, type, text, std::this_thread::get_id()});
    }
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int receiver_ = 0;
};

// Every service and SDK stand-in starts and ends in its first state.
class ServicesTest : public ::testing::Test {
  protected:
    // logs is a member, so it is built before this body and destroyed after the destructor's body;
    // it is already listening while the resets run.
    ServicesTest() { ResetAll(); }
    ~ServicesTest() override { ResetAll(); }

    // Also usable in mid-test to start over; it does not clear the lines recorded in logs.
    static void ResetAll() {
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
        platform::Application::Reset();
        AppServices::Reset();
    }

    Logs logs;
};

}  // namespace servicestest
