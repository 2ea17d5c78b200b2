#pragma once
// The store purchase manager: the products registered with the store, a product's localised
// price and its currency symbol, the start of a store purchase, and the store's answers. What a
// delivered purchase grants is decided by the purchase handler the game installs.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/services/Purchasing.h"

namespace game {

class InAppManager;

// Grants delivered purchases. Installed class-wide, so a purchase delivered before or after the
// manager exists finds it.
class IPurchaseHandler {
public:
    virtual ~IPurchaseHandler() = default;
    // True when the purchase was taken: the handler ends it at the store (ConfirmPurchase) once
    // the grant is saved. False leaves it pending at the manager, offered again by
    // RetryPendingPurchases.
    virtual bool TryTakePurchase(InAppManager& manager, const platform::services::Product& purchase) = 0;
};

// One per run, kept in the plugins context: the shop makes it and it outlives the shop, as the
// store stays initialised for the run.
class InAppManager final : public platform::services::IStoreListener,
                           public std::enable_shared_from_this<InAppManager> {
public:
    // Shown for a product whose price cannot be read.
    static constexpr const char* UnknownCost = "Buy";
    // Shown for a product whose currency cannot be read.
    static constexpr const char* DefaultCurrency = "$";

    // The store's localised price rounded to 2 decimals, halves to even; "Buy" before the store
    // is initialised or for an unknown product; empty for an empty id.
    static std::string GetLocalizedCost(const std::string& productId);
    // The currency symbol of the product's price; DefaultCurrency when the store, the product,
    // its localised price text or the symbol is not there.
    static std::string GetCurrency(const std::string& productId);
    // The symbol of an ISO currency code (case-sensitive); false for a code no region uses.
    static bool TryGetCurrencySymbol(const std::string& isoCode, std::string& symbol);
    // The same lookup ignoring case; empty when no region uses the code.
    static std::string GetCurrencySymbol(const std::string& code);
    // Starts the store purchase of the product; logged and dropped while the store is not ready
    // or the product cannot be bought.
    static void BuyProductId(const std::string& productId);
    // The store's product with that id; none before the store is ready or for an unknown id.
    static const platform::services::Product* GetProduct(const std::string& productId);

    // Asks the store to get ready with these products; its answer comes on a later frame.
    void Initialize(const std::vector<std::string>& productIds);
    static bool IsInitialized();
    // Registers the ids the store does not know yet and calls `onProductFetched` once the store
    // has them; at once when every id is known already.
    void UpdateInApps(const std::vector<std::string>& ids, std::function<void()> onProductFetched);
    // Product ids registered with the store, in registration order.
    const std::vector<std::string>& AddedProducts() const noexcept { return addedProducts_; }

    // Raised once, when the store reports it is ready. Class-wide: the windows that wait for
    // prices listen before any manager exists; it resets with the runtime.
    static platform::Event<>& OnStoreInitialized();

    // The handler of delivered purchases; none leaves every purchase pending. Resets with the
    // runtime.
    static void SetPurchaseHandler(platform::Ref<IPurchaseHandler> handler);
    static IPurchaseHandler* PurchaseHandler();
    // Offers the pending purchases to the handler again, in delivery order.
    void RetryPendingPurchases();
    // Purchases delivered but not taken yet.
    const std::vector<platform::services::Product>& PendingPurchases() const noexcept { return pending_; }
    // Ends a taken purchase at the store.
    void ConfirmPurchase(const platform::services::Product& purchase);

    void OnInitializeFailed(platform::services::InitializationFailureReason reason) override;
    // Never answers Complete: a taken purchase is ended by its handler once saved.
    platform::services::PurchaseProcessingResult ProcessPurchase(const platform::services::Product& purchase) override;
    void OnPurchaseFailed(const platform::services::Product& product,
                          platform::services::PurchaseFailureReason reason) override;
    void OnInitialized(platform::services::IPurchasing& controller) override;

private:
    bool Offer(const platform::services::Product& purchase);

    std::vector<std::string> addedProducts_;
    std::vector<platform::services::Product> pending_;
    bool initialized_ = false;
    bool failureLogged_ = false;
    bool retrying_ = false;
};

}  // namespace game
