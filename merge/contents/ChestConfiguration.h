#pragma once
// A chest template's per-grade containers and the opening state a chest saves: the set of
// items it was given when it started opening, generated from the grade's drop table.

#include <cstdint>
#include <string>
#include <vector>

#include "board/data/MergeRecords.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "platform/base/Dictionary.h"
#include "platform/json/Record.h"

namespace game {

// A chest's opening state, stored as the JSON text of its content's "drops" parameter. Times
// are date-time ticks of the device's local clock.
class DropData {
public:
    int64_t StartTime = 0;
    // When the chest was stored while opening; 0 otherwise.
    int64_t FreezeTime = 0;
    int32_t SecondsBeforeDrop = 0;
    // Game seconds bought by one gem.
    int32_t PriceForTime = 0;
    // The items still to drop, in drop order.
    std::vector<ItemData> Drops;

    // Times are not compared.
    bool Equals(const DropData& other) const;
    // The freeze time is not copied.
    DropData Clone() const;

    PLAT_RECORD(DropData, F(StartTime), F(FreezeTime), F(SecondsBeforeDrop), F(PriceForTime), F(Drops))
};

class ChestConfiguration : public SpawnerConfiguration {
public:
    // Entry i belongs to grade i + 1.
    std::vector<ContainerData> _containerData;

    // The container of the 1-based grade; none outside the list.
    const ContainerData* GetContainerData(int32_t layer) const;
    int32_t GradesCount() const { return static_cast<int32_t>(_containerData.size()); }
    int32_t DropSetsCount() const { return GradesCount(); }
    // None without containers.
    const ContainerData* GetLastData() const;
    // Of the grade clamped to the known grades; 0 or empty without containers.
    int32_t GetDropsCount(int32_t layer) const;
    std::vector<RestrictedProbabilityData> GetProbabilities(int32_t layer) const;

    // A new set drawn from the logic stream; `layer` only names the chest in messages.
    DropData GenerateDrops(const ContainerData& container, int32_t layer) const;
    // The balance update of the 1-based grade `level`; true when the template changed.
    bool UpdateContainerData(const ContainerData& container, int32_t level);

    void CheckData(ASpawner* spawner) override;
    // Chests have no spawn records.
    using SpawnerConfiguration::GetData;
    const SpawnData* GetData(int32_t layer) const override;
    platform::Dictionary<std::string, std::vector<int32_t>> GetProducts(int32_t layer) const override;
    bool IsPermanent(int32_t layerIndex) const override;
    bool HasRefreshTime(int32_t layer) const override;
    // Per "{name}{grade}", the items of one set generated for the grade; `dropsCount` is not used.
    platform::Dictionary<std::string, int32_t> SimulateDrop(int32_t dropsCount, int32_t layer) override;

private:
    const ContainerData* Clamped(int32_t layer) const;
};

}  // namespace game
