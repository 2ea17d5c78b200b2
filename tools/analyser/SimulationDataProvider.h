#pragma once
// The core and order data of the orders balance analyser: while it runs, the order generator
// picks order items for the spawners of the simulated field instead of the merge board's.
// Only what the generator asks for is answered; every other operation throws NotImplementedError.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "merge/save/AMergeDataProvider.h"
#include "platform/base/Dictionary.h"
#include "platform/scene/Handle.h"

namespace game {
class ASpawner;
class ContentPool;
class MergeDragRule;
}  // namespace game

namespace game::analyser {

// What the provider reads of the simulated field: its live spawners and its merge rule. The
// field implements it; tests give a stand-in.
class ISimulatedSpawnerField {
public:
    virtual ~ISimulatedSpawnerField() = default;
    // The live spawner of every simulator, in simulator order.
    virtual std::vector<ASpawner*> GetSpawners() = 0;
    // The field's current merge rule; none before the field has made one.
    virtual MergeDragRule* GetRule() = 0;
};

class MergeFieldSimulation;

// The simulated field as the provider reads it.
class MergeFieldSpawners final : public ISimulatedSpawnerField {
public:
    explicit MergeFieldSpawners(MergeFieldSimulation& field) : _field(field) {}
    std::vector<ASpawner*> GetSpawners() override;
    MergeDragRule* GetRule() override;

private:
    MergeFieldSimulation& _field;
};

class SimulationDataProvider : public AMergeDataProvider {
public:
    // Keeps the field's current rule and points it at the pool.
    SimulationDataProvider(ISimulatedSpawnerField* simulation, platform::Handle<ContentPool> contentPool);
    ~SimulationDataProvider() override;

    // ICoreDataProvider: not part of the simulation.
    void Add(const std::string& fullName, int32_t count) override;
    void AddReward(const std::string& fullName, int32_t count) override;
    void AddInventoryCell(int32_t count) override;
    int32_t GetInventoryCount() override;
    void Remove(const std::string& fullName, int32_t count) override;
    void RemoveAll(const std::vector<std::string>& names) override;
    int32_t Count(const std::string& fullName) override;
    platform::Sprite* GetIcon(const std::string& fullName) override;
    platform::Sprite* GetIcon(const std::string& name, int32_t grade) override;
    platform::Sprite* GetToolIcon(const std::string& toolName) override;
    int32_t GetLayerCount(const std::string& name) override;
    platform::Dictionary<std::string, std::vector<int32_t>> GetSpawnerProducts(const std::string& spawnerName,
                                                                              int32_t grade) override;
    bool TryGetElementProbability(const std::string& spawnerId, const std::string& elementId,
                                  float& probability) override;
    int32_t GetActualCooldownFor(const std::string& spawnerName) override;
    void ChangeToolCount(const std::string& toolName, int32_t count) override;
    void OpenTool(const std::string& toolName) override;
    std::vector<std::pair<std::string, int32_t>> GetAllSpawners() override;
    bool IsTutorialComplete(const std::string& id) override;
    std::vector<std::string> GetOrdersItems() override;

    // IOrdersDataProvider.
    // Chest, old, energy and reward spawners do not count; one entry per name, at its highest
    // grade on the field.
    platform::Dictionary<std::string, SpawnerInfo> GetSpawnersFromFieldAndStorage() override;

private:
    ISimulatedSpawnerField* _simulation = nullptr;
};

}  // namespace game::analyser
