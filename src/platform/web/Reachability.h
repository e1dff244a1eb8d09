#pragma once
#include <atomic>

namespace platform {

// How the device reaches the internet, as the platform reports it.
enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// The reachability setting. Headless there is no radio to ask: it is what the
// host or a test set, a local area network until then.
class Reachability {
public:
    static NetworkReachability internetReachability() { return value_.load(); }
    static void set_internetReachability(NetworkReachability r) { value_.store(r); }
    static void Reset() { value_.store(NetworkReachability::ReachableViaLocalAreaNetwork); }

private:
    static inline std::atomic<NetworkReachability> value_{NetworkReachability::ReachableViaLocalAreaNetwork};
};

}  // namespace platform
