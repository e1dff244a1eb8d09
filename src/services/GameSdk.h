#pragma once
#include <optional>
#include <string>

#include "framework/SingleBehavior.h"

// The platform-services scene singleton, placed in the first scene: starts
// the analytics SDK when it wakes and answers the scripts' device queries with
// compact JSON texts.
class GameSdk : public SingleBehavior<GameSdk> {
  public:
    struct OsInfo {
        std::string deviceId, macAddress, platform;
        std::string ToJson() const;
    };
    struct DeviceInfo {
        std::string deviceName, deviceType, deviceVersion;
        std::string ToJson() const;
    };

    void OnInit() override;
    void OnQuit() override {}

    // The device's identifiers and platform, made anew.
    static std::string GetOsInfo();
    // GetOsInfo's text, made on the first call and kept.
    std::string GetDeviceInfo();
    // The device's name, model and system text, made on every call.
    std::string GetMachineInformation() const;
    static void InitCallbackObj(const std::string& /*callbackObjectName*/) {}

    // Null until first asked.
    std::optional<std::string> osInfo;
};
