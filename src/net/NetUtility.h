#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/web/Dns.h"

// The scripts' network probes: ping and address lookup.
class NetUtility {
public:
    using PingCallback = std::function<void(bool success, int timeMs)>;

    // The ping poll, for the caller to start on a component: checks every
    // 0.1 s of real time and gives up after timeOut x 10 + 2 waits.
    static platform::Routine PingIp(std::string ip, float timeOut, PingCallback callback);

    // The host's first address of the wanted family, else its first address;
    // none (logged) when it does not resolve. No host means this device.
    static std::optional<platform::IpAddress> GetIpByUrl(const std::optional<std::string>& host, bool ipv6);
    static std::optional<std::string> GetIpStrByUrl(const std::optional<std::string>& host, bool ipv6);
};
