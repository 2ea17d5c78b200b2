/*
 * Maps events of the first play session to "prologue" milestones. The specialised senders
 * translate a step index, quest, conversation or step name into a milestone and go through Send,
 * which drops None and has the base flush. Only the merge-task counter is remembered, in the
 * stored preferences; the other senders keep no record, so calling one twice with the same
 * argument sends twice.
 */
#include "services/analytics/GoodActionAnalyticData.h"

#include "platform/prefs/Prefs.h"

namespace game {

GoodActionAnalyticData::GoodActionAnalyticData(GoodActionAnalyticType actionType)
    : AnalyticData(AnalyticsEvents::prologue), _actionType(actionType) {}

AnalyticParameters GoodActionAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyActionType, platform::Boxed(platform::ToString(_actionType)));
    return parameters;
}

void GoodActionAnalyticData::Send(GoodActionAnalyticType type) {
    // Stops before a record is built, so None never reaches the event stream through this path.
    if (type == GoodActionAnalyticType::None) return;
    GoodActionAnalyticData(type).AnalyticData::Send(true);
}

void GoodActionAnalyticData::SendCoreTutorial(int32_t actionIndex) {
    switch (actionIndex) {
        case 0: Send(GoodActionAnalyticType::FirstMergeTutorialStep); break;
        case 1: Send(GoodActionAnalyticType::SecondMergeTutorialStep); break;
        case 2: Send(GoodActionAnalyticType::ThirdMergeTutorialStep); break;
        default: break;
    }
}

void GoodActionAnalyticData::SendCompleteTask(const std::string& questName) {
    if (questName == "ch0/q1") Send(GoodActionAnalyticType::CompleteFirstQuest);
}

void GoodActionAnalyticData::SendCutsceneFinish(int32_t conversationId) {
    if (conversationId == 1) Send(GoodActionAnalyticType::Intro);
    else if (conversationId == 493) Send(GoodActionAnalyticType::FinishRepairTheLamp);
}

void GoodActionAnalyticData::SendTutorialStepComplete(const std::string& stepName) {
    if (stepName == "HintTaskButton") Send(GoodActionAnalyticType::TaskTutorial);
}

void GoodActionAnalyticData::SendCompleteMergeTask() {
    // This is the count before the current order, and a missing key reads as 0.
    const int32_t counter = platform::PlayerPrefs::HasKey(KeyPredefinedOrderCounter)
                                ? platform::PlayerPrefs::GetInt(KeyPredefinedOrderCounter)
                                : 0;
    // The count is stored on every call, even once the milestones have run out, so later orders
    // can't repeat them.
    platform::PlayerPrefs::SetInt(KeyPredefinedOrderCounter, counter + 1);
    // The old count is the offset from milestone 13: the first call reads 0 and sends 13, the
    // fourth reads 3 and sends 16, the fifth reads 4 and sends nothing. The four enum values must
    // therefore stay consecutive and in order.
    if (counter >= 0 && counter < 4)
        Send(static_cast<GoodActionAnalyticType>(static_cast<int32_t>(GoodActionAnalyticType::FirstMergeTaskComplete) +
                                                 counter));
}

void GoodActionAnalyticData::StartBuilding(const std::string&) {}
void GoodActionAnalyticData::SendClickQuestMarker(const std::string&) {}
void GoodActionAnalyticData::SendZoomStep(const std::string&) {}
void GoodActionAnalyticData::SendOpenZoomZone(const std::string&) {}

}  // namespace game
