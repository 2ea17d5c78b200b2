/*
 * Keeps a chest's container data per grade and draws the item sets that its drop tables describe.
 * GenerateDrops fills a set in three passes: guaranteed lines, then the minimums of weighted
 * lines, then weighted draws until the container's count is reached. All random numbers come from
 * ConsequentRandom, so the order of passes and lines affects which items a given sequence yields.
 * Lookups come in two forms: GetContainerData returns null outside the list, while Clamped falls
 * back to the nearest known grade.
 */
#include "merge/contents/ChestConfiguration.h"

#include <algorithm>
#include <string>

#include "board/engine/ConsequentRandom.h"
#include "board/engine/Utils.h"
#include "merge/contents/ASpawner.h"
#include "platform/log/Log.h"

namespace game {

namespace {

int32_t CountOf(const std::vector<ItemData>& set, const ItemData& item) {
    return static_cast<int32_t>(std::count_if(set.begin(), set.end(), [&](const ItemData& i) { return i.Equals(item); }));
}

// A Max below 1 means no limit. The count covers the whole set, so copies added by another line
// for the same item use up room too.
bool HasRoom(const RestrictedProbabilityData& line, const std::vector<ItemData>& set) {
    return line.Max < 1 || CountOf(set, line.Item) < line.Max;
}

}  // namespace

// The order of the drops matters: the same items in another order compare as different.
bool DropData::Equals(const DropData& other) const {
    if (SecondsBeforeDrop != other.SecondsBeforeDrop || PriceForTime != other.PriceForTime) return false;
    if (Drops.size() != other.Drops.size()) return false;
    for (size_t i = 0; i < Drops.size(); ++i)
        if (!Drops[i].Equals(other.Drops[i])) return false;
    return true;
}

DropData DropData::Clone() const {
    DropData copy;
    copy.StartTime = StartTime;
    copy.SecondsBeforeDrop = SecondsBeforeDrop;
    copy.PriceForTime = PriceForTime;
    copy.Drops = Drops;
    return copy;
}

// The pointer leads into the vector, so it must not be kept across an UpdateContainerData call
// that adds grades and may move the entries.
const ContainerData* ChestConfiguration::GetContainerData(int32_t layer) const {
    if (layer < 1 || layer > GradesCount()) return nullptr;
    return &_containerData[static_cast<size_t>(layer - 1)];
}

const ContainerData* ChestConfiguration::GetLastData() const {
    return _containerData.empty() ? nullptr : &_containerData.back();
}

// With three grades, layer 0 reads grade 1 and layer 7 reads grade 3. The empty check has to come
// first, because std::clamp is undefined when its upper bound is below the lower one.
const ContainerData* ChestConfiguration::Clamped(int32_t layer) const {
    if (_containerData.empty()) return nullptr;
    return GetContainerData(std::clamp(layer, 1, GradesCount()));
}

int32_t ChestConfiguration::GetDropsCount(int32_t layer) const {
    const ContainerData* data = Clamped(layer);
    return data ? data->DropsCount : 0;
}

std::vector<RestrictedProbabilityData> ChestConfiguration::GetProbabilities(int32_t layer) const {
    const ContainerData* data = Clamped(layer);
    if (!data || !data->DropsProbabilities) return {};
    return *data->DropsProbabilities;
}

DropData ChestConfiguration::GenerateDrops(const ContainerData& container, int32_t layer) const {
    DropData drops;
    drops.SecondsBeforeDrop = container.SecondsToOpen;
    drops.PriceForTime = container.PriceForTime;
    // A container without a table is an error only if it promises items; with a count of 0 the
    // empty set is accepted silently.
    if (!container.DropsProbabilities) {
        if (container.DropsCount != 0)
            platform::Debug::LogError(Utils::FormatText("Generated incorrect drops count ({0} != {1}), check "
                                                        "probabilities of {2}{3}",
                                                        0, container.DropsCount, name(), layer),
                                      gameObject());
        return drops;
    }
    const std::vector<RestrictedProbabilityData>& lines = *container.DropsProbabilities;
    std::vector<ItemData>& set = drops.Drops;

    // Guaranteed items do not count against the set size.
    for (const RestrictedProbabilityData& line : lines) {
        // A probability of exactly 0 marks a guaranteed line. A negative one is skipped by all
        // three passes, which turns the line off.
        if (line.Probability != 0.0f) continue;
        // Max sets the upper end of the random amount here, so it must be at least 1; "no limit"
        // is accepted for weighted lines only.
        if (line.Max < line.Min || line.Max < 1) {
            platform::Debug::LogError(Utils::FormatText("{0}{1} Wrong probability, min > max", name(), layer),
                                      gameObject());
            continue;
        }
        // The + 1 lets Max itself come up: Min 1 and Max 3 give one, two or three copies.
        const int32_t n = ConsequentRandom::Range(line.Min, line.Max + 1);
        for (int32_t i = 0; i < n; ++i) set.push_back(line.Item);
    }

    for (const RestrictedProbabilityData& line : lines) {
        if (line.Probability <= 0.0f) continue;
        // Copies already in the set count towards the minimum. With Min 2 and one guaranteed copy
        // of the same item, only one more is added.
        int32_t count = CountOf(set, line.Item);
        if (line.Max >= 1 && count >= line.Max) continue;
        while (count < line.Min) {
            if (static_cast<int32_t>(set.size()) >= container.DropsCount) {
                platform::Debug::LogError(Utils::FormatText("{0}{1} drops count exceeded! ({2})/{3}", name(), layer,
                                                            set.size() + 1, container.DropsCount),
                                          gameObject());
                // Leaves only the inner loop, so the following lines are still examined and each
                // reports its own unmet minimum.
                break;
            }
            set.push_back(line.Item);
            ++count;
        }
    }

    std::vector<const RestrictedProbabilityData*> candidates;
    std::vector<float> bounds;
    // The set already holds the guaranteed items and the minimums. With a DropsCount of 5 and
    // three items present, two draws follow.
    while (static_cast<int32_t>(set.size()) < container.DropsCount) {
        candidates.clear();
        bounds.clear();
        float sum = 0.0f;
        // The candidates are rebuilt for every draw, because the last item may have filled its
        // line. Weights are relative and need not add up to 100: 50, 30 and 20 give the bounds 50,
        // 80 and 100, and once the first line is full the others give 30 and 50.
        for (const RestrictedProbabilityData& line : lines) {
            if (line.Probability <= 0.0f || !HasRoom(line, set)) continue;
            sum += line.Probability;
            candidates.push_back(&line);
            bounds.push_back(sum);
        }
        // Every weighted line is full or there is none, so the set stays short and the check after
        // the loop reports it.
        if (candidates.empty()) break;
        const float r = ConsequentRandom::Range(0.0f, sum);
        std::string listed;
        for (size_t i = 0; i < candidates.size(); ++i)
            listed += Utils::FormatText("{0}{1}:{2}", candidates[i]->Item.Name, candidates[i]->Item.Layer, bounds[i]);
        platform::Debug::Log(Utils::FormatText("{0} drop chance:{1} [{2}, {3})\n{4}", name(), r, 0, sum, listed),
                             gameObject());
        // A draw rounded up to the sum still takes the last candidate, so the loop always ends.
        size_t chosen = candidates.size() - 1;
        // The first bound above the draw wins. With bounds 50, 80 and 100, a draw of 65 takes the
        // second candidate.
        for (size_t i = 0; i < candidates.size(); ++i)
            if (bounds[i] > r) {
                chosen = i;
                break;
            }
        set.push_back(candidates[chosen]->Item);
    }

    // Catches sets that are too long as well: three guaranteed items with a DropsCount of 2 skip
    // the weighted draws, log this error and are still returned in full.
    if (static_cast<int32_t>(set.size()) != container.DropsCount)
        platform::Debug::LogError(Utils::FormatText("Generated incorrect drops count ({0} != {1}), check "
                                                    "probabilities of {2}{3}",
                                                    set.size(), container.DropsCount, name(), layer),
                                  gameObject());
    return drops;
}

// Grows the list up to the requested grade, so grade 5 on a list of two also creates default
// entries for grades 3 and 4. An entry equal to the new data is left alone and reported as
// unchanged.
bool ChestConfiguration::UpdateContainerData(const ContainerData& container, int32_t level) {
    if (level < 1) {
        platform::Debug::LogError(Utils::FormatText("{0}: container data for grade {1} is ignored.", name(), level),
                                  gameObject());
        return false;
    }
    while (GradesCount() < level) _containerData.emplace_back();
    ContainerData& entry = _containerData[static_cast<size_t>(level - 1)];
    if (entry.Equals(container)) return false;
    entry = container;
    return true;
}

// Reports only the first grade without container data; since the list has no gaps, all higher
// grades are missing as well.
void ChestConfiguration::CheckData(ASpawner* spawner) {
    if (!spawner) return;
    const int32_t grades = spawner->GetLayerCount();
    for (int32_t grade = 1; grade <= grades; ++grade) {
        if (grade > GradesCount()) {
            platform::Debug::LogError(Utils::FormatText("Empty Container Data in {0}{1}!", name(), grade),
                                      gameObject());
            return;
        }
    }
}

const SpawnData* ChestConfiguration::GetData(int32_t layer) const {
    (void)layer;
    return nullptr;
}

// A layer of 1 or more limits the result to that grade, and 0 or less collects all grades. Each
// item name maps to its distinct item layers in the order they are first met.
platform::Dictionary<std::string, std::vector<int32_t>> ChestConfiguration::GetProducts(int32_t layer) const {
    platform::Dictionary<std::string, std::vector<int32_t>> products;
    for (size_t i = 0; i < _containerData.size(); ++i) {
        if (layer >= 1 && static_cast<int32_t>(i) != layer - 1) continue;
        const ContainerData& data = _containerData[i];
        if (!data.DropsProbabilities) continue;
        for (const RestrictedProbabilityData& line : *data.DropsProbabilities) {
            std::vector<int32_t>& grades = products[line.Item.Name];
            if (std::find(grades.begin(), grades.end(), line.Item.Layer) == grades.end())
                grades.push_back(line.Item.Layer);
        }
    }
    return products;
}

bool ChestConfiguration::IsPermanent(int32_t layerIndex) const {
    (void)layerIndex;
    return false;
}

// Uses the strict lookup, so a layer outside the list has no refresh time instead of borrowing
// that of the nearest grade.
bool ChestConfiguration::HasRefreshTime(int32_t layer) const {
    const ContainerData* data = GetContainerData(layer);
    return data && data->SecondsToOpen > 0;
}

platform::Dictionary<std::string, int32_t> ChestConfiguration::SimulateDrop(int32_t dropsCount, int32_t layer) {
    (void)dropsCount;
    platform::Dictionary<std::string, int32_t> drawn;
    const ContainerData* data = Clamped(layer);
    if (!data) return drawn;
    const int32_t grade = std::clamp(layer, 1, GradesCount());
    // Runs the real generator and so advances the same random stream as an actual opening. The
    // temporary DropData lives until the loop ends, because the range binds to its member. Two
    // items named "wood" of layer 2 would count as "wood2": 2.
    for (const ItemData& item : GenerateDrops(*data, grade).Drops) ++drawn[Utils::FormatText("{0}{1}", item.Name, item.Layer)];
    return drawn;
}

}  // namespace game
