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

    LevelProbabilityInfo Clone() const;
    bool Equals(const LevelProbabilityInfo& other) const;
    friend bool operator==(const LevelProbabilityInfo& a, const LevelProbabilityInfo& b) { return a.Equals(b); }
    int32_t GetHashCode() const;

    PLAT_RECORD(LevelProbabilityInfo, F(Probabilities))
};

}  // namespace game
