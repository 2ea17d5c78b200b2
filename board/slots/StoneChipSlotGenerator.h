#pragma once
// A generator of bubbles, stone chips with a random number of layers drawn from the level's
// weights per layer count. Without a stone entry in its spawn table it places a bubble in its
// cell from the stone template, without a fall.

#include <cstdint>
#include <string_view>
#include <vector>

#include "board/slots/BaseGenerator.h"

namespace game {

class StoneChipSlotGenerator : public BaseGenerator {
public:
    static constexpr std::string_view MaxBubbleLayersKey = "MaxBubbleLayers";
    static constexpr std::string_view LayerProbabilityKey = "LayerProbability_";
    // The template and spawn-table name of the bubbles.
    static constexpr std::string_view StoneChipName = "StoneChip";
    // A larger "MaxBubbleLayers" is taken as this many, with an error.
    static constexpr int32_t MaxBubbleLayersLimit = 100;

    int32_t MaxBubbleLayers() const { return _maxBubbleLayers; }
    // Entry k weighs k + 1 layers.
    const std::vector<float>& LayerProbabilities() const { return _layerProbabilities; }
    float ProbabilitiesSum() const { return _probabilitiesSum; }

    // The base settings, then "MaxBubbleLayers" and the weights, set afresh.
    void ApplyContentSettings(game::Slot* cell, SlotContent* settings) override;
    void Generate(bool giveChanceNext) override;
    // One logic draw unless every weight is 0 (then 1 layer); sets the layer count only, the
    // bubble's layer-change presentation is not run.
    void SetRandomLayerForBubble(AChip* bubble);

    // For the level editor: the slot holds a content named "StoneChipSlotGenerator".
    static bool IsTagVisible(const SlotSettings& settings);

private:
    int32_t _maxBubbleLayers = 0;
    std::vector<float> _layerProbabilities;
    float _probabilitiesSum = 0.0f;
};

}  // namespace game
