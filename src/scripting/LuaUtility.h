#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ILogger.h"
#include "platform/engine/Math.h"
#include "scripting/lua/Reference.h"

class AssetModel;
class DlgView;
class TextureAsset;
namespace platform {
class Component;
}

enum class GameQuality : int { HIGH = 1, MID = 2, LOW = 3 };

// The static facade through which the scripts drive the program; each member
// is a thin step into the subsystem that does the work. Members that need a
// game room raise "no game room" while none exists. Main thread only.
class LuaUtility {
public:
    // Script log level -> log type.
    static constexpr std::array<LogType, 7> Lua2CSharpLogTypes{LogType::Log,    LogType::Log,   LogType::Log,
                                                               LogType::Warning, LogType::Assert, LogType::Error,
                                                               LogType::Exception};

    // Application services.
    static void SetPlayerPrefsString(const std::string& key, const std::string& value);
    static void HidePatchView();
    static std::string GetAppConfig();
    static void SaveStr(const std::string& text, const std::string& fileName, bool encrypt);
    static void ManualUpdateLog(const std::string& text);
    static void Log(int level, const std::string& text);
    static bool IsQoroDebug() { return false; }
    static void Gc(bool emptyPool);
    static void GameQuit();

    // Quality presets.
    static std::string GetHardwareInfo();
    static int GetDefaultQuality();
    static void SetQuality(int quality);
    static void InitQuality(int quality);
    static void RefreshQuality(int quality);

    // Views and assets.
    static void LoadView(const std::string& key, lua::Function callback, int layer);
    static void PerLoadPanel(const std::string& key, lua::Function callback);
    static void PerLoadTexture(std::shared_ptr<TextureAsset>& texture, const std::string& key, lua::Function callback);
    static std::shared_ptr<AssetModel> LoadAssetModel(const std::string& key, platform::Component* parent,
                                                      lua::Function callback);
    static platform::Vector2 GetScreenSize();

    // Card-game requests.
    static void RequestCreateGame(int level, int difficulty, const std::vector<int>& selectSkills,
                                  std::function<void(bool)> callback);
    static void RequestStartGame();
    static void RequestShowTable();
    static void RequestShowBottom();
    static void RequestShowFinish();
    static bool RequestClickCard(int tableIndex);
    static bool RequestClickSupply();
    static bool RequestUndo();
    static bool RequestAddFiveCard();
    static bool RequestAddSuperCard();
    static bool RequestUseWindmillCard();
    static void RequestStopGame(bool active);
    static void RequestGameWin(int /*starNum*/) {}

    // Protocols.
    static std::optional<std::vector<uint8_t>> LoadProto(const std::string& name);

    // Where every script log line also goes (the crash-report log); none by default.
    static void SetCrashReportLog(std::function<void(const std::string&)> sink);
    // Preloads still on their way; they finish or are dropped here.
    static size_t PendingPreloads();
    static void ResetForTests();
};
