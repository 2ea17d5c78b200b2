#pragma once
// The quest log: quest and entry states kept in the Lua `Item` table ("State", "Entry_n_State"
// as text names), so saved item data carries them. A quest is a database item that is not an
// item ("Is Item" false), or any element of `Item` that a script added.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/dialogue/Fwd.h"

namespace platform::dialogue {

// Flags, so that several states can be asked for at once.
enum class QuestState : int32_t {
    Unassigned = 0,
    Active = 2,
    Success = 4,
    Failure = 8,
    Abandoned = 16,
    Grantable = 32,
    ReturnToNPC = 64,
};
constexpr QuestState operator|(QuestState a, QuestState b) {
    return static_cast<QuestState>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr QuestState operator&(QuestState a, QuestState b) {
    return static_cast<QuestState>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// Unassigned is 0, so a mask holds it only when the mask is Unassigned itself or kAnyQuestState
// (whose lowest bit stands for it).
constexpr bool HasFlag(QuestState mask, QuestState state) {
    return state == QuestState::Unassigned ? mask == QuestState::Unassigned ||
                                                 (static_cast<int32_t>(mask) & 1) != 0
                                           : (mask & state) == state;
}
// Every state, for asking after all quests.
inline constexpr QuestState kAnyQuestState = static_cast<QuestState>(0x7f);

// Every state once, in value order.
inline constexpr QuestState kQuestStates[] = {QuestState::Unassigned, QuestState::Active,   QuestState::Success,
                                              QuestState::Failure,    QuestState::Abandoned, QuestState::Grantable,
                                              QuestState::ReturnToNPC};

// "unassigned", "active", "success", "failure", "abandoned", "grantable", "returnToNPC".
std::string_view QuestStateToString(QuestState state);
// Names match in any case; "done" reads as success. Anything else is unassigned.
QuestState StringToQuestState(std::string_view text);

class QuestLog {
public:
    // Reads and writes through `lua`; `database` gives the order of quests. Both outlive this.
    QuestLog(Lua& lua, const DialogueDatabase* database);
    void SetDatabase(const DialogueDatabase* database) { database_ = database; }

    // Registers SetQuestState(quest, state), CurrentQuestState(quest),
    // SetQuestEntryState(quest, n, state) and CurrentQuestEntryState(quest, n) in Lua, so
    // scripts change states through the log and its event.
    void RegisterLuaFunctions();

    bool IsQuest(std::string_view quest);
    // Unassigned for a quest the log does not know.
    QuestState GetQuestState(std::string_view quest);
    // Raises QuestStateChanged when the state changes; a quest not yet in the log is added.
    void SetQuestState(std::string_view quest, QuestState state);
    bool IsQuestInStateMask(std::string_view quest, QuestState mask) { return HasFlag(mask, GetQuestState(quest)); }
    bool IsQuestActive(std::string_view quest) { return GetQuestState(quest) == QuestState::Active; }

    // "Entry Count"; 0 without entries.
    int32_t GetQuestEntryCount(std::string_view quest);
    // Entries count from 1. Unassigned for an entry out of range.
    QuestState GetQuestEntryState(std::string_view quest, int32_t entryNumber);
    // Raises QuestStateChanged when the state changes; an entry out of range logs a warning and
    // changes nothing.
    void SetQuestEntryState(std::string_view quest, int32_t entryNumber, QuestState state);
    // The entry's "Entry n" text.
    std::string GetQuestEntry(std::string_view quest, int32_t entryNumber);

    // The "Group" field; "" without one.
    std::string GetQuestGroup(std::string_view quest);
    // Quests whose state is in `mask`, in the log's order; with a group, only that group's.
    std::vector<std::string> GetAllQuests(QuestState mask = QuestState::Active);
    std::vector<std::string> GetAllQuests(QuestState mask, std::string_view group);
    // The groups of all quests, each once, in first-seen order; quests without a group add none.
    std::vector<std::string> GetAllGroups();

    // Raises the state change without changing the state: for a quest taken up anew in the
    // state it already has (a grantable quest completed again from its task).
    void AnnounceQuestState(std::string_view quest);

    // Raised with the quest's name after its or one of its entries' state changed.
    Event<const std::string&>& QuestStateChanged() noexcept { return questStateChanged_; }

private:
    Lua& lua_;
    const DialogueDatabase* database_;
    Event<const std::string&> questStateChanged_;
};

}  // namespace platform::dialogue
