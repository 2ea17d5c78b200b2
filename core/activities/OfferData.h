#pragma once
// One configured offer of the "Offers" remote table, with its start conditions and the typed
// reading of its extra settings. Dates are read from their texts by UpdateTime, not from JSON.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/activities/ActivitiesTypes.h"
#include "core/data/Resource.h"
#include "core/data/ResourceData.h"
#include "core/data/StatisticAction.h"
#include "platform/json/Record.h"
#include "platform/time/DateTime.h"

namespace game {

class OfferCondition {
public:
    int32_t MinLevel = 0;
    int32_t MaxLevel = 0;  // inclusive, like MinLevel
    std::string Quest;     // must have succeeded; empty: none
    int32_t MaxPurchaseCount = 0;  // 0: unlimited
    std::string BuyOffer;          // another offer whose purchase this one waits for
    std::vector<int32_t> StartDaysOfWeek;  // Sunday 0 … Saturday 6; empty: every day

    PLAT_RECORD(OfferCondition, F(MinLevel), F(MaxLevel), F(Quest), F(MaxPurchaseCount), F(BuyOffer),
                F(StartDaysOfWeek))
};

namespace offer_detail {
// The text conversions GetParameter uses; false when the text is no value of the kind.
bool ToBool(std::string_view text, bool& result);
bool ToInt(std::string_view text, int32_t& result);
void LogUnsupported();
}  // namespace offer_detail

class OfferData {
public:
    static constexpr const char* ParseFormat = "dd/MM/yyyy HH:mm:ss";

    std::string ID;
    OfferType Type = OfferType::NoneOffer;  // runs only while the server lists this type live
    std::optional<std::string> ClassName;  // none when the configuration names no behaviour
    std::string InAppID;
    int32_t SaleText = 0;
    std::vector<ResourceList> Rewards;  // only the first list counts
    std::string StartDateTimeString;
    platform::DateTime StartDateTime;
    std::string EndDateTimeString;
    platform::DateTime EndDateTime;
    double Duration = 0;      // hours
    double Cooldown = 0;      // hours
    double ViewCooldown = 0;  // hours
    std::string WindowsName;
    bool CanShowWindowInCore = false;
    float DelayToShowWindow = 0;
    int32_t WindowVisualVariant = 0;
    std::string ButtonAssetReference;
    int32_t ButtonPriority = 0;
    OfferCondition Conditions;
    ActionType TriggerToStart = ActionType::None;
    std::string TriggerParameter;
    std::vector<KeyValueData> AdditionalParameters;

    // Reads both date texts in ParseFormat; a text that does not read gives the smallest date
    // (a start that has passed, an end that has passed). Bad texts, negative or non-finite hours
    // and days of the week out of range are logged with the offer's ID; hours become 0 and such
    // days are dropped, so the scheduler never computes with them.
    void UpdateTime();

    // The first extra setting under `key` (exact case) as a T; the default when it is missing or
    // does not convert. bool reads "True"/"False" in any case, int a decimal integer, text as is.
    template <class T>
    T GetParameter(std::string_view key, T defaultValue) const {
        const KeyValueData* entry = FindParameter(key);
        if constexpr (std::is_same_v<T, bool>) {
            bool value = false;
            return entry && offer_detail::ToBool(entry->value, value) ? value : defaultValue;
        } else if constexpr (std::is_same_v<T, int32_t>) {
            int32_t value = 0;
            return entry && offer_detail::ToInt(entry->value, value) ? value : defaultValue;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return entry ? entry->value : defaultValue;
        } else {
            if (entry) offer_detail::LogUnsupported();
            return defaultValue;
        }
    }
    bool HasParameter(std::string_view key) const { return FindParameter(key) != nullptr; }

    PLAT_RECORD(OfferData, F(ID), F(Type), F(ClassName), F(InAppID), F(SaleText), F(Rewards),
                F(StartDateTimeString), F(EndDateTimeString), F(Duration), F(Cooldown), F(ViewCooldown),
                F(WindowsName), F(CanShowWindowInCore), F(DelayToShowWindow), F(WindowVisualVariant),
                F(ButtonAssetReference), F(ButtonPriority), F(Conditions), F(TriggerToStart), F(TriggerParameter),
                F(AdditionalParameters))

private:
    const KeyValueData* FindParameter(std::string_view key) const;
};

}  // namespace game
