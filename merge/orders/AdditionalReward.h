#pragma once
// The extra reward now and then given with a generated order. A least form: it keeps the table's
// data and rolls nothing, until the extra rewards come.

#include "merge/config/MergeOrderRecords.h"

namespace game::orders {

class OrderData;

class AdditionalReward {
public:
    explicit AdditionalReward(MergeAdditionalOrderRewardsData data) : _data(std::move(data)) {}

    // Possibly appends one extra reward to the order; the least form appends none.
    void AddTo(OrderData& order);

private:
    MergeAdditionalOrderRewardsData _data;
};

}  // namespace game::orders
