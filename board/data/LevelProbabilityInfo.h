#pragma once
// The stored chip spawn table of a level: per chip template, a weight and field limits for
// each colour index.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/data/ItemColor.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"

namespace game {

class ChipProbabilityInfo {
public:
    std::string ChipName;
    // Indexed by colour number; a weight of 0 never spawns.
    std::vector<float> Probabilities;
    std::vector<int32_t> MinOnField;
    std::vector<int32_t> MaxOnField;

    // The three arrays sized to the number of chip colours, zero.
    ChipProbabilityInfo();

    // Weights above this are taken for broken data: the format upgrade divides by ten until
    // every weight is at most 1, and the even pool holds a copy per unit of weight.
    static constexpr float MaxWeight = 1e6f;
    // Finite, not negative and at most MaxWeight.
    static bool IsUsableWeight(float weight);
    // Sets each weight that is not usable to 0, so that colour never spawns, logging an error
    // with `where`, the chip and the colour; returns how many were dropped.
    int DropUnusableWeights(std::string_view where);

    ChipProbabilityInfo Clone() const { return *this; }
    bool Equals(const ChipProbabilityInfo& other) const;
    friend bool operator==(const ChipProbabilityInfo& a, const ChipProbabilityInfo& b) { return a.Equals(b); }
    int32_t GetHashCode() const;

    PLAT_RECORD(ChipProbabilityInfo, F(ChipName), F(Probabilities), F(MinOnField), F(MaxOnField))
};

class LevelProbabilityInfo {
public:
    std::vector<platform::Ref<ChipProbabilityInfo>> Probabilities;

    bool UseEquablePool() const { return true; }

    // Sets one chip's weight and limits for one colour (Unknown stands for index 0); an entry
    // left without a positive weight is removed.
    void ReplaceChipProbability(std::string_view chipName, ItemColor itemColor, float originalValue, int32_t minOnField,
                                int32_t maxOnField);

    // Every entry's unusable weights dropped (ChipProbabilityInfo::DropUnusableWeights).
    int DropUnusableWeights(std::string_view where);

    LevelProbabilityInfo Clone() const;
    bool Equals(const LevelProbabilityInfo& other) const;
    friend bool operator==(const LevelProbabilityInfo& a, const LevelProbabilityInfo& b) { return a.Equals(b); }
    int32_t GetHashCode() const;

    PLAT_RECORD(LevelProbabilityInfo, F(Probabilities))
};

}  // namespace game
