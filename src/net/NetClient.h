#pragma once
#include <memory>
#include <optional>

#include "framework/ByteBuf.h"
#include "net/Protocol.h"

// A client of a framed protocol of messages. The codec is a pair of hooks;
// here both make nothing, so a derived client supplies it.
class NetClient {
public:
    virtual ~NetClient() = default;
    virtual void SendPrtcl(std::shared_ptr<Protocol> protocol) = 0;

protected:
    // One whole frame (length and payload) for the message, or none.
    virtual std::optional<ByteBuf> EncodeAndPackage(Protocol&) { return std::nullopt; }
    // The message of one payload, or none.
    virtual std::unique_ptr<Protocol> Decode(const ByteBuf&) { return nullptr; }
};
