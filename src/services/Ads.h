#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "platform/sdk/AdMediationSdk.h"
#include "services/ScriptPairs.h"

// Rewarded videos and interstitials of the ad mediation SDK, with every
// outcome reported to the scripts as a `Type` code.
class Ads : public Singleton<Ads> {
  public:
    enum Type : int32_t {
        ADS_RESULT_NOREADY = 1,
        ADS_RESULT_FAILED = 2,
        ADS_RESULT_SUCCESS = 3,
        ADS_RESULT_SKIP = 4,
        ADS_RESULT_FINISHT = 5,
        ADS_RESULT_SHOWING = 6,
    };

    static Ads& theInstance() { return Instance(); }

    void OnAvailabilityCallBack(std::function<void(bool)> onAvailability,
                                std::function<void(int32_t)> onRewardAds);
    void OnIntersAdCallback(std::function<void(int32_t)> onIntersAd);
    // Starts the SDK with the rewarded-video and interstitial units, hooks its
    // events and asks for the first interstitial. The key is never logged.
    void Init(const std::string& appKey);
    void Release();
    // `table` is the player's custom segment entries, or null for none.
    void SetAdsUserInfo(int32_t level, double iapt, int64_t userCreationDate, const ScriptPairs* table);
    void ShowRewardAds();
    void ShowIntersAds();
    void LoadIntersAds();

    void ResetForTests();

    std::function<void(int32_t)> _onRewardAds;
    std::function<void(bool)> _onAvailability;
    std::function<void(int32_t)> _onIntersAd;

  private:
    void Hook();
    static void Tell(const std::function<void(int32_t)>& callback, int32_t code);

    // One per hooked handler, in hooking order; empty while unhooked.
    std::vector<std::function<void()>> unhooks_;
};
