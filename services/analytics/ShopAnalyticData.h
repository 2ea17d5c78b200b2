/*
 * Declares the records for offers, payments, store openings and windows. Each stores its values at
 * construction and exposes them through BaseToDictionary, while Event gives the matching event id.
 * Offers have static senders, one per outcome; the other records are created by the caller and
 * sent through the inherited Send.
 */
#pragma once
// The analytics events of the shop and the windows: an offer accepted or turned down, a purchase
// paid, the store opened, a window shown.

#include <cstdint>
#include <string>

#include "platform/base/EnumInfo.h"
#include "services/analytics/AnalyticData.h"

namespace platform::services {
// A forward declaration is enough because the header only takes Product by reference; code that
// builds a payment record needs the full type.
struct Product;
}

namespace game {

// The fixed underlying type lets a ProductType be stored below without its definition, which must
// agree on int32_t.
enum class ProductType : int32_t;

class OfferShowAnalyticData final : public AnalyticData {
public:
    // The name of the value is sent as "result", so renaming Accept or Reject changes the data.
    enum class OfferShowResult : int32_t { Accept = 0, Reject = 1 };
    PLATFORM_NESTED_ENUM(OfferShowResult, Accept, Reject)

    static constexpr const char* KeyOfferId = "offer_id";
    static constexpr const char* KeyShowReason = "show_reason";
    static constexpr const char* KeyResult = "result";

    OfferShowAnalyticData(std::string offerId, OfferShowResult result);
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::show_offer; }

    // The two senders differ only in the result they store, and neither asks for a flush.
    static void SendAcceptOffer(const std::string& offerId);
    static void SendRejectOffer(const std::string& offerId);

private:
    std::string _offerId;
    // No constructor argument or setter changes this, so every offer record carries it.
    std::string _showReason = "new_player";
    OfferShowResult _result;
};

class PaymentSuccessAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeyInappId = "inapp_id";
    static constexpr const char* KeyCurrency = "currency";
    static constexpr const char* KeyPrice = "price";
    static constexpr const char* KeyInappType = "inapp_type";
    static constexpr const char* KeyIsFirstPayment = "is_first_payment";

    // The first payment is the one that brought the purchase counter to 1.
    PaymentSuccessAnalyticData(const platform::services::Product& product, ProductType productType);
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::payment_succeed; }

private:
    std::string _productId;
    std::string _currency;
    // The localized price as text, without the currency, which travels in its own parameter.
    std::string _price;
    ProductType _productType;
    // Stays false when the shared contexts or the purchase counter are absent, so false can also
    // mean "not known".
    bool _isFirstPayment = false;
};

class StoreOpenAnalyticData final : public AnalyticData {
public:
    // Tells where the store was opened from; the enumerator's name is sent, not its number, so the
    // numbers don't show up in the event.
    enum class StoreOpenSource : int32_t { MovesEndedWindow = 0, MainMenu = 1, Offer = 2 };
    PLATFORM_NESTED_ENUM(StoreOpenSource, MovesEndedWindow, MainMenu, Offer)

    static constexpr const char* KeySource = "source";
    static constexpr const char* KeyLevel = "level";

    explicit StoreOpenAnalyticData(StoreOpenSource source);
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::open_store; }

private:
    StoreOpenSource _source;
    // A snapshot from construction, not supplied by the caller.
    int32_t _level;
};

class OpenWindowAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeyWindowId = "window_id";

    // The id is taken as given, so an empty one would still be reported.
    explicit OpenWindowAnalyticData(std::string windowId);
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::open_window; }

private:
    std::string _windowId;
};

}  // namespace game
