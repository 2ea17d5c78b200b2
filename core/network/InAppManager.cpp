#include "core/network/InAppManager.h"

#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/math/Numerics.h"
#include "platform/services/Purchasing.h"
#include "platform/services/Services.h"

namespace game {

namespace {

const platform::services::Product* FindProduct(const std::string& productId) {
    platform::services::IPurchasing& store = platform::services::Service<platform::services::IPurchasing>::Get();
    if (!store.IsInitialized()) return nullptr;
    return store.GetProduct(productId);
}

// The symbols of the currencies the stores report most; others fall back to the default.
const char* SymbolOf(const std::string& isoCode) {
    struct Entry {
        const char* code;
        const char* symbol;
    };
    static constexpr Entry table[] = {{"USD", "$"}, {"EUR", "\u20ac"}, {"GBP", "\u00a3"}, {"JPY", "\u00a5"},
                                      {"RUB", "\u20bd"}, {"INR", "\u20b9"}, {"KRW", "\u20a9"}, {"TRY", "\u20ba"}};
    for (const Entry& entry : table)
        if (isoCode == entry.code) return entry.symbol;
    return nullptr;
}

}  // namespace

std::string InAppManager::GetLocalizedCost(const std::string& productId) {
    if (productId.empty()) return {};
    const platform::services::Product* product = FindProduct(productId);
    if (!product) return UnknownCost;
    return platform::Decimal::Round(product->metadata.localizedPrice, 2).ToString();
}

std::string InAppManager::GetCurrency(const std::string& productId) {
    if (productId.empty()) {
        platform::Debug::Log("GetCurrency empty");
        return DefaultCurrency;
    }
    const platform::services::Product* product = FindProduct(productId);
    if (!product) return DefaultCurrency;
    const char* symbol = SymbolOf(product->metadata.isoCurrencyCode);
    return symbol ? symbol : DefaultCurrency;
}

void InAppManager::BuyProductId(const std::string& productId) {
    platform::services::IPurchasing& store = platform::services::Service<platform::services::IPurchasing>::Get();
    if (!store.IsInitialized()) {
        platform::Debug::LogError("The store is not initialised: " + productId + " cannot be bought.");
        return;
    }
    store.InitiatePurchase(productId);
}

void InAppManager::Initialize(const std::vector<std::string>& productIds) {
    platform::services::IPurchasing& store = platform::services::Service<platform::services::IPurchasing>::Get();
    store.Initialize(productIds, platform::WeakRef<platform::services::IStoreListener>(weak_from_this()));
}

bool InAppManager::IsInitialized() {
    return platform::services::Service<platform::services::IPurchasing>::Get().IsInitialized();
}

platform::Event<>& InAppManager::OnStoreInitialized() { return platform::StaticState<platform::Event<>>::Get(); }

const platform::services::Product* InAppManager::GetProduct(const std::string& productId) {
    return FindProduct(productId);
}

void InAppManager::OnInitializeFailed(platform::services::InitializationFailureReason reason) {
    // The shop waits for the store for the rest of the run; one line says why.
    if (failureLogged_) return;
    failureLogged_ = true;
    platform::Debug::LogError("The store did not initialise (" +
                              platform::EnumInfo<platform::services::InitializationFailureReason>::ToString(reason) +
                              "); the shop stays unavailable.");
}

platform::services::PurchaseProcessingResult InAppManager::ProcessPurchase(const platform::services::Product& purchase) {
    if (purchaseHandler && purchaseHandler(purchase.id)) return platform::services::PurchaseProcessingResult::Complete;
    platform::Debug::LogWarning("The purchase of " + purchase.id + " is kept at the store until it can be granted.");
    return platform::services::PurchaseProcessingResult::Pending;
}

void InAppManager::OnPurchaseFailed(const platform::services::Product& product,
                                    platform::services::PurchaseFailureReason reason) {
    platform::Debug::LogWarning("The purchase of " + product.id + " failed: " +
                                platform::EnumInfo<platform::services::PurchaseFailureReason>::ToString(reason));
}

void InAppManager::OnInitialized(platform::services::IPurchasing&) {
    if (initialized_) return;
    initialized_ = true;
    OnStoreInitialized().Invoke();
}

}  // namespace game
