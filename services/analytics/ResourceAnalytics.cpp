/*
 * Passes balance changes on to the event records, building a temporary one per call and sending it
 * without a flush. It keeps no state; Install places an instance in the shared ResourceServices,
 * where it is used through its interface.
 */
#include "services/analytics/ResourceAnalytics.h"

#include "services/analytics/CurrencyAnalyticData.h"

namespace game {

void ResourceAnalytics::SoftCurrency(int32_t delta, const ResourceInfoChange& info) {
    SoftCurrencyAnalyticData(delta, info).Send(false);
}

void ResourceAnalytics::HardCurrency(int32_t delta, const ResourceInfoChange& info) {
    HardCurrencyAnalyticData(delta, info).Send(false);
}

void ResourceAnalytics::SoulsCurrency(int32_t delta, const ResourceInfoChange& info) {
    SoulsCurrencyAnalyticData(delta, info).Send(false);
}

void ResourceAnalytics::GetEnergy(int32_t delta, const ResourceInfoChange& info) {
    // Spending or a zero change is dropped here, while the other methods forward whatever amount
    // they get.
    if (delta > 0) GetEnergyAnalyticData(delta, info).Send(false);
}

void ResourceAnalytics::GetBoost(const std::string& type, int32_t count, const ResourceInfoChange& info) {
    GetBoostAnalyticData(type, count, info).Send(false);
}

void ResourceAnalytics::Install() {
    ResourceServices& services = ResourceServices::Get();
    // An instance already in place is kept, so repeated calls don't replace it.
    if (!services.analytics) services.analytics = platform::MakeRef<ResourceAnalytics>();
}

}  // namespace game
