#pragma once
// The designer's game triggers: what to do when a building starts or finishes its work, when a
// quest changes state and when a tutorial step ends. The game trigger system runs the actions
// when the matching trigger component is added.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/meta/MetaDataTypes.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"

namespace game {

enum class TriggerActionType : int32_t {
    StartQuest = 0,
    SkipTutorial = 1,
    SetUIActive = 2,
    StartConversation = 3
};
PLATFORM_ENUM(TriggerActionType, StartQuest, SkipTutorial, SetUIActive, StartConversation)

// Only the fields the type uses are read.
struct TriggerAction {
    TriggerActionType type = TriggerActionType::StartQuest;
    std::string questName;
    std::string uiElement;  // the key of a UI activator
    bool isActive = false;
    std::string conversation;  // a conversation title

    PLAT_RECORD(TriggerAction, F(type), F(questName), F(uiElement), F(isActive), F(conversation))
};

struct BuildingGameTrigger {
    std::string buildingName;
    BuildingState state = BuildingState::State1;
    std::vector<TriggerAction> actions;

    PLAT_RECORD(BuildingGameTrigger, F(buildingName), F(state), F(actions))
};

struct QuestGameTrigger {
    std::string questName;
    QuestStateChanged state = QuestStateChanged::eNone;
    std::vector<TriggerAction> actions;

    PLAT_RECORD(QuestGameTrigger, F(questName), F(state), F(actions))
};

struct TutorialEndTrigger {
    std::string tutorialStep;
    std::vector<TriggerAction> actions;

    PLAT_RECORD(TutorialEndTrigger, F(tutorialStep), F(actions))
};

class CustomTriggerConfig {
public:
    std::vector<BuildingGameTrigger> startBuildingTriggers;
    std::vector<BuildingGameTrigger> finishBuildingTimerTriggers;
    std::vector<QuestGameTrigger> questTriggers;
    std::vector<TutorialEndTrigger> tutorialEndTriggers;

    // The asset read from its designer JSON; malformed text is logged (naming `where`) and gives
    // an asset with no triggers.
    static platform::Ref<CustomTriggerConfig> FromJson(std::string_view json, std::string_view where);

    PLAT_RECORD(CustomTriggerConfig, F(startBuildingTriggers), F(finishBuildingTimerTriggers),
                F(questTriggers), F(tutorialEndTriggers))
};

}  // namespace game
