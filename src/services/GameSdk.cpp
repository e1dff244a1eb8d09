/*
 * Builds small JSON texts about the device from values the platform classes supply, and starts the
 * Firebase SDK when the singleton initialises. Each query fills a plain struct, whose ToJson hands
 * pointers to its own strings to one writer helper. Only the identifier text is cached, in osInfo;
 * the machine text is rebuilt on each call.
 */
#include "services/GameSdk.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <initializer_list>
#include <utility>

#include "platform/engine/SystemInfo.h"
#include "platform/sdk/DeviceIdentity.h"
#include "services/FirebaseSdk.h"

namespace {

// A JSON object of text fields, in the order given.
std::string JsonObject(std::initializer_list<std::pair<const char*, const std::string*>> fields) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    for (const auto& [key, value] : fields) {
        // Keys are C strings, while values go in with their length, so a zero byte inside a value
        // does not cut it short.
        w.Key(key);
        w.String(value->data(), static_cast<rapidjson::SizeType>(value->size()));
    }
    w.EndObject();
    return buffer.GetString();
}

}  // namespace

std::string GameSdk::OsInfo::ToJson() const {
    return JsonObject({{"deviceId", &deviceId}, {"macAddress", &macAddress}, {"platform", &platform}});
}

std::string GameSdk::DeviceInfo::ToJson() const {
    return JsonObject(
        {{"deviceName", &deviceName}, {"deviceType", &deviceType}, {"deviceVersion", &deviceVersion}});
}

void GameSdk::OnInit() {
    FirebaseSdk::theInstance().Init();
}

std::string GameSdk::GetOsInfo() {
    const std::string& id = platform::DeviceIdentity::deviceUniqueIdentifier();
    // One identifier fills two fields: an id of "a1" gives
    // {"deviceId":"a1","macAddress":"a1","platform":"Android"}.
    return OsInfo{id, id, "Android"}.ToJson();
}

std::string GameSdk::GetDeviceInfo() {
    if (!osInfo) osInfo = GetOsInfo();
    return *osInfo;
}

std::string GameSdk::GetMachineInformation() const {
    return DeviceInfo{platform::DeviceIdentity::deviceName(), platform::SystemInfo::deviceModel(),
                      platform::DeviceIdentity::operatingSystem()}
        .ToJson();
}
