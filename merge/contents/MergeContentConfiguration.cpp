/*
 * Looks up and edits the per-grade lists through two small templates, one that tests an index and
 * one that writes and grows. The readers fall back to a fixed value when a list is shorter than
 * the grade asked for, so the lists may differ in length. The updaters return true only when the
 * stored value differs from the new one.
 */
#include "merge/contents/MergeContentConfiguration.h"

#include <string>

#include "board/engine/Utils.h"
#include "platform/log/Log.h"

namespace game {
namespace {

template <class T>
bool Within(const std::vector<T>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

// For index 2 an empty list becomes -1, -1, -1 before entry 2 is written. The -1 entries left in
// between count as present for the readers.
template <class T>
bool GrowAndSet(std::vector<T>& list, int32_t index, T value) {
    if (index < 0) return false;
    if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1, T(-1));
    if (list[static_cast<size_t>(index)] == value) return false;
    list[static_cast<size_t>(index)] = value;
    return true;
}

}  // namespace

// Grade 1 reads entry 0. With the 14 default prices, grade 14 gives 5120, while grade 15 logs and
// gives 0.
int32_t MergeContentConfiguration::GetPrice(int32_t grade) const {
    if (!Within(_prices, grade - 1)) {
        platform::Debug::LogError(Utils::FormatText("{0} has no price for grade {1}; it sells for 0.", name(), grade));
        return 0;
    }
    return _prices[static_cast<size_t>(grade - 1)];
}

int32_t MergeContentConfiguration::GetBurstPrice(int32_t layerIndex) const {
    return Within(_burstPrice, layerIndex) ? _burstPrice[static_cast<size_t>(layerIndex)] : 0;
}

// A stored 25 comes back as 0.25.
float MergeContentConfiguration::GetStandartBubbleDropChance(int32_t layerIndex) const {
    if (!Within(_standartBubbleProbabilities, layerIndex)) return 0.0f;
    return static_cast<float>(_standartBubbleProbabilities[static_cast<size_t>(layerIndex)]) / 100.0f;
}

float MergeContentConfiguration::GetDifficulty(int32_t layerIndex) const {
    if (Within(_difficulty, layerIndex)) return _difficulty[static_cast<size_t>(layerIndex)];
    platform::Debug::LogError(
        Utils::FormatText("{0} has no difficulty for layer {1} !", name(), layerIndex + 1));
    return 1.0f;
}

// Does not grow the list, because a -1 filler would come out of GetPrice as a real price and
// without a log.
bool MergeContentConfiguration::UpdatePrice(int32_t layerIndex, int32_t price) {
    if (!Within(_prices, layerIndex)) {
        platform::Debug::LogError(
            Utils::FormatText("{0} has no price entry for layer {1}; the price stays.", name(), layerIndex + 1));
        return false;
    }
    if (_prices[static_cast<size_t>(layerIndex)] == price) return false;
    _prices[static_cast<size_t>(layerIndex)] = price;
    return true;
}

bool MergeContentConfiguration::UpdateDifficulty(int32_t layerIndex, float value) {
    return GrowAndSet(_difficulty, layerIndex, value);
}
bool MergeContentConfiguration::UpdateBurstPrice(int32_t layerIndex, int32_t price) {
    return GrowAndSet(_burstPrice, layerIndex, price);
}
bool MergeContentConfiguration::UpdateBurstProbability(int32_t layerIndex, int32_t percent) {
    return GrowAndSet(_standartBubbleProbabilities, layerIndex, percent);
}

}  // namespace game
