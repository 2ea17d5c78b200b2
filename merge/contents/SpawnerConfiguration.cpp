/*
 * Answers what a spawner can drop at each grade and draws from that grade's table.
 * NormalizeProbability turns raw weights into consecutive ranges and Choose picks the entry whose
 * range holds a random value, so normalizing has to come first. Parameters named layer or grade
 * are 1-based and those named layerIndex are 0-based, though both address the same list of
 * records. UpdateSpawnData may grow that list, so a pointer from GetData must not be kept across
 * it.
 */
#include "merge/contents/SpawnerConfiguration.h"

#include <algorithm>

#include "board/engine/ConsequentRandom.h"
#include "board/engine/Utils.h"
#include "merge/contents/ASpawner.h"
#include "platform/log/Log.h"

namespace game {

void SpawnerConfiguration::CheckData(ASpawner* spawner) {
    if (!spawner) return;
    const int32_t grades = spawner->GetLayerCount();
    for (int32_t grade = 1; grade <= grades; ++grade) {
        // Tested before the record is read below. The check ends here, since the grades after this
        // one would be missing too.
        if (grade > static_cast<int32_t>(_data.size())) {
            platform::Debug::LogError(Utils::FormatText("Empty Spawn Data in {0}{1}!", name(), grade), gameObject());
            return;
        }
        const SpawnData& data = _data[static_cast<size_t>(grade - 1)];
        if ((!data.Probability || data.Probability->empty()) && !HasMutation(data)) {
            platform::Debug::LogError(Utils::FormatText("Empty Probability Data in {0}{1}!", name(), grade),
                                      gameObject());
            return;
        }
    }
}

const SpawnData* SpawnerConfiguration::GetData(int32_t layer) const {
    if (layer >= 1 && layer <= static_cast<int32_t>(_data.size())) return &_data[static_cast<size_t>(layer - 1)];
    // The remote balance may leave a template short of its grades; said once per grade in a row
    // so that a per-frame caller does not flood the log.
    if (layer != _lastMissingLayer) {
        // Only the last missing grade is remembered, so requests for 5, 5, 6, 5 log three times.
        _lastMissingLayer = layer;
        platform::Debug::LogError(Utils::FormatText("{0} has no spawn data for grade {1} ({2} grades known).", name(),
                                                    layer, _data.size()),
                                  gameObject());
    }
    return nullptr;
}

// Goes through the virtual const lookup, so a subclass that overrides that one decides this one
// too. The cast only takes off the const added for the call.
SpawnData* SpawnerConfiguration::GetData(int32_t layer) {
    return const_cast<SpawnData*>(static_cast<const SpawnerConfiguration*>(this)->GetData(layer));
}

platform::Dictionary<std::string, std::vector<int32_t>> SpawnerConfiguration::GetProducts(int32_t layer) const {
    platform::Dictionary<std::string, std::vector<int32_t>> products;
    // The search keeps a grade from being listed twice when several entries, or an entry and the
    // mutation, lead to the same element.
    auto add = [&](const std::string& name, int32_t grade) {
        std::vector<int32_t>& grades = products[name];
        if (std::find(grades.begin(), grades.end(), grade) == grades.end()) grades.push_back(grade);
    };
    for (size_t i = 0; i < _data.size(); ++i) {
        // A layer of 0 or less passes every record. A layer past the list matches none, which
        // gives an empty result without a log.
        if (layer >= 1 && static_cast<int32_t>(i) != layer - 1) continue;
        const SpawnData& data = _data[i];
        // Count holds a 0-based grade, so Count 0 is listed as grade 1. The mutation's Layer is
        // added as it stands.
        if (data.Probability)
            for (const ElementProbabilityData& entry : *data.Probability) add(entry.Name, entry.Count + 1);
        if (HasMutation(data)) add(data.Mutation->Name, data.Mutation->Layer);
    }
    return products;
}

// A grade without a record is not permanent; the list is read directly, so nothing is logged for
// it.
bool SpawnerConfiguration::IsPermanent(int32_t layerIndex) const {
    if (layerIndex < 0 || layerIndex >= static_cast<int32_t>(_data.size())) return false;
    const SpawnData& data = _data[static_cast<size_t>(layerIndex)];
    return data.ChargesCount <= 0 && !data.IsDowngradable;
}

bool SpawnerConfiguration::HasRefreshTime(int32_t layer) const {
    if (layer < 1 || layer > static_cast<int32_t>(_data.size())) return false;
    return _data[static_cast<size_t>(layer - 1)].RefreshSeconds > 0;
}

platform::Dictionary<std::string, int32_t> SpawnerConfiguration::SimulateDrop(int32_t dropsCount, int32_t layer) {
    platform::Dictionary<std::string, int32_t> drawn;
    if (layer <= 0 || dropsCount <= 0) return drawn;
    SpawnData* data = GetData(layer);
    if (!data || !data->Probability || data->Probability->empty()) return drawn;
    std::vector<ElementProbabilityData>& table = *data->Probability;
    // A 0 in the first entry is taken as a table not normalized yet. If the first weight itself is
    // 0 this runs on each call and gives the same ranges again.
    if (table.front().NormalizedValue == 0.0f) NormalizeProbability(table);
    // A draw that falls in no range is not counted, so the counts can add up to less than
    // dropsCount. An entry with Count 2 is counted under its name followed by 3.
    for (int32_t i = 0; i < dropsCount; ++i)
        if (const ElementProbabilityData* entry = Choose(table))
            ++drawn[Utils::FormatText("{0}{1}", entry->Name, entry->Count + 1)];
    return drawn;
}

int32_t SpawnerConfiguration::GetSpawnCost(int32_t grade) const {
    const SpawnData* data = GetData(grade);
    return data ? data->SpawnCost : 0;
}

int32_t SpawnerConfiguration::GetChargesCount(int32_t layerIndex) const {
    if (layerIndex < 0 || layerIndex >= static_cast<int32_t>(_data.size())) return 0;
    return _data[static_cast<size_t>(layerIndex)].ChargesCount;
}

bool SpawnerConfiguration::IsDowngradable(int32_t layerIndex) const {
    if (layerIndex < 0 || layerIndex >= static_cast<int32_t>(_data.size())) return false;
    return _data[static_cast<size_t>(layerIndex)].IsDowngradable;
}

// Gives the raw weight as configured, not the normalized share, and leaves -1 in the output when
// nothing matches. The element's layer is 1-based, so layer 3 matches Count 2.
bool SpawnerConfiguration::TryGetProbability(int32_t layer, const std::string& elementName, int32_t elementLayer,
                                             float& probability) const {
    probability = -1;
    if (layer <= 0 || layer > static_cast<int32_t>(_data.size())) return false;
    const SpawnData& data = _data[static_cast<size_t>(layer - 1)];
    if (!data.Probability) return false;
    for (const ElementProbabilityData& entry : *data.Probability) {
        if (entry.Name == elementName && entry.Count + 1 == elementLayer) {
            probability = entry.Probability;
            return true;
        }
    }
    return false;
}

// The level is stored first, even if the data is then ignored or equal, so a new level alone
// already returns true. Index 3 on an empty list creates four records, and the first three stay at
// their defaults until their own update comes.
bool SpawnerConfiguration::UpdateSpawnData(int32_t layerIndex, const SpawnData& data, int32_t level) {
    const bool levelChanged = Level != level;
    Level = level;
    if (layerIndex < 0) {
        platform::Debug::LogError(
            Utils::FormatText("{0}: spawn data for grade index {1} is ignored.", name(), layerIndex), gameObject());
        return levelChanged;
    }
    while (static_cast<int32_t>(_data.size()) <= layerIndex) _data.emplace_back();
    SpawnData& entry = _data[static_cast<size_t>(layerIndex)];
    if (entry.Equals(data)) return levelChanged;
    entry = data;
    return true;
}

void SpawnerConfiguration::NormalizeProbability(SpawnData& data) {
    if (data.Probability) NormalizeProbability(*data.Probability);
}

// Weights 1 and 3 add up to 4 and give the ranges 0 to 0.25 and 0.25 to 1.
void SpawnerConfiguration::NormalizeProbability(std::vector<ElementProbabilityData>& list) {
    float sum = 0.0f;
    for (const ElementProbabilityData& entry : list) sum += entry.Probability;
    // Keeps a table of zero weights from dividing by 0. Its ranges are then all empty and Choose
    // finds nothing.
    const float divisor = sum < 0.01f ? 1.0f : sum;
    float running = 0.0f;
    for (ElementProbabilityData& entry : list) {
        entry.NormalizedValue = entry.Probability / divisor;
        entry.MinNormalizedValue = running;
        running += entry.NormalizedValue;
        entry.MaxNormalizedValue = running;
    }
}

const ElementProbabilityData* SpawnerConfiguration::Choose(std::vector<ElementProbabilityData>& list) {
    const float value = ConsequentRandom::Value();
    for (const ElementProbabilityData& entry : list)
        if (entry.MinNormalizedValue < value && value <= entry.MaxNormalizedValue) return &entry;
    return nullptr;
}

}  // namespace game
