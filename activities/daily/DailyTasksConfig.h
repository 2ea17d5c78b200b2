#pragma once
// The designers' daily-tasks table (remote kind DailyTasks): each character's pool of tasks, the
// fixed tasks of the first days and the activity's unlock condition, with the lookups the system
// and the task views read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Resource.h"
#include "core/data/StatisticAction.h"
#include "core/extensions/SerializableDictionary.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "services/config/ARemoteConfig.h"
#include "activities/TaskActivityModels.h"

namespace platform {
class Sprite;
}

namespace game {

struct DailyTaskTrackable;
class DailyTasksTrackable;

struct DailyTask {
    std::string ID;
    int32_t Souls = 0;
    ::game::ActionType ActionType = ::game::ActionType::None;
    ::game::ActionParams ActionParams;

    PLAT_RECORD(DailyTask, F(ID), F(Souls), F(ActionType), F(ActionParams))
};

struct DailyTaskList {
    std::vector<DailyTask> Tasks;

    PLAT_RECORD(DailyTaskList, F(Tasks))
};

struct PredefinedTask {
    std::string Character;
    std::string TaskID;

    PLAT_RECORD(PredefinedTask, F(Character), F(TaskID))
};

struct PredefinedTasks {
    std::vector<PredefinedTask> Data;

    PLAT_RECORD(PredefinedTasks, F(Data))
};

// A quest that must be in one of the states of the mask.
struct DailyTasksQuestCondition {
    std::string questName;
    int32_t questState = 0;

    PLAT_RECORD(DailyTasksQuestCondition, F(questName), F(questState))
};

// A dialogue condition: every Lua text true and every quest in its states; empty holds.
struct DailyTasksCondition {
    std::vector<std::string> luaConditions;
    std::vector<DailyTasksQuestCondition> questConditions;

    PLAT_RECORD(DailyTasksCondition, F(luaConditions), F(questConditions))
};

class DailyTasksConfigData final : public IDailyTasksConfig {
public:
    SerializableDictionary<std::string, DailyTaskList> TasksByCharacters;
    std::vector<::game::PredefinedTasks> PredefinedTasks;
    DailyTasksCondition Conditions;

    // Designer portraits by character name; not part of the table's JSON.
    std::vector<std::pair<std::string, platform::Ref<platform::Sprite>>> CharacterIcons, CharacterIconsBig;

    // The character's first task with the id; null for an unknown character or id.
    const DailyTask* GetTask(const std::string& character, const std::string& taskID) const;
    // The task's souls; 0 when not found.
    int32_t GetSouls(const std::string& character, const std::string& taskID) const;
    // 10 souls up to 100, 15 from 101 to 200, 25 from 201.
    ResourceList GetTaskReward(const DailyTaskTrackable& task) const;
    // The raw souls of the day's tasks summed.
    ResourceList GetCommonRewardList(const DailyTasksTrackable& day) const;
    int32_t GetSoulsForCommonReward(const DailyTasksTrackable& day) const;
    // The unlock condition, without an interactor.
    bool CheckCondition() const;

    platform::Ref<platform::Sprite> CharacterIcon(const std::string& character) const override;
    platform::Ref<platform::Sprite> CharacterIconBig(const std::string& character) const override;
    std::vector<Resource> GetCommonReward(const DailyTasksTrackable& day) const override;
    // "gui/Action" + the type's name, with "%xx%" filled for merges, orders and tools.
    std::string GetDescription(const std::string& character, const std::string& taskID) const override;

    PLAT_RECORD(DailyTasksConfigData, F(TasksByCharacters), F(PredefinedTasks), F(Conditions))
};

class DailyTasksConfig final : public AGoogleSheetRemoteConfig {
public:
    static constexpr const char* ConversationTutorial = "events/chores/cs_start";
    static constexpr const char* ConversationWelcome = "events/chores/cs_discus";
    static constexpr const char* ConversationDecor = "events/chores/cs_decor";
    static constexpr const char* ConversationRemind = "events/chores/cs_remind";
    static constexpr const char* LastTutorialStep = "DecorationStep6";

    platform::Ref<DailyTasksConfigData> Data = platform::MakeRef<DailyTasksConfigData>();

    ConfigType Type() const override { return ConfigType::DailyTasks; }
    platform::Ref<RemoteConfigData> Config() const override { return Data; }
    // Replaces the data wholesale; the portraits stay.
    bool OverrideData(std::string_view jsonData) override;
    void Clear() override { Data->TasksByCharacters.Clear(); }
};

}  // namespace game
