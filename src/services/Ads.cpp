#include "services/Ads.h"

#include <utility>

#include "framework/EzDebug.h"
#include "platform/engine/Debug.h"
#include "platform/text/Format.h"

namespace {

platform::AdMediationSdk& Sdk() {
    return platform::AdMediationSdk::Get();
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

}  // namespace

void Ads::OnAvailabilityCallBack(std::function<void(bool)> onAvailability,
                                 std::function<void(int32_t)> onRewardAds) {
    _onAvailability = std::move(onAvailability);
    _onRewardAds = std::move(onRewardAds);
}

void Ads::OnIntersAdCallback(std::function<void(int32_t)> onIntersAd) {
    _onIntersAd = std::move(onIntersAd);
}

void Ads::Tell(const std::function<void(int32_t)>& callback, int32_t code) {
    if (auto cb = callback) cb(code);
}

void Ads::Init(const std::string& appKey) {
    auto& sdk = Sdk();
    EzDebug::Log("varno-script: MyAppStart Start called");
    sdk.TrackNetworkState(true);
    EzDebug::Log("varno-script: varno version" + sdk.PluginVersion());
    EzDebug::Log("varno-script: initialising the ad SDK");
    sdk.Init(appKey, {platform::AdUnit::RewardedVideo, platform::AdUnit::Interstitial});
    // A second Init replaces the handlers, so no outcome reaches the scripts twice.
    Release();
    Hook();
    sdk.LoadInterstitial();
}

void Ads::Hook() {
    auto& ev = Sdk().events;
    auto hook = [this](auto& event, auto handler) {
        int id = event.Add(std::move(handler));
        unhooks_.push_back([&event, id] { event.Remove(id); });
    };

    EzDebug::Log("varno-script: ShowRewardedVideoScript Start called");
    hook(ev.rewardedVideoAdOpened, [] { EzDebug::Log("varno-script: I got RewardedVideoAdOpenedEvent"); });
    hook(ev.rewardedVideoAdClosed, [] { EzDebug::Log("varno-script: I got RewardedVideoAdClosedEvent"); });
    hook(ev.rewardedVideoAvailabilityChanged, [this](bool available) {
        EzDebug::Log(std::string("varno-script: I got RewardedVideoAvailabilityChangedEvent, value = ") +
                     TrueFalse(available));
        if (auto cb = _onAvailability) cb(available);
    });
    hook(ev.rewardedVideoAdStarted, [] { EzDebug::Log("varno-script: I got RewardedVideoAdStartedEvent"); });
    hook(ev.rewardedVideoAdEnded, [] { EzDebug::Log("varno-script: I got RewardedVideoAdEndedEvent"); });
    hook(ev.rewardedVideoAdRewarded, [this](const platform::AdPlacement& p) {
        EzDebug::Log("varno-script: I got RewardedVideoAdRewardedEvent, amount = " +
                     std::to_string(p.rewardAmount) + " name = " + p.rewardName);
        bool skipped = p.rewardAmount <= 0 || p.rewardName.empty();
        Tell(_onRewardAds, skipped ? ADS_RESULT_SKIP : ADS_RESULT_FINISHT);
    });
    hook(ev.rewardedVideoAdShowFailed, [this](const platform::AdError& e) {
        EzDebug::Log("varno-script: I got RewardedVideoAdShowFailedEvent, code :  " + std::to_string(e.code) +
                     ", description : " + e.description);
        Tell(_onRewardAds, ADS_RESULT_FAILED);
    });
    hook(ev.rewardedVideoAdClicked, [](const platform::AdPlacement& p) {
        EzDebug::Log("varno-script: I got RewardedVideoAdClickedEvent, name = " + p.rewardName);
    });

    hook(ev.interstitialAdReady,
         [] { platform::Debug::Log(platform::Format("[Inters Ads] {0}", Sdk().IsInterstitialReady())); });
    hook(ev.interstitialAdClicked, [] {});
    hook(ev.interstitialAdLoadFailed, [](const platform::AdError&) {});
    hook(ev.interstitialAdShowFailed, [this](const platform::AdError& e) {
        Tell(_onIntersAd, ADS_RESULT_FAILED);
        platform::Debug::Log("[Inters Ads]Inters Ad show failed" + e.ToString());
    });
    hook(ev.interstitialAdShowSucceeded, [] {});
    hook(ev.interstitialAdOpened, [] {});
    hook(ev.interstitialAdClosed, [this] {
        Tell(_onIntersAd, ADS_RESULT_FINISHT);
        platform::Debug::Log("[Inters Ads]Inters Ad show CLOSED");
        Sdk().LoadInterstitial();
    });
}

void Ads::Release() {
    for (auto& unhook : unhooks_) unhook();
    unhooks_.clear();
}

void Ads::SetAdsUserInfo(int32_t level, double iapt, int64_t userCreationDate, const ScriptPairs* table) {
    auto& sdk = Sdk();
    std::string id = sdk.AdvertiserId();
    sdk.SetUserId(id);
    EzDebug::Log("varno-script: getAdvertiserId" + id);
    platform::AdSegment segment{level, iapt, userCreationDate, {}};
    if (table)
        for (const ScriptPair& p : *table)
            if (p.IsText()) segment.custom.emplace_back(*p.key, *p.value);
    sdk.SetSegment(std::move(segment));
}

void Ads::ShowRewardAds() {
    auto& sdk = Sdk();
    if (sdk.IsRewardedVideoAvailable()) {
        sdk.ShowRewardedVideo();
        return;
    }
    EzDebug::Log("varno-script: no rewarded video available");
    Tell(_onRewardAds, ADS_RESULT_NOREADY);
}

void Ads::ShowIntersAds() {
    auto& sdk = Sdk();
    bool ready = sdk.IsInterstitialReady();
    platform::Debug::Log(platform::Format("[Inters Ads]Inters Ad is ready! Result:{0}", ready));
    if (ready) {
        sdk.ShowInterstitial();
        return;
    }
    sdk.LoadInterstitial();
    platform::Debug::Log("[Inters Ads]Inters Ad is not ready!");
    Tell(_onIntersAd, ADS_RESULT_NOREADY);
}

void Ads::LoadIntersAds() {
    Sdk().LoadInterstitial();
}

void Ads::ResetForTests() {
    Release();
    _onRewardAds = nullptr;
    _onAvailability = nullptr;
    _onIntersAd = nullptr;
}
