#pragma once
#include <optional>
#include <string>

#include "framework/VarnoCbTask.h"
#include "framework/WebTaskHooks.h"

// Looks a host's address up on a worker thread and reports it on the main thread.
class GetIpTask : public VarnoCbTask {
public:
    GetIpTask(std::string url, bool ipv6, IpCallback callback);

    void Execute() override;
    void UpdateExec() override;

    IpCallback cb;
    std::string url;  // the host name
    std::optional<std::string> ip;
    bool ipv6;
};
