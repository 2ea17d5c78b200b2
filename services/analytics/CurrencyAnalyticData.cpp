/*
 * Turns a balance change into the parameters of its event. The constructors only store the amount
 * and the reason; the dictionary is built anew on each BaseToDictionary call, so repeated calls
 * give equal results. Key order, value type and letter case differ between the currencies, so the
 * builders are not interchangeable.
 */
#include "services/analytics/CurrencyAnalyticData.h"

#include <utility>

#include "platform/text/Strings.h"

namespace game {

namespace {
// Invariant lower-casing doesn't depend on the device's language, so one place gives one text
// everywhere: "ShopBuy" becomes "shopbuy".
std::string Lower(const std::string& text) { return platform::Strings::ToLowerInvariant(text); }
std::string CategoryText(const ResourceInfoChange& info) { return Lower(platform::ToString(info.Category)); }
}  // namespace

SoftCurrencyAnalyticData::SoftCurrencyAnalyticData(int32_t delta, const ResourceInfoChange& info)
    : AnalyticData(AnalyticsEvents::soft_currency), _delta(delta), _info(info) {}

AnalyticParameters SoftCurrencyAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyCategory, platform::Boxed(CategoryText(_info)));
    // The amount goes in as stored, sign included, so a change of -20 is reported as -20.
    parameters.Add(KeyValue, platform::Boxed(_delta));
    parameters.Add(KeyItemId, platform::Boxed(Lower(_info.PlaceIdentifier)));
    return parameters;
}

HardCurrencyAnalyticData::HardCurrencyAnalyticData(int32_t delta, const ResourceInfoChange& info)
    : AnalyticData(AnalyticsEvents::hard_currency), _delta(delta), _info(info) {}

AnalyticParameters HardCurrencyAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyCategory, platform::Boxed(CategoryText(_info)));
    parameters.Add(KeyItemId, platform::Boxed(Lower(_info.PlaceIdentifier)));
    // Converted to double, unlike the other amounts here, so 5 gems go out as 5.0.
    parameters.Add(KeyValue, platform::Boxed(static_cast<double>(_delta)));
    return parameters;
}

SoulsCurrencyAnalyticData::SoulsCurrencyAnalyticData(int32_t delta, const ResourceInfoChange& info)
    : AnalyticData(AnalyticsEvents::soul_currency), _delta(delta), _info(info) {}

AnalyticParameters SoulsCurrencyAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    // Uses the reason's whole text form for both keys, and without lower-casing, so the two values
    // are identical.
    parameters.Add(KeyCategory, platform::Boxed(_info.ToString()));
    parameters.Add(KeyItemId, platform::Boxed(_info.ToString()));
    parameters.Add(KeyValue, platform::Boxed(_delta));
    return parameters;
}

GetEnergyAnalyticData::GetEnergyAnalyticData(int32_t delta, const ResourceInfoChange& info)
    : AnalyticData(AnalyticsEvents::get_energy), _delta(delta), _info(info) {}

AnalyticParameters GetEnergyAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    // The reason's text form again keeps its letter case; no category is sent with this event.
    parameters.Add(KeyItemId, platform::Boxed(_info.ToString()));
    parameters.Add(KeyValue, platform::Boxed(_delta));
    return parameters;
}

GetBoostAnalyticData::GetBoostAnalyticData(std::string type, int32_t count, const ResourceInfoChange& info)
    : AnalyticData(AnalyticsEvents::get_boost), _type(std::move(type)), _count(count), _info(info) {}

// Names the tool and how many were granted; the reason goes under "source" rather than "item_id".
AnalyticParameters GetBoostAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyBoostType, platform::Boxed(_type));
    parameters.Add(KeyCount, platform::Boxed(_count));
    parameters.Add(KeySource, platform::Boxed(_info.ToString()));
    return parameters;
}

}  // namespace game
