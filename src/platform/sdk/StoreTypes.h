#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The in-app purchase service's vocabulary, shared by the store stand-in and
// the program's purchase agent.

enum class ProductType { Consumable, Subscription };
enum class StoreInitFailure { StoreUnavailable, NoProductsAvailable, AppUnknown };
enum class PurchaseFailure {
    StoreUnavailable,
    AlreadyPending,
    ProductUnavailable,
    UserCancelled,
    PaymentDeclined,
    Unknown,
};
enum class PurchaseResult { Complete, Pending };
const char* ReasonName(StoreInitFailure r);
const char* ReasonName(PurchaseFailure r);

struct StoreProduct {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
    double price = 0;
    std::string currencyCode;
    bool available = false;
    // Of the latest purchase; empty before one.
    std::string transactionID;
    std::string receipt;
};

struct PurchaseEvent {
    StoreProduct purchasedProduct;
};

// The products a program offers, handed to the store at start-up.
struct StoreConfiguration {
    struct Entry {
        std::string id;
        ProductType type;
    };
    std::vector<Entry> products;
    void AddProduct(std::string id, ProductType type) { products.push_back({std::move(id), type}); }
};

class IPurchaseController {
  public:
    virtual ~IPurchaseController() = default;
    // The catalogue, in the order the products were configured.
    virtual const std::vector<StoreProduct>& products() const = 0;
    virtual const StoreProduct* Find(std::string_view id) const = 0;
    virtual void StartPurchase(const std::string& productId, const std::string& payload) = 0;
    // Closes a purchase that was left pending.
    virtual void ConfirmPurchase(const StoreProduct& product) = 0;
};

// Restores earlier purchases, on stores that need to be asked.
class IRestoreExtension {
  public:
    virtual ~IRestoreExtension() = default;
    virtual void Restore(std::function<void(bool success)> done) = 0;
};

class IPurchaseExtensions {
  public:
    virtual ~IPurchaseExtensions() = default;
    // Null where the store restores by itself.
    virtual IRestoreExtension* GetRestoreExtension() = 0;
};

class IPurchaseListener {
  public:
    virtual ~IPurchaseListener() = default;
    virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
    virtual PurchaseResult ProcessPurchase(const PurchaseEvent& e) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) = 0;
    virtual void OnInitialized(IPurchaseController* controller, IPurchaseExtensions* extensions) = 0;
};

}  // namespace platform
