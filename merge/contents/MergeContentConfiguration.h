#pragma once
// Per-grade values of a merge content template: sell prices, difficulty weights, bubble burst
// prices and standard-bubble chances. Indexes are 0-based grade indexes unless named grade.

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

namespace game {

class MergeContentConfiguration : public platform::Behaviour {
public:
    std::vector<int32_t> _prices{1, 2, 3, 5, 10, 20, 40, 80, 160, 320, 640, 1280, 2560, 5120};
    std::vector<float> _difficulty;
    // 0: the grade never drops a standard bubble.
    std::vector<int32_t> _burstPrice;
    // Percent.
    std::vector<int32_t> _standartBubbleProbabilities;

    // 1-based grade; a grade outside the list logs and gives 0.
    int32_t GetPrice(int32_t grade) const;
    int32_t GetBurstPrice(int32_t layerIndex) const;
    float GetStandartBubbleDropChance(int32_t layerIndex) const;
    // Logs and gives 1 beyond the list.
    float GetDifficulty(int32_t layerIndex) const;

    // Sets an existing entry only; returns whether it changed.
    bool UpdatePrice(int32_t layerIndex, int32_t price);
    // These grow the list up to the index with -1 entries first; return whether it changed.
    bool UpdateDifficulty(int32_t layerIndex, float value);
    bool UpdateBurstPrice(int32_t layerIndex, int32_t price);
    bool UpdateBurstProbability(int32_t layerIndex, int32_t percent);
};

}  // namespace game
