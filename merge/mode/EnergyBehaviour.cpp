/*
 * Ties the merge board to the player's energy. When a session is created, CanSpawn is installed in
 * its drag rule as the condition for spawning; tapped spawns then arrive in ContentSpawnHandler,
 * which charges their cost and requests a save. When moves run out, OutOfMovesHandler picks a
 * tutorial or the energy offer. Drops in the energy value are passed to the orders assistant by a
 * separate listener. That listener lives from the constructor to OnDestroy, whereas the board
 * listeners follow ProjectSubscribe and ProjectUnsubscribe.
 */
#include "merge/mode/EnergyBehaviour.h"

#include <string>

#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionInfo.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Resource.h"
#include "core/data/ResourceServices.h"
#include "core/data/ResourceStatistics.h"
#include "core/flags/ContextsFlags.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerStatus.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/contents/ToolsLogic.h"
#include "merge/IMergeTutorials.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/save/IMergeToolsPanel.h"
#include "board/engine/LevelEditorLink.h"
#include "platform/ecs/Group.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace game {

namespace {

// Used twice with the level editor: as the starting value and as the grant when energy runs out.
constexpr int32_t EditorEnergy = 100;

EnergyBehaviour::EnergyGroup* EnergyGroupOf(Contexts& contexts) {
    return contexts.playerData()->GetGroup(PlayerDataMatcher::Energy());
}

// The board tutorials of the registry the object plays in.
IMergeTutorials* TutorialsOf(AObject* object) {
    // Null when there is no object, runtime or registered tutorials, so callers have to check.
    RunTime* runtime = object ? object->RunTimeInstance().Get() : nullptr;
    return runtime ? IMergeTutorials::Of(*runtime) : nullptr;
}

}  // namespace

EnergyBehaviour::EnergyBehaviour(Contexts& contexts) : _contexts(contexts) {
    // Done before the listener is attached, so setting the editor's energy is not seen by
    // EnergyChangedHandler.
    if (LevelEditorLink::Instance()) _contexts.playerData()->ReplaceEnergy(EditorEnergy);
    EnergyGroupOf(_contexts)->OnEntityUpdated += platform::Bind(this, &EnergyBehaviour::EnergyChangedHandler);
    _listensToEnergy = true;
}

EnergyBehaviour::~EnergyBehaviour() {
    // The session listener outlives ProjectUnsubscribe, but not the behaviour itself.
    Project::OnSessionCreated() -= platform::Bind(this, &EnergyBehaviour::SsessionCreatedHandler);
    ProjectUnsubscribe();
    OnDestroy();
}

// Only the session listener is guarded against doubling. The other three need a ProjectUnsubscribe
// between two calls, or a tap would be charged twice.
void EnergyBehaviour::ProjectSubscribe() {
    // The controller subscribes once per session and never takes the session listener off:
    // taking it off first keeps it single.
    Project::OnSessionCreated() -= platform::Bind(this, &EnergyBehaviour::SsessionCreatedHandler);
    Project::OnSessionCreated() += platform::Bind(this, &EnergyBehaviour::SsessionCreatedHandler);
    Project::ContentSpawned() += platform::Bind(this, &EnergyBehaviour::ContentSpawnHandler);
    Project::OnOutOfMoves() += platform::Bind(this, &EnergyBehaviour::OutOfMovesHandler);
    Project::StatusUpdateCall() += platform::Bind(this, &EnergyBehaviour::StatusUpdateCallHandler);
}

void EnergyBehaviour::ProjectUnsubscribe() {
    Project::ContentSpawned() -= platform::Bind(this, &EnergyBehaviour::ContentSpawnHandler);
    Project::OnOutOfMoves() -= platform::Bind(this, &EnergyBehaviour::OutOfMovesHandler);
    Project::StatusUpdateCall() -= platform::Bind(this, &EnergyBehaviour::StatusUpdateCallHandler);
}

void EnergyBehaviour::OnDestroy() {
    // The flag makes this callable more than once: the destructor calls it again even if it ran
    // earlier.
    if (!_listensToEnergy) return;
    EnergyGroupOf(_contexts)->OnEntityUpdated -= platform::Bind(this, &EnergyBehaviour::EnergyChangedHandler);
    _listensToEnergy = false;
}

// Chest, energy and reward spawners are free. A null spawner counts as spending, so callers handle
// null themselves.
bool EnergyBehaviour::SpendsEnergyForSpawn(ASpawner* spawner) const {
    if (!spawner) return true;
    if (dynamic_cast<AChestSpawner*>(spawner) || dynamic_cast<EnergySpawner*>(spawner) ||
        dynamic_cast<RewardsSpawner*>(spawner))
        return false;
    return true;
}

bool EnergyBehaviour::CanSpawn(ASpawner* spawner) const {
    if (!SpendsEnergyForSpawn(spawner)) return true;
    PlayerDataContext& data = *_contexts.playerData();
    // Without energy data tap spawns are not charged.
    if (!data.hasEnergy()) return true;
    const SpawnData* grade = spawner ? spawner->ActualGradeData() : nullptr;
    // Missing grade data means a cost of 0. Otherwise the energy must cover the full cost: at cost
    // 2, an energy of 2 passes and 1 does not.
    const int32_t cost = grade ? grade->SpawnCost : 0;
    return data.energy()->value >= cost;
}

// True means a tutorial was started and the caller should do nothing more. It needs the second
// charger step still open and the charger tool available in the panel.
bool EnergyBehaviour::TryStartChargerToolTutorial(ASpawner* target) {
    if (!target) return false;
    IMergeTutorials* manager = TutorialsOf(target);
    if (!manager || manager->IsTutorialComplete("ChargerSecondStep")) return false;
    IMergeToolsPanel* panel = IMergeToolsPanel::Shared();
    if (!panel || !panel->IsToolAvailable("ChargerTool")) return false;
    return manager->TryStartChargerToolTutorial(target);
}

bool EnergyBehaviour::TryStartCollectEnergyTutorial() {
    IMergeTutorials* manager = _tutorialManager.Get();
    if (manager && manager->IsTutorialComplete("CollectEnergyForDiscovery5")) return false;
    if (!_isCollectRewardsTutorialAvailable) return false;
    // The free energy tutorial has to be finished first; with no tutorial manager this one is not
    // started either.
    if (!manager || !manager->IsTutorialComplete("FreeEnergy")) return false;
    DiscoveryManager* discovery = DiscoveryManager::SharedInstance();
    // No discovery manager: no reward.
    if (!discovery || !discovery->HasRewardToTake()) return false;
    // Checked last before the step is created, so it does not start on top of a running tutorial.
    if (ContextsFlags::IsTutorial(_contexts)) return false;
    _contexts.metaData()->CreateEntity()->AddTutorialStep("CollectEnergyForDiscovery");
    return true;
}

void EnergyBehaviour::SsessionCreatedHandler(SessionInfo* session) {
    // A session without a merge rule changes nothing, so the tutorials of the previous session
    // stay in place.
    if (!session || !session->MergeRule) return;
    _tutorialManager = TutorialsOf(session->MergeRule.Get());
    // The lambda holds a plain this, so the behaviour has to outlive every spawn check the rule
    // makes through it.
    session->MergeRule->_externalSpawnConditionsMet = [this](ASpawner* spawner) { return CanSpawn(spawner); };
}

void EnergyBehaviour::ContentSpawnHandler(ASlotContent* content, ABlock* from, SpawnSource source,
                                          int32_t layerOnSpawn) {
    auto* spawner = dynamic_cast<ASpawner*>(from);
    if (source != SpawnSource::Tap) return;
    // A null spawner passes the spending test, which is why it is tested separately; everything
    // below dereferences it.
    if (!_contexts.playerData()->hasEnergy() || !SpendsEnergyForSpawn(spawner) || !spawner) return;
    // A free drop ends the handling here, so it costs no energy and adds nothing to the resource
    // statistics.
    if (spawner->ToolsLogic() && spawner->ToolsLogic()->TryFreeDrop()) return;
    SpawnerConfiguration* config = spawner->Configuration();
    // Uses the layer handed over with the event, not the spawner's current grade, so a grade
    // change in between does not alter the price.
    const SpawnData* grade = config ? config->GetData(layerOnSpawn) : nullptr;
    if (!grade) {
        platform::Debug::LogErrorFormat("No spawn data of {0} for grade {1}", spawner->name(), layerOnSpawn);
        return;
    }
    PlayerDataContext& data = *_contexts.playerData();
    if (content && data.hasResourceStatistics() && data.resourceStatistics()->Data) {
        const auto* item = dynamic_cast<AMergeContent*>(content);
        // The statistics key is the name followed by the layer: content named "Cup" on layer 2
        // counts as "Cup2". Content that is not merge content gets 0.
        const std::string key = content->name() + std::to_string(item ? item->Layer() : 0);
        data.resourceStatistics()->Data->Add(Resource(ResourceType::MergeElement, key, 1));
    }
    ContextsResources::AddEnergy(_contexts, -grade->SpawnCost,
                                 ResourceInfoChange(ResourceInfoCategory::Merge, "SpawnContent"));
    RequestResourcesSave();
}

// The answers are tried in a fixed order and the first that applies ends the handler: charger
// tutorial, collect energy tutorial, editor grant, offer window.
void EnergyBehaviour::OutOfMovesHandler(ALiveContent* source) {
    // While any such animation entity exists nothing is offered, and the same goes for an active
    // tutorial step below.
    if (_contexts.playerData()->GetGroup(PlayerDataMatcher::CollectResourceAnimation())->count() > 0) return;
    IMergeTutorials* manager = source ? TutorialsOf(source) : _tutorialManager.Get();
    if (manager && manager->HasActiveStep()) return;
    if (auto* spawner = dynamic_cast<ASpawner*>(source); spawner && TryStartChargerToolTutorial(spawner)) return;
    if (TryStartCollectEnergyTutorial()) return;
    // With the level editor the offer window is never reached. The grant is tied to the
    // "FreeEnergy" tutorial and is given only while that is incomplete.
    if (LevelEditorLink::Instance()) {
        platform::Debug::LogError("No energy!");
        if (!manager || manager->IsTutorialComplete("FreeEnergy")) return;
        manager->CompleteTutorial("FreeEnergy");
        ContextsResources::AddEnergy(_contexts, EditorEnergy,
                                     ResourceInfoChange(ResourceInfoCategory::Offer, "FreeEnergyTutorial"));
        RequestResourcesSave();
        return;
    }
    GameUIContext& ui = *_contexts.gameUI();
    // The window controller must exist before Windows() is used to show the offer.
    if (!ui.windowsControllerEntity()) {
        platform::Debug::LogError("No window manager for the energy offer");
        return;
    }
    ContextsFlags::Windows(_contexts)->Show(WindowType::EnergyOfferWindow, [](IWindow*) {}, WindowSource::Default);
}

void EnergyBehaviour::StatusUpdateCallHandler(ABlock* block) {
    auto* spawner = dynamic_cast<ASpawner*>(block);
    if (!spawner || !spawner->Status()) return;
    // The lightning is on only if the spawner charges energy and still has drops; in every other
    // case it is switched off.
    spawner->Status()->ToggleLightning(SpendsEnergyForSpawn(spawner) && spawner->HasDrops());
}

void EnergyBehaviour::EnergyChangedHandler(EnergyGroup*, PlayerDataEntity*, int,
                                           platform::ecs::IComponent* previousComponent,
                                           platform::ecs::IComponent* newComponent) {
    const auto* before = dynamic_cast<const Data::EnergyComponent*>(previousComponent);
    const auto* after = dynamic_cast<const Data::EnergyComponent*>(newComponent);
    if (!before || !after) return;
    // Going from 10 to 7 reports 3; a gain gives a negative number and is ignored. Every decrease
    // counts, whatever caused it, not just spawns.
    const int32_t decrease = before->value - after->value;
    if (decrease >= 1 && OrdersAssistant) OrdersAssistant->TrackSpendedEnergyForTerminableOrder(decrease);
}

// Writes nothing itself: it only adds an entity that carries the save request for resources.
void EnergyBehaviour::RequestResourcesSave() {
    _contexts.playerData()->CreateEntity()->AddSaveData(DataTypes::Resources, false, {});
}

}  // namespace game
