/*
 * Checks how Ads passes requests to the mediation SDK and turns the SDK's events into result codes
 * for the scripts. The fixture's callbacks collect those codes in vectors, while the tests set the
 * SDK's flags and raise its events by hand, so no real ad is involved. Control runs from Init,
 * which hooks the events, through a show request to an event that ends in a callback. The SDK's
 * counters show what was asked of it, and the captured log shows the text written on the way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ServicesFixture.h"

namespace {

using platform::AdMediationSdk;

class AdsTest : public servicestest::ServicesTest {
  protected:
    Ads& ads = Ads::theInstance();
    AdMediationSdk& sdk = AdMediationSdk::Get();
    std::vector<int> rewards, inters;
    std::vector<bool> availability;

    // Registers the callbacks before any test body runs, so even a show request made ahead of Init
    // has somewhere to report. They capture this and write into the vectors above, so they must
    // not be called once the fixture is gone.
    AdsTest() {
        ads.OnAvailabilityCallBack([this](bool a) { availability.push_back(a); },
                                   [this](int c) { rewards.push_back(c); });
        ads.OnIntersAdCallback([this](int c) { inters.push_back(c); });
    }
};

TEST_F(AdsTest, InitStartsBothUnitsHooksEveryEventOnceAndAsksForAnInterstitial) {
    sdk.pluginVersion = "7.2";
    ads.Init("app-key-123");
    EXPECT_EQ(sdk.calls().inits, 1);
    EXPECT_EQ(sdk.calls().appKey, "app-key-123");
    EXPECT_EQ(sdk.calls().units, (std::vector<platform::AdUnit>{platform::AdUnit::RewardedVideo,
                                                                platform::AdUnit::Interstitial}));
    EXPECT_TRUE(sdk.calls().trackNetworkState);
    EXPECT_EQ(sdk.calls().interstitialLoads, 1);
    // Exactly one handler for each hooked event. The same number is expected after the second
    // Init, where adding instead of replacing would give 30.
    EXPECT_EQ(sdk.events.HandlerCount(), 15u);
    EXPECT_TRUE(logs.HasExact("varno-script: varno version7.2"));
    // The app key reaches the SDK but must stay out of the log.
    EXPECT_FALSE(logs.Has("app-key-123"));

    ads.Init("app-key-123");  // again: the handlers are replaced, not doubled
    EXPECT_EQ(sdk.events.HandlerCount(), 15u);
    // One event has to give one code; a doubled handler would put two entries into inters.
    sdk.events.interstitialAdClosed.Raise();
    EXPECT_EQ(inters, (std::vector<int>{Ads::ADS_RESULT_FINISHT}));

    ads.Release();
    EXPECT_EQ(sdk.events.HandlerCount(), 0u);
}

TEST_F(AdsTest, RewardedVideoOutcomesReachTheScriptsAsCodes) {
    // This runs before Init: without an available video the request is answered at once with the
    // no-ready code and the SDK is not asked to show anything.
    ads.ShowRewardAds();  // nothing available yet
    EXPECT_EQ(sdk.calls().rewardedVideoShows, 0);
    EXPECT_EQ(rewards, (std::vector<int>{Ads::ADS_RESULT_NOREADY}));

    ads.Init("k");
    sdk.rewardedVideoAvailable = true;
    ads.ShowRewardAds();
    EXPECT_EQ(sdk.calls().rewardedVideoShows, 1);

    rewards.clear();
    struct Case {
        const char* what;
        std::function<void()> raise;
        int code;
    };
    // A reward counts as earned when it has both a name and an amount. An amount of 0 or an empty
    // name is reported as skipped, although the SDK raised the same rewarded event.
    const std::vector<Case> cases = {
        {"amount 0",
         [&] {
             sdk.events.rewardedVideoAdRewarded.Raise({"p", "coin", 0});
         },
         Ads::ADS_RESULT_SKIP},
        {"no name",
         [&] {
             sdk.events.rewardedVideoAdRewarded.Raise({"p", "", 1});
         },
         Ads::ADS_RESULT_SKIP},
        {"earned",
         [&] {
             sdk.events.rewardedVideoAdRewarded.Raise({"p", "coin", 1});
         },
         Ads::ADS_RESULT_FINISHT},
        {"show failed",
         [&] {
             sdk.events.rewardedVideoAdShowFailed.Raise({508, "no fill"});
         },
         Ads::ADS_RESULT_FAILED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so the comparison proves that this one event gave exactly one
        // code.
        rewards.clear();
        c.raise();
        EXPECT_EQ(rewards, (std::vector<int>{c.code}));
    }
    EXPECT_TRUE(logs.HasExact("varno-script: I got RewardedVideoAdRewardedEvent, amount = 1 name = coin"));
    EXPECT_TRUE(logs.HasExact(
        "varno-script: I got RewardedVideoAdShowFailedEvent, code :  508, description : no fill"));

    sdk.events.rewardedVideoAvailabilityChanged.Raise(true);
    EXPECT_EQ(availability, (std::vector<bool>{true}));
    EXPECT_TRUE(logs.HasExact("varno-script: I got RewardedVideoAvailabilityChangedEvent, value = True"));
}

TEST_F(AdsTest, AnInterstitialIsAlwaysLoadingOrReady) {
    ads.Init("k");
    ASSERT_EQ(sdk.calls().interstitialLoads, 1);

    ads.ShowIntersAds();  // none ready: answers 1 and asks for one
    EXPECT_EQ(inters, (std::vector<int>{Ads::ADS_RESULT_NOREADY}));
    // The first load came from Init and the second from this refused request, so a player who asks
    // too early still gets an ad prepared.
    EXPECT_EQ(sdk.calls().interstitialLoads, 2);
    EXPECT_EQ(sdk.calls().interstitialShows, 0);
    auto line = logs.Find("[Inters Ads]Inters Ad is ready! Result:False");
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->engine);
    EXPECT_TRUE(logs.HasExact("[Inters Ads]Inters Ad is not ready!"));

    sdk.interstitialReady = true;
    sdk.events.interstitialAdReady.Raise();
    EXPECT_TRUE(logs.HasExact("[Inters Ads] True"));
    ads.ShowIntersAds();
    EXPECT_EQ(sdk.calls().interstitialShows, 1);
    // The failed show and the close each report a code, but together they add just one load,
    // taking the count from 2 to 3.
    sdk.events.interstitialAdShowFailed.Raise({1, "broken"});
    sdk.events.interstitialAdClosed.Raise();
    EXPECT_EQ(inters,
              (std::vector<int>{Ads::ADS_RESULT_NOREADY, Ads::ADS_RESULT_FAILED, Ads::ADS_RESULT_FINISHT}));
    EXPECT_EQ(sdk.calls().interstitialLoads, 3);  // the next one after the close
    EXPECT_TRUE(logs.HasExact("[Inters Ads]Inters Ad show CLOSED"));

    // Events the scripts do not hear about.
    inters.clear();
    // These four events must leave the script's list untouched; a code sent here would look like
    // the outcome of a show.
    sdk.events.interstitialAdLoadFailed.Raise({2, "timeout"});
    sdk.events.interstitialAdOpened.Raise();
    sdk.events.interstitialAdShowSucceeded.Raise();
    sdk.events.interstitialAdClicked.Raise();
    EXPECT_TRUE(inters.empty());
}

TEST_F(AdsTest, UserInfoSetsTheAdvertiserIdAndTheSegment) {
    sdk.advertiserId = "ad-id-1";
    // A null table is allowed and gives a segment without custom values.
    ads.SetAdsUserInfo(12, 4.99, 1700000000, nullptr);
    // The entry n has no value and is dropped, so three pairs become two, still in table order.
    ScriptPairs table = {{"tier", "gold"}, {"n", std::nullopt}, {"ab", "b"}};
    ads.SetAdsUserInfo(13, 0, 1, &table);
    // The advertiser id read from the SDK is handed back to it as the user id.
    EXPECT_EQ(sdk.calls().userId, "ad-id-1");
    EXPECT_TRUE(logs.HasExact("varno-script: getAdvertiserIdad-id-1"));
    // Each call sends a segment of its own instead of changing the earlier one.
    ASSERT_EQ(sdk.calls().segments.size(), 2u);
    const auto& plain = sdk.calls().segments[0];
    EXPECT_EQ(plain.level, 12);
    EXPECT_EQ(plain.iapt, 4.99);
    EXPECT_EQ(plain.userCreationDate, 1700000000);
    EXPECT_TRUE(plain.custom.empty());
    EXPECT_EQ(sdk.calls().segments[1].custom,
              (std::vector<std::pair<std::string, std::string>>{{"tier", "gold"}, {"ab", "b"}}));
}

}  // namespace
