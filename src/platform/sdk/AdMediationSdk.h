#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/SdkEvent.h"

namespace platform {

enum class AdUnit { RewardedVideo, Interstitial };

struct AdPlacement {
    std::string placementName, rewardName;
    int rewardAmount = 0;
};
struct AdError {
    int code = 0;
    std::string description;
    std::string ToString() const;
};
// The player's segment as the SDK receives it.
struct AdSegment {
    int level = 0;
    double iapt = 0;
    int64_t userCreationDate = 0;
    std::vector<std::pair<std::string, std::string>> custom;
};

// In-process stand-in of the ad mediation SDK. It records every call; tests
// and the demo set what is available and raise the SDK's events. Main thread only.
class AdMediationSdk {
  public:
    struct Events {
        SdkEvent<> rewardedVideoAdOpened;
        SdkEvent<> rewardedVideoAdClosed;
        SdkEvent<bool> rewardedVideoAvailabilityChanged;
        SdkEvent<> rewardedVideoAdStarted;
        SdkEvent<> rewardedVideoAdEnded;
        SdkEvent<const AdPlacement&> rewardedVideoAdRewarded;
        SdkEvent<const AdError&> rewardedVideoAdShowFailed;
        SdkEvent<const AdPlacement&> rewardedVideoAdClicked;
        SdkEvent<> interstitialAdReady;
        SdkEvent<const AdError&> interstitialAdLoadFailed;
        SdkEvent<> interstitialAdShowSucceeded;
        SdkEvent<const AdError&> interstitialAdShowFailed;
        SdkEvent<> interstitialAdClicked;
        SdkEvent<> interstitialAdOpened;
        SdkEvent<> interstitialAdClosed;
        // Handlers hooked on all events together.
        size_t HandlerCount() const;
    };
    struct Calls {
        int inits = 0;
        std::string appKey;
        std::vector<AdUnit> units;
        bool trackNetworkState = false;
        std::string userId;
        std::vector<AdSegment> segments;
        int rewardedVideoShows = 0;
        int interstitialShows = 0;
        int interstitialLoads = 0;
        std::vector<bool> pauses;  // each pause (true) and resume (false)
    };

    static AdMediationSdk& Get();
    void Reset() { *this = AdMediationSdk(); }

    // The SDK's surface.
    void TrackNetworkState(bool on) { calls_.trackNetworkState = on; }
    const std::string& PluginVersion() const { return pluginVersion; }
    void Init(std::string appKey, std::vector<AdUnit> units);
    const std::string& AdvertiserId() const { return advertiserId; }
    void SetUserId(std::string id) { calls_.userId = std::move(id); }
    void SetSegment(AdSegment segment) { calls_.segments.push_back(std::move(segment)); }
    bool IsRewardedVideoAvailable() const { return rewardedVideoAvailable; }
    void ShowRewardedVideo() { ++calls_.rewardedVideoShows; }
    bool IsInterstitialReady() const { return interstitialReady; }
    // Showing uses the loaded interstitial up.
    void ShowInterstitial();
    void LoadInterstitial() { ++calls_.interstitialLoads; }
    void OnApplicationPause(bool paused) { calls_.pauses.push_back(paused); }

    const Calls& calls() const { return calls_; }

    // Configuration and delivery.
    Events events;
    bool rewardedVideoAvailable = false;
    bool interstitialReady = false;
    std::string pluginVersion = "0.0.0-headless";
    std::string advertiserId = "00000000-0000-0000-0000-000000000000";

  private:
    Calls calls_;
};

}  // namespace platform
