/*
 * Notes initialisations and interstitial shows in `calls_`, where calls() reads them back; nothing
 * here raises an event, so callers raise those through `events` themselves.
 */
#include "platform/sdk/AdMediationSdk.h"

#include "platform/text/Format.h"

namespace platform {

std::string AdError::ToString() const {
    return Format("code: {0}, description: {1}", code, description);
}

// The sum is kept by hand: an event added to Events counts only once its size is added here too.
size_t AdMediationSdk::Events::HandlerCount() const {
    return rewardedVideoAdOpened.size() + rewardedVideoAdClosed.size() +
           rewardedVideoAvailabilityChanged.size() + rewardedVideoAdStarted.size() +
           rewardedVideoAdEnded.size() + rewardedVideoAdRewarded.size() + rewardedVideoAdShowFailed.size() +
           rewardedVideoAdClicked.size() + interstitialAdReady.size() + interstitialAdLoadFailed.size() +
           interstitialAdShowSucceeded.size() + interstitialAdShowFailed.size() +
           interstitialAdClicked.size() + interstitialAdOpened.size() + interstitialAdClosed.size();
}

AdMediationSdk& AdMediationSdk::Get() {
    static AdMediationSdk sdk;
    return sdk;
}

void AdMediationSdk::Init(std::string appKey, std::vector<AdUnit> units) {
    ++calls_.inits;
    calls_.appKey = std::move(appKey);
    calls_.units = std::move(units);
}

void AdMediationSdk::ShowInterstitial() {
    ++calls_.interstitialShows;
    // Cleared even if nothing was ready, and the show above is counted either way.
    interstitialReady = false;
}

}  // namespace platform
