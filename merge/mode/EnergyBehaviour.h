#pragma once
// The merge board's energy rule: which tap spawns cost energy and how much, the gate the merge
// rule asks before a tap spawn, the payment once a paid spawn happened, the lightning mark of
// spawners that cost energy, the report of every energy decrease, and what a refused spawn
// leads to (a tutorial or the energy offer window). Made once per merge scene.

#include <cstdint>

#include "board/Fwd.h"
#include "board/engine/MergeEnums.h"
#include "merge/orders/ISpentEnergyTracker.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace platform::ecs {
class IComponent;
template <class TEntity>
class Group;
}  // namespace platform::ecs

namespace game {

class PlayerDataEntity;

class ALiveContent;
class ASlotContent;
class ASpawner;
class Contexts;
class SessionInfo;
class IMergeTutorials;

class EnergyBehaviour {
public:
    using EnergyGroup = platform::ecs::Group<PlayerDataEntity>;

    explicit EnergyBehaviour(Contexts& contexts);
    ~EnergyBehaviour();
    EnergyBehaviour(const EnergyBehaviour&) = delete;
    EnergyBehaviour& operator=(const EnergyBehaviour&) = delete;

    // The orders' energy tracker; none counts nothing.
    platform::Ref<ISpentEnergyTracker> OrdersAssistant;

    void ProjectSubscribe();
    void ProjectUnsubscribe();
    void OnDestroy();

    bool SpendsEnergyForSpawn(ASpawner* spawner) const;
    bool CanSpawn(ASpawner* spawner) const;
    void UpdateCollectRewardsTutorialAvailability(bool isAvailable) { _isCollectRewardsTutorialAvailable = isAvailable; }
    bool IsCollectRewardsTutorialAvailable() const { return _isCollectRewardsTutorialAvailable; }
    bool TryStartChargerToolTutorial(ASpawner* target);
    bool TryStartCollectEnergyTutorial();

    void SsessionCreatedHandler(SessionInfo* session);
    void ContentSpawnHandler(ASlotContent* content, ABlock* from, SpawnSource source, int32_t layerOnSpawn);
    void OutOfMovesHandler(ALiveContent* source);
    void StatusUpdateCallHandler(ABlock* block);
    void EnergyChangedHandler(EnergyGroup* group, PlayerDataEntity* entity, int index,
                              platform::ecs::IComponent* previousComponent, platform::ecs::IComponent* newComponent);

private:
    void RequestResourcesSave();

    Contexts& _contexts;
    bool _isCollectRewardsTutorialAvailable = false;
    bool _listensToEnergy = false;
    // The board tutorials of the current session.
    platform::Handle<IMergeTutorials> _tutorialManager;
};

}  // namespace game
