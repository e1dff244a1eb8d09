#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "framework/SingleBehavior.h"

// A scene component that pings one address at a time.
class NetPing : public SingleBehavior<NetPing> {
public:
    static NetPing* theInstance() { return Instance(); }

    // Nothing for an empty address. Without a carrier or local network, calls
    // back (false, -1) at once; otherwise replaces any running ping.
    void StartPing(const std::string& ip, int32_t timeOut);
    // Stops the running ping without a callback.
    void StopPing();
    bool IsPinging() const { return running_ != 0; }

    std::string ip;
    int32_t timeOut = 0;  // seconds
    std::function<void(bool success, int32_t timeMs)> pingCb;

private:
    uint64_t running_ = 0;
    uint64_t generation_ = 0, ended_ = 0;
};
