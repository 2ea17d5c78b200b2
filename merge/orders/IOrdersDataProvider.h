#pragma once
// What the order generator reads of the merge mode: the spawners the player owns and the chains.
// The merge data provider implements it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/base/Dictionary.h"
#include "platform/scene/Handle.h"

namespace game {

class ASpawner;
class CollectionsManager;

namespace orders {
class GenerationHistory;
class OrderItemsGenerator;
}  // namespace orders

// A spawner the player has: its template name, its grade and its template.
class SpawnerInfo {
public:
    std::string Name;
    int32_t Layer = 0;
    platform::Handle<ASpawner> Prefab;

    SpawnerInfo() = default;
    SpawnerInfo(std::string name, int32_t layer, platform::Handle<ASpawner> prefab)
        : Name(std::move(name)), Layer(layer), Prefab(prefab) {}

    // The template does not take part: one name and grade is one spawner.
    friend bool operator==(const SpawnerInfo& a, const SpawnerInfo& b) { return a.Name == b.Name && a.Layer == b.Layer; }
    int32_t GetHashCode() const { return static_cast<int32_t>(std::hash<std::string>{}(Name + std::to_string(Layer))); }
};

class IOrdersDataProvider {
public:
    virtual ~IOrdersDataProvider() = default;

    // Spawner name -> the highest grade of it on the board or in the inventory whose grade is
    // permanent.
    virtual platform::Dictionary<std::string, SpawnerInfo> GetPermanentSpawners() = 0;
    // Spawner name -> the highest grade of it on the board or in the inventory.
    virtual platform::Dictionary<std::string, SpawnerInfo> GetSpawnersFromFieldAndStorage() = 0;
    // None before the provider is bound to a board's templates.
    virtual CollectionsManager* GetCollectionsManager() = 0;
    // A new item picker over this provider.
    virtual std::unique_ptr<orders::OrderItemsGenerator> CreateGenerator(float orderLabour,
                                                                         const orders::GenerationHistory& history) = 0;
};

}  // namespace game
