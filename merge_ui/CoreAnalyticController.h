/*
 * Declares a controller that is driven by events rather than by direct calls: Awake attaches the
 * handlers and OnDestroy detaches them. A session lies between OnSessionStart and OnSessionStop,
 * and the handlers fill counters in between that the closing record reports. Milestones live in
 * the stored preferences instead of members, so they can be queried without an instance.
 */
#pragma once
// Turns what happens on the merge board into analytics events and statistic actions: the board
// opening and closing with its state, merges, spawns, chests, tools, bubbles, orders and coins,
// and the first-time milestones it remembers in the stored preferences.

#include <cstdint>
#include <string>

#include "board/Fwd.h"
#include "board/engine/AObject.h"
#include "core/data/Resource.h"
#include "services/analytics/BoardAnalyticData.h"
#include "services/analytics/GoodActionAnalyticData.h"
#include "platform/base/Dictionary.h"
#include "platform/time/DateTime.h"

namespace platform::ecs {
class IComponent;
template <class TEntity>
class Group;
}  // namespace platform::ecs

namespace game {

class ASlotContent;
class LevelRule;
class PlayerDataEntity;
class Slot;
// The fixed underlying type lets the enum be passed by value here without its definition, and it
// must agree with the one given there.
enum class SpawnSource : int32_t;
namespace orders {
class OrderData;
}

class CoreAnalyticController : public AObject {
public:
    // These strings name values already stored on players' devices. Changing one, even in
    // spelling, makes its flag or count read as 0 again, so milestones would be sent a second
    // time.
    static constexpr const char* FirstTutorialsCompleteKey = "CoreFirstTurorialsComplete";
    static constexpr const char* FirstElementMergedKey = "FirstElementAfterTutorialMerged";
    static constexpr const char* CommodeSpawnerCreatedKey = "CommodeSpawnerCreated";
    static constexpr const char* LevelStartCountKey = "AnalyticCoreStartCount";

    static bool FirstTutorialsComplete();
    static bool FirstElementMerged();
    static bool CommodeSpawnerCreated();
    static int32_t LevelStartCount();
    // Writes the stored count directly; OnLevelStart adds 1 to whatever is there, so setting 0
    // makes the next start count as the first.
    static void set_LevelStartCount(int32_t value);

    // "{name}{grade}" of a content; the bare name for one without grades.
    static std::string IdOf(const ASlotContent* content);

    bool IsStarted() const { return _isStarted; }
    // Empty until the first session starts, and afterwards still the last session's id when that
    // session is closed.
    const std::string& BoardId() const { return _boardId; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void OnSessionStart();
    void OnSessionStop(MergeExitReason reason);
    void ContentMergedHandler(ASlotContent* content);
    void OnDialogueActionComplete(DialogueStep* step);
    void OnLevelStart(LevelRule* rule);
    void OnContentSpawned(ASlotContent* content, ABlock* spawner, SpawnSource source, int32_t layerOnSpawn);
    void OnChestSpeedUp(ABlock* block);
    void OnSlotPress(Slot* slot);
    void OnMergeToolUse(ALiveContent* used);
    void OnSpawnerRunOut(ABlock* spawner);
    void OnSlotContentDestroyed(ASlotContent* content);
    void OnChestCollected(ABlock* chest);
    void OnCompleteMergeOrder(orders::OrderData* order);
    void OnCollectResourceFromField(const Resource& resource);

private:
    using EnergyGroup = platform::ecs::Group<PlayerDataEntity>;

    void SetBoardStateInfo(BoardAnalyticData& record);
    void OnEnergySessionChange(EnergyGroup* group, PlayerDataEntity* entity, int index,
                               platform::ecs::IComponent* previous, platform::ecs::IComponent* current);
    void SubscribeEnergy();
    void UnsubscribeEnergy();
    void Subscribe();
    void Unsubscribe();

    std::string _boardId;
    platform::DateTime _startSessionDate;
    bool _isStarted = false;
    bool _subscribed = false;
    // Null while energy is not watched; the group comes from the player data context and is not
    // deleted here.
    EnergyGroup* _energyGroup = nullptr;

    int32_t _orderCompleteCount = 0;
    int32_t _mergeCount = 0;
    int32_t _boosterUseCount = 0;
    int32_t _energySpendCount = 0;
    int32_t _bubbleDestroyedCount = 0;
    // Both maps use IdOf ids as keys, so "BerrySpawner2" and "BerrySpawner3" are counted
    // separately.
    platform::Dictionary<std::string, int32_t> _spawnCounter;
    platform::Dictionary<std::string, int32_t> _destroyedSpawnersCounter;
};

}  // namespace game
