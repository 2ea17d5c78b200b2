#pragma once
// A spawner template's per-grade records: the drop table with its counts, times, charges and
// prices, overwritten at start-up from the remote balance. Entry i belongs to grade i + 1.

#include <cstdint>
#include <string>
#include <vector>

#include "board/data/MergeRecords.h"
#include "merge/contents/MergeContentConfiguration.h"
#include "platform/base/Dictionary.h"

namespace game {

class ASpawner;

class SpawnerConfiguration : public MergeContentConfiguration {
public:
    std::vector<SpawnData> _data;
    int32_t Level = 1;

    // Logs the first grade without a record or with neither drop table nor mutation.
    virtual void CheckData(ASpawner* spawner);
    // The record of the 1-based grade; none outside the list (logged).
    virtual const SpawnData* GetData(int32_t layer) const;
    SpawnData* GetData(int32_t layer);
    // Per template name, the grades this spawner can produce at `layer` (all grades below 1),
    // in order of first sight.
    virtual platform::Dictionary<std::string, std::vector<int32_t>> GetProducts(int32_t layer) const;
    virtual bool IsPermanent(int32_t layerIndex) const;
    virtual bool HasRefreshTime(int32_t layer) const;
    // Per "{name}{grade}", how often it came out in `dropsCount` draws on the grade's table;
    // spends nothing.
    virtual platform::Dictionary<std::string, int32_t> SimulateDrop(int32_t dropsCount, int32_t layer);

    // 0 without data for the grade.
    int32_t GetSpawnCost(int32_t grade) const;
    int32_t GetChargesCount(int32_t layerIndex) const;
    bool IsDowngradable(int32_t layerIndex) const;
    bool HasAnyData() const { return !_data.empty(); }
    bool TryGetProbability(int32_t layer, const std::string& elementName, int32_t elementLayer,
                           float& probability) const;
    // The balance update; true when the template changed.
    bool UpdateSpawnData(int32_t layerIndex, const SpawnData& data, int32_t level);

    static bool HasMutation(const SpawnData& data) { return data.Mutation && !data.Mutation->Name.empty(); }
    // The record has a drop table that is not empty.
    static bool HasDropTable(const SpawnData& data) { return data.Probability && !data.Probability->empty(); }
    // Weights into consecutive ranges over (0, 1] in list order.
    static void NormalizeProbability(SpawnData& data);
    static void NormalizeProbability(std::vector<ElementProbabilityData>& list);
    // The entry whose range holds one draw of the logic stream; none when no range does.
    static const ElementProbabilityData* Choose(std::vector<ElementProbabilityData>& list);

private:
    mutable int32_t _lastMissingLayer = 0;
};

}  // namespace game
