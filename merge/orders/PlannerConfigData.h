#pragma once
// The planner's remote table (MergePlanner): how long a chain of orders is and how fast its
// labour grows through the four quarters.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/json/Record.h"
#include "services/config/RemoteConfigData.h"

namespace game::orders {

enum class QuarterType : int32_t { None = -1, Simple = 0, Random = 1 };

// One quarter's growth multiplier: Value for a Simple quarter, drawn from [Min, Max] for a
// Random one.
class QuarterDifficult {
public:
    orders::QuarterType QuarterType = orders::QuarterType::Simple;
    float Value = 0.f;
    float Min = 0.f;
    float Max = 0.f;

    QuarterDifficult() = default;
    QuarterDifficult(orders::QuarterType type, float value, float min = 0.f, float max = 0.f)
        : QuarterType(type), Value(value), Min(min), Max(max) {}

    PLAT_RECORD(QuarterDifficult, F(QuarterType), F(Value), F(Min), F(Max))
};

class PlannerConfigData : public RemoteConfigData {
public:
    int32_t Version = 0;
    int32_t OrdersCount = 20;
    int32_t MinOrdersCountDelta = -3;
    int32_t MaxOrdersCountDelta = 7;
    float minDifficultDenominator = 2.f;
    float maxDifficultDenominator = 0.5f;
    float FirstOrderConst = 5.f;
    float LastOrderConst = 10.f;
    float LasOrderCoefMin = 1.5f;
    float LasOrderCoefMax = 3.f;
    std::vector<QuarterDifficult> quartersDifficult = DefaultQuarters();

    // Three quarters growing by 1.5 and a last one drawn from 8 to 16.
    static std::vector<QuarterDifficult> DefaultQuarters();

    // A zero denominator counts as 1.
    float MinDifficultDenominator() const {
        return minDifficultDenominator == 0.f ? 1.f : minDifficultDenominator;
    }
    float MaxDifficultDenominator() const {
        return maxDifficultDenominator == 0.f ? 1.f : maxDifficultDenominator;
    }
    void SetMinDifficultDenominator(float value) { minDifficultDenominator = value; }
    void SetMaxDifficultDenominator(float value) { maxDifficultDenominator = value; }

    // Entry `index`, the last entry past the end; an empty array reads the default quarters, so
    // a chain is always planned.
    QuarterDifficult GetQuarterDifficult(int32_t index) const;
    void SetQuarterDifficult(std::vector<QuarterDifficult> quarters) {
        quartersDifficult = std::move(quarters);
    }

    PLAT_RECORD(PlannerConfigData, F(Version), F(OrdersCount), F(MinOrdersCountDelta), F(MaxOrdersCountDelta),
                F(minDifficultDenominator), F(maxDifficultDenominator), F(FirstOrderConst), F(LastOrderConst),
                F(LasOrderCoefMin), F(LasOrderCoefMax), F(quartersDifficult))
};

// The MergePlanner entry of the remote tables: its data, replaced from the server's or the
// cached JSON.
class PlannerRemoteConfig : public RemoteConfigData {
public:
    PlannerConfigData Data;

    // Takes the parsed data when its Version is at least the current one; unreadable JSON is
    // logged and changes nothing.
    void OverrideData(std::string_view jsonData);
    void Clear() {}
};

}  // namespace game::orders
