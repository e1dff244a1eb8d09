#include "net/NetPing.h"

#include "net/NetUtility.h"
#include "platform/web/Reachability.h"

void NetPing::StartPing(const std::string& ip_, int32_t timeOut_) {
    if (ip_.empty()) return;
    ip = ip_;
    timeOut = timeOut_;
    if (platform::Reachability::internetReachability() == platform::NetworkReachability::NotReachable) {
        if (pingCb) pingCb(false, -1);
        return;
    }
    StopPing();
    // Each poll has a generation, so that a poll that ends (even at once,
    // inside StartCoroutine) forgets only itself.
    const uint64_t generation = ++generation_;
    uint64_t id = StartCoroutine(NetUtility::PingIp(ip, static_cast<float>(timeOut), [this, generation](bool ok, int time) {
        if (generation == generation_) {
            running_ = 0;
            ended_ = generation;
        }
        if (pingCb) pingCb(ok, time);
    }));
    if (generation == generation_ && ended_ != generation) running_ = id;
}

void NetPing::StopPing() {
    if (running_) StopCoroutine(running_);
    running_ = 0;
    ++generation_;
}
