#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "platform/sdk/StoreTypes.h"

// Sells the game's products through the store: builds the catalogue from the
// scripts' table, reports prices, starts purchases and keeps each completed
// purchase pending under its transaction id until the scripts confirm it.
// Outcomes reach the scripts through four callbacks. Main thread only.
class PurchaseAgent : public Singleton<PurchaseAgent>, public platform::IPurchaseListener {
  public:
    enum BUYCODE : int32_t { SUCC = 0, LOC_ERR = 1, REMOTE_ERR = 2, RESTORE = 7 };
    static constexpr const char* RESPONSECODE_OK = "OK";
    static constexpr const char* RESPONSECODE_RESTORE = "Restore";
    static constexpr const char* RESPONSECODE_PRODUCT_ISNULL = "product is null";
    static constexpr const char* RESPONSECODE_PRODUCT_UNAVAILABLE = "product is unvailable";
    static constexpr const char* RESPONSECODE_NOT_INIT = "purchase not init";
    static constexpr const char* RESPONSECODE_EXISTING_PENDING = "existing pending";

    // One entry of the scripts' product table.
    struct ProductEntry {
        std::string buyId;
        bool isSubscribe = false;
    };
    using OnInited = std::function<void(bool success)>;
    using OnBuy = std::function<void(int32_t code, const std::string& text,
                                     const std::string& storeSpecificId, const std::string& receipt)>;
    using OnText = std::function<void(const std::string&)>;

    static PurchaseAgent& theInstance() { return Instance(); }

    void BindCallBack(OnInited onInited, OnBuy onBuy, OnText onBeginBuy, OnText onGetAllPrices);
    void Release();
    // productPre, when given, is put before every buyId.
    void Init(const std::vector<ProductEntry>& products, const std::optional<std::string>& productPre);
    bool IsInitialized() const { return _controller && _extensions; }
    void ReturnAllProducts();
    void BuyProduct(const std::string& productId, const std::string& userInfo);
    void ConfirmPendingPurchase(const std::string& orderId);
    std::vector<std::string> GetAllPendingProducts() const;
    std::optional<std::string> GetReceipt(const std::string& transactionID) const;
    void RestoreTransaction(std::function<void(bool)> restoreCb);

    // The store's listener.
    void OnInitializeFailed(platform::StoreInitFailure reason) override;
    platform::PurchaseResult ProcessPurchase(const platform::PurchaseEvent& e) override;
    void OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailure reason) override;
    void OnInitialized(platform::IPurchaseController* controller,
                       platform::IPurchaseExtensions* extensions) override;

    void ResetForTests();

    platform::IPurchaseController* _controller = nullptr;
    platform::IPurchaseExtensions* _extensions = nullptr;
    OnInited _onInited;
    OnBuy _onBuy;
    OnText _onBeginBuy;
    OnText _onGetAllPrices;
    // Snapshots of the purchased products, by transaction id.
    std::map<std::string, platform::StoreProduct> _pendingProducts;
    bool _isRestore = false;
    std::function<void(bool)> _restoreCb;

  private:
    void Buy(int32_t code, const std::string& text, const std::string& storeSpecificId,
             const std::string& receipt);

    platform::IRestoreExtension* restoreExtension_ = nullptr;
};
