#pragma once
// A decoration-price row: the decoration's id and its two prices, in coins and in souls.

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

namespace game {

struct DecorationData {
    std::string N;  // the decoration id
    int32_t C = 0;  // price in coins
    int32_t S = 0;  // price in souls
    PLAT_RECORD(DecorationData, F(N), F(C), F(S))
};

}  // namespace game
