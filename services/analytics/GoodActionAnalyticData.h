#pragma once
// The "prologue" analytics event: a milestone of the player's first steps, always flushed at once.

#include <cstdint>
#include <string>

#include "platform/base/EnumInfo.h"
#include "services/analytics/AnalyticData.h"

namespace game {

enum class GoodActionAnalyticType : int32_t {
    None = 0,
    FirstLaunch = 1,
    Intro = 2,
    TaskTutorial = 3,
    StartMerge = 4,
    FirstMergeTutorialStep = 5,
    SecondMergeTutorialStep = 6,
    ThirdMergeTutorialStep = 7,
    FirstMergeAction = 8,
    CompleteOrder = 9,
    CompleteFirstQuest = 10,
    FinishRepairTheLamp = 11,
    SecondStartMerge = 12,
    FirstMergeTaskComplete = 13,
    SecondMergeTaskComplete = 14,
    ThirdMergeTaskComplete = 15,
    ForthMergeTaskComplete = 16,
    CreationCommodeSpawner = 17,
};
PLATFORM_ENUM(GoodActionAnalyticType, None, FirstLaunch, Intro, TaskTutorial, StartMerge, FirstMergeTutorialStep,
              SecondMergeTutorialStep, ThirdMergeTutorialStep, FirstMergeAction, CompleteOrder, CompleteFirstQuest,
              FinishRepairTheLamp, SecondStartMerge, FirstMergeTaskComplete, SecondMergeTaskComplete,
              ThirdMergeTaskComplete, ForthMergeTaskComplete, CreationCommodeSpawner)

class GoodActionAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeyActionType = "action_type";
    // The count of completed scripted orders, kept in the stored preferences.
    static constexpr const char* KeyPredefinedOrderCounter = "predefined_order_counter";

    explicit GoodActionAnalyticData(GoodActionAnalyticType actionType);

    // "action_type": the milestone's name.
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::prologue; }

    // Sends the milestone and flushes; None sends nothing.
    static void Send(GoodActionAnalyticType type);
    // Board tutorial steps 0, 1 and 2; other indexes send nothing.
    static void SendCoreTutorial(int32_t actionIndex);
    // CompleteFirstQuest for the quest "ch0/q1"; any other quest sends nothing.
    static void SendCompleteTask(const std::string& questName);
    // Intro for cut-scene 1, FinishRepairTheLamp for 493; any other sends nothing.
    static void SendCutsceneFinish(int32_t conversationId);
    // TaskTutorial for the step "HintTaskButton".
    static void SendTutorialStepComplete(const std::string& stepName);
    // Counts a completed scripted order; the first four send milestones 13 to 16.
    static void SendCompleteMergeTask();
    // Accepted and ignored.
    static void StartBuilding(const std::string& name);
    static void SendClickQuestMarker(const std::string& name);
    static void SendZoomStep(const std::string& name);
    static void SendOpenZoomZone(const std::string& name);

private:
    GoodActionAnalyticType _actionType;
};

}  // namespace game
