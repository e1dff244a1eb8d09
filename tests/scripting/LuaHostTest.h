/*
 * Supplies the fixture that takes a script archive from memory to a running Lua host. Content
 * writes the archive, the level store and a catalog to a temporary folder and initialises
 * Addressables on it; Load then starts the host and steps frames until the archive has arrived.
 * After that a test calls Start on the host and uses Eval and ErrorOf to look inside the
 * environment. Much of the state is class-wide, so ResetAll runs both before and after each test,
 * and one test cannot leak into the next.
 */
#pragma once
// Support for the Lua host and facade suites: archives and level stores built
// in the test, a content folder that serves them, an engine, and the lines
// the system logs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "assets/AssetModelFactory.h"
#include "assets/BundleMgr.h"
#include "assets/GameObjPool.h"
#include "assets/IAssetReleaseSink.h"
#include "framework/AppServices.h"
#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "framework/HardwareInfo.h"
#include "framework/UITools.h"
#include "game/GameEnv.h"
#include "game/cards/BaseCard.h"
#include "game/data/HitScoreTool.h"
#include "game/level/LevelData.h"
#include "game/room/BattleRoom.h"
#include "game/room/IGameApi.h"
#include "game/store/LevelDataConfig.h"
#include "game/streak/StreakData.h"
#include "platform/addressables/Addressables.h"
#include "platform/codec/Lzf.h"
#include "platform/codec/ZipWriter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/QualityPresets.h"
#include "platform/ui/Screen.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaEntrance.h"
#include "scripting/LuaUtility.h"

namespace hosttest {

namespace fs = std::filesystem;

using Entries = std::vector<std::pair<std::string, std::string>>;

// Entries are added in the order given. If the archive cannot be built, the test is marked failed
// and an empty vector comes back, so the missing result is not dereferenced.
inline std::vector<uint8_t> Zip(const Entries& entries) {
    platform::ZipWriter zip;
    for (const auto& [name, text] : entries) zip.Add(name, text);
    auto bytes = zip.Finish();
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    return bytes.ok() ? *bytes : std::vector<uint8_t>{};
}

// A level store of level JSON texts by number, in the layout the store reader takes.
inline std::vector<uint8_t> LevelStore(const std::map<int, std::string>& levels) {
    // The store is the file head followed by one block per level: level number, packed size,
    // packed bytes. With no levels it is the head alone.
    std::vector<uint8_t> out(FileUtility::fileHead.begin(), FileUtility::fileHead.end());
    // Writes four bytes, lowest first: 300 becomes 2C 01 00 00. The cast to unsigned keeps the
    // shift independent of the sign.
    auto put32 = [&](int32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    };
    // The map is ordered, so blocks come out by rising level number.
    for (const auto& [level, json] : levels) {
        auto packed = platform::LzfCompress(std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
        EXPECT_TRUE(packed.ok());
        put32(level);
        // This is the size after compression, which a reader needs in order to find the next
        // block.
        put32(static_cast<int32_t>(packed->size()));
        out.insert(out.end(), packed->begin(), packed->end());
    }
    return out;
}

// Every line logged through EzDebug and the engine's log hub.
class Lines : public ILogger {
public:
    // The receiver captures this object, so the token is kept and the destructor removes the
    // receiver before the members go.
    Lines() {
        token_ = platform::Debug::AddReceiver(
            [this](const std::string& m, const std::string&, platform::LogType t) { Add(t, m); });
    }
    ~Lines() override { platform::Debug::RemoveReceiver(token_); }
    void Log(const std::string& m, const std::string&, LogType t) override { Add(t, m); }
    // Nothing to free: the fixture owns this object and still reads it after logging has stopped.
    void Release() override {}

    bool Has(const std::string& part) const { return Count(part) > 0; }
    // Counts lines, not occurrences: a line that holds the part twice adds 1. An empty part
    // matches each line.
    int Count(const std::string& part) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& [type, text] : lines_) n += text.find(part) != std::string::npos;
        return n;
    }
    // Returns a copy, so the caller can walk it without holding the lock while more lines arrive.
    std::vector<std::pair<LogType, std::string>> All() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    // Both logging routes end here. The mutex is not recursive, so nothing may log while it is
    // held.
    void Add(LogType t, const std::string& m) {
        std::lock_guard lock(mutex_);
        lines_.push_back({t, m});
    }
    mutable std::mutex mutex_;
    std::vector<std::pair<LogType, std::string>> lines_;
    int token_ = 0;
};

// An engine over a temporary content folder that serves the script archive
// and the level store, with every class-wide state put back afterwards.
struct HostTest : ::testing::Test {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    fs::path dir = fs::temp_directory_path() / ("qoro_host_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Points into the engine, which owns the clock, and is invalid once the engine is reset.
    platform::ManualClock* clock = nullptr;
    std::unique_ptr<platform::Engine> engine;
    // EzDebug keeps a plain pointer to this member; ResetAll clears that pointer in TearDown,
    // before the fixture is destroyed.
    Lines log;

    void SetUp() override {
        // Clears what an interrupted run with the same process id and test name may have left.
        fs::remove_all(dir);
        fs::create_directories(dir / "run");
        // Has to come before the lines below, because it would undo the data path, the logger and
        // the clock hook they set.
        ResetAll();
        platform::Application::set_persistentDataPath((dir / "run").string());
        auto c = std::make_unique<platform::ManualClock>();
        // Taken before the move, after which c is empty.
        clock = c.get();
        engine = std::make_unique<platform::Engine>(std::move(c));
        EzDebug::SetLogger(&log);
        // A fixed local time, so results that depend on it repeat from run to run.
        QoroGame::GameEnv::hooks().localTicks = [] { return int64_t{638000000000012345}; };
    }
    void TearDown() override {
        // The script host goes first, while the engine it ran on still exists; the shared state is
        // reset once neither is left.
        LuaEntrance::Instance().ResetForTests();
        engine.reset();
        ResetAll();
        fs::remove_all(dir);
    }
    static void ResetAll() {
        // Detached first, so the resets below do not log through EzDebug into the test's lines.
        EzDebug::SetLogger(nullptr);
        LuaUtility::ResetForTests();
        AppServices::Reset();
        UITools::ResetForTests();
        GameObjPool::ResetInstanceForTests();
        BundleMgr::ResetInstanceForTests();
        IAssetReleaseSink::SetCurrent(nullptr);
        AssetModelFactory::ResetForTests();
        platform::Addressables::ResetForTests();
        platform::Application::Reset();
        platform::PlayerPrefs::Reset();
        platform::QualityPresets::Reset();
        platform::Screen::Reset();
        HardwareInfo::Instance().ResetForTests();
        QoroGame::BattleRoom::ResetForTests();
        QoroGame::LevelDataConfig::Instance().ResetForTests();
        QoroGame::GameEnv::ResetForTests();
        QoroGame::HitScoreTool::ResetForTests();
        QoroGame::StreakData::ResetForTests();
        QoroGame::IGameApi::Bind(nullptr);
        QoroGame::BaseCard::ResetCardUid();
    }

    // A further asset of the content folder: its catalog entry and its file.
    struct Asset {
        // entry is a whole JSON object for the catalog, path the file relative to the content
        // folder, and text what is written there. The path inside entry has to agree with path.
        std::string entry, path, text;
    };
    // The content folder: the archive under "logic/main" (its bytes as
    // given), the level store under "level/byteleveldata", and more assets.
    void Content(const std::vector<uint8_t>& archive, const std::map<int, std::string>& levels = {},
                 const std::vector<Asset>& more = {}) {
        fs::path content = dir / "content";
        fs::create_directories(content);
        Write(content / "settings.json",
              R"({ "catalogLocations": [ { "id": "MainCatalog", "internalId": "catalog.json" } ] })");
        std::string catalog = R"({ "entries": [
  { "key": "logic/main", "type": "TextAsset", "bundle": "logic", "path": "main.zip" },
  { "key": "level/byteleveldata", "type": "TextAsset", "bundle": "level", "path": "levels.bytes" })";
        // The comma goes in front of each further entry, so the JSON stays valid when there are
        // none.
        for (const Asset& a : more) catalog += ",\n  " + a.entry;
        catalog += "\n] }";
        Write(content / "catalog.json", catalog);
        // Built from iterators, so zero bytes inside the archive are kept.
        Write(content / "main.zip", std::string(archive.begin(), archive.end()));
        auto store = LevelStore(levels);
        Write(content / "levels.bytes", std::string(store.begin(), store.end()));
        for (const Asset& a : more) Write(content / a.path, a.text);
        // Comes after all the writes, since it reads the folder. A fatal assertion only leaves
        // this function; the calling test goes on.
        ASSERT_TRUE(platform::Addressables::Initialize(content));
    }
    // Binary mode keeps the bytes as given, and missing parent folders are made so that an asset
    // path may be nested.
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // The clock moves first, so the step sees the new time.
    void Frame(double seconds = 1.0 / 30) {
        clock->Advance(seconds);
        engine->Step();
    }
    // Starts the host on the content folder and runs frames until the archive is in memory.
    bool Load() {
        // Loading spreads over frames. The limit of five turns an archive that does not arrive
        // into a false result instead of an endless loop.
        bool loaded = false;
        LuaEntrance::Instance().Init([&] { loaded = true; });
        for (int i = 0; i < 5 && !loaded; ++i) Frame();
        return loaded;
    }
    LuaEntrance& Host() { return LuaEntrance::Instance(); }
    // Dereferences the host's pointer, so it may be called only while an environment exists, not
    // after Relsease(true).
    LuaEnv& Env() { return *Host().Env(); }
    // The error message of running `code`, or "" when it ran.
    std::string ErrorOf(const std::string& code) {
        // Only script errors are turned into text; any other exception passes through to the test.
        try {
            Env().DoString(code);
        } catch (const ScriptError& e) {
            return e.what();
        }
        return "";
    }
    // The expression is assigned to a global and read back as T. Each call overwrites the last
    // result, and an expression with several values keeps only the first.
    template <class T>
    T Eval(const std::string& expr) {
        Env().DoString("__result = " + expr);
        return Env().Global<T>("__result");
    }
};

}  // namespace hosttest
