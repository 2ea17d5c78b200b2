#pragma once
// The analyser's merge board: no slots and no positions, a stock of live merge items and
// spawners held as lists per item id, made from the real templates of the board's content pool
// and merged by the real merge rule. An item the stock lacks is made as a player would: by
// merging two of the grade below or, at the start of a chain, by tapping a spawner that drops
// it, after first making such a spawner when none can. Drops nobody asked for are kept as
// counts (virtual items) until they are wanted. Taps count as energy; recharges and consumed
// items are counted for the analysis.
//
// It clears every listener of the board's event hub when made: the analyser's scene must not
// rely on other listeners there.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Event.h"
#include "platform/scene/Handle.h"

namespace game {
class AMergeContent;
class AObject;
class ASlotContent;
class ASpawner;
class ContentPool;
class MergeDragRule;
class RunTime;
}  // namespace game

namespace game::analyser {

class SpawnerSimulator;

class MergeFieldSimulation {
public:
    using CountMap = platform::Dictionary<std::string, int32_t>;
    // How deep production may nest (merges of merges, spawners made to drop a chain's first
    // item): a chain whose spawner is made from its own items would otherwise recurse for ever.
    static constexpr int32_t MaxProductionDepth = 32;
    // Attempts at one merge source that end with something else: each spawner made for the
    // source may run out before it drops it.
    static constexpr int32_t MaxMissedAttempts = 32;

    platform::Handle<MergeDragRule> Rule;

    // `registry` gives the content pool and the live-content registry the field uses.
    MergeFieldSimulation(platform::Handle<RunTime> registry, const std::vector<std::string>& startSpawnerIds);
    ~MergeFieldSimulation();
    MergeFieldSimulation(const MergeFieldSimulation&) = delete;
    MergeFieldSimulation& operator=(const MergeFieldSimulation&) = delete;

    void Restart(const std::vector<std::string>& startSpawnerIds);
    void Reset();
    // A new level: the permanent spawners give way to the given ones; the rest stays.
    void UpdateSpawners(const std::vector<std::string>& startSpawnerIds);

    // One real item of that id, taken out of the stock; made when missing; none on failure.
    AMergeContent* GetItem(const std::string& itemId);
    AMergeContent* AddNewItem(std::string_view name, int32_t grade);
    AMergeContent* AddNewItem(AMergeContent* prefab, const std::string& id, int32_t grade);
    void AddVirtualItem(const std::string& id);
    void ConsumeItem(AMergeContent* item);

    std::vector<ASpawner*> GetSpawners() const;
    int32_t GetSpendedEnergyAndResetCounters();
    CountMap GetRechargeMap() const;
    CountMap GetRechargeTimeMap() const;
    CountMap GetConsumedItems() const { return _consumedItemsMap; }
    // None at all, not an empty map, when the stock holds no ids.
    std::optional<CountMap> GetCurrentMap() const;
    void ClearCountingMaps();

    // What the simulators and tests read.
    ContentPool& Pool() const;
    const std::vector<std::unique_ptr<SpawnerSimulator>>& Simulators() const { return _spawnerSimulators; }
    int32_t VirtualCount(const std::string& id) const { return _virtualContentsMap.GetValueOrDefault(id, 0); }
    const CountMap& VirtualCounts() const { return _virtualContentsMap; }
    int32_t StockCount(const std::string& id) const;

private:
    SpawnerSimulator* AddSpawner(const std::string& id);
    void AddToMap(AMergeContent* content, std::string id);
    void RemoveFromMap(AMergeContent* content, std::string id);
    bool TryGetFromVirtual(const std::string& id);
    // The item made and, in `producedId`, the id actually made (empty when nothing was).
    AMergeContent* ProduceNewItem(const std::string& id, std::string& producedId);
    SpawnerSimulator* CreateNewSpawnerFor(const std::string& itemName);
    AMergeContent* Merge(AMergeContent* first, AMergeContent* second, std::string& producedId);
    SpawnerSimulator* FindSimulator(const ASpawner* spawner) const;
    void OnContentDestroyed(ASlotContent* content);
    void OnDataChanged(AObject* object);
    // Simulators whose spawner left the field mid-tap live on until the tap is over.
    void ReleaseRemovedSimulators() { _removedSimulators.clear(); }

    platform::Handle<RunTime> _registry;
    std::vector<std::unique_ptr<SpawnerSimulator>> _spawnerSimulators;
    std::vector<std::unique_ptr<SpawnerSimulator>> _removedSimulators;
    CountMap _removedSpawnersRechargeMap;
    CountMap _removedSpawnersRechargeTimeMap;
    CountMap _consumedItemsMap;
    platform::Dictionary<std::string, std::vector<AMergeContent*>> _contentsMap;
    CountMap _virtualContentsMap;
    // The ids latest counted as virtual, each with its count in the map (whose values keep their
    // addresses until it is cleared): a spawner drops few ids, so a tap's drop is mostly counted
    // without hashing its id.
    struct RecentVirtual {
        std::string id;
        int32_t* count = nullptr;
    };
    std::array<RecentVirtual, 8> _recentVirtual;
    platform::Dictionary<std::string, AMergeContent*> _prefabsMap;
    int32_t _productionDepth = 0;
    platform::Delegate<void(ASlotContent*)> _onDestroyed = [this](ASlotContent* c) { OnContentDestroyed(c); };
    platform::Delegate<void(AObject*)> _onDataChanged = [this](AObject* o) { OnDataChanged(o); };
};

}  // namespace game::analyser
