#pragma once
// "order_complete:1,2": every listed scripted board order (numbered from 1) has been completed.
// Watches the board's data changes raised by the orders.

#include <cstdint>
#include <vector>

#include "world/quests/conditions/ACondition.h"

namespace game {
class AObject;
}

namespace game::Meta::Quests {

class OrderCompleteCondition final : public ACondition {
public:
    static constexpr std::string_view KeyText = "order_complete";

    explicit OrderCompleteCondition(std::string_view data);
    ~OrderCompleteCondition() override;

    std::string_view Key() const override { return KeyText; }
    // True for an empty list; false for a listed order while no board orders are loaded.
    bool IsMet() override;
    void Dispose() override;

    // The order numbers read; entries that do not read as numbers are skipped.
    const std::vector<int32_t>& Values() const noexcept { return values; }

protected:
    void SetValues(const std::string& valuesText) override;
    void TrackFulfillment() override;

private:
    void OnDataChanged(AObject* sender);

    std::vector<int32_t> values;
    bool _tracking = false;
};

}  // namespace game::Meta::Quests
