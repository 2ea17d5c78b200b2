/*
 * Turns a loot box definition into a list of rewards and swaps in newer remote tables. Opening
 * works in passes over one growing list of drops: items with zero Probability are granted
 * outright, weighted items are topped up to Min, and weighted draws fill the rest up to Count. The
 * order matters, because each later pass counts what the earlier ones left in the list before
 * deciding what may still be added. Equal drops are merged only at the end, so until then one list
 * entry stands for one drop.
 */
#include "ui/config/LootBoxConfig.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "platform/text/Format.h"
#include "services/config/RemoteTableReader.h"

namespace game {

namespace {

// The value is not compared, so drops that differ only in amount share one limit and are merged.
bool SameDrop(const Resource& a, const Resource& b) { return a.type == b.type && a.id == b.id; }

int32_t CountOf(const std::vector<Resource>& drops, const Resource& resource) {
    int32_t count = 0;
    for (const Resource& drop : drops)
        if (SameDrop(drop, resource)) ++count;
    return count;
}

// A Max below 1 means no upper limit for a weighted item.
bool ReachedMax(const std::vector<Resource>& drops, const LootBoxItem& item) {
    return item.Max >= 1 && CountOf(drops, item.Resource) >= item.Max;
}

}  // namespace

std::vector<Resource> LootBox::Open() const {
    std::vector<Resource> drops;
    for (const LootBoxItem& item : Items) {
        if (item.Probability != 0) continue;
        if (item.Max < item.Min || item.Max < 1) {
            platform::Debug::LogError("Wrong probability, min > max");
            continue;
        }
        // The + 1 is there so that Max itself can come up: Min 2 and Max 4 call Range(2, 5). At
        // the largest int32_t the addition would overflow, so Max is passed unchanged.
        const int32_t copies = item.Max < std::numeric_limits<int32_t>::max()
                                   ? platform::EngineRandom::Range(item.Min, item.Max + 1)
                                   : platform::EngineRandom::Range(item.Min, item.Max);
        // Count is not checked here; if these copies already fill it, the later passes add
        // nothing.
        for (int32_t i = 0; i < copies; ++i) drops.push_back(item.Resource);
    }

    for (const LootBoxItem& item : Items) {
        if (item.Probability == 0 || ReachedMax(drops, item)) continue;
        // Counting starts from what is already in the list, so copies granted by the first pass go
        // towards Min.
        for (int32_t have = CountOf(drops, item.Resource); have < item.Min; ++have) {
            if (static_cast<int64_t>(drops.size()) >= Count) {
                platform::Debug::LogError(
                    platform::Format("Drops count exceeded! ({0})/{1}", static_cast<int32_t>(drops.size()) + 1, Count));
                break;
            }
            drops.push_back(item.Resource);
        }
    }

    std::vector<const LootBoxItem*> candidates;
    std::vector<float> sums;
    while (static_cast<int64_t>(drops.size()) < Count) {
        // Rebuilt for every draw, since the previous draw may have brought an item to its Max.
        candidates.clear();
        sums.clear();
        float total = 0;
        for (const LootBoxItem& item : Items) {
            if (item.Probability == 0 || ReachedMax(drops, item)) continue;
            total += item.Probability;
            candidates.push_back(&item);
            sums.push_back(total);
        }
        if (candidates.empty()) break;
        // Weights that do not add up to a positive total could never be drawn: stop instead of
        // drawing for ever.
        if (!(total > 0) || !std::isfinite(total)) {
            platform::Debug::LogError(platform::Format("Loot box {0}: the weights add up to {1}; nothing more is drawn", ID, total));
            break;
        }
        const float r = platform::EngineRandom::Range(0.0f, total);
        std::string weights;
        for (size_t i = 0; i < candidates.size(); ++i)
            weights += platform::Format("{0}{1}:{2}", candidates[i]->Resource.type, candidates[i]->Resource.id, sums[i]);
        platform::Debug::Log(platform::Format("drop chance:{0} [{1}, {2})\n{3}", r, 0, total, weights));
        // The first running sum above r wins. Weights 1 and 3 give sums 1 and 4, so r = 0.5 takes
        // the first item and r = 2.5 the second.
        for (size_t i = 0; i < candidates.size(); ++i) {
            if (sums[i] > r) {
                drops.push_back(candidates[i]->Resource);
                break;
            }
        }
    }

    if (static_cast<int64_t>(drops.size()) != Count)
        platform::Debug::LogError("Generated incorrect drops count (check probabilities)");

    std::vector<Resource> merged;
    merged.reserve(drops.size());
    for (const Resource& drop : drops) {
        bool added = false;
        for (Resource& into : merged) {
            if (SameDrop(into, drop)) {
                into.value += drop.value;
                added = true;
                break;
            }
        }
        if (!added) merged.push_back(drop);
    }
    return merged;
}

bool LootBoxConfig::OverrideData(std::string_view json) {
    std::optional<LootBoxConfigData> read = ReadRemoteTable<LootBoxConfigData>(json, "Loot-box config");
    if (!read) return false;
    // An older table is skipped but still returns true; false means only that reading failed.
    if (read->Version >= Data->Version) Data = platform::MakeRef<LootBoxConfigData>(std::move(*read));
    return true;
}

void LootBoxConfig::Clear() {
    // Version stays as it was, so an older table is still refused after clearing.
    Data->Boxes.Clear();
}

}  // namespace game
