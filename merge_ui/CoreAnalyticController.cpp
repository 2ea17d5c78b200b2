/*
 * Listens to the board's static events and turns them into analytics records and player data
 * actions. Opening the field starts a session with a fresh id, its end sends a closing record with
 * the counters gathered from the handlers, and both records carry a snapshot of slots and
 * spawners. Energy is watched through a player data group between those two points. The small
 * helpers at the top reach the board, the chains and the player data, and give null when a link is
 * absent, so handlers cope with a board or context that is not there. One-time milestones are
 * guarded by flags in the stored preferences and so survive a restart.
 */
#include "merge_ui/CoreAnalyticController.h"

#include <cmath>
#include <vector>

#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ICoreDataProvider.h"
#include "core/data/StatisticAction.h"
#include "merge/config/MergeItemRecords.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/Bubbles.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/mode/ResourceCollector.h"
#include "merge/orders/OrderData.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/rule/MergeTools.h"
#include "merge_ui/Dialogue.h"
#include "platform/ecs/Group.h"
#include "platform/prefs/Prefs.h"
#include "platform/text/Guid.h"

namespace game {

namespace {

// Callers must test the result, as the shared contexts may not exist, for instance while the game
// starts or shuts down.
PlayerDataContext* PlayerData() {
    const auto& contexts = Contexts::sharedInstance();
    return contexts ? contexts->playerData() : nullptr;
}

// Drops the action silently when there is no player data. The statistic mark can be set only on
// the entity that CreateAction returns, hence the second null test.
void CreateAction(ActionType type, int32_t count, const std::string& parameter1, bool statistic) {
    PlayerDataContext* data = PlayerData();
    if (!data) return;
    PlayerDataEntity* entity = data->CreateAction(type, count, parameter1, "");
    if (statistic && entity) entity->set_isStatistic(true);
}

// A key never written reads as 0 and counts as not set; any stored value other than 1 does too.
bool IsSet(const char* key) { return platform::PlayerPrefs::GetInt(key, 0) == 1; }

// Cuts the fraction off rather than rounding, so 59.9 gives 59 and 0.5 gives 0.
int32_t Seconds(const AChestSpawner& chest) { return static_cast<int32_t>(std::trunc(chest.SecondsToOpen())); }

// The tool's own class name.
std::string ToolName(AMergeTool* tool) {
    // Each cast also matches classes derived from the one tested, so a tool derived from another
    // listed here must be tested before its base. A tool matching none, or null, falls through to
    // the base name.
    if (dynamic_cast<AmplifierTool*>(tool)) return "AmplifierTool";
    if (dynamic_cast<BursterTool*>(tool)) return "BursterTool";
    if (dynamic_cast<ChargerTool*>(tool)) return "ChargerTool";
    if (dynamic_cast<DuplicatorTool*>(tool)) return "DuplicatorTool";
    if (dynamic_cast<SettlerTool*>(tool)) return "SettlerTool";
    return "AMergeTool";
}

// Tests IsRunning first so that the shared instance is not asked for while no board runs.
RunTime* Board() {
    if (!RunTime::IsRunning()) return nullptr;
    return RunTime::SharedInstance().Get();
}

// Walks from board to session to merge rule, and gives null as soon as one of them is absent. The
// manager stays owned elsewhere, so fetch it anew for each use instead of keeping it.
CollectionsManager* Collections() {
    RunTime* board = Board();
    SessionInfo* session = board ? board->Current() : nullptr;
    MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
    return rule ? rule->GetCollectionsManager() : nullptr;
}

// Asks whether the component is there before reading it. The raw pointer is borrowed from that
// component and is meant for immediate use.
ICoreDataProvider* CoreData() {
    PlayerDataContext* data = PlayerData();
    return data && data->hasCoreDataProvider() ? data->coreDataProvider()->value.get() : nullptr;
}

}  // namespace

bool CoreAnalyticController::FirstTutorialsComplete() { return IsSet(FirstTutorialsCompleteKey); }
bool CoreAnalyticController::FirstElementMerged() { return IsSet(FirstElementMergedKey); }
bool CoreAnalyticController::CommodeSpawnerCreated() { return IsSet(CommodeSpawnerCreatedKey); }
int32_t CoreAnalyticController::LevelStartCount() { return platform::PlayerPrefs::GetInt(LevelStartCountKey, 0); }
void CoreAnalyticController::set_LevelStartCount(int32_t value) {
    platform::PlayerPrefs::SetInt(LevelStartCountKey, value);
}

// Null gives an empty id. The grade is appended without a separator, so "BerrySpawner" at grade 3
// becomes "BerrySpawner3"; SetBoardStateInfo later splits such ids with ParseId, so the two
// formats must stay in step.
std::string CoreAnalyticController::IdOf(const ASlotContent* content) {
    if (!content) return {};
    // The cast drops const just to call Layered(); the result is held as const and nothing but the
    // grade is read from it.
    const ILayered* layered = const_cast<ASlotContent*>(content)->Layered();
    return layered ? content->name() + std::to_string(layered->Layer()) : content->name();
}

void CoreAnalyticController::Awake() {
    AObject::Awake();
    Subscribe();
}

// Handlers are detached before the base class tears the object down, so no event reaches a
// half-destroyed controller.
void CoreAnalyticController::OnDestroy() {
    UnsubscribeEnergy();
    Unsubscribe();
    AObject::OnDestroy();
}

// Closes a session still open at quit, so that its closing record is sent. OnSessionStop clears
// _isStarted, and a quit with no open session sends nothing.
void CoreAnalyticController::OnApplicationQuit() {
    if (_isStarted) OnSessionStop(MergeExitReason::FoldToBackground);
}

// The flag keeps a second call from binding the handlers twice, which would count and send each
// event double. An event added here needs its counterpart in Unsubscribe, because the events are
// static and would go on calling a destroyed controller.
void CoreAnalyticController::Subscribe() {
    if (_subscribed) return;
    Project::FieldCreated() += platform::Bind(this, &CoreAnalyticController::OnSessionStart);
    Project::OnSessionStop() += platform::Bind(this, &CoreAnalyticController::OnSessionStop);
    Project::ContentMerged() += platform::Bind(this, &CoreAnalyticController::ContentMergedHandler);
    Project::DialogueActionComplete() += platform::Bind(this, &CoreAnalyticController::OnDialogueActionComplete);
    Project::OnLevelStart() += platform::Bind(this, &CoreAnalyticController::OnLevelStart);
    Project::ContentSpawned() += platform::Bind(this, &CoreAnalyticController::OnContentSpawned);
    Project::OnChestSpeedUp() += platform::Bind(this, &CoreAnalyticController::OnChestSpeedUp);
    Project::OnSlotPress() += platform::Bind(this, &CoreAnalyticController::OnSlotPress);
    Project::MergeToolUsed() += platform::Bind(this, &CoreAnalyticController::OnMergeToolUse);
    Project::OnSpawnerRunOut() += platform::Bind(this, &CoreAnalyticController::OnSpawnerRunOut);
    Project::OnSlotContentDestroyed() += platform::Bind(this, &CoreAnalyticController::OnSlotContentDestroyed);
    Project::OnChestCollected() += platform::Bind(this, &CoreAnalyticController::OnChestCollected);
    orders::OrdersAssistant::OnCompleteMergeOrder() += platform::Bind(this, &CoreAnalyticController::OnCompleteMergeOrder);
    ResourceCollector::OnResourceCollect() +=
        platform::Bind(this, &CoreAnalyticController::OnCollectResourceFromField);
    _subscribed = true;
}

// Builds each binding again from the same object and method to remove it, so every pair must match
// the one in Subscribe exactly.
void CoreAnalyticController::Unsubscribe() {
    if (!_subscribed) return;
    Project::FieldCreated() -= platform::Bind(this, &CoreAnalyticController::OnSessionStart);
    Project::OnSessionStop() -= platform::Bind(this, &CoreAnalyticController::OnSessionStop);
    Project::ContentMerged() -= platform::Bind(this, &CoreAnalyticController::ContentMergedHandler);
    Project::DialogueActionComplete() -= platform::Bind(this, &CoreAnalyticController::OnDialogueActionComplete);
    Project::OnLevelStart() -= platform::Bind(this, &CoreAnalyticController::OnLevelStart);
    Project::ContentSpawned() -= platform::Bind(this, &CoreAnalyticController::OnContentSpawned);
    Project::OnChestSpeedUp() -= platform::Bind(this, &CoreAnalyticController::OnChestSpeedUp);
    Project::OnSlotPress() -= platform::Bind(this, &CoreAnalyticController::OnSlotPress);
    Project::MergeToolUsed() -= platform::Bind(this, &CoreAnalyticController::OnMergeToolUse);
    Project::OnSpawnerRunOut() -= platform::Bind(this, &CoreAnalyticController::OnSpawnerRunOut);
    Project::OnSlotContentDestroyed() -= platform::Bind(this, &CoreAnalyticController::OnSlotContentDestroyed);
    Project::OnChestCollected() -= platform::Bind(this, &CoreAnalyticController::OnChestCollected);
    orders::OrdersAssistant::OnCompleteMergeOrder() -= platform::Bind(this, &CoreAnalyticController::OnCompleteMergeOrder);
    ResourceCollector::OnResourceCollect() -=
        platform::Bind(this, &CoreAnalyticController::OnCollectResourceFromField);
    _subscribed = false;
}

// A group already held means the handler is attached, so repeated session starts do not count
// energy twice. Without player data nothing is attached and the session's energy use goes
// uncounted.
void CoreAnalyticController::SubscribeEnergy() {
    if (_energyGroup) return;
    PlayerDataContext* data = PlayerData();
    if (!data) return;
    _energyGroup = data->GetGroup(PlayerDataMatcher::Energy());
    _energyGroup->OnEntityUpdated += platform::Bind(this, &CoreAnalyticController::OnEnergySessionChange);
}

// Clearing the pointer is what lets the next session attach again. Both OnSessionStop and
// OnDestroy call this, so a call with nothing attached does nothing.
void CoreAnalyticController::UnsubscribeEnergy() {
    if (!_energyGroup) return;
    _energyGroup->OnEntityUpdated -= platform::Bind(this, &CoreAnalyticController::OnEnergySessionChange);
    _energyGroup = nullptr;
}

// The id and the start time are set before anything is sent, since the opening record takes the id
// here and the closing record takes both in OnSessionStop.
void CoreAnalyticController::OnSessionStart() {
    _isStarted = true;
    _boardId = platform::Guid::NewGuid().ToString();
    _startSessionDate = platform::DateTime::Now();
    OpenBoardAnalyticData record(_boardId);
    SetBoardStateInfo(record);
    SubscribeEnergy();
    record.Send(true);
}

// Detaches from energy first, so energy used while the board is closed is not counted as spent on
// it. _boardId is left as it is and ties this record to the opening one.
void CoreAnalyticController::OnSessionStop(MergeExitReason reason) {
    UnsubscribeEnergy();
    CloseBoardAnalyticData record(_boardId, _startSessionDate, reason);
    SetBoardStateInfo(record);
    record.SetData(_orderCompleteCount, _mergeCount, _boosterUseCount, _energySpendCount, _bubbleDestroyedCount);
    record.Send();
    _isStarted = false;
}

// Fills the part shared by the opening and closing records. With no running board the slot counts
// stay 0, and with no data provider the spawner map starts out empty.
void CoreAnalyticController::SetBoardStateInfo(BoardAnalyticData& record) {
    int32_t emptyBlocks = 0;
    int32_t webElements = 0;
    RunTime* board = Board();
    if (board && board->SlotManager) {
        for (Slot* slot : board->SlotManager->GetAllActive()) {
            if (!slot || !slot->IsActiveSlot) continue;
            ACover* cover = slot->Cover.Get();
            // A slot adds to at most one of the two counts: an empty one has no cover, while the
            // other count needs a cover at grade 1.
            if (!slot->Block() && !cover) ++emptyBlocks;
            const ILayered* layered = cover ? cover->Layered() : nullptr;
            if (layered && layered->Layer() == 1) ++webElements;
        }
    }

    // The map is built in three passes: spawners the data provider lists, then how much each
    // produced, then those destroyed. The listing comes first because the later passes look for
    // its entries by name.
    SpawnerAnalyticMap spawners;
    if (ICoreDataProvider* core = CoreData()) {
        for (const auto& [name, grade] : core->GetAllSpawners()) {
            // Spawners of one name share an entry, with the cooldown and grade of the first
            // listed. Grades 2 and 4 of "BerrySpawner", in that order, give a count of 2 and a
            // grade of 2.
            if (spawners.ContainsKey(name)) {
                ++spawners[name].Count;
                continue;
            }
            SpawnerAnalyticData entry;
            entry.Count = 1;
            entry.Cooldown = core->GetActualCooldownFor(name);
            entry.Grade = grade;
            spawners.Add(name, entry);
        }
    }
    for (const auto& [id, count] : _spawnCounter) {
        int32_t grade = 0;
        const std::string name = MergeElementData::ParseId(id, grade);
        if (spawners.ContainsKey(name)) {
            spawners[name].ElementCount = count;
        } else {
            SpawnerAnalyticData& entry = spawners[id];
            entry.ElementCount = count;
            entry.Grade = grade;
        }
    }
    for (const auto& [id, count] : _destroyedSpawnersCounter) {
        int32_t grade = 0;
        const std::string name = MergeElementData::ParseId(id, grade);
        if (spawners.ContainsKey(name)) {
            // Destroyed spawners are no longer listed, so they are added back to the count: two
            // listed and one destroyed make 3.
            spawners[name].Count += count;
        } else {
            SpawnerAnalyticData& entry = spawners[name];
            entry.Count = count;
            entry.Grade = grade;
        }
    }
    record.AddBoardStateInfo(emptyBlocks, webElements, spawners);
}

// Counts drops and ignores refills: 20 to 15 adds 5, while 15 to 40 adds nothing and does not
// lower the total. An update whose old or new component is missing or of another type is skipped.
void CoreAnalyticController::OnEnergySessionChange(EnergyGroup*, PlayerDataEntity*, int,
                                                   platform::ecs::IComponent* previous,
                                                   platform::ecs::IComponent* current) {
    const auto* before = dynamic_cast<const Data::EnergyComponent*>(previous);
    const auto* after = dynamic_cast<const Data::EnergyComponent*>(current);
    if (!before || !after || after->value >= before->value) return;
    _energySpendCount += before->value - after->value;
}

// Content that is not an AMergeContent is ignored. The action carries the position in the
// collection as text, or "0" when the chains cannot be reached.
void CoreAnalyticController::ContentMergedHandler(ASlotContent* content) {
    auto* element = dynamic_cast<AMergeContent*>(content);
    if (!element) return;
    ++_mergeCount;
    int32_t number = 0;
    if (CollectionsManager* collections = Collections()) {
        bool isLast = false;
        number = collections->GetNumberInCollection(element->name(), element->Layer(), isLast);
    }
    CreateAction(ActionType::ContentMerged, 1, std::to_string(number), false);
    ContentSpawnedAnalyticData(IdOf(element), 1, ContentSpawnSource::Merge).Send();

    // The stored flag limits this milestone to one event per player's preferences, however many
    // such spawners are merged later.
    if (!CommodeSpawnerCreated() && element->name() == "CommodeSpawner") {
        platform::PlayerPrefs::SetInt(CommodeSpawnerCreatedKey, 1);
        GoodActionAnalyticData::Send(GoodActionAnalyticType::CreationCommodeSpawner);
    }
    // Merges made before the tutorial is finished do not use up this milestone; the first one
    // after it does.
    if (FirstTutorialsComplete() && !FirstElementMerged()) {
        GoodActionAnalyticData::Send(GoodActionAnalyticType::FirstMergeAction);
        platform::PlayerPrefs::SetInt(FirstElementMergedKey, 1);
    }
}

// Reports a press on a chest that still has time to run. The test uses the unrounded time, so a
// chest with half a second left is still reported, with 0 seconds.
void CoreAnalyticController::OnSlotPress(Slot* slot) {
    if (!slot) return;
    auto* chest = dynamic_cast<AChestSpawner*>(slot->Block());
    if (!chest || chest->SecondsToOpen() <= 0) return;
    MergeChestAnalyticData::SendOpen(IdOf(chest), Seconds(*chest), chest->GetLeftDropCount());
}

// Sends the index of each finished tutorial step until the one with index 2, which is itself sent
// and then sets the flag. From then on the check at the top stops further steps, also after a
// restart.
void CoreAnalyticController::OnDialogueActionComplete(DialogueStep* step) {
    auto* action = dynamic_cast<ActionInfo*>(step);
    if (!action || action->KindName() != "ActionDialog" || FirstTutorialsComplete()) return;
    GoodActionAnalyticData::SendCoreTutorial(action->ActionIndex);
    if (action->ActionIndex == 2) platform::PlayerPrefs::SetInt(FirstTutorialsCompleteKey, 1);
}

// The count is stored, so it runs on across launches, and the first and second start are each
// reported as the count passes 1 and 2.
void CoreAnalyticController::OnLevelStart(LevelRule*) {
    const int32_t count = LevelStartCount() + 1;
    set_LevelStartCount(count);
    if (count == 1) GoodActionAnalyticData::Send(GoodActionAnalyticType::StartMerge);
    if (count == 2) GoodActionAnalyticData::Send(GoodActionAnalyticType::SecondStartMerge);
}

// Counts under the spawner's id with its grade, so grades are kept apart until the snapshot. The
// three tests are independent: a chest dropped by another chest sends a placing event for itself
// and a use event for its source.
void CoreAnalyticController::OnContentSpawned(ASlotContent* content, ABlock* spawner, SpawnSource, int32_t) {
    if (!content || !spawner) return;
    const std::string spawnerId = IdOf(spawner);
    ++_spawnCounter[spawnerId];
    if (auto* element = dynamic_cast<AMergeContent*>(content))
        ContentSpawnedAnalyticData(spawnerId, IdOf(element), 1, ContentSpawnSource::Spawner).Send();
    if (auto* chest = dynamic_cast<AChestSpawner*>(content))
        MergeChestAnalyticData::SendPlacing(IdOf(chest), Seconds(*chest), chest->GetLeftDropCount());
    if (auto* chest = dynamic_cast<AChestSpawner*>(spawner))
        MergeChestAnalyticData::SendUse(spawnerId, Seconds(*chest), chest->GetLeftDropCount());
}

void CoreAnalyticController::OnChestSpeedUp(ABlock* block) {
    auto* chest = dynamic_cast<AChestSpawner*>(block);
    if (!chest) return;
    MergeChestAnalyticData::SendSpeedUp(IdOf(chest), Seconds(*chest), chest->GetLeftDropCount());
}

void CoreAnalyticController::OnCompleteMergeOrder(orders::OrderData* order) {
    if (!order) return;
    ++_orderCompleteCount;
    CreateAction(ActionType::CompleteOrder, 1, orders::OrderTypeName(order->OrderType), true);
}

// Coins alone are recorded, and a fractional amount is cut, so 2.7 is stored as 2.
void CoreAnalyticController::OnCollectResourceFromField(const Resource& resource) {
    if (resource.type != ResourceType::Coin) return;
    CreateAction(ActionType::CollectCoinsOnBoard, static_cast<int32_t>(std::trunc(resource.value)), "", true);
}

// The outcome is read from the tool, so LastUsageSuccess must be set before the event is raised. A
// failed use neither counts nor sends anything.
void CoreAnalyticController::OnMergeToolUse(ALiveContent* used) {
    auto* tool = dynamic_cast<AMergeTool*>(used);
    if (!tool || !tool->LastUsageSuccess) return;
    const std::string name = ToolName(tool);
    BoostUsedAnalyticData(name).Send();
    ++_boosterUseCount;
    CreateAction(ActionType::ToolsUse, 1, name, true);
}

// The name must match exactly; other spawners running out leave no action.
void CoreAnalyticController::OnSpawnerRunOut(ABlock* spawner) {
    if (spawner && spawner->name() == "PiggyBankSpawner") CreateAction(ActionType::DestroyPigOnBoard, 1, "", false);
}

void CoreAnalyticController::OnSlotContentDestroyed(ASlotContent* content) {
    if (!content) return;
    if (auto* bubble = dynamic_cast<ABubble*>(content)) {
        // A bubble that ran out of time leaves no trace here, so the count covers those destroyed
        // before expiry.
        if (bubble->IsExpired()) return;
        ++_bubbleDestroyedCount;
        CreateAction(ActionType::DestroyBubbleOnBoard, 1, bubble->name(), false);
        return;
    }
    // Kept by id until the next snapshot, which adds these to the spawners still listed.
    if (auto* spawner = dynamic_cast<ASpawner*>(content)) ++_destroyedSpawnersCounter[IdOf(spawner)];
}

void CoreAnalyticController::OnChestCollected(ABlock*) { CreateAction(ActionType::OpenBoxOnBoard, 1, "", false); }

}  // namespace game
