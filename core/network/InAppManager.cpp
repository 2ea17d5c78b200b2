/*
 * Answers price and currency questions from the platform store, starts purchases and receives the
 * store's callbacks. The static queries keep no state; the instance holds the registered ids and
 * the purchases still waiting. A delivered purchase enters at ProcessPurchase, goes through Offer
 * to the installed handler, and on refusal waits in pending_ until RetryPendingPurchases offers it
 * again. The handler slot and the ready event live in StaticState, outside the manager. Initialize
 * and UpdateInApps use weak_from_this, so the manager must already be owned by a shared reference
 * when they are called.
 */
#include "core/network/InAppManager.h"

#include <algorithm>

#include "core/Contexts.h"
#include "core/generated/NetworkContext.h"
#include "core/log/Log.h"

#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/math/Numerics.h"
#include "platform/services/Purchasing.h"
#include "platform/services/Services.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

namespace game {

namespace {

// Null stands for two cases that most callers treat alike: the store is not ready, or it has no
// product for the id.
const platform::services::Product* FindProduct(const std::string& productId) {
    platform::services::IPurchasing& store = platform::services::Service<platform::services::IPurchasing>::Get();
    if (!store.IsInitialized()) return nullptr;
    return store.GetProduct(productId);
}

// The regions' currencies as the platform's culture data would give them, one region per code.
struct Region {
    const char* isoCurrency;
    const char* symbol;
};
// Codes are held in upper case, which GetCurrencySymbol relies on. Symbols repeat (USD, CAD and
// AUD share "$"), so a symbol cannot be turned back into a code.
constexpr Region Regions[] = {{"USD", "$"},       {"EUR", "\u20ac"}, {"GBP", "\u00a3"}, {"JPY", "\u00a5"},
                              {"RUB", "\u20bd"},  {"INR", "\u20b9"}, {"KRW", "\u20a9"}, {"TRY", "\u20ba"},
                              {"CNY", "\u00a5"}, {"BRL", "R$"},     {"CAD", "$"},      {"AUD", "$"},
                              {"PLN", "z\u0142"}, {"UAH", "\u20b4"}, {"CHF", "CHF"},    {"SEK", "kr"}};

// StaticState is looked up by type, so the handler gets a type of its own here.
struct HandlerSlot {
    platform::Ref<IPurchaseHandler> handler;
};

}  // namespace

std::string InAppManager::GetLocalizedCost(const std::string& productId) {
    if (productId.empty()) return {};
    const platform::services::Product* product = FindProduct(productId);
    if (!product) return UnknownCost;
    // The result is the bare number; the symbol comes separately from GetCurrency. A price of
    // 2.345 rounds to 2.34 and 2.355 to 2.36.
    return platform::Decimal::Round(product->metadata.localizedPrice, 2).ToString();
}

std::string InAppManager::GetCurrency(const std::string& productId) {
    if (productId.empty()) {
        platform::Debug::Log("GetCurrency empty");
        return DefaultCurrency;
    }
    const platform::services::Product* product = FindProduct(productId);
    if (!product || product->metadata.localizedPriceString.empty()) return DefaultCurrency;
    std::string symbol;
    // The symbol comes from the ISO code, not from the price text, which is only tested for being
    // there. "EUR" gives the euro sign; a code outside the table, such as "NOK", gives "$".
    return TryGetCurrencySymbol(product->metadata.isoCurrencyCode, symbol) ? symbol : DefaultCurrency;
}

// `symbol` is written only on a match; on false it keeps the caller's value.
bool InAppManager::TryGetCurrencySymbol(const std::string& isoCode, std::string& symbol) {
    for (const Region& region : Regions)
        if (isoCode == region.isoCurrency) {
            symbol = region.symbol;
            return true;
        }
    return false;
}

std::string InAppManager::GetCurrencySymbol(const std::string& code) {
    const std::string upper = platform::Strings::ToUpperInvariant(code);
    for (const Region& region : Regions)
        if (upper == region.isoCurrency) return region.symbol;
    return {};
}

void InAppManager::BuyProductId(const std::string& productId) {
    platform::services::IPurchasing& store = platform::services::Service<platform::services::IPurchasing>::Get();
    if (!store.IsInitialized()) {
        Log::Message("BuyProductID FAIL. Not initialized.");
        return;
    }
    // The store is asked directly because FindProduct returns null both for a store that is not
    // ready and for an unknown id, and the two have separate log lines here.
    const platform::services::Product* product = store.GetProduct(productId);
    if (!product || !product->availableToPurchase) {
        Log::Message(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        return;
    }
    Log::Message("Purchasing product asychronously: '" + product->id + "'");
    // This only starts the purchase; the outcome arrives later through ProcessPurchase or
    // OnPurchaseFailed.
    store.InitiatePurchase(productId);
}

void InAppManager::Initialize(const std::vector<std::string>& productIds) {
    for (const std::string& id : productIds)
        if (std::find(addedProducts_.begin(), addedProducts_.end(), id) == addedProducts_.end())
            addedProducts_.push_back(id);
    platform::services::IPurchasing& store = platform::services::Service<platform::services::IPurchasing>::Get();
    // The listener is passed as a weak reference, so this registration does not keep the manager
    // alive.
    store.Initialize(productIds, platform::WeakRef<platform::services::IStoreListener>(weak_from_this()));
}

void InAppManager::UpdateInApps(const std::vector<std::string>& ids, std::function<void()> onProductFetched) {
    std::vector<std::string> added;
    for (const std::string& id : ids) {
        if (std::find(addedProducts_.begin(), addedProducts_.end(), id) != addedProducts_.end()) continue;
        // Recording the id before the fetch answers keeps a duplicate or a second call from
        // requesting it again. With "a" known, the ids "a", "b", "b" fetch only "b".
        addedProducts_.push_back(id);
        added.push_back(id);
    }
    if (added.empty()) {
        // Here the callback runs inside this call, so the caller must be ready for it before
        // UpdateInApps returns.
        if (onProductFetched) onProductFetched();
        return;
    }
    // The failure delegate may outlive the manager, so it locks a weak reference instead of
    // capturing `this`. The success delegate holds just the caller's callback and needs no
    // manager.
    const platform::WeakRef<InAppManager> self = weak_from_this();
    platform::services::Service<platform::services::IPurchasing>::Get().FetchAdditionalProducts(
        added, platform::Delegate<void()>([done = std::move(onProductFetched)] {
            if (done) done();
        }),
        platform::Delegate<void(platform::services::InitializationFailureReason)>(
            [self](platform::services::InitializationFailureReason reason) {
                if (const platform::Ref<InAppManager> manager = self.lock()) manager->OnInitializeFailed(reason);
            }));
}

bool InAppManager::IsInitialized() {
    return platform::services::Service<platform::services::IPurchasing>::Get().IsInitialized();
}

platform::Event<>& InAppManager::OnStoreInitialized() { return platform::StaticState<platform::Event<>>::Get(); }

const platform::services::Product* InAppManager::GetProduct(const std::string& productId) {
    return FindProduct(productId);
}

void InAppManager::SetPurchaseHandler(platform::Ref<IPurchaseHandler> handler) {
    platform::StaticState<HandlerSlot>::Get().handler = std::move(handler);
}

// The slot keeps ownership. A later SetPurchaseHandler can release the handler, so a caller that
// needs it for longer should hold a reference, as Offer does.
IPurchaseHandler* InAppManager::PurchaseHandler() { return platform::StaticState<HandlerSlot>::Get().handler.get(); }

void InAppManager::OnInitializeFailed(platform::services::InitializationFailureReason reason) {
    // The shop waits for the store for the rest of the run; one line says why.
    if (failureLogged_) return;
    failureLogged_ = true;
    const std::string name = platform::EnumInfo<platform::services::InitializationFailureReason>::ToString(reason);
    Log::Message("OnInitializeFailed InitializationFailureReason:" + name);
    platform::Debug::LogError("The store did not initialise (" + name + "); the shop stays unavailable.");
}

bool InAppManager::Offer(const platform::services::Product& purchase) {
    // The handler is held for the call: it may be replaced while it grants.
    const platform::Ref<IPurchaseHandler> handler = platform::StaticState<HandlerSlot>::Get().handler;
    // A missing handler and a refusal both give false, so the callers keep the purchase in either
    // case.
    return handler && handler->TryTakePurchase(*this, purchase);
}

platform::services::PurchaseProcessingResult InAppManager::ProcessPurchase(const platform::services::Product& purchase) {
    const auto same = [&](const platform::services::Product& p) {
        return p.transactionID == purchase.transactionID && p.id == purchase.id;
    };
    // The store delivers an open purchase again at its next start; it is waiting here already.
    if (std::any_of(pending_.begin(), pending_.end(), same)) return platform::services::PurchaseProcessingResult::Pending;
    if (!Offer(purchase)) {
        platform::Debug::LogWarning("The purchase of " + purchase.id + " is kept pending until it can be granted.");
        pending_.push_back(purchase);
    }
    // A taken purchase gets the same answer: it stays open at the store until ConfirmPurchase, so
    // if the game stops before the grant is saved, the store delivers it again.
    return platform::services::PurchaseProcessingResult::Pending;
}

void InAppManager::RetryPendingPurchases() {
    // A grant may deliver more purchases or retry again: one pass at a time.
    if (retrying_ || pending_.empty()) return;
    retrying_ = true;
    // Moving the list out lets a grant deliver new purchases into pending_ without disturbing this
    // loop. With A, B and C waiting and only B taken, A and C go back in that order.
    std::vector<platform::services::Product> waiting = std::move(pending_);
    pending_.clear();
    for (size_t i = 0; i < waiting.size(); ++i)
        if (!Offer(waiting[i])) pending_.push_back(waiting[i]);
    retrying_ = false;
}

void InAppManager::ConfirmPurchase(const platform::services::Product& purchase) {
    platform::services::Service<platform::services::IPurchasing>::Get().ConfirmPendingPurchase(purchase);
}

void InAppManager::OnPurchaseFailed(const platform::services::Product& product,
                                    platform::services::PurchaseFailureReason reason) {
    Log::Message(platform::Format("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}",
                                  product.storeSpecificId,
                                  platform::EnumInfo<platform::services::PurchaseFailureReason>::ToString(reason)));
}

void InAppManager::OnInitialized(platform::services::IPurchasing&) {
    if (initialized_) return;
    initialized_ = true;
    Log::Message("OnInitialized: PASS");
    // The flag is set before the event, so listeners already see the store as active. Without a
    // shared root the flag is skipped and the event is still raised.
    if (const auto& contexts = Contexts::sharedInstance()) contexts->network()->set_isIAPActive(true);
    OnStoreInitialized().Invoke();
}

}  // namespace game
