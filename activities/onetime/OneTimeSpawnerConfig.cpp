/*
 * Searches the event chain in table order, tests the activity's unlock condition and swaps in a
 * newly read table. The lookups return pointers into Items, so a result is good only while that
 * data object lives and its list is unchanged.
 */
#include "activities/onetime/OneTimeSpawnerConfig.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "services/config/RemoteTableReader.h"

namespace game {

const OneTimeSpawnerItem* OneTimeSpawnerConfigData::GetCurrent(const std::string& id) const {
    for (const OneTimeSpawnerItem& item : Items)
        if (item.ID == id) return &item;
    return nullptr;
}

const OneTimeSpawnerItem* OneTimeSpawnerConfigData::GetNextElement(const std::vector<std::string>& completed,
                                                                   const std::string& last) const {
    if (last.empty()) return Items.empty() ? nullptr : &Items.front();
    auto isCompleted = [&](const std::string& id) {
        return std::find(completed.begin(), completed.end(), id) != completed.end();
    };
    bool lastFound = false;
    for (const OneTimeSpawnerItem& item : Items) {
        // The test comes before the mark is set, so the entry matching `last` is not returned by
        // its own match. With A, B, C in the chain, A and C completed and `last` = C, nothing
        // follows C here and the pass below gives B.
        if (lastFound && !isCompleted(item.ID)) return &item;
        if (item.ID == last) lastFound = true;
    }
    if (!lastFound) return nullptr;
    // One more pass from the start; it may come back to `last` itself when that one failed.
    for (const OneTimeSpawnerItem& item : Items)
        if (!isCompleted(item.ID)) return &item;
    return nullptr;
}

bool OneTimeSpawnerConfigData::CanStart() const {
    // An empty condition holds even without a dialogue manager; a non-empty one then fails,
    // because nothing can evaluate it.
    if (Conditions.luaConditions.empty() && Conditions.questConditions.empty()) return true;
    if (!platform::dialogue::DialogueManager::HasInstance()) return false;
    platform::dialogue::DialogueManager& manager = platform::dialogue::DialogueManager::Instance();
    for (const std::string& lua : Conditions.luaConditions)
        if (!manager.lua().IsTrue(lua)) return false;
    for (const OneTimeSpawnerQuestCondition& quest : Conditions.questConditions)
        if (!manager.questLog().IsQuestInStateMask(quest.questName,
                                                   static_cast<platform::dialogue::QuestState>(quest.questState)))
            return false;
    return true;
}

bool OneTimeSpawnerConfig::OverrideData(std::string_view jsonData) {
    std::optional<OneTimeSpawnerConfigData> read =
        ReadRemoteTable<OneTimeSpawnerConfigData>(jsonData, "One-time spawner config");
    if (!read) return false;
    // A new object replaces the old one instead of being edited in place, so a holder of the
    // previous Ref keeps a whole table.
    Data = platform::MakeRef<OneTimeSpawnerConfigData>(std::move(*read));
    return true;
}

}  // namespace game
