/*
 * Answers lookups on the daily-tasks table: tasks by character and id, their rewards, portraits
 * and texts, and whether the activity may unlock. The reward methods build on each other, from
 * GetTask through GetSouls to the personal and the common reward. The lookups change nothing; new
 * data comes in through OverrideData, which swaps the whole table object at once.
 */
#include "activities/daily/DailyTasksConfig.h"

#include <utility>

#include "activities_common/TrackableConfig.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "services/config/RemoteTableReader.h"

namespace game {

namespace {

// Names must match exactly, and the first match wins; null when the character has no portrait.
platform::Ref<platform::Sprite> IconOf(const std::vector<std::pair<std::string, platform::Ref<platform::Sprite>>>& icons,
                                       const std::string& character) {
    for (const auto& [name, sprite] : icons)
        if (name == character) return sprite;
    return nullptr;
}

// The list holds one resource even when the amount is zero.
ResourceList SoulsList(double amount) {
    ResourceList list;
    list.elements.emplace_back(ResourceType::Souls, amount);
    return list;
}

}  // namespace

// The pointer leads into this table's own vector. OverrideData installs a new table, so a caller
// that keeps the pointer must also keep the Ref to the table it came from.
const DailyTask* DailyTasksConfigData::GetTask(const std::string& character, const std::string& taskID) const {
    const DailyTaskList* list = TasksByCharacters.Find(character);
    if (!list) return nullptr;
    for (const DailyTask& task : list->Tasks)
        if (task.ID == taskID) return &task;
    return nullptr;
}

int32_t DailyTasksConfigData::GetSouls(const std::string& character, const std::string& taskID) const {
    const DailyTask* task = GetTask(character, taskID);
    return task ? task->Souls : 0;
}

ResourceList DailyTasksConfigData::GetTaskReward(const DailyTaskTrackable& task) const {
    // A task the table no longer knows counts as 0 souls and so still earns the lowest reward of
    // 10; one of 150 souls earns 15.
    const int32_t souls = GetSouls(task.Character, task.ID);
    return SoulsList(souls <= 100 ? 10 : souls <= 200 ? 15 : 25);
}

// Whether the tasks are completed is not looked at here; the caller has to check that first, as
// the system's CheckCommonReward does. Tasks of 250, 150 and 50 souls give 450, and an unknown
// task adds nothing.
int32_t DailyTasksConfigData::GetSoulsForCommonReward(const DailyTasksTrackable& day) const {
    int32_t souls = 0;
    for (const DailyTaskTrackable& task : day.Tasks) souls += GetSouls(task.Character, task.ID);
    return souls;
}

ResourceList DailyTasksConfigData::GetCommonRewardList(const DailyTasksTrackable& day) const {
    return SoulsList(GetSoulsForCommonReward(day));
}

std::vector<Resource> DailyTasksConfigData::GetCommonReward(const DailyTasksTrackable& day) const {
    return GetCommonRewardList(day).elements;
}

bool DailyTasksConfigData::CheckCondition() const {
    // An empty condition has to be settled before the dialogue manager is asked for, because a
    // missing manager fails the check.
    if (Conditions.luaConditions.empty() && Conditions.questConditions.empty()) return true;
    if (!platform::dialogue::DialogueManager::HasInstance()) return false;
    platform::dialogue::DialogueManager& manager = platform::dialogue::DialogueManager::Instance();
    for (const std::string& lua : Conditions.luaConditions)
        if (!manager.lua().IsTrue(lua)) return false;
    // The number from the table is a bit mask of quest states, so one entry can accept several of
    // them.
    for (const DailyTasksQuestCondition& quest : Conditions.questConditions)
        if (!manager.questLog().IsQuestInStateMask(quest.questName,
                                                   static_cast<platform::dialogue::QuestState>(quest.questState)))
            return false;
    return true;
}

platform::Ref<platform::Sprite> DailyTasksConfigData::CharacterIcon(const std::string& character) const {
    return IconOf(CharacterIcons, character);
}

platform::Ref<platform::Sprite> DailyTasksConfigData::CharacterIconBig(const std::string& character) const {
    return IconOf(CharacterIconsBig, character);
}

std::string DailyTasksConfigData::GetDescription(const std::string& character, const std::string& taskID) const {
    const DailyTask* task = GetTask(character, taskID);
    if (!task) return {};
    std::string text;
    // The type's name becomes part of the token: ContentMerged without a parameter ends up at
    // "gui/ActionContentMergedAny".
    const std::string base = "gui/Action" + platform::EnumInfo<ActionType>::ToString(task->ActionType);
    // An absent term gives no text rather than a stand-in phrase.
    auto term = [](const std::string& token) {
        std::string found;
        LocalizationHelper::HasLocalization(token, found);
        return found;
    };
    const std::string& parameter = task->ActionParams.Parameter1;
    std::string value;
    switch (task->ActionType) {
        case ActionType::ContentMerged:
            if (parameter.empty()) return term(base + "Any");
            value = parameter;
            break;
        case ActionType::CompleteOrder:
            // Unlike merges and tools, an order without a parameter keeps the base text, and the
            // empty value just removes the placeholder from it.
            value = parameter.empty() ? std::string() : term(base + parameter);
            break;
        case ActionType::ToolsUse:
            if (parameter.empty()) return term(base + "Any");
            value = term("merge/info_name_" + parameter);
            break;
        default:
            return term(base);
    }
    text = term(base);
    // The search goes on behind the inserted value, so a value that itself contains "%xx%" is not
    // filled again and the loop ends.
    for (size_t at = text.find("%xx%"); at != std::string::npos; at = text.find("%xx%", at + value.size()))
        text.replace(at, 4, value);
    return text;
}

bool DailyTasksConfig::OverrideData(std::string_view jsonData) {
    std::optional<DailyTasksConfigData> read = ReadRemoteTable<DailyTasksConfigData>(jsonData, "Daily-tasks config");
    // Unreadable data leaves the current table in place.
    if (!read) return false;
    auto data = platform::MakeRef<DailyTasksConfigData>(std::move(*read));
    // The JSON carries no portraits, so they are copied over before the old table is let go.
    // Whoever still holds a Ref to the old table keeps reading the old values.
    data->CharacterIcons = Data->CharacterIcons;
    data->CharacterIconsBig = Data->CharacterIconsBig;
    Data = std::move(data);
    return true;
}

}  // namespace game
