/*
 * Stands between the scripts' callbacks and the platform store. Init hands the catalogue to the
 * store, which answers through OnInitialized or OnInitializeFailed; until the first of these has
 * supplied a controller and extensions, BuyProduct refuses with an error code. A finished purchase
 * enters through ProcessPurchase, is kept in _pendingProducts and reported through Buy, and leaves
 * the map when ConfirmPendingPurchase names its transaction id. The _isRestore flag, set by
 * RestoreTransaction and cleared by BuyProduct, decides which code a finished purchase is reported
 * with.
 */
#include "services/PurchaseAgent.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/sdk/PurchasingStore.h"
#include "platform/text/Format.h"

namespace {

using platform::Debug;

bool IsBlank(const std::string& s) {
    // An empty string counts as blank, since all_of holds for an empty range. The parameter is
    // unsigned char because isspace is undefined for negative values.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void PurchaseAgent::BindCallBack(OnInited onInited, OnBuy onBuy, OnText onBeginBuy, OnText onGetAllPrices) {
    _onInited = std::move(onInited);
    _onBuy = std::move(onBuy);
    _onBeginBuy = std::move(onBeginBuy);
    _onGetAllPrices = std::move(onGetAllPrices);
}

void PurchaseAgent::Release() {
    // Drops the four callbacks only. The controller and the pending purchases stay, so purchases
    // that arrive later are still recorded, just not reported.
    BindCallBack(nullptr, nullptr, nullptr, nullptr);
}

void PurchaseAgent::Init(const std::vector<ProductEntry>& products,
                         const std::optional<std::string>& productPre) {
    _pendingProducts.clear();
    platform::StoreConfiguration config;
    // The prefix is joined on here and nowhere else: "a." and "gold" register "a.gold", while
    // BuyProduct passes its id on exactly as given.
    for (const ProductEntry& p : products)
        config.AddProduct(productPre.value_or("") + p.buyId, p.isSubscribe
                                                                 ? platform::ProductType::Subscription
                                                                 : platform::ProductType::Consumable);
    Debug::Log("Purchase init");
    platform::PurchasingStore::Get().Initialize(this, std::move(config));
}

void PurchaseAgent::OnInitialized(platform::IPurchaseController* controller,
                                  platform::IPurchaseExtensions* extensions) {
    Debug::Log("[Purchase] Agent Init Success");
    // The pointers are stored before the callback runs, so the scripts can ask for prices or buy
    // from inside it.
    _controller = controller;
    _extensions = extensions;
    restoreExtension_ = extensions ? extensions->GetRestoreExtension() : nullptr;
    // The callback is copied before the call, here and in the other reports, so one that rebinds
    // or releases the callbacks does not destroy the function while it is running.
    if (auto cb = _onInited) cb(true);
}

void PurchaseAgent::OnInitializeFailed(platform::StoreInitFailure reason) {
    Debug::Log(std::string("[Purchase] OnInitialized: FAIL:") + platform::ReasonName(reason));
    if (auto cb = _onInited) cb(false);
}

void PurchaseAgent::ReturnAllProducts() {
    std::string text;
    if (IsInitialized())
        for (const auto& p : _controller->products())
            text += platform::Format("{0}|{1}|{2},", p.id, p.currencyCode, p.price);
    if (auto cb = _onGetAllPrices) cb(text);
}

void PurchaseAgent::Buy(int32_t code, const std::string& text, const std::string& storeSpecificId,
                        const std::string& receipt) {
    if (auto cb = _onBuy) cb(code, text, storeSpecificId, receipt);
}

void PurchaseAgent::BuyProduct(const std::string& productId, const std::string& userInfo) {
    // Cleared before anything else, so a purchase started after a restore request is reported as
    // SUCC and not as RESTORE.
    _isRestore = false;
    Debug::Log(platform::Format("[Purchase] try buy {0} userInfo {1}", productId, userInfo));
    if (!IsInitialized()) {
        Debug::Log("[Purchase] BuyProductID FAIL. Not initialized.");
        return Buy(LOC_ERR, RESPONSECODE_NOT_INIT, "no store", "nil receipt");
    }
    const platform::StoreProduct* product = _controller->Find(productId);
    if (!product) {
        Debug::Log("BuyProductID FAIL. Product not exist");
        return Buy(LOC_ERR, RESPONSECODE_PRODUCT_ISNULL, "no store", "nil receipt");
    }
    // Runs once the product is found but before its availability is checked, so an unavailable
    // product gives a begin-buy call followed by LOC_ERR.
    if (auto cb = _onBeginBuy) cb(platform::Format("{0:N3}", product->price));
    if (product->available) {
        Debug::Log(platform::Format("[Purchase] Purchasing product asychronously: {0}", product->id));
        _controller->StartPurchase(productId, userInfo);
        return;
    }
    Debug::Log(
        "[Purchase] BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
        "purchase");
    Buy(LOC_ERR, RESPONSECODE_PRODUCT_UNAVAILABLE, "no store", "nil receipt");
}

platform::PurchaseResult PurchaseAgent::ProcessPurchase(const platform::PurchaseEvent& e) {
    const platform::StoreProduct& product = e.purchasedProduct;
    std::string key = IsBlank(product.transactionID) ? "" : product.transactionID;
    // Stored before Buy reports it, so that GetReceipt already finds the entry from inside the
    // callback. A repeated delivery of the same transaction replaces its snapshot instead of
    // adding a second one.
    _pendingProducts.insert_or_assign(key, product);
    if (_isRestore)
        Buy(RESTORE, RESPONSECODE_RESTORE, product.storeSpecificId, product.receipt);
    else
        Buy(SUCC, RESPONSECODE_OK, product.storeSpecificId, product.receipt);
    Debug::Log(platform::Format("[Purchase] ProcessPurchase ---> {0} {1} {2}", key, product.id,
                                product.storeSpecificId));
    // Open at the store until the scripts confirm it.
    return platform::PurchaseResult::Pending;
}

void PurchaseAgent::OnPurchaseFailed(const platform::StoreProduct& product,
                                     platform::PurchaseFailure reason) {
    if (!_onBuy) return;
    // A purchase that is already pending is reported with SUCC and its own text; other failures
    // give REMOTE_ERR, which sets them apart from the LOC_ERR refusals made in BuyProduct.
    if (reason == platform::PurchaseFailure::AlreadyPending)
        Buy(SUCC, RESPONSECODE_EXISTING_PENDING, product.storeSpecificId, product.receipt);
    else
        Buy(REMOTE_ERR, platform::ReasonName(reason), product.storeSpecificId, product.receipt);
}

void PurchaseAgent::ConfirmPendingPurchase(const std::string& orderId) {
    Debug::Log("[Purchase] 订单ID--->" + orderId);
    // The order id is the transaction id used as the map key, not a product id. Confirming the
    // same id twice only logs the second time.
    auto it = _pendingProducts.find(orderId);
    if (it == _pendingProducts.end() || !_controller) {
        Debug::Log("[Purchase] <color=red>没有这个订单:" + orderId + "</color>");
        return;
    }
    // The store is told first because erasing the entry destroys the snapshot passed to it.
    _controller->ConfirmPurchase(it->second);
    _pendingProducts.erase(it);
    Debug::Log("[Purchase] <color=green>订单完成:" + orderId + "</color>");
}

std::vector<std::string> PurchaseAgent::GetAllPendingProducts() const {
    std::vector<std::string> ids;
    // Ids come out in the map's string order, not in order of purchase: "T10" comes before "T9".
    for (const auto& [id, product] : _pendingProducts) ids.push_back(id);
    return ids;
}

std::optional<std::string> PurchaseAgent::GetReceipt(const std::string& transactionID) const {
    auto it = _pendingProducts.find(transactionID);
    if (it == _pendingProducts.end()) return std::nullopt;
    return it->second.receipt;
}

void PurchaseAgent::RestoreTransaction(std::function<void(bool)> restoreCb) {
    // There is room for one callback: a new request made before the last one finishes replaces it.
    _restoreCb = std::move(restoreCb);
    _isRestore = true;
    if (!restoreExtension_) return;
    Debug::Log("[Purchase] Purchase request restore transaction");
    restoreExtension_->Restore([this](bool success) {
        Debug::Log(std::string("Purchase Transactions restored:") + (success ? "True" : "False"));
        // Taken out of the member before the call, so it runs once and may itself start another
        // restore.
        auto cb = std::exchange(_restoreCb, nullptr);
        if (cb) cb(success);
    });
}

void PurchaseAgent::ResetForTests() {
    Release();
    _controller = nullptr;
    _extensions = nullptr;
    restoreExtension_ = nullptr;
    _pendingProducts.clear();
    _isRestore = false;
    _restoreCb = nullptr;
}
