/*
 * Turns a level's layer weights into bubbles with a random number of layers. ApplyContentSettings
 * reads the weights and their sum; Generate makes a chip, through the base generator or straight
 * from the template, and SetRandomLayerForBubble then picks its layers with a walk over those
 * weights. Settings have to be applied before Generate, for until then the sum is 0 and a bubble
 * gets one layer.
 */
#include "board/slots/StoneChipSlotGenerator.h"

#include <string>

#include "board/contents/AChip.h"
#include "board/contents/ContentPool.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/data/SlotSettings.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/RunTime.h"
#include "board/generation/ProbabilityRuntime.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/VectorText.h"
#include "platform/text/Format.h"

namespace game {

namespace {

// A number the level data cannot give reads as 0, with an error.
float NumberOf(const SlotContent& settings, std::string_view key, const std::string& where) {
    platform::Ref<LevelParameter> parameter = Parameters::Find(settings.parameters, key);
    // A missing key is not reported, so level data may leave out a layer count it does not want.
    if (!parameter) return 0.0f;
    try {
        return parameter->FloatVal();
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(
            platform::Format("{0}: \"{1}\" is not a number ({2}); it counts 0.", where, key, e.Message()));
        return 0.0f;
    }
}

}  // namespace

bool StoneChipSlotGenerator::IsTagVisible(const SlotSettings& settings) {
    return settings.HasContent("StoneChipSlotGenerator");
}

void StoneChipSlotGenerator::ApplyContentSettings(game::Slot* cell, SlotContent* settings) {
    BaseGenerator::ApplyContentSettings(cell, settings);
    // The old table goes before the null check, so null settings leave no weights from an earlier
    // call.
    _layerProbabilities.clear();
    _probabilitiesSum = 0.0f;
    _maxBubbleLayers = 0;
    if (!settings) return;
    const std::string where =
        name() + " at " + platform::ToString(cell ? cell->Coord() : platform::Vector2Int{});

    const float max = NumberOf(*settings, MaxBubbleLayersKey, where);
    // Halves round to the even number: 2.5 gives 2 and 3.5 gives 4. With 0 or less the loop below
    // adds no weights.
    _maxBubbleLayers = platform::TruncToInt32(platform::RoundHalfEven(static_cast<double>(max)));
    if (_maxBubbleLayers > MaxBubbleLayersLimit) {
        platform::Debug::LogError(
            platform::Format("{0}: \"{1}\" of {2} is more than {3} layers; {3} are used.", where,
                             MaxBubbleLayersKey, _maxBubbleLayers, MaxBubbleLayersLimit));
        _maxBubbleLayers = MaxBubbleLayersLimit;
    }
    for (int32_t i = 0; i < _maxBubbleLayers; ++i) {
        const std::string key = std::string(LayerProbabilityKey) + std::to_string(i);
        float weight = NumberOf(*settings, key, where);
        // A negative or endless weight would break the walk over the weights.
        if (!ChipProbabilityInfo::IsUsableWeight(weight)) {
            platform::Debug::LogError(platform::Format(
                "{0}: \"{1}\" has the unusable weight {2}; it counts 0.", where, key, weight));
            weight = 0.0f;
        }
        // An unusable weight is stored as 0, not skipped, because the index stands for the layer
        // count; a skipped entry would shift the later ones down by one layer.
        _layerProbabilities.push_back(weight);
        _probabilitiesSum += weight;
    }
}

void StoneChipSlotGenerator::Generate(bool giveChanceNext) {
    (void)giveChanceNext;
    game::ProbabilityRuntime* probability = Probability();
    if (probability && probability->HaveProbability(StoneChipName)) {
        AChip* chip = GenerateInst();
        // The spawn table decides what comes out here, so a chip without layers, or a null, passes
        // through untouched.
        if (dynamic_cast<ILayered*>(chip)) SetRandomLayerForBubble(chip);
        return;
    }
    game::Slot* cell = Slot();
    platform::Handle<ContentPool> pool = RunTimeInstance() ? Content() : nullptr;
    platform::Handle<game::FieldAssistant> field = RunTimeInstance() ? FieldAssistant() : nullptr;
    if (!cell || !pool || !field) return;
    AChip* prefab = pool->GetPrefab<AChip>(StoneChipName);
    if (!prefab) return;
    auto* bubble = dynamic_cast<AChip*>(field->CreateNewContent(prefab, cell, {}, ItemColor::Unknown));
    if (bubble) SetRandomLayerForBubble(bubble);
}

void StoneChipSlotGenerator::SetRandomLayerForBubble(AChip* bubble) {
    auto* layered = dynamic_cast<ILayered*>(bubble);
    if (!layered) return;
    // This also covers an empty table, in which the walk below would find no entry to pick.
    if (_probabilitiesSum == 0.0f) {
        layered->set_Layer(1);
        return;
    }
    float r = ConsequentRandom::Range(0.0f, _probabilitiesSum);
    for (size_t i = 0; i < _layerProbabilities.size(); ++i) {
        // With weights 2, 3 and 5 the sum is 10. A draw of 4 becomes 2 after the first weight and
        // -1 after the second, so index 1 is picked and the bubble gets 2 layers.
        r -= _layerProbabilities[i];
        if (r <= 0.0f) {
            layered->set_Layer(static_cast<int32_t>(i) + 1);
            return;
        }
    }
    // Float inexactness left r above 0 after the last weight: the bubble keeps its count.
}

}  // namespace game
