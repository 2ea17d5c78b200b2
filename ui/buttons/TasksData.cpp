/*
 * Finds a task button's setting by a linear search on quest-type flags, so the order of the list
 * decides between several matches.
 */
#include "ui/buttons/TasksData.h"

#include "platform/base/EnumInfo.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"

namespace game {

bool TasksData::TryToGetSetting(QuestType questType, TaskSetting& setting) const {
    const auto wanted = static_cast<int32_t>(questType);
    for (const TaskSetting& candidate : _settings) {
        // With wanted 3, a Type of 7 matches (7 & 3 is 3) and a Type of 1 does not (1 & 3 is 1).
        if ((static_cast<int32_t>(candidate.Type) & wanted) == wanted) {
            setting = candidate;
            return true;
        }
    }
    platform::Debug::LogError(platform::Format("TasksData not found settings for {0}", questType));
    return false;
}

}  // namespace game
