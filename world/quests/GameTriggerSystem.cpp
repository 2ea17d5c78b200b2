/*
 * Runs configured actions in answer to game events. Other code raises an event by creating a
 * metadata entity with a trigger component; the collector gathers these, and Execute sends each to
 * the handler for its component. The handlers compare the event with the configured entries and
 * pass the matching action lists to MakeActions. Afterwards the trigger entities are destroyed, so
 * an event is answered once. Actions can raise new triggers of their own.
 */
#include "world/quests/GameTriggerSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/generated/AssetsContext.h"
#include "core/generated/GameUIMatcher.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "core/ui/IUIActivator.h"
#include "platform/base/Exception.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/CustomTriggerConfig.h"
#include "world/buildings/IBuilding.h"
#include "world/objects/WorldHelper.h"

namespace game {

namespace {

constexpr const char* SkipKey = "skip";
// The flags are combined as integers and cast back, so one save request covers both kinds of data.
constexpr DataTypes UiSave =
    static_cast<DataTypes>(static_cast<int32_t>(DataTypes::World) | static_cast<int32_t>(DataTypes::Resources));

platform::Ref<platform::ecs::Collector<MetaDataEntity>> TriggerCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->metaData()->CreateCollector(
        {MetaDataMatcher::AnyOf({MetaDataMatcher::StartBuildingTrigger(), MetaDataMatcher::FinishBuildingTimerTrigger(),
                                 MetaDataMatcher::QuestStateChangeTrigger(),
                                 MetaDataMatcher::TutorialStepFinishTrigger()})
             .Added()});
}

// Without a configured root the result is an empty config, never null, so the handlers can walk
// its lists unchecked. It is read once, at construction: a root registered later is not picked up.
platform::Ref<CustomTriggerConfig> TriggersOf(const Contexts& contexts) {
    AssetsContext* assets = contexts.assets();
    const ConfigurableRoot* root =
        assets && assets->hasConfigurableRoot() ? assets->configurableRoot()->value.Get() : nullptr;
    if (root && root->CustomTriggers) return root->CustomTriggers;
    return platform::MakeRef<CustomTriggerConfig>();
}

void StartConversation(const std::string& title) {
    if (title.empty()) return;
    if (platform::Handle<platform::dialogue::ConversationController> controller =
            platform::dialogue::ConversationController::Instance())
        controller->StartConversation(title);
}

}  // namespace

// The base takes the collector from the parameter before it is moved into _contexts. The config is
// then read through _contexts, which must therefore be declared ahead of _config, since members
// are initialised in declaration order.
GameTriggerSystem::GameTriggerSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(TriggerCollector(contexts)), _contexts(std::move(contexts)), _config(TriggersOf(*_contexts)) {}

// A collected entity may have lost its trigger by the time the system runs; it passes as long as
// one of the four is left.
bool GameTriggerSystem::Filter(MetaDataEntity* entity) {
    return entity->hasStartBuildingTrigger() || entity->hasFinishBuildingTimerTrigger() ||
           entity->hasQuestStateChangeTrigger() || entity->hasTutorialStepFinishTrigger();
}

void GameTriggerSystem::Execute(std::vector<MetaDataEntity*>& entities) {
    for (MetaDataEntity* entity : entities) {
        // The checks are independent, so an entity carrying two triggers is answered for both, in
        // this order.
        if (entity->hasStartBuildingTrigger()) HandleStartBuilding(entity);
        if (entity->hasFinishBuildingTimerTrigger()) HandleFinishBuildingTimer(entity);
        if (entity->hasQuestStateChangeTrigger()) HandleQuestStateChange(entity);
        if (entity->hasTutorialStepFinishTrigger()) HandleTutorialEndChange(entity);
    }
    // An action may itself have destroyed a trigger entity; each goes once.
    for (MetaDataEntity* entity : entities)
        if (entity->isEnabled()) entity->Destroy();
}

void GameTriggerSystem::HandleStartBuilding(MetaDataEntity* entity) {
    HandleBuilding(entity->startBuildingTrigger()->buildingId, _config->startBuildingTriggers);
}

void GameTriggerSystem::HandleFinishBuildingTimer(MetaDataEntity* entity) {
    HandleBuilding(entity->finishBuildingTimerTrigger()->buildingId, _config->finishBuildingTimerTriggers);
}

void GameTriggerSystem::HandleBuilding(const std::string& buildingId, const std::vector<BuildingGameTrigger>& triggers) {
    IBuilding* building = nullptr;
    // The trigger names only an ID; if no building stands behind it there is no state to match,
    // and no action runs.
    if (!TryGetBuilding(buildingId, building)) return;
    // Copied: an action may change the building's state while the list runs, and every entry is
    // matched against the state the trigger was raised in.
    const std::string id = buildingId;
    const BuildingState state = building->BuildingState();
    for (const BuildingGameTrigger& trigger : triggers) HandleBuildingTrigger(trigger, id, state);
}

void GameTriggerSystem::HandleQuestStateChange(MetaDataEntity* entity) {
    // Name and state are copied because an action may destroy the trigger entity while the list is
    // still being walked.
    const std::string questName = entity->questStateChangeTrigger()->questName;
    const QuestStateChanged change = entity->questStateChangeTrigger()->questStateChanged;
    for (const QuestGameTrigger& trigger : _config->questTriggers) HandleQuestTrigger(trigger, questName, change);
}

void GameTriggerSystem::HandleTutorialEndChange(MetaDataEntity* entity) {
    const std::string step = entity->tutorialStepFinishTrigger()->step;
    // Every entry for the step runs, not just the first, in the order of the config.
    for (const TutorialEndTrigger& trigger : _config->tutorialEndTriggers)
        if (trigger.tutorialStep == step) MakeActions(trigger.actions);
}

bool GameTriggerSystem::TryGetBuilding(const std::string& buildingId, IBuilding*& building) {
    // Cleared first, so the caller never keeps an old pointer after a false result; true
    // guarantees a non-null building.
    building = nullptr;
    if (buildingId.empty()) return false;
    WorldEntity* entity = nullptr;
    if (!WorldHelper::TryToGetWorldEntity(buildingId, WorldMatcher::Building(), entity) || !entity) return false;
    building = entity->hasBuilding() ? entity->building()->target.Get() : nullptr;
    return building != nullptr;
}

void GameTriggerSystem::HandleBuildingTrigger(const BuildingGameTrigger& trigger, const std::string& buildingId,
                                              BuildingState state) {
    // Both the name and the state must match: an entry for the same building in another state does
    // nothing.
    if (trigger.buildingName == buildingId && trigger.state == state) MakeActions(trigger.actions);
}

void GameTriggerSystem::HandleQuestTrigger(const QuestGameTrigger& trigger, const std::string& questName,
                                           QuestStateChanged change) {
    if (trigger.questName == questName && trigger.state == change) MakeActions(trigger.actions);
}

void GameTriggerSystem::MakeActions(const std::vector<TriggerAction>& actions) {
    for (const TriggerAction& action : actions) {
        switch (action.type) {
            case TriggerActionType::StartQuest:
                if (action.questName.empty()) break;
                // While DialogueSystemWrapper follows the quest log, this change comes back
                // through QuestStateChange as a new trigger entity. It is not among the entities
                // being handled now, so chained quests are answered in a later execute.
                platform::dialogue::DialogueManager::Instance().questLog().SetQuestState(
                    action.questName, platform::dialogue::QuestState::Active);
                _contexts->playerData()->Save(DataTypes::Logic);
                break;
            // The skip is only requested here, through a new entity; it has not taken place yet
            // when the next action runs.
            case TriggerActionType::SkipTutorial: _contexts->metaData()->CreateEntity()->AddTutorialSkip(SkipKey); break;
            case TriggerActionType::SetUIActive: SetUiActive(action.uiElement, action.isActive); break;
            case TriggerActionType::StartConversation: StartConversation(action.conversation); break;
        }
    }
}

void GameTriggerSystem::SetUiActive(const std::string& uiElement, bool isActive) {
    if (uiElement.empty()) return;
    for (GameUIEntity* entity : *_contexts->gameUI()->GetGroup(GameUIMatcher::UIActivator())) {
        // Keys are expected to be unique: the first match is switched and saved, and the search
        // ends there. A key that nobody registered changes nothing and saves nothing.
        if (entity->uIActivator()->key != uiElement) continue;
        if (IUIActivator* activator = entity->uIActivator()->activator.Get()) activator->SetActiveUI(isActive);
        _contexts->playerData()->Save(UiSave);
        return;
    }
}

}  // namespace game
