/*
 * Resolves host names and numeric address text through getaddrinfo, and reads the machine's own
 * name. Parsing and resolving share one lookup helper and differ in its flags; both turn the
 * resolver's socket addresses into values holding a socket form and a text form. The resolver's
 * list is freed by its smart pointer, so the results are copies that outlive it.
 */
#include "platform/web/Dns.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstring>
#include <memory>

namespace platform {

namespace {

// Takes any family but AF_INET6 for IPv4, so callers filter or limit the input first; len must not
// exceed sockaddr_storage.
IpAddress FromSockaddr(const sockaddr* sa, socklen_t len) {
    IpAddress a;
    a.ipv6 = sa->sa_family == AF_INET6;
    std::memcpy(&a.storage, sa, len);
    a.length = len;
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw = a.ipv6 ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr)
                             : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(sa)->sin_addr);
    inet_ntop(sa->sa_family, raw, text, sizeof text);
    a.text = text;
    return a;
}

using AddrInfo = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

CodecResult<AddrInfo> Lookup(const std::string& host, int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;  // one entry per address, not one per socket kind
    hints.ai_flags = flags;
    addrinfo* list = nullptr;
    int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (rc != 0) return CodecResult<AddrInfo>::Fail(gai_strerror(rc));
    return AddrInfo(list, freeaddrinfo);
}

}  // namespace

std::optional<IpAddress> IpAddress::Parse(const std::string& text) {
    // AI_NUMERICHOST makes the resolver reject names instead of asking the network for them.
    auto info = Lookup(text, AI_NUMERICHOST);
    if (!info || !info.value()) return std::nullopt;
    return FromSockaddr(info.value()->ai_addr, info.value()->ai_addrlen);
}

CodecResult<std::vector<IpAddress>> Dns::GetHostAddresses(const std::string& host) {
    using Result = CodecResult<std::vector<IpAddress>>;
    if (host.empty()) return Result::Fail("empty host name");
    auto info = Lookup(host, 0);
    if (!info) return Result::Fail(info.error());
    std::vector<IpAddress> out;
    for (addrinfo* p = info.value().get(); p; p = p->ai_next) {
        if (p->ai_family != AF_INET && p->ai_family != AF_INET6) continue;
        IpAddress a = FromSockaddr(p->ai_addr, p->ai_addrlen);
        bool seen = false;
        // Equal means same family and same text; the first occurrence keeps its place.
        for (auto& o : out) seen = seen || (o.ipv6 == a.ipv6 && o.text == a.text);
        if (!seen) out.push_back(std::move(a));
    }
    return out;
}

std::string Dns::GetHostName() {
    char name[256] = {};
    // The last byte is held back, so the zero-filled buffer stays terminated even if the name is
    // cut.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

}  // namespace platform
