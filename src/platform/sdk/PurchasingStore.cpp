/*
 * Plays the store's side of a purchase flow in two halves. Requests such as Initialize,
 * StartPurchase and Restore only record what was asked, and the Complete and Fail methods later
 * deliver the answers. Initialize has to come first, because it sets the listener that all
 * deliveries but CompleteRestore go through. CompleteInitialize then builds the catalogue in
 * `products_`, which purchase deliveries look their product up in.
 */
#include "platform/sdk/PurchasingStore.h"

#include <stdexcept>

namespace platform {

const char* ReasonName(StoreInitFailure r) {
    switch (r) {
        case StoreInitFailure::StoreUnavailable:
            return "StoreUnavailable";
        case StoreInitFailure::NoProductsAvailable:
            return "NoProductsAvailable";
        case StoreInitFailure::AppUnknown:
            return "AppUnknown";
    }
    return "Unknown";
}

const char* ReasonName(PurchaseFailure r) {
    switch (r) {
        case PurchaseFailure::StoreUnavailable:
            return "StoreUnavailable";
        case PurchaseFailure::AlreadyPending:
            return "AlreadyPending";
        case PurchaseFailure::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailure::UserCancelled:
            return "UserCancelled";
        case PurchaseFailure::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailure::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

PurchasingStore& PurchasingStore::Get() {
    static PurchasingStore store;
    return store;
}

// Restore callbacks still waiting are dropped without being called.
void PurchasingStore::Reset() {
    listings.clear();
    offerRestoreExtension = false;
    listener_ = nullptr;
    products_.clear();
    restores_.clear();
    calls_ = {};
}

void PurchasingStore::Initialize(IPurchaseListener* listener, StoreConfiguration configuration) {
    ++calls_.initializations;
    // The listener is not owned and must stay alive until it is replaced or Reset. The old
    // catalogue stays in place until CompleteInitialize.
    listener_ = listener;
    calls_.configuration = std::move(configuration);
}

// The pointer leads into `products_`, so it is invalid after the next CompleteInitialize or Reset;
// an unknown id gives null.
const StoreProduct* PurchasingStore::Find(std::string_view id) const {
    for (const auto& p : products_)
        if (p.id == id) return &p;
    return nullptr;
}

void PurchasingStore::StartPurchase(const std::string& productId, const std::string& payload) {
    calls_.purchases.push_back({productId, payload});
}

void PurchasingStore::ConfirmPurchase(const StoreProduct& product) {
    calls_.confirmations.push_back({product.id, product.transactionID});
}

void PurchasingStore::Restore(std::function<void(bool)> done) {
    ++calls_.restores;
    restores_.push_back(std::move(done));
}

IPurchaseListener& PurchasingStore::Listener() {
    if (!listener_) throw std::logic_error("store: not initialising");
    return *listener_;
}

StoreProduct& PurchasingStore::Product(std::string_view id) {
    for (auto& p : products_)
        if (p.id == id) return p;
    throw std::logic_error("store: no product " + std::string(id));
}

void PurchasingStore::CompleteInitialize() {
    // Fetched before the catalogue is cleared, so that a call without a listener throws and leaves
    // `products_` as it was.
    IPurchaseListener& listener = Listener();
    products_.clear();
    for (const auto& entry : calls_.configuration.products) {
        StoreProduct p;
        // The product id stands in until a listing names another. With "a" and "b" configured and
        // only "a" listed, as "x", "a" gets "x" plus the listing's price, while "b" keeps "b" and
        // the default price.
        p.id = p.storeSpecificId = entry.id;
        p.type = entry.type;
        if (auto it = listings.find(entry.id); it != listings.end()) {
            const Listing& l = it->second;
            if (!l.storeSpecificId.empty()) p.storeSpecificId = l.storeSpecificId;
            p.price = l.price;
            p.currencyCode = l.currency;
            p.available = l.available;
        }
        products_.push_back(std::move(p));
    }
    listener.OnInitialized(this, this);
}

void PurchasingStore::FailInitialize(StoreInitFailure reason) {
    Listener().OnInitializeFailed(reason);
}

void PurchasingStore::CompletePurchase(std::string_view productId, std::string transactionID,
                                       std::string receipt) {
    IPurchaseListener& listener = Listener();
    StoreProduct& p = Product(productId);
    // Stored in the catalogue entry before the listener runs, so a lookup through Find during
    // ProcessPurchase already sees the new transaction and receipt.
    p.transactionID = std::move(transactionID);
    p.receipt = std::move(receipt);
    calls_.processingResults.push_back(listener.ProcessPurchase({p}));
}

void PurchasingStore::FailPurchase(std::string_view productId, PurchaseFailure reason) {
    IPurchaseListener& listener = Listener();
    listener.OnPurchaseFailed(Product(productId), reason);
}

void PurchasingStore::CompleteRestore(bool success) {
    if (restores_.empty()) throw std::logic_error("store: no pending restore");
    // Restores are answered oldest first. The callback leaves the queue before it runs, so it can
    // call Restore again; an empty one still uses up its turn.
    auto done = std::move(restores_.front());
    restores_.pop_front();
    if (done) done(success);
}

}  // namespace platform
