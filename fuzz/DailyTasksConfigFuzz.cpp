// The daily-tasks table read from any text. Reading never throws; a text that cannot be read
// keeps the table in force; the lookups and the bands' search answer for whatever was read and
// always end; a table written and read again holds the same pools.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "activities_common/TrackableConfig.h"
#include "activities/daily/DailyTasksConfig.h"
#include "activities/daily/DailyTasksSystem.h"
#include "fuzz/FuzzSupport.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::LogCapture quiet;
    game::DailyTasksConfig table;
    const platform::Ref<game::DailyTasksConfigData> before = table.Data;
    const bool read = table.OverrideData(text);
    fuzz::Check(table.Data != nullptr, "the table lost its record");
    if (!read) {
        fuzz::Check(table.Data == before, "an unreadable text replaced the table");
        return 0;
    }
    const game::DailyTasksConfigData& config = *table.Data;
    std::vector<std::string> characters;
    game::DailyTasksTrackable day;
    for (const auto& entry : config.TasksByCharacters) {
        characters.push_back(entry.Key);
        for (const game::DailyTask& task : entry.Value.Tasks) {
            day.Tasks.push_back({task.ID, task.ActionType, entry.Key, false, false});
            (void)config.GetDescription(entry.Key, task.ID);
        }
    }
    for (const game::DailyTaskTrackable& task : day.Tasks) (void)config.GetTaskReward(task);
    (void)config.GetCommonRewardList(day);
    for (const game::PredefinedTasks& predefined : config.PredefinedTasks)
        for (const game::PredefinedTask& entry : predefined.Data) (void)config.GetTask(entry.Character, entry.TaskID);
    for (size_t i = 0; i < 3; ++i) (void)game::DailyTasksSystem::GenerateTask(config, characters, i, 0, 1000000);

    game::DailyTasksConfigData copy = config;
    const std::string written = platform::JsonUtility::ToJson(copy);
    game::DailyTasksConfig again;
    fuzz::Check(again.OverrideData(written), "a written table cannot be read back");
    fuzz::Check(again.Data->TasksByCharacters.Count() == config.TasksByCharacters.Count(), "the pools read back differ");
    fuzz::Check(again.Data->PredefinedTasks.size() == config.PredefinedTasks.size(), "the predefined days read back differ");
    return 0;
}
