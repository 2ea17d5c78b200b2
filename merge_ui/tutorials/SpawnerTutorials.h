#pragma once
// The lessons of the reward spawner: the one-time spawner's first element it hands out, and
// the first-aid kit.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "merge_ui/tutorial/ATutorial.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {

class ActionInfo;
class AMergeContent;
class RewardsSpawner;
class Slot;

// What both reward-spawner lessons share: the spawner found once, and the gate before a step.
class ARewardSpawnerLesson : public ATutorial {
protected:
    // The spawner, or none when the board has none or a step may not start now.
    RewardsSpawner* PrepareStart();
    bool QueueHolds(std::string_view name) const;
    // A free cell near the reward spawner.
    bool HasFreeSlotNearSpawner() const;
    // Shows the step with its end condition; these lessons leave CurrentStep alone.
    bool ShowLesson(const std::vector<platform::Ref<ActionInfo>>& actions, std::string_view stepKey,
                    std::function<bool()> condition, bool closeWindows);

    platform::Handle<RewardsSpawner> _rewardSpawner;
};

class OneTimeSpawnerTutorial : public ARewardSpawnerLesson {
public:
    static constexpr std::string_view TutorShowedKey1 = "OneTimeSpawner1";
    static constexpr std::string_view TutorShowedKey2 = "OneTimeSpawner2";
    static constexpr std::string_view Token1 = "onetime_spawner_1";
    static constexpr std::string_view Token2 = "onetime_spawner_2";
    static constexpr std::string_view TargetElement = "MerchantsVanElement";

    void ProjectSubscribe() override {}
    void ProjectUnsubscribe() override {}
    bool IsCompleted() override;
    bool TryStartInternal() override;

    bool TryStartFirstStep();
    bool TryStartSecondStep();
    bool FirstStepCompleteCondition();
    bool CompleteConditionSecond();

private:
    std::vector<platform::Handle<AMergeContent>> _contents;
    std::vector<platform::Handle<Slot>> _contentSlots;
};

class RewardSpawnerTutorial : public ARewardSpawnerLesson {
public:
    static constexpr std::string_view TutorShowedKey = "RewardSpawner";
    static constexpr std::string_view FirstAidKitRewardTutorialKey = "FirstAidKitRewardTutorial";
    static constexpr std::string_view FirstAidKitTutorialKey = "FirstAidKitTutorial";
    static constexpr std::string_view FirstAidKit = "FirstAidKitSpawner";

    void ProjectSubscribe() override;
    void ProjectUnsubscribe() override;
    bool IsCompleted() override;
    bool TryStartInternal() override;

private:
    void RewardReceivedHandler(const std::string& name, int32_t layer);
    bool TryStartSpawnerStep();
    bool TryStartKitRewardStep();
    bool TryStartKitStep();
};

}  // namespace game
