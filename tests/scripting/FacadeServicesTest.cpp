/*
 * Calls the analytics, social, ad, purchase and storage facades from Lua and checks what arrives
 * at the platform side. Most tests run a snippet and then look at the calls or events that the SDK
 * object recorded, while callbacks write into Lua tables that are read back with Value. Several
 * tests make a call before the service's Init on purpose, and the services answer it differently:
 * the social SDK drops the event, the shop reports a failure through its callback, and storage
 * raises a script error.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "FacadeTest.h"

namespace {

using hosttest::FacadeTest;
using platform::ProductType;

using FacadeServicesTest = FacadeTest;

TEST_F(FacadeServicesTest, AnalyticsEventsTakeTheTextPairsOfAScriptTable) {
    // Two entries must be dropped: stars has a number as its value and [1] has a number as its
    // key. What remains is level and result.
    Run("FirebaseSdk.theInstance:SendLogEvent('level_end', {level = '3', result = 'won', stars = 2, [1] = "
        "'x'}, 2)");
    auto events = platform::AnalyticsSdk::Get().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "level_end");
    std::vector<std::pair<std::string, std::string>> params;
    for (const auto& p : events[0].parameters) params.emplace_back(p.name, p.value);
    // Lua does not define the order in which a table is traversed, so the pairs are sorted before
    // they are compared.
    std::sort(params.begin(), params.end());
    EXPECT_EQ(params, (std::vector<std::pair<std::string, std::string>>{{"level", "3"}, {"result", "won"}}));

    Run("FirebaseSdk.theInstance:SetFirebaseEnable(false)");
    auto settings = platform::AnalyticsSdk::Get().settings();
    // One switch covers three settings, and the check fails if a single one of them is still on.
    EXPECT_FALSE(settings.analytics || settings.crashReports || settings.tokenRegistrationAtStart);
}

TEST_F(FacadeServicesTest, SocialCallsReachTheSdkAndItsCompletionsTheScripts) {
    auto& sdk = platform::SocialSdk::Get();
    // The event can be created before the SDK is up, but logging it has no effect.
    Run("fb = FbSdk.theInstance "
        "fb:Init(false, function(inited, loggedIn) state = {inited, loggedIn} end, nil) "
        "before = fb:NewLogEvent('early') fb:LogEvent(before)");
    EXPECT_TRUE(sdk.calls().appEvents.empty());  // nothing is sent before the SDK is up
    // The test decides when initialisation completes, and the script's callback runs inside this
    // call with true for inited and false for loggedIn.
    sdk.CompleteInit(true);
    EXPECT_TRUE(Value<bool>("state[1] == true and state[2] == false and fb.IsInited"));

    Run("e = fb:NewLogEvent('level_up') e:AddStringParam('mode', 'daily') e:AddIntParam('level', 12) "
        "fb:LogEvent(e) "
        "fb:LogPurchase(1.99, nil) "
        "id, token = fb:GetFbLogInfo()");
    // A count of 1 also shows that the early event was discarded and not kept for sending after
    // initialisation.
    ASSERT_EQ(sdk.calls().appEvents.size(), 1u);
    const auto& event = sdk.calls().appEvents[0];
    EXPECT_EQ(event.name, "level_up");
    EXPECT_EQ(event.value, 0.0f);
    EXPECT_EQ(event.params, (platform::SocialParams{{"mode", std::string("daily")}, {"level", 12}}));
    ASSERT_EQ(sdk.calls().purchases.size(), 1u);
    // The script passed nil as the second argument, and the purchase is still reported in US
    // dollars.
    EXPECT_EQ(sdk.calls().purchases[0].currency, "USD");
    EXPECT_TRUE(Value<bool>("id == nil and token == nil and FbSdk.appLinkUrl == nil"));

    EXPECT_NE(ErrorIn("e:AddIntParam('level', 13)").find("level"), std::string::npos);  // a key added twice
    EXPECT_NE(ErrorIn("FbSdk.theInstance = nil").find("read-only"), std::string::npos);
}

TEST_F(FacadeServicesTest, AdsReportCodesAndTakeAnOptionalSegmentTable) {
    auto& sdk = platform::AdMediationSdk::Get();
    Run("codes = {} "
        "ads = Ads.theInstance "
        "ads:OnAvailabilityCallBack(nil, function(code) codes[#codes + 1] = code end) "
        "ads:ShowRewardAds() "
        "ads:SetAdsUserInfo(4, 2.5, 1700000000, nil) "
        "ads:SetAdsUserInfo(5, 0, 0, {tier = 'gold'})");
    // No ad is ready, so the code arrives during ShowRewardAds itself. The nil given as the first
    // callback is accepted.
    EXPECT_EQ(Value<int>("codes[1]"), Ads::ADS_RESULT_NOREADY);
    ASSERT_EQ(sdk.calls().segments.size(), 2u);
    EXPECT_EQ(sdk.calls().segments[0].level, 4);
    EXPECT_EQ(sdk.calls().segments[0].userCreationDate, 1700000000);
    // A nil table leaves the custom pairs empty, whereas the second call's table becomes the
    // single pair tier and gold.
    EXPECT_TRUE(sdk.calls().segments[0].custom.empty());
    EXPECT_EQ(sdk.calls().segments[1].custom,
              (std::vector<std::pair<std::string, std::string>>{{"tier", "gold"}}));
}

TEST_F(FacadeServicesTest, PurchasesBuildTheCatalogueFromTheProductTable) {
    auto& store = platform::PurchasingStore::Get();
    // BuyProduct comes before Init deliberately: the failure reaches the second bound callback at
    // once, with text in all four values, even for the receipt that does not exist.
    Run("buys = {} "
        "shop = PurchaseAgent.theInstance "
        "shop:BindCallBack(nil, function(code, text, id, receipt) buys[#buys + 1] = {code, text, id, "
        "receipt} end, "
        "                  nil, nil) "
        "shop:BuyProduct('shop_gem1', 'player-1') "
        "shop:Init({{buyId = 'gem1', isSubscribe = false}, {buyId = 'vip', isSubscribe = true}}, 'shop_')");
    EXPECT_TRUE(
        Value<bool>("buys[1][1] == 1 and buys[1][2] == 'purchase not init' and buys[1][3] == 'no store' "
                    "and buys[1][4] == 'nil receipt'"));
    const auto& products = store.calls().configuration.products;
    ASSERT_EQ(products.size(), 2u);
    // The id is the prefix joined to buyId, so shop_ and gem1 give shop_gem1. The isSubscribe flag
    // picks between Subscription and Consumable.
    EXPECT_EQ(products[0].id, "shop_gem1");
    EXPECT_EQ(products[0].type, ProductType::Consumable);
    EXPECT_EQ(products[1].id, "shop_vip");
    EXPECT_EQ(products[1].type, ProductType::Subscription);
    EXPECT_TRUE(Value<bool>("#shop:GetAllPendingProducts() == 0 and shop:GetReceipt('t1') == nil"));
    EXPECT_NE(ErrorIn("shop:Init({'gem1'}, nil)").find("not a table"), std::string::npos);
}

TEST_F(FacadeServicesTest, SaveStoreFailuresAreScriptErrors) {
    EXPECT_NE(ErrorIn("StorageManager.theInstance:Save('abc', 'player.dat')"), "");  // before Init
    // The doubled backslashes leave the escapes to Lua, so raw.dat gets the two bytes 0 and 1. A
    // store that treated the data as a C string would lose both.
    Run("store = StorageManager.theInstance store:Init() "
        "store:Save('abc', 'player.dat') store:SaveBytes('\\0\\1', 'raw.dat')");
    EXPECT_TRUE(Value<bool>("store:Load('player.dat') == 'abc' and store:LoadBytes('raw.dat') == '\\0\\1'"));
    // A missing file is a normal answer, nil, unlike a name that leads out of the store's folder,
    // which raises an error.
    EXPECT_TRUE(Value<bool>("store:Load('never.dat') == nil"));
    EXPECT_NE(ErrorIn("store:Save('x', '../outside.dat')"), "");
    Run("store:Delete('player.dat')");
    EXPECT_TRUE(Value<bool>("store:Load('player.dat') == nil"));
}

}  // namespace
