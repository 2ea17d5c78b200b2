#pragma once
// The extra reward now and then given with a generated order. The chance of one grows with every
// generated order and drops to zero when one is given, so extra rewards come at a steady rate
// without long droughts. Boxes tied to a spawner the player owns grow rarer the more of those
// spawners the player has.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "merge/config/MergeOrderRecords.h"

namespace game::orders {

class OrderData;

class AdditionalReward {
public:
    // The stored preference holding the accumulated chance in percent.
    static constexpr std::string_view ProbabilityKey = "AOP";

    explicit AdditionalReward(MergeAdditionalOrderRewardsData data) : _data(std::move(data)) {}

    // Raises the chance, then possibly appends one extra reward to the order (the chance then
    // starts again from zero).
    void AddTo(OrderData& order);
    // A reward id drawn by weight, or none without candidates.
    std::optional<std::string> ChooseReward();
    // The spawners of that template on the board and in the storage.
    int32_t GetSpawnersCount(const std::string& spawnerName);

private:
    MergeAdditionalOrderRewardsData _data;
};

}  // namespace game::orders
