/*
 * Turns weights into whole numbers of copies and deals those copies at random until none are left.
 * Fill reads the weights through the shared list on each pass, so a changed weight takes effect at
 * the next Fill and not on copies already held. GetItem refills when the pool runs dry and applies
 * the skips recorded by AddPredefined, which outlast a pass.
 */
#include "board/generation/EquablePool.h"

#include <algorithm>
#include <cmath>

#include "board/engine/ConsequentRandom.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"

namespace game {

namespace {

bool IsWhole(float value) { return value == std::trunc(value); }

// How many times the weight is multiplied by 10 before it is whole, at most MaxScale.
int32_t ScaleOf(float weight) {
    int32_t n = 0;
    while (!IsWhole(weight) && n < EquablePool::MaxScale) {
        weight *= 10.0f;
        ++n;
    }
    return n;
}

}  // namespace

EquablePool::EquablePool(std::vector<platform::Ref<Probability>> probabilities)
    : _probabilities(std::move(probabilities)) {
    Fill();
}

void EquablePool::Fill() {
    int32_t scale = 0;
    // One scale for the whole list, set by the weight needing the most places, keeps the
    // proportions: 0.5 needs 1 and 1.25 needs 2, so they become 50 and 125 copies.
    for (const auto& p : _probabilities) scale = std::max(scale, ScaleOf(p->OriginalValue));
    _copies.clear();
    double total = 0.0;
    double sum = 0.0;
    for (const auto& p : _probabilities) {
        // Negative and non-finite weights count as 0, which also keeps them out of `sum`.
        float scaled = std::isfinite(p->OriginalValue) ? std::max(p->OriginalValue, 0.0f) : 0.0f;
        sum += scaled;
        for (int32_t i = 0; i < scale; ++i) scaled *= 10.0f;
        // Whole weights are unchanged by rounding; a weight cut off at MaxScale places rounds
        // to its nearest count instead of losing a copy to truncation, keeping the proportions.
        const double copies = IsWhole(scaled) ? scaled : std::floor(scaled + 0.5f);
        _copies.push_back(copies);
        total += copies;
    }
    if (total > static_cast<double>(MaxCapacity)) {
        platform::Debug::LogError(platform::Format(
            "A spawn pool pass of {0} items is too large; its weights are shared out over {1} items.", total,
            MaxCapacity));
        for (size_t i = 0; i < _probabilities.size(); ++i) {
            const float w = _probabilities[i]->OriginalValue;
            // Shares come from the unscaled weights, as `sum` does: 300000 and 100000 get 98304
            // and 32768 copies. The minimum of 1 keeps a tiny positive weight from vanishing.
            _copies[i] = w > 0.0f && std::isfinite(w) ? std::max(1.0, std::floor(w / sum * MaxCapacity)) : 0.0;
        }
    }
    for (size_t i = 0; i < _probabilities.size(); ++i)
        _items.insert(_items.end(), static_cast<size_t>(_copies[i]), _probabilities[i]->ItemData);
    // Includes items left from before when Fill is called on a pool that is not empty.
    Capacity = static_cast<int32_t>(_items.size());
}

ItemData EquablePool::GetItem() {
    while (true) {
        // Inside the loop, because skipped items may use up the pass before one can be returned.
        if (_items.empty()) Fill();
        ItemData item = ConsequentRandom::RandomElement(_items);
        // Equal items are interchangeable, so removing the first equal one is as good as removing
        // the one drawn.
        const auto found = std::find(_items.begin(), _items.end(), item);
        if (found != _items.end()) _items.erase(found);
        int32_t skips = 0;
        if (!_predefinedMap.TryGetValue(item.Color, skips)) return item;
        // The skipped item has already left the pool. With 2 skips for a colour, its next two
        // items are dropped, the entry goes with the second, and the third is returned.
        if (skips - 1 <= 0)
            _predefinedMap.Remove(item.Color);
        else
            _predefinedMap.Set(item.Color, skips - 1);
    }
}

void EquablePool::AddPredefined(const platform::Dictionary<ItemColor, int32_t>& predefined) {
    for (const auto& entry : predefined) {
        if (entry.Value < 1) continue;
        // Adds to skips still pending: 2 left plus 3 new make 5.
        _predefinedMap.Set(entry.Key, _predefinedMap.GetValueOrDefault(entry.Key, 0) + entry.Value);
    }
}

}  // namespace game
