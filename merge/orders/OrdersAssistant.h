#pragma once
// The orders of the merge board: how many the board holds, and (as it grows) their making,
// completion and saving. So far only the limit, which the save repair needs.

#include <cstdint>

namespace game::orders {

class OrdersAssistant {
public:
    // The limit when the player-level table or the player's row is missing.
    static constexpr int32_t DefaultMaxOrdersCount = 4;

    // How many merge orders the board may hold at the player's current level.
    static int32_t GetMaxOrdersCount();
};

}  // namespace game::orders
