/*
 * Runs the claim of the day's common reward from the tap to the saved result under one shared
 * lock. RecieveReward takes the lock and queues an action; once every chore is complete the action
 * builds and opens the reward window, whose callback, OnRewardRecieved, marks the day, raises the
 * event and saves. A ClaimRelease object shared by the action and the callback frees the lock if
 * the claim ends before that.
 */
#include "world_ui/tasks/DailyTaskRewardButton.h"

#include <memory>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/contexts/ActivitiesContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/SharedEntity.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "services/config/RemoteConfigs.h"
#include "activities/TaskActivityModels.h"

namespace game {

namespace {

// Class-wide, so it must reset with the runtime: a claim that never ended before a restart would
// otherwise block every later one.
struct RewardClaim {
    bool isLocked = false;
    int generation = 0;
};

RewardClaim& Claim() { return platform::StaticState<RewardClaim>::Get(); }

// Travels with the claim, from the queued action to the reward window's completion. Whichever
// holder drops it last without the window completing (the queued action dropped by a reset, a
// window that was never built) releases the lock, unless a newer claim holds it by then.
struct ClaimRelease {
    explicit ClaimRelease(int claim) : generation(claim) {}
    ClaimRelease(const ClaimRelease&) = delete;
    ClaimRelease& operator=(const ClaimRelease&) = delete;
    ~ClaimRelease() {
        // Checked first because the last holder can be destroyed when the shared state no longer
        // exists.
        if (!platform::StaticState<RewardClaim>::Exists()) return;
        // Say claim 1 completes and claim 2 takes the lock before the last holder of claim 1 goes:
        // 1 does not equal 2, so the lock stays with claim 2.
        if (Claim().generation == generation) Claim().isLocked = false;
    }
    const int generation;
};

DailyTasksTrackable* SavedDay() {
    TrackableConfig* saved = TrackableConfig::Saved();
    return saved ? saved->DailyTasks.get() : nullptr;
}

}  // namespace

void DailyTaskRewardButton::OnClickAction() {
    BaseButton::OnClickAction();
    if (DailyTasksTrackable* day = SavedDay()) RecieveReward(*day);
}

bool DailyTaskRewardButton::IsLocked() { return Claim().isLocked; }

void DailyTaskRewardButton::RecieveReward(const DailyTasksTrackable& trackable) {
    if (Claim().isLocked || ContextsFlags::NoActivities()) return;
    platform::Ref<IDailyTasksConfig> config;
    // Checked before the lock is taken, so a missing configuration leaves later taps free to try
    // again.
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::DailyTasks, config) || !config) {
        platform::Debug::LogWarning("The daily reward cannot be claimed: no daily-tasks configuration");
        return;
    }
    Claim().isLocked = true;
    auto release = std::make_shared<ClaimRelease>(++Claim().generation);
    // The trackable is copied into the action, which can run after the caller's reference has
    // ended. An early return inside needs no unlock of its own, since release goes with the
    // action.
    ActivitiesHelper::CreateWaiter(WaiterId, [config, trackable, release] {
        Contexts* contexts = Contexts::sharedInstance().get();
        if (!contexts) return;
        GameUIContext& ui = *contexts->gameUI();
        ResourceList rewards;
        rewards.elements = config->GetCommonReward(trackable);
        platform::Ref<IRewardWindowBuilder> builder = ui.rewardWindowBuilderFactory ? ui.CreateRewardWindow(rewards) : nullptr;
        if (!builder) {
            platform::Debug::LogWarning("The daily reward window cannot be built");
            return;
        }
        builder->AddToken(TitleToken)
            .AddWindowType(WindowType::DailyTaskReward)
            .AddCondition(&DailyTaskRewardButton::IsAllTaskCompleted)
            .AddCallback([release] { OnRewardRecieved(); });
        builder->Open();
    })->AddConditions(&DailyTaskRewardButton::IsAllTaskCompleted);
}

void DailyTaskRewardButton::OnRewardRecieved() {
    // Comes before the early return, so missing contexts cannot leave the lock held.
    Claim().isLocked = false;
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts) return;
    if (DailyTasksTrackable* day = SavedDay(); day && day->HasTasks() && day->IsCompleted()) {
        // The flag is set before the event goes out, because DailyTaskHUDButton reads the saved
        // day when it hears the event and hides itself on this flag.
        day->IsRewardRecieved = true;
        contexts->activities()->ReplaceDailyTaskEvent(DailyAction::RewardRecieved);
    }
    contexts->playerData()->Save(DataTypes::Resources | DataTypes::Events | DataTypes::Statistics);
}

bool DailyTaskRewardButton::IsAllTaskCompleted() {
    const DailyTasksTrackable* day = SavedDay();
    return day && day->HasTasks() && day->IsCompleted();
}

}  // namespace game
