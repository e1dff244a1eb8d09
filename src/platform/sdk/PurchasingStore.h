#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdk/StoreTypes.h"

namespace platform {

// In-process stand-in of the in-app purchase store. What the store sells is
// configured in `listings`; the store keeps its answers until a test or the
// demo delivers them (initialisation, purchases, failures, restores), and it
// records what the program asked. Main thread only.
class PurchasingStore : public IPurchaseController, public IPurchaseExtensions, public IRestoreExtension {
  public:
    // One product as the store lists it; configured products it does not list
    // are in the catalogue but not available for purchase.
    struct Listing {
        double price = 0;
        std::string currency = "USD";
        bool available = true;
        std::string storeSpecificId;  // empty: the product id
    };
    struct PurchaseRequest {
        std::string productId, payload;
    };
    struct Confirmation {
        std::string productId, transactionID;
    };
    struct Calls {
        int initializations = 0;
        StoreConfiguration configuration;  // of the latest initialisation
        std::vector<PurchaseRequest> purchases;
        std::vector<Confirmation> confirmations;
        int restores = 0;
        std::vector<PurchaseResult> processingResults;
    };

    static PurchasingStore& Get();
    void Reset();

    // Starts initialising; the listener hears the outcome when it is delivered.
    void Initialize(IPurchaseListener* listener, StoreConfiguration configuration);

    // IPurchaseController
    const std::vector<StoreProduct>& products() const override { return products_; }
    const StoreProduct* Find(std::string_view id) const override;
    void StartPurchase(const std::string& productId, const std::string& payload) override;
    void ConfirmPurchase(const StoreProduct& product) override;
    // IPurchaseExtensions
    IRestoreExtension* GetRestoreExtension() override { return offerRestoreExtension ? this : nullptr; }
    // IRestoreExtension
    void Restore(std::function<void(bool)> done) override;

    const Calls& calls() const { return calls_; }

    // Configuration.
    std::map<std::string, Listing, std::less<>> listings;
    bool offerRestoreExtension = false;

    // Deliveries; each throws std::logic_error when there is nothing to deliver to.
    void CompleteInitialize();
    void FailInitialize(StoreInitFailure reason);
    // A completed purchase of a catalogue product, with its transaction.
    void CompletePurchase(std::string_view productId, std::string transactionID, std::string receipt);
    void FailPurchase(std::string_view productId, PurchaseFailure reason);
    void CompleteRestore(bool success);

  private:
    StoreProduct& Product(std::string_view id);
    IPurchaseListener& Listener();

    IPurchaseListener* listener_ = nullptr;
    std::vector<StoreProduct> products_;
    std::deque<std::function<void(bool)>> restores_;
    Calls calls_;
};

}  // namespace platform
