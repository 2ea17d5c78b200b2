#include "world/quests/QuestsStatesSystem.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/data/DataTypes.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/ui/UIServices.h"
#include "services/analytics/GoodActionAnalyticData.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exception.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDPanel.h"
#include "ui/indicators/IndicatorView.h"
#include "world/buildings/BuildingsControlSystem.h"
#include "world/buildings/IBuilding.h"
#include "world/objects/WorldHelper.h"
#include "world/quests/ITaskButton.h"
#include "world/quests/QuestHelper.h"

namespace game {

namespace {

namespace dialogue = platform::dialogue;

constexpr DataTypes ClosingSave =
    static_cast<DataTypes>(static_cast<int32_t>(DataTypes::Characters) | static_cast<int32_t>(DataTypes::Logic) |
                           static_cast<int32_t>(DataTypes::World) | static_cast<int32_t>(DataTypes::Resources));

platform::Ref<platform::ecs::Collector<MetaDataEntity>> QuestChangeCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->metaData()->CreateCollector({MetaDataMatcher::QuestStateChanged().Added()});
}

dialogue::QuestLog& QuestLog() { return dialogue::DialogueManager::Instance().questLog(); }

// The building world entity a quest's condition names, or none.
WorldEntity* FindBuilding(const std::string& buildingId) {
    WorldEntity* entity = nullptr;
    if (buildingId.empty()) return nullptr;
    if (!WorldHelper::TryToGetWorldEntity(buildingId, WorldMatcher::Building(), entity))
        return nullptr;
    return entity;
}

IBuilding* BuildingOf(WorldEntity* entity) { return entity && entity->hasBuilding() ? entity->building()->target.Get() : nullptr; }

// The start has set the quest's step on its building (it pays first): the step's state is set
// while the building does not stand in it yet.
bool StepStarted(const IBuilding* building, const QuestBuildingCondition& condition) {
    return building && building->BuildingState() == condition.buildingState &&
           building->CurrentState() != condition.buildingState;
}

}  // namespace

QuestsStatesSystem::QuestsStatesSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(QuestChangeCollector(contexts)), _contexts(std::move(contexts)) {
    ApplyPresent();
}

QuestsStatesSystem::~QuestsStatesSystem() { StopUpdateLeftPanel(); }

bool QuestsStatesSystem::Filter(MetaDataEntity* entity) { return entity->hasQuestStateChanged(); }

void QuestsStatesSystem::Execute(std::vector<MetaDataEntity*>& entities) {
    for (MetaDataEntity* entity : entities)
        if (entity->hasQuestStateChanged()) Apply(entity);
}

void QuestsStatesSystem::Activate() {
    ReactiveSystem::Activate();
    ApplyPresent();
}

void QuestsStatesSystem::ApplyPresent() {
    // The collector is cleared first so a change already taken here is not applied twice.
    Clear();
    for (MetaDataEntity* entity : _contexts->metaData()->GetGroup(MetaDataMatcher::QuestStateChanged())->GetEntities())
        if (entity->hasQuestStateChanged()) Apply(entity);
}

void QuestsStatesSystem::Initialize() {
    for (const std::string& questName : QuestLog().GetAllQuests(dialogue::QuestState::Grantable)) {
        QuestBuildingCondition condition;
        if (!QuestHelper::TryGetBuildingCondition(questName, condition)) continue;
        IBuilding* building = BuildingOf(FindBuilding(condition.buildingId));
        if (building && building->CurrentState() == condition.buildingState)
            QuestLog().SetQuestState(questName, dialogue::QuestState::Success);
    }
}

void QuestsStatesSystem::TearDown() {
    for (MetaDataEntity* quest : QuestHelper::GetActiveQuests()) quest->Destroy();
    addedQuests.clear();
    removedQuests.clear();
    StopUpdateLeftPanel();
}

void QuestsStatesSystem::Apply(MetaDataEntity* entity) {
    const std::string questName = entity->hasQuestName() ? entity->questName()->value : std::string();
    const QuestStateChanged change = entity->questStateChanged()->change;
    entity->RemoveQuestStateChanged();
    switch (change) {
        case QuestStateChanged::eNone:
            CreateIcon(entity);
            CheckWorkers(entity);
            break;
        case QuestStateChanged::eAdded:
            addedQuests.push_back(questName);
            CheckWorkers(entity);
            StartUpdateLeftPanel(!_contexts->metaData()->isStayQuestActive());
            break;
        case QuestStateChanged::eGrantable: StartQuest(questName); break;
        case QuestStateChanged::eSuccess: OnSuccessQuest(questName); break;
    }
}

IndicatorType QuestsStatesSystem::GetIndicatorType(QuestType type) {
    switch (type) {
        case QuestType::Plot: return IndicatorType::Task;
        case QuestType::Injury: return IndicatorType::InjuryTask;
        case QuestType::Work: return IndicatorType::Building;
        default: return IndicatorType::Task;
    }
}

bool QuestsStatesSystem::CanShowIndicators() {
    platform::Handle<HUD> hud = HUD::Instance();
    // Without a HUD there is no panel to wait for.
    if (!hud || !hud->LeftPanel) return false;
    return hud->LeftPanel->Status() != ElementStatus::Shown;
}

void QuestsStatesSystem::CreateIcon(MetaDataEntity* entity) {
    if (!entity || entity->hasQuestIcon() || !entity->hasQuestScene()) return;
    PlayerDataContext& playerData = *_contexts->playerData();
    if (!playerData.hasActiveLocation() || playerData.activeLocation()->value != entity->questScene()->value) return;
    const std::string& questName = entity->questName()->value;
    const platform::Vector3 position = QuestHelper::GetQuestPosition(questName);
    const IndicatorType kind = GetIndicatorType(entity->hasQuestType() ? entity->questType()->value : QuestType::SimpleAction);
    // A work quest's icon is an indicator of its own at the quest's position too; the
    // building shows its step with its own marker once the quest has started it.
    platform::Handle<platform::GameObject> icon = _contexts->gameUI()->CreateIndicator(kind, position);
    if (!icon) return;
    // A template without a quest marker still stands on the location; it only opens nothing.
    if (platform::Handle<ITaskButton> marker = icon->GetComponent<ITaskButton>()) marker->SetTask(questName);
    entity->AddQuestIcon(icon, position);
}

void QuestsStatesSystem::RemoveQuestIcon(MetaDataEntity* entity) {
    if (!entity || !entity->hasQuestIcon()) return;
    const std::string& questName = entity->questName()->value;
    for (const auto& queued : removedQuests)
        if (queued.first == questName) return;
    removedQuests.emplace_back(questName, entity->questIcon()->value);
}

void QuestsStatesSystem::CheckWorkers(MetaDataEntity* entity) {
    if (!entity || !entity->hasQuestName()) return;
    const std::string target = dialogue::DialogueManager::Instance().lua().GetVariable("Target").asString();
    if (target.empty()) return;
    PlayerDataEntity* timer = _contexts->playerData()->GetTimer(entity->questName()->value);
    CharacterEntity* character = _contexts->character()->ById(target);
    if (!timer || !character || !timer->hasCooldown() || !timer->cooldown()->value) return;
    platform::Ref<Cooldown> cooldown = timer->cooldown()->value;
    character->ReplaceWorkCooldown(cooldown);
    // The character is found again by id: it may be gone when the timer ends. The contexts are
    // held weakly: the timer is theirs, and a strong hold would keep them alive with it.
    const platform::WeakRef<Contexts> weak = _contexts;
    cooldown->OnTimerComplete += [weak, target] {
        const platform::Ref<Contexts> contexts = weak.lock();
        if (!contexts) return;
        CharacterEntity* worker = contexts->character()->ById(target);
        if (worker && worker->hasWorkCooldown()) worker->RemoveWorkCooldown();
    };
}

void QuestsStatesSystem::StartQuest(const std::string& questName) {
    MetaDataEntity* entity = nullptr;
    if (!QuestHelper::IsCanCompleteQuest(questName) || !QuestHelper::GetQuestEntity(questName, entity)) return;

    // A building quest whose building is missing would pay and then fail to start, holding the
    // save lock for good: check before anything is paid or locked, and keep the icon.
    QuestBuildingCondition condition;
    const bool hasBuilding = QuestHelper::TryGetBuildingCondition(questName, condition);
    if (hasBuilding && !BuildingOf(FindBuilding(condition.buildingId))) {
        platform::Debug::LogError("can not start building. building " + condition.buildingId + " not found");
        return;
    }
    // Nor may it start without its minions: it needs some, and as many free as the minion call
    // will look for. Otherwise it stays grantable, unpaid, with its icon.
    if (hasBuilding && !BuildingsControlSystem::HasWorkersFor(FindBuilding(condition.buildingId))) {
        platform::Debug::LogError("can not start building " + condition.buildingId + ". needs " +
                                  std::to_string(QuestHelper::GetMignonCountForObject(FindBuilding(condition.buildingId))) +
                                  " free minions");
        return;
    }

    // A building quest stays grantable through its step: taken up again while the step waits for
    // the lock or is in work, it has been paid for and goes on as it is. A step started but not
    // yet in work (its minions on their way, or saved so when the lock was let go early) is
    // signalled again without paying: a signal to minions already under way changes nothing.
    if (std::find(_starting->begin(), _starting->end(), questName) != _starting->end()) return;
    const IBuilding* target = hasBuilding ? BuildingOf(FindBuilding(condition.buildingId)) : nullptr;
    if (target && target->InWork()) return;
    const bool paid = StepStarted(target, condition);

    RemoveQuestIcon(entity);
    StartUpdateLeftPanel(false);
    _starting->push_back(questName);
    // The step holds no pointer to the system: the lock may be granted after a tear-down. Nor
    // does it hold the contexts, which keep the request until the lock is granted.
    const platform::WeakRef<Contexts> weak = _contexts;
    _contexts->playerData()->LockSave([weak, starting = _starting, questName, hasBuilding, condition, paid] {
        starting->erase(std::remove(starting->begin(), starting->end(), questName), starting->end());
        const platform::Ref<Contexts> contexts = weak.lock();
        if (!contexts) return;
        if (!paid) {
            if (!ContextsFlags::NoCost()) QuestHelper::SpendResources(questName);
            std::optional<ResourceList> rewards;
            QuestHelper::AddReward(questName, rewards);
        }
        if (!hasBuilding) {
            CompleteQuest(questName);
            return;
        }
        WorldEntity* buildingEntity = FindBuilding(condition.buildingId);
        IBuilding* building = BuildingOf(buildingEntity);
        if (!building) {
            // Gone between the check and the lock: the lock taken here goes, so saves go on.
            platform::Debug::LogError("can not start building. building " + condition.buildingId + " not found");
            contexts->playerData()->UnlockSave(nullptr);
            return;
        }
        buildingEntity->ReplaceBuildingSignal(BuildingSignal::StartWork);
        building->set_BuildingState(condition.buildingState);
    });
}

void QuestsStatesSystem::CompleteQuest(const std::string& questName) {
    QuestLog().SetQuestState(questName, dialogue::QuestState::Success);
}

void QuestsStatesSystem::OnSuccessQuest(const std::string& questName) {
    OnSuccessQuestStatistic(questName);
    MetaDataEntity* entity = nullptr;
    if (QuestHelper::GetQuestEntity(questName, entity)) {
        RemoveQuestIcon(entity);
        entity->Destroy();
    }
    StartQuestConversation(questName);
    StartUpdateLeftPanel(false);
}

void QuestsStatesSystem::OnSuccessQuestStatistic(const std::string& questName) {
    MetaDataEntity* entity = nullptr;
    if (QuestHelper::GetQuestEntity(questName, entity) && entity->hasQuestType()) {
        PlayerDataContext& playerData = *_contexts->playerData();
        const QuestType type = entity->questType()->value;
        playerData.CreateAction(ActionType::CompleteQuest, 1, questName, platform::EnumInfo<QuestType>::ToString(type))
            ->set_isStatistic(true);
        if (type == QuestType::SimpleAction || type == QuestType::MagicAction)
            playerData.CreateAction(ActionType::CompleteSimpleQuest, 1, "", "");
        else if (type == QuestType::Building)
            playerData.CreateAction(ActionType::CompleteDecorationQuest, 1, "", "");
    }
    GoodActionAnalyticData::SendCompleteTask(questName);
}

void QuestsStatesSystem::StartQuestConversation(const std::string& questName) {
    std::string conversation;
    if (QuestHelper::TryGetQuestConversation(questName, conversation) &&
        QuestHelper::CanStartByGroup(questName, "ConversationCondition")) {
        if (platform::Handle<dialogue::ConversationController> controller = dialogue::ConversationController::Instance()) {
            // The conversation releases the save lock at its end when it is marked to.
            controller->StartConversation(conversation);
            return;
        }
    }
    WorldHelper::CameraOrto(2.0f, 1.0f);
    _contexts->playerData()->SaveForce(ClosingSave, nullptr);
    _contexts->playerData()->UnlockSave(nullptr);
}

void QuestsStatesSystem::StartUpdateLeftPanel(bool needWait) {
    if (!needWait && _updateRunning) StopUpdateLeftPanel();
    if (_updateRunning) return;
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) return;
    _updateRunning = true;
    updateLeftPanelCoroutine = host->StartCoroutine(UpdateLeftPanel(needWait));
}

void QuestsStatesSystem::StopUpdateLeftPanel() {
    if (_updateRunning && updateLeftPanelCoroutine)
        if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(updateLeftPanelCoroutine);
    updateLeftPanelCoroutine = {};
    _updateRunning = false;
}

platform::Routine QuestsStatesSystem::UpdateLeftPanel(bool needWait) {
    if (needWait) {
        auto waiting = [] { return CanShowIndicators(); };
        co_yield platform::WaitWhile(waiting);
    }
    while (!removedQuests.empty()) {
        platform::Handle<platform::GameObject> icon = removedQuests.front().second;
        removedQuests.erase(removedQuests.begin());
        if (!icon) continue;
        if (platform::Handle<IndicatorView> view = icon->GetComponent<IndicatorView>())
            view->Kill();
        else
            platform::Object::Destroy(icon);
    }
    while (!addedQuests.empty()) {
        const std::string questName = addedQuests.front();
        addedQuests.erase(addedQuests.begin());
        MetaDataEntity* entity = nullptr;
        if (!QuestHelper::GetQuestEntity(questName, entity)) continue;
        CreateIcon(entity);
        if (!entity->hasQuestIcon() || !entity->questIcon()->value) continue;
        if (platform::Handle<IndicatorView> view = entity->questIcon()->value->GetComponent<IndicatorView>())
            view->ShowAnimation();
        SharedAudioCalls::PlayAudioClip(TAudio::task_on);
    }
    _updateRunning = false;
    updateLeftPanelCoroutine = {};
}

}  // namespace game
