/*
 * Supplies the planner's quarter settings with fallbacks and replaces the held table when newer or
 * equally new JSON arrives.
 */
#include "merge/orders/PlannerConfigData.h"

#include <optional>
#include <string>

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game::orders {

std::vector<QuarterDifficult> PlannerConfigData::DefaultQuarters() {
    return {QuarterDifficult(QuarterType::Simple, 1.5f), QuarterDifficult(QuarterType::Simple, 1.5f),
            QuarterDifficult(QuarterType::Simple, 1.5f),
            QuarterDifficult(QuarterType::Random, 0.f, 8.f, 16.f)};
}

QuarterDifficult PlannerConfigData::GetQuarterDifficult(int32_t index) const {
    const std::vector<QuarterDifficult>* quarters = &quartersDifficult;
    // Built once, on the first call, and shared by later ones.
    static const std::vector<QuarterDifficult> defaults = DefaultQuarters();
    if (quarters->empty()) quarters = &defaults;
    if (index < 0) index = 0;
    // With two quarters, index 3 reads the second one, so a short table still covers all four
    // quarters.
    const auto at = static_cast<size_t>(index);
    return at < quarters->size() ? (*quarters)[at] : quarters->back();
}

void PlannerRemoteConfig::OverrideData(std::string_view jsonData) {
    // Parsing goes into a separate object, so a failure halfway leaves the current data whole.
    std::optional<PlannerConfigData> parsed;
    try {
        parsed = platform::JsonUtility::FromJson<PlannerConfigData>(jsonData);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(std::string("Planner config cannot be read: ") + e.what());
        return;
    }
    if (!parsed) {
        platform::Debug::LogError("Planner config is empty");
        return;
    }
    // With version 5 held, another 5 replaces it and a 4 is dropped without a log entry.
    if (parsed->Version >= Data.Version) Data = std::move(*parsed);
}

}  // namespace game::orders
