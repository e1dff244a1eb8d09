#pragma once
#include <sys/socket.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/codec/CodecResult.h"

namespace platform {

// One address of a host, IPv4 or IPv6, with the text form and the socket form.
struct IpAddress {
    bool ipv6 = false;
    std::string text;
    sockaddr_storage storage{};
    socklen_t length = 0;
    // A numeric address ("127.0.0.1", "::1"); none for any other text.
    static std::optional<IpAddress> Parse(const std::string& text);
};

// Name resolution through the system's resolver. Blocking; any thread.
class Dns {
public:
    // Every address of the host, in the resolver's order, each once; a failure
    // answers the resolver's reason.
    static CodecResult<std::vector<IpAddress>> GetHostAddresses(const std::string& host);
    static std::string GetHostName();
};

}  // namespace platform
