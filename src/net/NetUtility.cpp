#include "net/NetUtility.h"

#include "framework/EzDebug.h"
#include "platform/engine/Debug.h"
#include "platform/web/Ping.h"

platform::Routine NetUtility::PingIp(std::string ip, float timeOut, PingCallback callback) {
    platform::Ping ping(std::move(ip));
    const int limit = static_cast<int>(timeOut * 10);
    for (int n = 0;; ++n) {
        if (ping.isDone()) {
            platform::Debug::Log("ping success");
            if (callback) callback(true, ping.time());
            co_return;
        }
        co_await platform::WaitForSecondsRealtime{0.1f};
        if (n > limit) {
            platform::Debug::Log("ping out of time");
            if (callback) callback(false, ping.time());
            co_return;
        }
    }
}

std::optional<platform::IpAddress> NetUtility::GetIpByUrl(const std::optional<std::string>& host, bool ipv6) {
    std::string name = host ? *host : platform::Dns::GetHostName();
    auto addresses = platform::Dns::GetHostAddresses(name);
    if (!addresses) {
        EzDebug::LogWarning("Could not get IP for URL " + name);
        return std::nullopt;
    }
    if (addresses->empty()) return std::nullopt;
    for (auto& a : *addresses) platform::Debug::Log(a.text);
    for (auto& a : *addresses)
        if (a.ipv6 == ipv6) return a;
    return addresses->front();
}

std::optional<std::string> NetUtility::GetIpStrByUrl(const std::optional<std::string>& host, bool ipv6) {
    auto a = GetIpByUrl(host, ipv6);
    if (!a) return std::nullopt;
    return a->text;
}
