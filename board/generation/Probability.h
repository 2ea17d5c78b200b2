#pragma once
// One run-time spawn entry: a chip and colour with its weight and its range of [0, 1].

#include <cstdint>
#include <string>

#include "board/data/MergeRecords.h"

namespace game {

class Probability {
public:
    game::ItemData ItemData;
    float MaxNormalized = 0.0f;
    float MinNormalized = 0.0f;
    float NormalizedValue = 0.0f;
    float OriginalValue = 0.0f;
    int32_t MinOnField = 0;
    int32_t MaxOnField = 0;

    Probability() = default;
    Probability(std::string itemName, ItemColor color) : ItemData(std::move(itemName), color) {}

    std::string ToString() const;
};

}  // namespace game
