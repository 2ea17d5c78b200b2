/*
 * Stores quest and entry states as text names in fields of the Lua `Item` table and turns them
 * back into flags on reading. No state is cached here: each getter asks Lua again, so a value that
 * a script wrote directly is seen on the next call. The setters read the old state, write the new
 * one and raise the event only if the two differ. The list queries walk the `Item` elements, keep
 * those that IsQuest accepts and filter them by state mask or group.
 */
#include "platform/dialogue/QuestLog.h"

#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/Lua.h"
#include "platform/log/Log.h"
#include "platform/loop/Guarded.h"
#include "platform/text/Strings.h"

namespace platform::dialogue {
namespace {

// Typed Lua access turns the spaces into underscores: 2 gives "Entry 2 State" here, stored as
// Entry_2_State.
std::string EntryStateField(int32_t n) { return "Entry " + std::to_string(n) + " State"; }

}  // namespace

std::string_view QuestStateToString(QuestState state) {
    switch (state) {
        case QuestState::Active: return "active";
        case QuestState::Success: return "success";
        case QuestState::Failure: return "failure";
        case QuestState::Abandoned: return "abandoned";
        case QuestState::Grantable: return "grantable";
        case QuestState::ReturnToNPC: return "returnToNPC";
        // Combined flags end here too: Active | Success is 6, matches no case and reads
        // "unassigned".
        default: return "unassigned";
    }
}

QuestState StringToQuestState(std::string_view text) {
    for (QuestState s : kQuestStates)
        if (Strings::EqualsOrdinalIgnoreCase(text, QuestStateToString(s))) return s;
    if (Strings::EqualsOrdinalIgnoreCase(text, "done")) return QuestState::Success;
    return QuestState::Unassigned;
}

QuestLog::QuestLog(Lua& lua, const DialogueDatabase* database) : lua_(lua), database_(database) {}

void QuestLog::RegisterLuaFunctions() {
    // The lambda's parameter types drive the argument conversion: a script that leaves out the
    // state passes "", which sets the quest to unassigned.
    lua_.RegisterFunction("SetQuestState", [this](std::string quest, std::string state) {
        SetQuestState(quest, StringToQuestState(state));
    });
    lua_.RegisterFunction("CurrentQuestState",
                          [this](std::string quest) { return std::string(QuestStateToString(GetQuestState(quest))); });
    lua_.RegisterFunction("SetQuestEntryState", [this](std::string quest, int32_t n, std::string state) {
        SetQuestEntryState(quest, n, StringToQuestState(state));
    });
    lua_.RegisterFunction("CurrentQuestEntryState", [this](std::string quest, int32_t n) {
        return std::string(QuestStateToString(GetQuestEntryState(quest, n)));
    });
}

bool QuestLog::IsQuest(std::string_view quest) {
    if (database_) {
        const Item* item = database_->GetItem(quest);
        if (item) return item->IsQuest();
    }
    // Decides for elements the database does not hold. A missing "Is Item" is nil and so false,
    // which leaves "State" as the one field a script has to set.
    return !lua_.GetQuestField(quest, "State").isNil() && !lua_.GetQuestField(quest, "Is Item").asBool();
}

QuestState QuestLog::GetQuestState(std::string_view quest) {
    return StringToQuestState(lua_.GetQuestField(quest, "State").asString());
}

void QuestLog::SetQuestState(std::string_view quest, QuestState state) {
    // Has to be read before the write, or the comparison below would find equal states each time.
    // The write happens even for an equal state, so it can add a quest as unassigned without
    // raising the event.
    const QuestState old = GetQuestState(quest);
    lua_.SetQuestField(quest, "State", std::string(QuestStateToString(state)));
    if (old != state) AnnounceQuestState(quest);
}

void QuestLog::AnnounceQuestState(std::string_view quest) {
    // An own copy keeps the name valid while handlers run, even if one of them frees the text
    // behind the view.
    const std::string name(quest);
    if (!questStateChanged_.Empty()) Guarded([&] { questStateChanged_.Invoke(name); });
}

int32_t QuestLog::GetQuestEntryCount(std::string_view quest) {
    const int32_t n = lua_.GetQuestField(quest, "Entry Count").asInt();
    return n < 0 ? 0 : n;
}

QuestState QuestLog::GetQuestEntryState(std::string_view quest, int32_t entryNumber) {
    if (entryNumber < 1 || entryNumber > GetQuestEntryCount(quest)) return QuestState::Unassigned;
    return StringToQuestState(lua_.GetQuestField(quest, EntryStateField(entryNumber)).asString());
}

void QuestLog::SetQuestEntryState(std::string_view quest, int32_t entryNumber, QuestState state) {
    // Without this check the write would create a state field beyond "Entry Count", which
    // GetQuestEntryState refuses to read.
    if (entryNumber < 1 || entryNumber > GetQuestEntryCount(quest)) {
        Debug::LogWarning("Dialogue System: quest '" + std::string(quest) + "' has no entry " +
                          std::to_string(entryNumber));
        return;
    }
    const QuestState old = GetQuestEntryState(quest, entryNumber);
    lua_.SetQuestField(quest, EntryStateField(entryNumber), std::string(QuestStateToString(state)));
    if (old != state) AnnounceQuestState(quest);
}

std::string QuestLog::GetQuestEntry(std::string_view quest, int32_t entryNumber) {
    return lua_.GetQuestField(quest, "Entry " + std::to_string(entryNumber)).asString();
}

std::string QuestLog::GetQuestGroup(std::string_view quest) { return lua_.GetQuestField(quest, "Group").asString(); }

std::vector<std::string> QuestLog::GetAllQuests(QuestState mask) {
    std::vector<std::string> quests;
    for (const std::string& key : lua_.GetElementNames("Item")) {
        // The record's own name: the key has its spaces turned into underscores.
        const LuaResult name = lua_.GetQuestField(key, "Name");
        const std::string quest = name.isString() && !name.text.empty() ? name.text : key;
        if (!IsQuest(quest)) continue;
        if (HasFlag(mask, GetQuestState(quest))) quests.push_back(quest);
    }
    return quests;
}

std::vector<std::string> QuestLog::GetAllQuests(QuestState mask, std::string_view group) {
    std::vector<std::string> quests;
    // The group is compared before the move empties q. The match is case-sensitive, and an empty
    // group selects the quests without one.
    for (std::string& q : GetAllQuests(mask))
        if (GetQuestGroup(q) == group) quests.push_back(std::move(q));
    return quests;
}

std::vector<std::string> QuestLog::GetAllGroups() {
    std::vector<std::string> groups;
    // kAnyQuestState has its lowest bit set, which lets unassigned quests in; their value of 0 has
    // no bit of its own to match.
    for (const std::string& q : GetAllQuests(kAnyQuestState)) {
        std::string g = GetQuestGroup(q);
        if (g.empty()) continue;
        bool seen = false;
        for (const std::string& x : groups) seen = seen || x == g;
        if (!seen) groups.push_back(std::move(g));
    }
    return groups;
}

}  // namespace platform::dialogue
