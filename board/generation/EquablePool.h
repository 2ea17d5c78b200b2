#pragma once
// Deals spawn items like cards from a deck: each item is held as often as its weight says and
// dealt at random without replacement, so one pass deals every item in proportion.

#include <cstdint>
#include <vector>

#include "board/data/MergeRecords.h"
#include "board/generation/Probability.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"

namespace game {

class EquablePool {
public:
    // At most this many decimal places of a weight count: a float weight such as 0.3f never
    // becomes whole by repeated multiplication, which would make passes of millions of items.
    static constexpr int32_t MaxScale = 3;
    // A pass never holds more items: beyond it the items are shared out in proportion to the
    // weights instead (a weight changed in code can be far above what a design may hold).
    static constexpr int64_t MaxCapacity = 1 << 17;

    // Shares the list with its run time and fills the first pass.
    explicit EquablePool(std::vector<platform::Ref<Probability>> probabilities);

    int32_t Capacity = 0;

    // Adds one full pass to the items left.
    void Fill();
    // One item dealt with the logic random; predefined skips of its colour deal again.
    ItemData GetItem();
    // Per colour, that many of the next items of that colour are skipped.
    void AddPredefined(const platform::Dictionary<ItemColor, int32_t>& predefined);

    const std::vector<ItemData>& Items() const { return _items; }
    int32_t PredefinedLeft(ItemColor color) const { return _predefinedMap.GetValueOrDefault(color, 0); }

private:
    std::vector<platform::Ref<Probability>> _probabilities;
    std::vector<ItemData> _items;
    std::vector<double> _copies;  // per probability, for the pass being filled
    platform::Dictionary<ItemColor, int32_t> _predefinedMap;
};

}  // namespace game
