#pragma once
// The store purchase manager as the shop screens read it: a product's localised price and its
// currency symbol, and the start of a store purchase. The store answers through its listener.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/services/Purchasing.h"

namespace game {

// One per run, kept in the plugins context: the shop makes it and it outlives the shop, as the
// store stays initialised for the run.
class InAppManager final : public platform::services::IStoreListener,
                           public std::enable_shared_from_this<InAppManager> {
public:
    // Shown for a product whose price cannot be read.
    static constexpr const char* UnknownCost = "Buy";
    // Shown for a product whose currency cannot be read.
    static constexpr const char* DefaultCurrency = "$";

    // The store's localised price rounded to 2 decimals; "Buy" before the store is initialised
    // or for an unknown product; empty for an empty id.
    static std::string GetLocalizedCost(const std::string& productId);
    // The currency symbol of the product's price; DefaultCurrency when the store, the product or
    // the symbol is not there.
    static std::string GetCurrency(const std::string& productId);
    // Starts the store purchase of the product; logged and dropped while the store is not ready.
    static void BuyProductId(const std::string& productId);
    // The store's product with that id; none before the store is ready or for an unknown id.
    static const platform::services::Product* GetProduct(const std::string& productId);

    // Asks the store to get ready with these products; its answer comes on a later frame.
    void Initialize(const std::vector<std::string>& productIds);
    static bool IsInitialized();
    // Raised once, when the store reports it is ready. Class-wide: the windows that wait for
    // prices listen before any manager exists; it resets with the runtime.
    static platform::Event<>& OnStoreInitialized();
    // Grants a delivered product; true when it was granted, so the store may close the
    // purchase. Without a handler, or when it gives false, the purchase stays pending at the
    // store and is delivered again, so nothing paid is lost.
    std::function<bool(const std::string& productId)> purchaseHandler;

    void OnInitializeFailed(platform::services::InitializationFailureReason reason) override;
    platform::services::PurchaseProcessingResult ProcessPurchase(const platform::services::Product& purchase) override;
    void OnPurchaseFailed(const platform::services::Product& product,
                          platform::services::PurchaseFailureReason reason) override;
    void OnInitialized(platform::services::IPurchasing& controller) override;

private:
    bool initialized_ = false;
    bool failureLogged_ = false;
};

}  // namespace game
