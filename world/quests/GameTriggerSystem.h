#pragma once
// The designer's game triggers: every short-lived trigger entity of the meta-data context (a
// building's work started, its work timer ended, a quest's state changed, a tutorial step ended)
// is matched against the configuration root's trigger asset, the listed actions run, and the
// entity is destroyed.

#include <string>
#include <vector>

#include "core/generated/MetaDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;
class CustomTriggerConfig;
class IBuilding;
struct BuildingGameTrigger;
struct QuestGameTrigger;
struct TriggerAction;
enum class BuildingState : int32_t;
enum class QuestStateChanged : int32_t;

class GameTriggerSystem : public platform::ecs::ReactiveSystem<MetaDataEntity> {
public:
    // Reads the configuration root's trigger asset now; without one no trigger has actions.
    explicit GameTriggerSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

    void HandleStartBuilding(MetaDataEntity* entity);
    void HandleFinishBuildingTimer(MetaDataEntity* entity);
    void HandleQuestStateChange(MetaDataEntity* entity);
    void HandleTutorialEndChange(MetaDataEntity* entity);
    // False for an empty id or when no world entity with a building has that id.
    static bool TryGetBuilding(const std::string& buildingId, IBuilding*& building);
    void HandleBuildingTrigger(const BuildingGameTrigger& trigger, const std::string& buildingId, BuildingState state);
    void HandleQuestTrigger(const QuestGameTrigger& trigger, const std::string& questName, QuestStateChanged change);
    void MakeActions(const std::vector<TriggerAction>& actions);
    // The first UI activator with that key; nothing when none has it.
    void SetUiActive(const std::string& uiElement, bool isActive);

protected:
    bool Filter(MetaDataEntity* entity) override;
    void Execute(std::vector<MetaDataEntity*>& entities) override;

private:
    void HandleBuilding(const std::string& buildingId, const std::vector<BuildingGameTrigger>& triggers);

    platform::Ref<Contexts> _contexts;
    platform::Ref<CustomTriggerConfig> _config;
};

}  // namespace game
