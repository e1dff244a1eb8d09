/*
 * Drives the purchase agent against a simulated store and checks both sides: the requests the
 * store records and the results the agent passes to its callbacks. The fixture binds four
 * callbacks that append to vectors, so tests read outcomes, order and count from plain data. The
 * store answers when a test calls one of its Complete or Fail methods, which leaves room to check
 * the state between a request and its answer. Agent and store are singletons that the base fixture
 * resets around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ServicesFixture.h"

namespace {

using platform::PurchaseFailure;
using platform::PurchasingStore;
using Buy = std::tuple<int, std::string, std::string, std::string>;

class PurchaseAgentTest : public servicestest::ServicesTest {
  protected:
    PurchaseAgent& agent = PurchaseAgent::theInstance();
    PurchasingStore& store = PurchasingStore::Get();
    std::vector<bool> inited;
    std::vector<Buy> buys;
    std::vector<std::string> beginBuys, prices;

    PurchaseAgentTest() {
        // The lambdas capture this fixture while the agent, a singleton, outlives it, so no
        // callback may fire once the vectors are gone.
        agent.BindCallBack([this](bool ok) { inited.push_back(ok); },
                           [this](int code, const std::string& text, const std::string& id,
                                  const std::string& receipt) { buys.emplace_back(code, text, id, receipt); },
                           [this](const std::string& price) { beginBuys.push_back(price); },
                           [this](const std::string& all) { prices.push_back(all); });
    }

    // The store sells gem1 and gem2 (listed first) and knows nothing of vip.
    void InitStore() {
        // The fields are price, currency, whether the product can be bought, and the store's own
        // id, which purchase results report instead of "gem2".
        store.listings["gem2"] = {2, "EUR", true, "com.qoro.gem2"};
        store.listings["gem1"] = {1234.5, "USD", false, ""};
        agent.Init({{"gem1", false}, {"gem2", false}, {"vip", true}}, std::nullopt);
        store.CompleteInitialize();
    }
};

TEST_F(PurchaseAgentTest, InitBuildsTheCatalogueWithThePrefix) {
    agent.Init({{"gem1", false}, {"pass", true}}, "shop_");
    const auto& products = store.calls().configuration.products;
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].id, "shop_gem1");
    EXPECT_EQ(products[0].type, platform::ProductType::Consumable);
    EXPECT_EQ(products[1].id, "shop_pass");
    EXPECT_EQ(products[1].type, platform::ProductType::Subscription);
    EXPECT_TRUE(logs.HasExact("Purchase init"));
    EXPECT_FALSE(agent.IsInitialized());

    store.FailInitialize(platform::StoreInitFailure::NoProductsAvailable);
    EXPECT_TRUE(logs.HasExact("[Purchase] OnInitialized: FAIL:NoProductsAvailable"));
    // One Init can fail and still succeed later: the callback hears false, then true, without a
    // second call to Init.
    store.CompleteInitialize();
    EXPECT_TRUE(agent.IsInitialized());
    EXPECT_TRUE(logs.HasExact("[Purchase] Agent Init Success"));
    EXPECT_EQ(inited, (std::vector<bool>{false, true}));
}

TEST_F(PurchaseAgentTest, BuyingReportsLocalFailuresAndStartsRealPurchases) {
    agent.BuyProduct("gem1", "u1");
    agent.ReturnAllProducts();
    // Code 1 is a refusal by the agent itself, with fixed texts where the store id and receipt
    // would be.
    EXPECT_EQ(buys, (std::vector<Buy>{{1, "purchase not init", "no store", "nil receipt"}}));
    EXPECT_TRUE(beginBuys.empty());
    EXPECT_EQ(prices, (std::vector<std::string>{""}));

    InitStore();
    buys.clear();
    agent.BuyProduct("nothing", "u1");
    EXPECT_EQ(buys, (std::vector<Buy>{{1, "product is null", "no store", "nil receipt"}}));
    EXPECT_TRUE(beginBuys.empty());

    buys.clear();
    agent.BuyProduct("gem1", "u1");  // listed but not for sale: the price still comes first
    // 1234.5 is shown with a thousands separator and three decimals. An unknown product has no
    // price to show, so the earlier attempt left this list empty.
    EXPECT_EQ(beginBuys, (std::vector<std::string>{"1,234.500"}));
    EXPECT_EQ(buys, (std::vector<Buy>{{1, "product is unvailable", "no store", "nil receipt"}}));

    buys.clear();
    agent.BuyProduct("gem2", "player-7");
    EXPECT_TRUE(buys.empty());
    // A count of one also proves that none of the refused attempts above reached the store.
    ASSERT_EQ(store.calls().purchases.size(), 1u);
    EXPECT_EQ(store.calls().purchases[0].productId, "gem2");
    EXPECT_EQ(store.calls().purchases[0].payload, "player-7");
    EXPECT_TRUE(logs.HasExact("[Purchase] try buy gem2 userInfo player-7"));
    EXPECT_TRUE(logs.HasExact("[Purchase] Purchasing product asychronously: gem2"));

    agent.ReturnAllProducts();
    // The raw price appears here, not the formatted one. vip has no listing, yet it is still
    // included, with an empty currency and price 0.
    EXPECT_EQ(prices.back(), "gem1|USD|1234.5,gem2|EUR|2,vip||0,");
}

TEST_F(PurchaseAgentTest, PurchasesStayPendingUntilConfirmed) {
    InitStore();
    store.CompletePurchase("gem2", "T1", "receipt-a");
    store.CompletePurchase("gem2", "T1", "receipt-b");  // the same transaction reported again
    store.CompletePurchase("gem2", "  ", "receipt-c");  // a blank id files under ""
    EXPECT_EQ(store.calls().processingResults,
              (std::vector<platform::PurchaseResult>(3, platform::PurchaseResult::Pending)));
    EXPECT_EQ(buys, (std::vector<Buy>{{0, "OK", "com.qoro.gem2", "receipt-a"},
                                      {0, "OK", "com.qoro.gem2", "receipt-b"},
                                      {0, "OK", "com.qoro.gem2", "receipt-c"}}));
    // Pending purchases are keyed by transaction id: the second T1 replaces the first receipt
    // instead of adding an entry, although the callback heard both.
    EXPECT_EQ(agent.GetAllPendingProducts(), (std::vector<std::string>{"", "T1"}));
    EXPECT_EQ(agent.GetReceipt("T1"), "receipt-b");
    EXPECT_EQ(agent.GetReceipt("T9"), std::nullopt);
    EXPECT_TRUE(logs.HasExact("[Purchase] ProcessPurchase ---> T1 gem2 com.qoro.gem2"));

    agent.ConfirmPendingPurchase("T1");
    agent.ConfirmPendingPurchase("T1");
    // The first call removes T1, so the second finds nothing, logs that and leaves the store
    // alone.
    ASSERT_EQ(store.calls().confirmations.size(), 1u);
    EXPECT_EQ(store.calls().confirmations[0].transactionID, "T1");
    EXPECT_EQ(agent.GetAllPendingProducts(), (std::vector<std::string>{""}));
    EXPECT_TRUE(logs.HasExact("[Purchase] 订单ID--->T1"));
    EXPECT_TRUE(logs.HasExact("[Purchase] <color=green>订单完成:T1</color>"));
    EXPECT_TRUE(logs.HasExact("[Purchase] <color=red>没有这个订单:T1</color>"));

    agent.Init({{"gem2", false}}, std::nullopt);  // starts over
    EXPECT_TRUE(agent.GetAllPendingProducts().empty());
}

TEST_F(PurchaseAgentTest, StoreFailuresCarryTheReason) {
    InitStore();
    store.FailPurchase("gem2", PurchaseFailure::AlreadyPending);
    store.FailPurchase("gem2", PurchaseFailure::UserCancelled);
    store.FailPurchase("gem2", PurchaseFailure::PaymentDeclined);
    // AlreadyPending is reported with code 0 and its own text; the other two reasons get code 2
    // and the reason's name.
    EXPECT_EQ(buys, (std::vector<Buy>{{0, "existing pending", "com.qoro.gem2", ""},
                                      {2, "UserCancelled", "com.qoro.gem2", ""},
                                      {2, "PaymentDeclined", "com.qoro.gem2", ""}}));
    agent.Release();
    store.FailPurchase("gem2", PurchaseFailure::Unknown);  // nobody to tell
    EXPECT_EQ(buys.size(), 3u);
}

TEST_F(PurchaseAgentTest, RestoredPurchasesAreMarkedUntilTheNextBuy) {
    InitStore();
    std::vector<bool> restored;
    agent.RestoreTransaction([&](bool ok) { restored.push_back(ok); });
    EXPECT_EQ(store.calls().restores, 0);  // this store restores by itself
    // The restore request sets a mark that turns this purchase into code 7; BuyProduct clears it,
    // so T2 is reported as an ordinary purchase with code 0.
    store.CompletePurchase("gem2", "T1", "r1");
    agent.BuyProduct("gem2", "");
    store.CompletePurchase("gem2", "T2", "r2");
    EXPECT_EQ(buys,
              (std::vector<Buy>{{7, "Restore", "com.qoro.gem2", "r1"}, {0, "OK", "com.qoro.gem2", "r2"}}));
    EXPECT_TRUE(restored.empty());

    // A store that must be asked answers once.
    ResetAll();
    store.offerRestoreExtension = true;
    InitStore();
    agent.RestoreTransaction([&](bool ok) { restored.push_back(ok); });
    ASSERT_EQ(store.calls().restores, 1);
    EXPECT_TRUE(logs.HasExact("[Purchase] Purchase request restore transaction"));
    store.CompleteRestore(true);
    EXPECT_EQ(restored, (std::vector<bool>{true}));
    EXPECT_TRUE(logs.HasExact("Purchase Transactions restored:True"));
    // The callback captures a local of this test by reference, and the agent lets go of it once it
    // has been answered.
    EXPECT_FALSE(agent._restoreCb);
}

}  // namespace
