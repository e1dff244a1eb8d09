/*
 * Resolves the address in Execute and reports it in UpdateExec.
 */
#include "net/GetIpTask.h"

#include "net/NetUtility.h"

GetIpTask::GetIpTask(std::string url_, bool ipv6_, IpCallback callback)
    : cb(std::move(callback)), url(std::move(url_)), ipv6(ipv6_) {}

void GetIpTask::Execute() {
    ip = NetUtility::GetIpStrByUrl(url, ipv6);
    VarnoCbTask::Execute();
}

void GetIpTask::UpdateExec() {
    if (!cb) return;
    // Cleared before the call, so the callback runs only once.
    auto callback = std::move(cb);
    cb = nullptr;
    callback(ip);
}
