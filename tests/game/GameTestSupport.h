/*
 * Gives the game tests a controlled world: in-memory versions of the logger, the script interface
 * and the level store, builders for small levels, and a fixture that resets the game's class-wide
 * state. GameTest::SetUp clears that state first and installs the fixed clock and random hooks
 * after it; TearDown clears it again, so that no hook pointing into the fixture outlives it. A
 * derived fixture with its own SetUp has to call this one first and bind its IGameApi afterwards,
 * as the reset unbinds whatever was bound.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/EzDebug.h"
#include "framework/ILogger.h"
#include "game/GameEnv.h"
#include "game/cards/BaseCard.h"
#include "game/data/HitScoreTool.h"
#include "game/level/LevelData.h"
#include "game/pcg/Random.h"
#include "game/room/BattleRoom.h"
#include "game/room/IGameApi.h"
#include "game/store/LevelDataConfig.h"
#include "game/streak/StreakData.h"
#include "game/system/BombSystem.h"
#include "game/system/ChangeCardSystem.h"
#include "platform/engine/PlayerPrefs.h"

namespace gametest {

// Collects what the game logs.
class LogCapture : public ILogger {
public:
    struct Line {
        LogType type;
        std::string text;
    };
    LogCapture() { EzDebug::SetLogger(this); }
    // Clears the logger no matter who set it, so with two captures alive the end of one silences
    // the other.
    ~LogCapture() override { EzDebug::SetLogger(nullptr); }
    void Log(const std::string& message, const std::string&, LogType type) override {
        lines.push_back({type, message});
    }
    void Release() override {}

    int Count(const std::string& part, std::optional<LogType> type = std::nullopt) const {
        int n = 0;
        for (const auto& l : lines)
            if (l.text.find(part) != std::string::npos && (!type || *type == l.type)) ++n;
        return n;
    }
    bool Has(const std::string& part) const { return Count(part) > 0; }
    int Errors() const {
        int n = 0;
        for (const auto& l : lines) n += l.type == LogType::Error || l.type == LogType::Exception;
        return n;
    }
    std::vector<Line> lines;
};

// The scripts' game interface as a test sees it: the constants' defaults and
// every response handed over.
class RecordingGameApi : public QoroGame::IGameApi {
public:
    // Shared with the game and not copied, so a response changed after it was handed over shows
    // the change here.
    std::vector<std::shared_ptr<QoroGame::QoroResponse>> responses;
    std::map<int, int> ints{{6, 100}, {7, 30}, {8, 5}, {9, 0}, {28, 7}, {29, 6}, {30, 5}};
    std::map<int, float> floats{{2, 1.0f}, {3, 1.0f}, {4, 1.0f}};

    void HandleResponse(const std::shared_ptr<QoroGame::QoroResponse>& r) override { responses.push_back(r); }
    // An id left out of the maps is the scripts' nil.
    std::optional<int> GetConstInt(int id) override {
        auto it = ints.find(id);
        return it == ints.end() ? std::nullopt : std::optional<int>(it->second);
    }
    std::optional<float> GetConstFloat(int id) override {
        auto it = floats.find(id);
        return it == floats.end() ? std::nullopt : std::optional<float>(it->second);
    }
    std::string GetConstString(int) override { return {}; }
};

// A level store held in memory; answers at once, or when Deliver is called.
class MemoryStore : public QoroGame::LevelStoreSource {
public:
    explicit MemoryStore(std::optional<std::vector<uint8_t>> bytes, bool answerNow = true,
                         int* loads = nullptr)
        : bytes_(std::move(bytes)), answerNow_(answerNow), loads_(loads) {}
    // A second Load before the answer replaces the first callback, which is then never called. The
    // counter goes up for each request, answered or not; it belongs to the caller and has to
    // outlive the store.
    void Load(Done done) override {
        if (loads_) ++*loads_;
        pending_ = std::move(done);
        if (answerNow_) Deliver();
    }
    void Deliver() {
        // Moved out first, so that a callback may call Load again without overwriting itself while
        // it runs. This uses the callback up: each Deliver needs a Load before it.
        Done done = std::move(pending_);
        // No bytes at all gives a null pointer, which differs from an empty store, whose span has
        // size 0.
        if (!bytes_) return done(nullptr);
        std::span<const uint8_t> span(*bytes_);
        // The span object is a local and ends with this call; only the bytes behind it last as
        // long as the store.
        done(&span);
    }

private:
    std::optional<std::vector<uint8_t>> bytes_;
    bool answerNow_;
    int* loads_;
    Done pending_;
};

inline std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(QORO_FIXTURES_DIR) + "/game/" + name, std::ios::binary);
    // Not fatal: with a missing file the test is marked as failed but goes on with an empty
    // string. ReadBytes returns an empty vector without any such mark.
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A table card for levels built in code.
inline QoroGame::CardData Card(int id, float x, float y, std::vector<int> father = {},
                               std::vector<int> son = {}) {
    QoroGame::CardData c;
    c.id = id;
    c.cardPos = {x, y};
    c.father = std::move(father);
    c.son = std::move(son);
    return c;
}

// n free cards in a row, well inside the screen.
inline std::unique_ptr<QoroGame::LevelData> FlatLevel(int n) {
    auto level = std::make_unique<QoroGame::LevelData>();
    // Places repeat after ten cards: card 13 lies at -500 + 300 = -200, just like card 3. Both
    // stay free, as covering comes from the father lists, which are empty here.
    for (int i = 0; i < n; ++i)
        level->cardArr.push_back(Card(i, -500.0f + 100.0f * static_cast<float>(i % 10), 0));
    return level;
}

// Puts every class-wide state of the game back and fixes the clock and the
// platform's random source.
class GameTest : public ::testing::Test {
protected:
    static constexpr int64_t kTicks = 638000000000123456LL;  // its low 16 bits are the clock seed
    static int ClockSeed() { return static_cast<int>(kTicks & 0xFFFF); }

    void SetUp() override {
        ResetAll();
        auto& h = QoroGame::GameEnv::hooks();
        h.localTicks = [] { return kTicks; };
        h.tickCount = [] { return 777; };
        // A request is recorded even when its range is empty and lo comes back without a draw. For
        // (5, 8) the result is 5 plus Next(0, 3).
        h.randomRange = [this](int lo, int hi) {
            platformDraws.push_back({lo, hi});
            return hi <= lo ? lo : lo + platformRandom.Next(0, hi - lo);
        };
    }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        QoroGame::BattleRoom::ResetForTests();
        QoroGame::LevelDataConfig::Instance().ResetForTests();
        QoroGame::GameEnv::ResetForTests();
        QoroGame::HitScoreTool::ResetForTests();
        QoroGame::StreakData::ResetForTests();
        QoroGame::BombSystem::ResetForTests();
        QoroGame::ChangeCardSystem::ResetForTests();
        QoroGame::IGameApi::Bind(nullptr);
        QoroGame::BaseCard::ResetCardUid();
        platform::PlayerPrefs::Reset();
    }

    // Kept apart from the room's seeded generator, so platform draws do not shift the faces a seed
    // deals.
    Pcg::Random platformRandom{99};
    std::vector<std::pair<int, int>> platformDraws;
    // Takes over logging when the fixture is constructed and lets go after TearDown, so messages
    // from both resets are caught too.
    LogCapture log;
};

}  // namespace gametest
