/*
 * Declares five independent records built on one pattern: an amount and a reason are fixed at
 * construction, and BaseToDictionary lays them out under the class's own keys. Each class repeats
 * its key names instead of sharing them, so changing a key in one event leaves the others as they
 * are. The event is given twice, to the base constructor and by Event(), and the two must stay the
 * same.
 */
#pragma once
// The analytics events of balance changes: coins, gems, souls, energy gained and merge tools
// granted, each with why the change happened.

#include <cstdint>
#include <string>

#include "core/data/Resource.h"
#include "services/analytics/AnalyticData.h"

namespace game {

// Change of the soft currency; its value stays an int.
class SoftCurrencyAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeyCategory = "category";
    static constexpr const char* KeyValue = "value";
    static constexpr const char* KeyItemId = "item_id";

    SoftCurrencyAnalyticData(int32_t delta, const ResourceInfoChange& info);
    // "category" and "item_id" lower-cased, "value" (int) between them.
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::soft_currency; }

private:
    int32_t _delta;
    // Held by value, so the record doesn't depend on the caller's object after construction.
    ResourceInfoChange _info;
};

// Has the same keys as the soft currency record, but in a different order and with a double value.
class HardCurrencyAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeyCategory = "category";
    static constexpr const char* KeyItemId = "item_id";
    static constexpr const char* KeyValue = "value";

    HardCurrencyAnalyticData(int32_t delta, const ResourceInfoChange& info);
    // "category", "item_id" lower-cased, "value" (double).
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::hard_currency; }

private:
    int32_t _delta;
    ResourceInfoChange _info;
};

// Differs from the two records above in how the reason is written, so its texts can't be matched
// with theirs letter for letter.
class SoulsCurrencyAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeyCategory = "category";
    static constexpr const char* KeyItemId = "item_id";
    static constexpr const char* KeyValue = "value";

    SoulsCurrencyAnalyticData(int32_t delta, const ResourceInfoChange& info);
    // "category" and "item_id" both the change's text form, "value" (int).
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::soul_currency; }

private:
    int32_t _delta;
    ResourceInfoChange _info;
};

// Carries two parameters, "item_id" with the reason's text form and then "value" as an int.
class GetEnergyAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeyItemId = "item_id";
    static constexpr const char* KeyValue = "value";

    GetEnergyAnalyticData(int32_t delta, const ResourceInfoChange& info);
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::get_energy; }

private:
    int32_t _delta;
    ResourceInfoChange _info;
};

// The one record here that counts named items instead of a currency amount, so it also stores the
// tool's type.
class GetBoostAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeyBoostType = "boost_type";
    static constexpr const char* KeyCount = "count";
    static constexpr const char* KeySource = "source";

    // The type is taken by value and moved into the record, so a caller can hand over a temporary
    // without a further copy.
    GetBoostAnalyticData(std::string type, int32_t count, const ResourceInfoChange& info);
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::get_boost; }

private:
    std::string _type;
    int32_t _count;
    ResourceInfoChange _info;
};

}  // namespace game
