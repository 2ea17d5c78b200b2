#pragma once
// The store's in-app purchasing: a catalogue of consumable products, the purchase flow and its
// callbacks, which always arrive on the main thread on a later frame.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/text/Decimal.h"

namespace platform::services {

enum class InitializationFailureReason : int32_t { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
PLATFORM_ENUM(InitializationFailureReason, PurchasingUnavailable, NoProductsAvailable, AppNotKnown)

enum class PurchaseFailureReason : int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
PLATFORM_ENUM(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
              SignatureInvalid, UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown)

enum class PurchaseProcessingResult : int32_t { Complete = 0, Pending = 1 };
PLATFORM_ENUM(PurchaseProcessingResult, Complete, Pending)

struct ProductMetadata {
    Decimal localizedPrice;
    std::string isoCurrencyCode;     // "USD"
    std::string localizedPriceString;  // "$0.99"; may be empty
};

struct Product {
    std::string id;               // the game's product id
    std::string storeSpecificId;  // the store's id for it
    bool availableToPurchase = false;
    std::string transactionID;    // set on a purchased product
    ProductMetadata metadata;
    // The store's proof of a purchased product, opaque here: the game server checks it.
    std::string receipt{};
};

class IPurchasing;

// The four callbacks of the store, in the order the store defines them.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // A completed purchase, also one started in an earlier run; Complete ends it at the store.
    // Pending keeps it open: ConfirmPendingPurchase ends it later, and an unended purchase is
    // delivered again when the store next initialises.
    virtual PurchaseProcessingResult ProcessPurchase(const Product& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    // `controller` is the store itself, valid for the run.
    virtual void OnInitialized(IPurchasing& controller) = 0;
};

class IPurchasing {
public:
    virtual ~IPurchasing() = default;
    // Registers the consumable ids and starts the store; the listener is held weakly and answered
    // later with OnInitialized or OnInitializeFailed.
    virtual void Initialize(const std::vector<std::string>& consumableIds, WeakRef<IStoreListener> listener) = 0;
    virtual bool IsInitialized() const = 0;
    // Adds more consumables to the catalogue; one of the two callbacks answers later.
    virtual void FetchAdditionalProducts(const std::vector<std::string>& consumableIds, Delegate<void()> onSuccess,
                                         Delegate<void(InitializationFailureReason)> onFailure) = 0;
    // The catalogue's product with that id; none before initialisation or for an unknown id.
    virtual const Product* GetProduct(const std::string& productId) const = 0;
    // Starts a purchase; the listener hears ProcessPurchase or OnPurchaseFailed later.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Ends a purchase left pending by ProcessPurchase; the store forgets its transaction.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
    // "GooglePlay", "AppleAppStore", ...
    virtual std::string StoreName() const = 0;
};

template <class I>
Ref<I> MakeDefaultService();
template <>
Ref<IPurchasing> MakeDefaultService<IPurchasing>();

}  // namespace platform::services
