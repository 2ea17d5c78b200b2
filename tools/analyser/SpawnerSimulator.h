#pragma once
// One spawner of the analyser's simulated merge field: a live spawner made from the real
// template, so that the real spawner rule decides each tap's drop. It taps until a wanted item
// drops, counting taps as energy and recharges with their refresh seconds; every other drop
// becomes a virtual item of the field. It also knows the ids it can drop and which spawner
// templates are reachable through the chains of its products.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/scene/Handle.h"

namespace game {
class AMergeContent;
class ASpawner;
}  // namespace game

namespace game::analyser {

class MergeFieldSimulation;

class SpawnerSimulator {
public:
    // Taps given to one wanted item before it is given up: a spawner that never drops it and
    // never runs out would otherwise be tapped for ever.
    static constexpr int32_t MaxTapsPerItem = 100000;

    platform::Handle<ASpawner> Spawner;

    // A template of that name missing from the pool leaves `Spawner` empty (logged); the field
    // drops such a simulator.
    SpawnerSimulator(std::string_view spawnerId, MergeFieldSimulation& simulation);
    ~SpawnerSimulator();
    SpawnerSimulator(const SpawnerSimulator&) = delete;
    SpawnerSimulator& operator=(const SpawnerSimulator&) = delete;

    // The spawner's name and its grade before the latest tap.
    std::string Id() const;
    const std::string& Name() const;
    int32_t Grade() const;
    int32_t GetRecharges() const { return _rechargeCount; }
    int32_t GetRechargeTime() const { return _rechargeTime; }
    bool IsKilled() const { return _isKilled; }
    const std::vector<std::string>& ProductsIds() const { return _productsIds; }
    const std::vector<ASpawner*>& ReachableSpawners() const { return _spawners; }

    bool CanSpawn(std::string_view id) const;
    // The first reachable spawner template whose products (all grades) include that name.
    bool CanCreateSpawnerFor(std::string_view itemName, ASpawner*& spawner) const;
    // Taps until `id` drops: the new real item (none when the spawner died first, a tap dropped
    // nothing, or the tap cap was reached); `createdItemId` is the last dropped id, empty at the
    // cap.
    AMergeContent* CreateNewItem(const std::string& id, std::string& createdItemId);
    // One tap: the dropped id (empty when nothing dropped), its template and grade, and whether
    // the tap took the last drop.
    std::string SimulateTapSpawn(AMergeContent*& prefab, int32_t& grade, bool& withSpeedUp);
    // The refresh seconds of the grade before the latest tap.
    int32_t GetLastRechargeTime() const;
    int32_t GetSpendedEnergyAndResetCounter();

private:
    void FindAllSubSpawnersRecursive(std::vector<ASpawner*> list);
    void AddReachable(ASpawner* spawner);
    // The current grade's mutation as this tap's drop; spends a charge.
    std::string Mutate(AMergeContent*& prefab, int32_t& grade);

    MergeFieldSimulation& _simulation;
    int32_t _spendedEnergy = 0;
    int32_t _rechargeCount = 0;
    int32_t _rechargeTime = 0;
    std::vector<std::string> _productsIds;
    std::vector<ASpawner*> _spawners;
    bool _isKilled = false;
    int32_t _lastLayer = 0;
    std::string _name;
    platform::Delegate<void()> _onKilled = [this] { _isKilled = true; };
};

}  // namespace game::analyser
