/*
 * Runs the daily-tasks activity: it unlocks it, deals each day's tasks, reacts to completions and
 * pays the rewards. Initialize picks up the saved day and either goes on with it, turns it, or
 * leads in through the tutorial or welcome conversation. A task lives in two places tied by its
 * id, the saved day and a collector entry in the statistics; the completed collector brings it to
 * Execute, which queues its reward window. Rewards cut off by a restart are paid by
 * CheckPersonalReward. Delayed actions can outlive the system, so they either check _alive or work
 * from the saved state alone.
 */
#include "activities/daily/DailyTasksSystem.h"

#include <algorithm>
#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "activities/daily/DailyTasksConfig.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/DataTypes.h"
#include "core/data/StatisticData.h"
#include "core/extensions/IEnumarableExtensions.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/ActivitiesContext.h"
#include "core/generated/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "core/ui/UIServices.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "services/analytics/ProgressAnalyticData.h"
#include "services/config/RemoteConfigs.h"
#include "services/time/ServerTime.h"
#include "ui/config/ObjectView.h"
#include "ui/indicators/IndicatorView.h"
#include "activities_common/IDailyTaskIndicator.h"

namespace game {

namespace {

using IndicatorTable = std::vector<std::pair<std::string, platform::Handle<IndicatorView>>>;

// The indicators standing over characters, at most one entry per character. The table is static
// state, so successive systems share it.
struct IndicatorState {
    IndicatorTable table;
};

// Runs while the base class is being constructed, before _contexts is set, which is why it takes
// the contexts as a parameter and rejects null itself.
platform::Ref<platform::ecs::Collector<PlayerDataEntity>> CompletionCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->playerData()->CreateCollector({PlayerDataMatcher::ActionCollectorCompleted().Added()});
}

// Null while no day timer with a cooldown exists; callers have to test for it.
Cooldown* DayTimer(Contexts& contexts) {
    PlayerDataEntity* timer = contexts.playerData()->GetTimer(CooldownTypes::DailyTasks);
    return timer && timer->hasCooldown() ? timer->cooldown()->value.get() : nullptr;
}

// A missing timer counts the same as one at its default value: no day has been timed yet.
bool TimerIsDefault(Contexts& contexts) {
    PlayerDataEntity* timer = contexts.playerData()->GetTimer(CooldownTypes::DailyTasks);
    return !timer || !timer->hasCooldown() || !timer->cooldown()->value || timer->cooldown()->IsDefault();
}

StatisticData* Statistics(Contexts& contexts) {
    PlayerDataContext& playerData = *contexts.playerData();
    return playerData.hasStatisticData() ? playerData.statisticData()->value.get() : nullptr;
}

// The window manager; none before the UI registered it.
IWindowsController* Windows(Contexts& contexts) {
    return contexts.gameUI()->hasWindowsController() ? ContextsFlags::Windows(contexts) : nullptr;
}

// Adds the resources directly, without a window, and does not save; the callers save afterwards.
void Grant(Contexts& contexts, const ResourceList& list) {
    for (const Resource& resource : list.elements)
        ContextsResources::AddResource(contexts, resource, ResourceInfoChange(ResourceInfoCategory::DailyTaskReward, ""));
}

// Plays the conversation and calls `ended` when it is over. A title the database lacks, or one
// over before anyone listens, calls it at once so that the activity does not stall.
bool PlayConversation(const std::string& title) {
    // True means that a conversation is running whose end can be waited for. On false no end will
    // be reported, so WelcomeToTasks and CheckRemindCS carry out their closing step themselves.
    platform::Handle<platform::dialogue::ConversationController> controller =
        platform::dialogue::ConversationController::Instance();
    if (!controller || !controller->StartConversation(title)) {
        platform::Debug::LogError("The daily tasks' conversation \"" + title + "\" could not start; its step goes on without it.");
        return false;
    }
    return controller->isConversationActive();
}

// The reward windows showing, by task id: each pays its task, so the recovery leaves those. A
// window that ended, or whose builder is gone, no longer counts.
struct RewardWindows {
    std::vector<std::pair<std::string, std::weak_ptr<IRewardWindowBuilder>>> open;
};

// A reward on its way passes through two stages, first the queued action and then the open window.
// The action's id is built exactly as in RecievePersonalReward; if the two differed, a queued
// reward would be paid a second time by the recovery.
bool RewardPending(const std::string& taskID) {
    if (ActivitiesHelper::IsQueued(DailyTasksSystem::RewardActionPrefix + taskID)) return true;
    auto& open = platform::StaticState<RewardWindows>::Get().open;
    // Ended windows are dropped first, so that the search below finds only those that can still
    // pay.
    std::erase_if(open, [](const auto& entry) {
        platform::Ref<IRewardWindowBuilder> window = entry.second.lock();
        return !window || window->completed() || window->dropped();
    });
    return std::any_of(open.begin(), open.end(), [&taskID](const auto& entry) { return entry.first == taskID; });
}

DailyTasksTrackable* SavedDay(Contexts& contexts) {
    TrackableConfig* saved = TrackableConfig::Saved(contexts);
    return saved ? saved->DailyTasks.get() : nullptr;
}

// The pointer leads into the day's task vector and is valid only until that list changes.
DailyTaskTrackable* FindTask(DailyTasksTrackable& day, const std::string& taskID) {
    auto at = std::find_if(day.Tasks.begin(), day.Tasks.end(), [&taskID](const auto& task) { return task.ID == taskID; });
    return at == day.Tasks.end() ? nullptr : &*at;
}

// The task's reward was granted: the saved day marks it paid, whichever system runs now.
void MarkTaskPaid(Contexts& contexts, const std::string& taskID) {
    // The completed flag matters when the day has turned meanwhile: a new, still open task with
    // the same id must not be marked as paid.
    if (DailyTasksTrackable* day = SavedDay(contexts))
        for (DailyTaskTrackable& task : day->Tasks)
            if (task.IsCompleted && task.ID == taskID) task.IsRewardRecieved = true;
    contexts.playerData()->Save(DataTypes::Resources | DataTypes::Events);
}

// The deferred reward of a completed task. It may run long after the system that queued it is
// gone (the routine host outlives every scene), so it reads the saved day and the table as they
// are now; what it cannot pay is left unpaid for the recovery at the next start.
void OpenTaskReward(const platform::Ref<Contexts>& contexts, const DailyTaskTrackable& queued) {
    const std::string id = queued.ID;
    DailyTasksTrackable* day = SavedDay(*contexts);
    if (!day) {
        platform::Debug::LogWarning("The reward of the daily task \"" + id + "\" is dropped: the day's state is gone.");
        return;
    }
    // A task no longer in the list belongs to a day that has turned: nothing else would pay it.
    const DailyTaskTrackable* task = FindTask(*day, id);
    if (task && (!task->IsCompleted || task->IsRewardRecieved)) {
        platform::Debug::Log("The reward of the daily task \"" + id + "\" is dropped: it was paid already.");
        return;
    }
    platform::Ref<DailyTasksConfigData> config;
    if (!RemoteConfigs::TryGetConfigByType(contexts.get(), ConfigType::DailyTasks, config) || !config) {
        platform::Debug::LogWarning("The reward of the daily task \"" + id +
                                    "\" waits for the next start: there is no daily-tasks table.");
        return;
    }
    // When the day has turned, the queued copy still names the character and the id, which is what
    // the reward is looked up by.
    ResourceList reward = config->GetTaskReward(task ? *task : queued);
    reward.Info = ResourceInfoChange(ResourceInfoCategory::DailyTaskReward, "");
    platform::Ref<IRewardWindowBuilder> builder = contexts->gameUI()->CreateRewardWindow(reward);
    if (!builder) {
        platform::Debug::LogWarning("The reward of the daily task \"" + id + "\" waits for the next start: no reward window.");
        return;
    }
    // Noted before the window opens, so that RewardPending sees it from the start. The entry is
    // weak and does not keep the window's builder alive.
    platform::StaticState<RewardWindows>::Get().open.emplace_back(id, builder);
    // The callback holds the contexts and the id rather than the system, because the window may be
    // completed after the system is gone.
    builder->AddWindowType(WindowType::DailyTaskReward)
        .AddToken(DailyTasksSystem::RewardTitleToken)
        .AddCallback([contexts, id] { MarkTaskPaid(*contexts, id); });
    builder->Open();
}

}  // namespace

// The collector is built from the parameter before the parameter is moved into _contexts, as base
// classes are initialised first. _alive is a life token: waiters hold it weakly and see it expire
// when the system is destroyed.
DailyTasksSystem::DailyTasksSystem(platform::Ref<Contexts> contexts, bool isCore)
    : ReactiveSystem(CompletionCollector(contexts)),
      _contexts(std::move(contexts)),
      _isCore(isCore),
      _alive(std::make_shared<bool>(true)) {}

// Takes back the subscriptions that are bound to this object. Waiters still queued are not
// cancelled; they find _alive expired and return.
DailyTasksSystem::~DailyTasksSystem() {
    UnsubscribeDayEnd();
    UnsubscribeTutorialSteps();
    if (_welcomeSubscribed || _remindSubscribed) {
        if (auto controller = platform::dialogue::ConversationController::Instance()) {
            controller->conversationEnded() -= platform::Bind(this, &DailyTasksSystem::OnConversatioEnd);
            controller->conversationEnded() -= platform::Bind(this, &DailyTasksSystem::RemindOnConversatioEnd);
        }
    }
}

IndicatorTable& DailyTasksSystem::Indicators() { return platform::StaticState<IndicatorState>::Get().table; }

// Completions are ignored until the activity has started.
bool DailyTasksSystem::Filter(PlayerDataEntity* entity) {
    (void)entity;
    return _trackable && _trackable->IsStarted;
}

// Picks the activity's path from the saved state. The core scene only continues an activity that
// has started; the tutorial, the welcome and the reminder are left to the other scene.
void DailyTasksSystem::Initialize() {
    TrackableConfig* saved = TrackableConfig::Saved(*_contexts);
    // Before the activities' state is loaded there is nothing to run.
    if (!saved) return;
    if (!saved->DailyTasks) saved->DailyTasks = platform::MakeRef<DailyTasksTrackable>();
    // Shared with the saved config, so changes made through _trackable are what the next save of
    // the events writes.
    _trackable = saved->DailyTasks;
    _contexts->activities()->ReplaceDailyTaskEvent(DailyAction::None);
    if (!RemoteConfigs::TryGetConfigByType(_contexts.get(), ConfigType::DailyTasks, _config) || !_config) {
        platform::Debug::Log("No daily-tasks table; the activity waits.");
        return;
    }
    // The unlock condition counts only before the start; an activity that is under way goes on
    // even if the condition no longer holds.
    if (!_trackable->IsStarted && !_config->CheckCondition()) return;

    if (_trackable->IsStarted) {
        EnablePanel();
        if (_isCore) SubscribeDayEnd();
        Cooldown* timer = DayTimer(*_contexts);
        // The day ran out while the game was closed. StartNewTasks builds the new day's views
        // itself, so nothing else is left to do here.
        if (timer && timer->IsComplete()) {
            StartNewTasks();
            return;
        }
        GenerateView();
        if (!_isCore) CheckRemindCS();
        CheckPersonalReward();
        return;
    }
    if (_isCore) return;
    if (_trackable->IsTutorialCompleted)
        WelcomeToTasks();
    else
        StartTutorial();
}

// Outside the core scene the day's end is subscribed here, and Deactivate takes it back.
// _trackable is set by Initialize, so an earlier call subscribes nothing.
void DailyTasksSystem::Activate() {
    ReactiveSystem::Activate();
    if (!_isCore && _trackable && _trackable->IsStarted) SubscribeDayEnd();
}

void DailyTasksSystem::Deactivate() {
    UnsubscribeDayEnd();
    ReactiveSystem::Deactivate();
}

// The flag keeps one handler on the timer even though both Initialize and Activate can lead here.
// Without a timer it stays false, so a later call can still subscribe.
void DailyTasksSystem::SubscribeDayEnd() {
    Cooldown* timer = DayTimer(*_contexts);
    if (!timer || _dayEndSubscribed) return;
    timer->OnTimerComplete += platform::Bind(this, &DailyTasksSystem::OnDayEnd);
    _dayEndSubscribed = true;
}

void DailyTasksSystem::UnsubscribeDayEnd() {
    if (!_dayEndSubscribed) return;
    // Cleared first, so the system counts as unsubscribed even if the timer no longer exists.
    _dayEndSubscribed = false;
    if (!_contexts || !_contexts->playerData()->HasTimer(platform::EnumInfo<CooldownTypes>::ToString(CooldownTypes::DailyTasks)))
        return;
    if (Cooldown* timer = DayTimer(*_contexts)) timer->OnTimerComplete -= platform::Bind(this, &DailyTasksSystem::OnDayEnd);
}

// Covers a day that ends while the game is running; one that ended before is noticed in
// Initialize.
void DailyTasksSystem::OnDayEnd() { StartNewTasks(); }

void DailyTasksSystem::EnablePanel() {
    GameUIEntity* entity = _contexts->gameUI()->GetEntityWithUIActivator(SoulsPanel);
    if (!entity || !entity->hasUIActivator()) return;
    const platform::Handle<IUIActivator>& ui = entity->uIActivator()->activator;
    if (ui && !ui->IsActive()) ui->SetActiveUI(true);
}

// Queues the opening conversation and, at once, starts to listen for finished tutorial steps. The
// conversation waits half a second and for the default meta scene.
void DailyTasksSystem::StartTutorial() {
    if (ContextsFlags::NoActivities()) return;
    ActivitiesHelper::CreateWaiter(TutorialActionID, [this, alive = std::weak_ptr<bool>(_alive)] {
        // Has to come before any use of this, because the system may have been destroyed while the
        // action waited.
        if (alive.expired()) return;
        EnablePanel();
        PlayConversation(DailyTasksConfig::ConversationTutorial);
    })->AddDelay(0.5f).AddScene(SceneNames::DefaultMetaScene);
    // _stepsContexts serves both as the subscribed flag and as the contexts to unsubscribe from.
    if (_stepsContexts) return;
    // Kept in a member because the same delegate is needed again to remove it from the group.
    _onStepFinished = [this](platform::ecs::Group<MetaDataEntity>*, MetaDataEntity* entity, int, platform::ecs::IComponent*) {
        OnTutorialStepFinished(entity);
    };
    _stepsContexts = _contexts;
    _contexts->metaData()->GetGroup(MetaDataMatcher::TutorialStepFinishTrigger())->OnEntityAdded += _onStepFinished;
}

void DailyTasksSystem::UnsubscribeTutorialSteps() {
    if (!_stepsContexts) return;
    _stepsContexts->metaData()->GetGroup(MetaDataMatcher::TutorialStepFinishTrigger())->OnEntityAdded -= _onStepFinished;
    _stepsContexts = nullptr;
}

// Called for each step that finishes, so steps other than the last are passed over. The open
// windows are hidden before the decor conversation begins.
void DailyTasksSystem::OnTutorialStepFinished(MetaDataEntity* entity) {
    if (!entity || !entity->hasTutorialStepFinishTrigger() ||
        entity->tutorialStepFinishTrigger()->step != DailyTasksConfig::LastTutorialStep)
        return;
    if (IWindowsController* windows = Windows(*_contexts)) windows->HideAllWindows();
    PlayConversation(DailyTasksConfig::ConversationDecor);
}

void DailyTasksSystem::WelcomeToTasks() {
    if (ContextsFlags::NoActivities()) return;
    ActivitiesHelper::CreateWaiter(WelcomeActionID, [this, alive = std::weak_ptr<bool>(_alive)] {
        if (alive.expired()) return;
        // A conversation that cannot run must not hold up the activity, so its closing step is
        // called directly.
        if (!PlayConversation(DailyTasksConfig::ConversationWelcome)) {
            OnConversatioEnd({});
            return;
        }
        // Subscribed only once the conversation is known to be running, and remembered so that the
        // handler can be taken off again.
        platform::dialogue::ConversationController::Instance()->conversationEnded() +=
            platform::Bind(this, &DailyTasksSystem::OnConversatioEnd);
        _welcomeSubscribed = true;
    })->AddDelay(0.8f).AddScene(SceneNames::DefaultMetaScene);
}

void DailyTasksSystem::OnConversatioEnd(platform::Handle<platform::GameObject> actor) {
    (void)actor;
    // Taken off at the first call, since the event belongs to the shared controller and would also
    // report later conversations.
    if (_welcomeSubscribed) {
        _welcomeSubscribed = false;
        if (auto controller = platform::dialogue::ConversationController::Instance())
            controller->conversationEnded() -= platform::Bind(this, &DailyTasksSystem::OnConversatioEnd);
    }
    // Starting twice would turn the day a second time and replace the tasks just dealt.
    if (!_trackable || _trackable->IsStarted) return;
    _trackable->IsStarted = true;
    StartNewTasks();
}

// Turns the day, and the order matters. The common reward is judged on the old tasks, the old
// collector entries go before new ones are added, and the timer and the task choice read DaysCount
// before it is raised. On the first day DaysCount is 0, which selects predefined day 0, and it is
// 1 afterwards. The event comes last, so its listeners find the new day complete and saved.
void DailyTasksSystem::StartNewTasks() {
    if (!_trackable || !_config) return;
    CheckCommonReward();
    ClearPreviousTasks();
    TimerToNextDay();
    AddNewTasks();
    GenerateView();
    // These flags belong to a day; clearing them lets the new one earn its common reward and show
    // its reminder.
    _trackable->IsRewardRecieved = false;
    _trackable->IsRemind = false;
    ++_trackable->DaysCount;
    // The day's timer and the day's common reward live in the resource save: without it a restart
    // finds the new day's tasks with the old day's timer run out, and turns the day again.
    _contexts->playerData()->Save(DataTypes::Events | DataTypes::Statistics | DataTypes::Resources);
    _contexts->activities()->ReplaceDailyTaskEvent(DailyAction::TasksStarted);
}

void DailyTasksSystem::CheckCommonReward() {
    // An empty day counts as complete but has earned nothing.
    if (_trackable->IsRewardRecieved || !_trackable->HasTasks() || !_trackable->IsCompleted()) return;
    // Marked before the grant. StartNewTasks clears the mark again after the new tasks are in
    // place.
    _trackable->IsRewardRecieved = true;
    Grant(*_contexts, _config->GetCommonRewardList(*_trackable));
}

void DailyTasksSystem::RemoveCollector(ActionType type, const std::string& id) {
    StatisticData* statistics = Statistics(*_contexts);
    if (!statistics) return;
    // The list for the action type stays even when it becomes empty. CheckPersonalReward relies on
    // that: a list without the task's entry tells it that the task was completed.
    if (CollectorActionData* collector = statistics->Collectors.Find(type))
        std::erase_if(collector->Params, [&id](const CollectorActionParams& entry) { return entry.ID == id; });
}

// Must run while the old list is still there, as the types, ids and characters are read from it,
// and before AddNewTasks, because a task dealt again under the same id would lose its new
// collector entry.
void DailyTasksSystem::ClearPreviousTasks() {
    for (DailyTaskTrackable& task : _trackable->Tasks) {
        task.IsCompleted = false;
        RemoveCollector(task.Type, task.ID);
        RemoveView(task);
    }
}

// Sets the end of the day that is starting. Without an earlier timer it is 24 hours from now;
// after that, days end at noon server time.
void DailyTasksSystem::TimerToNextDay() {
    const platform::DateTime now = ServerTime::Now();
    platform::DateTime end;
    if (TimerIsDefault(*_contexts)) {
        end = now.AddDays(1);
    } else {
        platform::DateTime date = now.Date();
        // On a later day 09:30 gives today at 12:00, while 12:00 or 15:00 gives tomorrow at 12:00.
        // With DaysCount 0 the end is noon tomorrow even in the morning, so the first day is not
        // cut short.
        if (now.Hour() >= 12 || _trackable->DaysCount == 0) date = date.AddDays(1);
        end = date.AddHours(12);
    }
    Cooldown& timer =
        _contexts->playerData()->SetTimer(platform::EnumInfo<CooldownTypes>::ToString(CooldownTypes::DailyTasks), end);
    // In hours: from 09:30 to noon this is 2.5.
    timer.Duration = (end - now).TotalHours();
}

// Picks a random task worth min to max souls, both included, for the character at position i. If
// that character has none, it changes places with the next one, and the swap stays in the caller's
// list. The caller must therefore read characters[i] after the call. Null when there is no such
// position or neither character has a fitting task.
const DailyTask* DailyTasksSystem::GenerateTask(const DailyTasksConfigData& config, std::vector<std::string>& characters,
                                                size_t i, int32_t min, int32_t max) {
    auto inBand = [&](size_t at) {
        std::vector<const DailyTask*> found;
        if (const DailyTaskList* list = config.TasksByCharacters.Find(characters[at]))
            for (const DailyTask& task : list->Tasks)
                if (task.Souls >= min && task.Souls <= max) found.push_back(&task);
        return found;
    };
    if (i >= characters.size()) return nullptr;
    std::vector<const DailyTask*> found = inBand(i);
    // Each of the two characters is tried once: swapping back and forth would never end.
    if (found.empty() && i + 1 < characters.size()) {
        // For i = 1 the character from position 2 is tried now, and the one that did not fit gets
        // its turn in the next band.
        std::swap(characters[i], characters[i + 1]);
        found = inBand(i);
    }
    if (found.empty()) return nullptr;
    // The upper bound is exclusive, so the size itself is never drawn.
    return found[static_cast<size_t>(platform::EngineRandom::Range(0, static_cast<int32_t>(found.size())))];
}

void DailyTasksSystem::AddNewTasks() {
    _trackable->Tasks.clear();
    // With three predefined days, DaysCount 0, 1 and 2 use them and random tasks begin at 3. A
    // negative count is treated as 0.
    const auto day = static_cast<size_t>(std::max(_trackable->DaysCount, 0));
    if (day < _config->PredefinedTasks.size()) {
        for (const PredefinedTask& entry : _config->PredefinedTasks[day].Data) {
            const DailyTask* task = _config->GetTask(entry.Character, entry.TaskID);
            if (!task) {
                platform::Debug::LogError("The predefined day " + std::to_string(day) + " names the unknown task \"" +
                                          entry.TaskID + "\" of \"" + entry.Character + "\"; it is left out.");
                continue;
            }
            AddNewTask(*task, entry.Character);
        }
        // A predefined day is not topped up with random tasks, even when some of its entries were
        // left out.
        return;
    }
    std::vector<std::string> characters;
    for (const auto& entry : _config->TasksByCharacters) characters.push_back(entry.Key);
    // The shuffle decides which character gets which band. Swaps in GenerateTask only reorder the
    // list, so a random day gives no character two tasks.
    IEnumarableExtensions::Shuffle(characters);
    const std::pair<int32_t, int32_t> bands[] = {{200, 1000000}, {100, 199}, {0, 99}};
    // With fewer than three characters the surplus bands get a null task, and characters[i] is not
    // touched for them.
    for (size_t i = 0; i < 3; ++i) {
        const DailyTask* task = GenerateTask(*_config, characters, i, bands[i].first, bands[i].second);
        if (task) AddNewTask(*task, characters[i]);
    }
}

// Registers the task twice under one id: as a collector entry that counts the player's actions,
// and as a task of the saved day. Execute matches a completion to the day by this id.
void DailyTasksSystem::AddNewTask(const DailyTask& task, const std::string& character) {
    PlayerDataContext& playerData = *_contexts->playerData();
    if (!playerData.hasStatisticData() || !playerData.statisticData()->value)
        playerData.ReplaceStatisticData(platform::MakeRef<StatisticData>());
    StatisticData& statistics = *playerData.statisticData()->value;
    // The index operator creates the list for an action type that is used for the first time.
    statistics.Collectors[task.ActionType].Params.emplace_back(task.ID, task.ActionParams.Count,
                                                               task.ActionParams.Parameter1,
                                                               task.ActionParams.Parameter2);
    DailyTaskTrackable day;
    day.ID = task.ID;
    day.Type = task.ActionType;
    day.Character = character;
    _trackable->Tasks.push_back(std::move(day));
}

void DailyTasksSystem::Execute(std::vector<PlayerDataEntity*>& entities) {
    // Tried again here because Initialize may have run before the table was there.
    if (!_config && !RemoteConfigs::TryGetConfigByType(_contexts.get(), ConfigType::DailyTasks, _config)) _config = nullptr;
    if (!_config) {
        // The collector entries stay complete, so the recovery pays these tasks at a start with
        // the table.
        if (!entities.empty())
            platform::Debug::LogWarning("Daily-task completions wait for the next start: there is no daily-tasks table.");
        return;
    }
    for (PlayerDataEntity* entity : entities) {
        if (!entity->hasActionCollectorCompleted()) continue;
        // Copied, since handling the completion may change the entity.
        const std::string id = entity->actionCollectorCompleted()->id;
        // By position and checked again each time: a completion's listeners may change the day.
        for (size_t i = 0; _trackable && i < _trackable->Tasks.size(); ++i)
            if (!_trackable->Tasks[i].IsCompleted && _trackable->Tasks[i].ID == id) OnCompleteTask(_trackable->Tasks[i]);
    }
}

// Records the completion and queues the reward. The task is flagged before the progress is
// measured, so the analytics include it. The save comes before the reward is queued: if the game
// ends in between, the saved day shows a task without a collector entry that is not yet paid,
// which is what CheckPersonalReward looks for.
void DailyTasksSystem::OnCompleteTask(DailyTaskTrackable& task) {
    RemoveView(task);
    RemoveCollector(task.Type, task.ID);
    task.IsCompleted = true;
    // A copy: the event's listeners may change the list the task lives in.
    const DailyTaskTrackable done = task;
    DailyTaskProgressAnalyticData(done.ID, _trackable->GetProgressValue()).Send();
    _contexts->playerData()->Save(DataTypes::Events | DataTypes::Statistics);
    _contexts->activities()->ReplaceDailyTaskEvent(DailyAction::TaskCompleted);
    RecievePersonalReward(done);
}

// The action captures the contexts and a copy of the task, not the system, so it can still pay
// after the scene has changed. It may also start in the core scene.
void DailyTasksSystem::RecievePersonalReward(const DailyTaskTrackable& task) {
    ActivitiesHelper::CreateWaiter(RewardActionPrefix + task.ID, [contexts = _contexts, copy = task] {
        OpenTaskReward(contexts, copy);
    })->CanStartInCore(true).AddDelay(0.3f);
}

void DailyTasksSystem::OnTaskRewardRecieved(const std::string& taskID) {
    // Only the task whose window completed: another may still wait for its own window, and the
    // recovery at the next start skips paid tasks.
    if (_trackable) MarkTaskPaid(*_contexts, taskID);
}

// Pays completed tasks whose reward did not get through before, directly and without a window.
void DailyTasksSystem::CheckPersonalReward() {
    if (_trackable->Tasks.empty()) return;
    StatisticData* statistics = Statistics(*_contexts);
    bool paid = false;
    for (DailyTaskTrackable& task : _trackable->Tasks) {
        // Without a list for the action type, a missing entry would prove nothing, so the task is
        // left alone.
        if (!statistics || !statistics->Collectors.Find(task.Type)) continue;
        const CollectorActionParams* entry = statistics->FindEntry(task.Type, task.ID);
        // An entry that is still counting means the task is open. A completed entry was left by
        // Execute when it had no table, and a missing one was removed by OnCompleteTask; both are
        // owed unless already marked as paid.
        if ((entry && !entry->IsCompleted()) || task.IsRewardRecieved) continue;
        // Its reward is still on its way: the queued action or the open window pays it.
        if (RewardPending(task.ID)) continue;
        task.IsCompleted = true;
        task.IsRewardRecieved = true;
        Grant(*_contexts, _config->GetTaskReward(task));
        paid = true;
    }
    if (paid) _contexts->playerData()->Save(DataTypes::Resources | DataTypes::Events);
}

// Queues one reminder a day while tasks are open and the end of the day is near, but not too near.
void DailyTasksSystem::CheckRemindCS() {
    if (_trackable->IsRemind || ContextsFlags::NoActivities()) return;
    if (_trackable->IsCompleted()) return;
    Cooldown* timer = DayTimer(*_contexts);
    if (!timer) return;
    const platform::TimeSpan left = timer->DateTime() - ServerTime::Now();
    const int hours = left.Hours();
    // With 7 h 59 min or 15 min left the reminder comes; with 8 h or 14 min it does not.
    if (hours > 7 || (hours == 0 && left.Minutes() < 15)) return;
    ActivitiesHelper::CreateWaiter(RemindActionID, [this, alive = std::weak_ptr<bool>(_alive)] {
        if (alive.expired()) return;
        // The notebook still opens and the reminder still counts as shown when the conversation
        // cannot run.
        if (!PlayConversation(DailyTasksConfig::ConversationRemind)) {
            RemindOnConversatioEnd({});
            return;
        }
        platform::dialogue::ConversationController::Instance()->conversationEnded() +=
            platform::Bind(this, &DailyTasksSystem::RemindOnConversatioEnd);
        _remindSubscribed = true;
    })->AddDelay(0.9f).AddScene(SceneNames::DefaultMetaScene);
}

void DailyTasksSystem::RemindOnConversatioEnd(platform::Handle<platform::GameObject> actor) {
    (void)actor;
    // Taken off first, so that the end of a later conversation does not open the notebook again.
    if (_remindSubscribed) {
        _remindSubscribed = false;
        if (auto controller = platform::dialogue::ConversationController::Instance())
            controller->conversationEnded() -= platform::Bind(this, &DailyTasksSystem::RemindOnConversatioEnd);
    }
    if (IWindowsController* windows = Windows(*_contexts))
        windows->Show(WindowType::NotebookWindow, nullptr, WindowSource::Default);
    // Set and saved once the reminder is over, so a restart on the same day does not repeat it;
    // StartNewTasks clears it.
    _trackable->IsRemind = true;
    _contexts->playerData()->Save(DataTypes::Events);
}

// Puts an indicator over characters that have an open task. Calling it again adds only what is
// missing, because characters already in the table are skipped.
void DailyTasksSystem::GenerateView() {
    IndicatorTable& indicators = Indicators();
    for (const DailyTaskTrackable& task : _trackable->Tasks) {
        if (task.IsCompleted) continue;
        if (std::any_of(indicators.begin(), indicators.end(), [&task](const auto& e) { return e.first == task.Character; }))
            continue;
        CharacterEntity* character = _contexts->character()->ById(task.Character);
        // A character that is not in the scene gets no indicator and no table entry, so a later
        // call can still add it.
        if (!character || !character->hasView() || !character->view()->view) continue;
        platform::Handle<platform::GameObject> object =
            _contexts->gameUI()->CreateIndicator(IndicatorType::CharacterTask, platform::Vector3{});
        platform::Handle<IndicatorView> view = object ? object->GetComponent<IndicatorView>() : platform::Handle<IndicatorView>();
        if (!view) continue;
        if (auto* marker = dynamic_cast<IDailyTaskIndicator*>(view.Get())) marker->SetTrackable(task);
        // Passing false keeps the local placement, so the indicator sits relative to the character
        // instead of at its old world position.
        object->transform()->SetParent(character->view()->view->transform(), false);
        // A canvas drawn in the world needs the scene's camera; it is assigned only if one is
        // registered.
        if (platform::Handle<platform::Canvas> canvas = object->GetComponent<platform::Canvas>())
            if (_contexts->input()->hasCamera()) canvas->worldCamera = _contexts->input()->camera()->value;
        indicators.emplace_back(task.Character, view);
    }
}

// Finds the indicator by the task's character, not by its id, as the table holds one for each
// character. The entry is erased even when its object is already gone, so that GenerateView can
// place a new one.
void DailyTasksSystem::RemoveView(const DailyTaskTrackable& task) {
    IndicatorTable& indicators = Indicators();
    auto at = std::find_if(indicators.begin(), indicators.end(), [&task](const auto& e) { return e.first == task.Character; });
    if (at == indicators.end()) return;
    if (at->second) at->second->Kill();
    indicators.erase(at);
}

}  // namespace game
