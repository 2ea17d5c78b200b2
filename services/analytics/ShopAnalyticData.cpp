/*
 * Builds the parameters of the offer, payment, store and window events. Most values are passed in,
 * but two are read from game state in the constructors: whether this is the first payment, and the
 * current level. The moment a record is built therefore matters more than the moment it is sent.
 */
#include "services/analytics/ShopAnalyticData.h"

#include <utility>

#include "core/Contexts.h"
#include "core/data/ProductDesc.h"
#include "platform/services/Purchasing.h"
#include "platform/text/Decimal.h"

namespace game {

OfferShowAnalyticData::OfferShowAnalyticData(std::string offerId, OfferShowResult result)
    : AnalyticData(AnalyticsEvents::show_offer), _offerId(std::move(offerId)), _result(result) {}

AnalyticParameters OfferShowAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyOfferId, platform::Boxed(_offerId));
    // This value is the member's fixed default, so accepted and rejected offers report the same
    // reason.
    parameters.Add(KeyShowReason, platform::Boxed(_showReason));
    parameters.Add(KeyResult, platform::Boxed(platform::ToString(_result)));
    return parameters;
}

void OfferShowAnalyticData::SendAcceptOffer(const std::string& offerId) {
    OfferShowAnalyticData(offerId, OfferShowResult::Accept).AnalyticData::Send(false);
}

void OfferShowAnalyticData::SendRejectOffer(const std::string& offerId) {
    OfferShowAnalyticData(offerId, OfferShowResult::Reject).AnalyticData::Send(false);
}

// Copies id, currency and price out of the product, so the product only has to live through this
// call.
PaymentSuccessAnalyticData::PaymentSuccessAnalyticData(const platform::services::Product& product,
                                                       ProductType productType)
    : AnalyticData(AnalyticsEvents::payment_succeed),
      _productId(product.id),
      _currency(product.metadata.isoCurrencyCode),
      _price(product.metadata.localizedPrice.ToString()),
      _productType(productType) {
    // Without shared contexts the flag keeps its default of false and the payment is still
    // reported.
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance()) {
        PlayerDataContext& data = *contexts->playerData();
        // The purchase must be counted before this record is built. With the counter already
        // raised to 1 the result is true; built too early, while it is still 0, the first payment
        // would report false. From 2 on it is false, and the has-test comes first so that an
        // absent counter is never read.
        _isFirstPayment = data.hasPurchaseCounter() && data.purchaseCounter()->value == 1;
    }
}

AnalyticParameters PaymentSuccessAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyInappId, platform::Boxed(_productId));
    parameters.Add(KeyCurrency, platform::Boxed(_currency));
    parameters.Add(KeyPrice, platform::Boxed(_price));
    parameters.Add(KeyInappType, platform::Boxed(platform::ToString(_productType)));
    parameters.Add(KeyIsFirstPayment, platform::Boxed(_isFirstPayment));
    return parameters;
}

// The level isn't an argument: _levelNumber is copied when the record is built, so a later level
// change doesn't reach it.
StoreOpenAnalyticData::StoreOpenAnalyticData(StoreOpenSource source)
    : AnalyticData(AnalyticsEvents::open_store), _source(source), _level(_levelNumber) {}

AnalyticParameters StoreOpenAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeySource, platform::Boxed(platform::ToString(_source)));
    parameters.Add(KeyLevel, platform::Boxed(_level));
    return parameters;
}

OpenWindowAnalyticData::OpenWindowAnalyticData(std::string windowId)
    : AnalyticData(AnalyticsEvents::open_window), _windowId(std::move(windowId)) {}

AnalyticParameters OpenWindowAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyWindowId, platform::Boxed(_windowId));
    return parameters;
}

}  // namespace game
