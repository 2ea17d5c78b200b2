/*
 * Decides whether a reaction's condition holds by asking the dialogue manager about the Lua texts
 * and then the quests, stopping at the first that fails.
 */
#include "world/reactions/ReactionData.h"

#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"

namespace game {

bool ReactionCondition::IsTrue() const {
    if (luaConditions.empty() && questConditions.empty()) return true;
    // An empty condition has already passed; any other cannot be checked without a manager and
    // counts as not met.
    if (!platform::dialogue::DialogueManager::HasInstance()) return false;
    platform::dialogue::DialogueManager& manager = platform::dialogue::DialogueManager::Instance();
    for (const std::string& lua : luaConditions)
        if (!manager.lua().IsTrue(lua)) return false;
    for (const QuestCondition& quest : questConditions)
        if (!manager.questLog().IsQuestInStateMask(quest.questName, quest.questState)) return false;
    return true;
}

void ReactionData::SetQuestCondition(const std::vector<QuestCondition>& questConditions) {
    if (!conditions) conditions = platform::MakeRef<ReactionCondition>();
    conditions->questConditions = questConditions;
}

}  // namespace game
