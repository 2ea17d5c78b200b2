/*
 * Judges the bonus conditions, looks up one day's rewards and takes in a new remote table.
 * OverrideData puts a new object in Data and does not edit the old one, so whoever still holds the
 * earlier Ref keeps reading the earlier values.
 */
#include "activities/daily/DailyBonusConfig.h"

#include <utility>

#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/log/Log.h"
#include "services/config/RemoteTableReader.h"

namespace game {

bool DailyBonusConditions::IsTrue() const {
    // Answered first, so that a bonus without conditions needs no dialogue manager. With
    // conditions but no manager, the result is false.
    if (luaConditions.empty() && questConditions.empty()) return true;
    if (!platform::dialogue::DialogueManager::HasInstance()) return false;
    platform::dialogue::DialogueManager& manager = platform::dialogue::DialogueManager::Instance();
    for (const std::string& lua : luaConditions)
        if (!manager.lua().IsTrue(lua)) return false;
    for (const DailyBonusQuestCondition& quest : questConditions)
        if (!manager.questLog().IsQuestInStateMask(quest.questName,
                                                   static_cast<platform::dialogue::QuestState>(quest.questState)))
            return false;
    return true;
}

const ResourceList* DailuBonusConfigData::Day(int index) const {
    // The sign is tested before the cast, because -1 as size_t would become a huge index.
    if (index < 0 || index >= static_cast<int>(DailyBonusItems.size())) return nullptr;
    return &DailyBonusItems[static_cast<size_t>(index)];
}

bool DailyBonusConfig::OverrideData(std::string_view jsonData) {
    std::optional<DailuBonusConfigData> read = ReadRemoteTable<DailuBonusConfigData>(jsonData, "Daily bonus table");
    if (!read) return false;
    // False is kept for text that could not be read. With version 3 held, version 2 is ignored,
    // while 3 and 4 replace the table.
    if (Data && read->Version < Data->Version) return true;
    if (read->DailyBonusItems.size() < static_cast<size_t>(DailuBonusConfigData::DaysCount))
        platform::Debug::LogError("Daily bonus table: " + std::to_string(read->DailyBonusItems.size()) +
                                  " days of rewards instead of 7; the missing days grant nothing");
    Data = platform::MakeRef<DailuBonusConfigData>(std::move(*read));
    return true;
}

}  // namespace game
