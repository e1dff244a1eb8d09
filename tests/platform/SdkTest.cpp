/*
 * Exercises an event type and three SDK singletons entirely in process. The singletons outlive a
 * single test, so the tests that touch one call Reset before using it and again at the end. For
 * login and store setup the test also plays the remote side: it makes a request, then delivers the
 * answer by hand through a Complete call, which throws std::logic_error when nothing is waiting
 * for it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/PurchasingStore.h"
#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/SocialSdk.h"

namespace {

using namespace platform;

TEST(SdkEvent, HandlersMayUnhookWhileTheEventIsRaised) {
    SdkEvent<int> event;
    std::vector<std::string> calls;
    int self = 0;
    self = event.Add([&](int v) {
        calls.push_back("a" + std::to_string(v));
        // Removes the handler from inside its own call, while Raise is still running. The id is
        // captured by reference because Add returns it only after the lambda has been built.
        event.Remove(self);
    });
    event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(event.size(), 1u);
}

TEST(AnalyticsSdkStandIn, TheDependencyCheckAnswersOnAThreadOfItsOwn) {
    AnalyticsSdk& sdk = AnalyticsSdk::Get();
    sdk.Reset();
    sdk.set_dependencyStatus(DependencyStatus::Disabled);
    std::thread::id answeredOn;
    DependencyStatus answer = DependencyStatus::Available;
    sdk.CheckDependenciesAsync([&](DependencyStatus s) {
        answeredOn = std::this_thread::get_id();
        answer = s;
    });
    // The callback writes two locals from another thread, so nothing may read them until this wait
    // has returned.
    sdk.WaitForChecks();
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    // A default thread id stands for no thread, so this also shows that the callback ran at all.
    EXPECT_NE(answeredOn, std::thread::id());
    EXPECT_EQ(answer, DependencyStatus::Disabled);
    EXPECT_STREQ(DependencyStatusName(answer), "Disabled");
    sdk.Reset();
}

TEST(SocialSdkStandIn, LoginOutcomesDecideTheTokenAndDeliveriesNeedAPendingCall) {
    SocialSdk& sdk = SocialSdk::Get();
    sdk.Reset();
    EXPECT_THROW(sdk.CompleteLogin({}), std::logic_error);
    int answers = 0;
    sdk.LogIn({"email"}, [&](const SocialResult&) { ++answers; });
    sdk.LogIn({"email"}, [&](const SocialResult&) { ++answers; });
    // Two logins are waiting, and each completion answers one of them, which is why the second
    // completion below does not throw.
    sdk.CompleteLogin({}, {"u1", "t1"});
    EXPECT_TRUE(sdk.IsLoggedIn());
    // A failed login also clears the logged-in state that the earlier success had set.
    sdk.CompleteLogin({"denied", false, ""});
    EXPECT_FALSE(sdk.IsLoggedIn());
    EXPECT_EQ(answers, 2);
    sdk.Reset();
}

TEST(PurchasingStoreStandIn, UnlistedProductsAreInTheCatalogueButNotForSale) {
    struct Listener : IPurchaseListener {
        IPurchaseController* controller = nullptr;
        void OnInitializeFailed(StoreInitFailure) override {}
        PurchaseResult ProcessPurchase(const PurchaseEvent&) override { return PurchaseResult::Complete; }
        void OnPurchaseFailed(const StoreProduct&, PurchaseFailure) override {}
        void OnInitialized(IPurchaseController* c, IPurchaseExtensions*) override { controller = c; }
    } listener;
    PurchasingStore& store = PurchasingStore::Get();
    store.Reset();
    EXPECT_THROW(store.CompleteInitialize(), std::logic_error);
    // Only "a" gets a listing; "b" is configured below without one.
    store.listings["a"] = {0.99, "EUR", true, "store.a"};
    StoreConfiguration config;
    config.AddProduct("a", ProductType::Consumable);
    config.AddProduct("b", ProductType::Subscription);
    store.Initialize(&listener, config);
    // The listener receives its controller during this call, and that controller is the store
    // itself.
    store.CompleteInitialize();
    ASSERT_EQ(listener.controller, &store);
    ASSERT_EQ(store.products().size(), 2u);
    EXPECT_EQ(store.Find("a")->storeSpecificId, "store.a");
    EXPECT_TRUE(store.Find("a")->available);
    // Without a listing, the product's own id serves as its store id.
    EXPECT_EQ(store.Find("b")->storeSpecificId, "b");
    EXPECT_FALSE(store.Find("b")->available);
    EXPECT_EQ(store.GetRestoreExtension(), nullptr);
    EXPECT_THROW(store.CompletePurchase("zzz", "T", "r"), std::logic_error);
    store.Reset();
}

}  // namespace
