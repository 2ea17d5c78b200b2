#include "platform/dialogue/QuestLog.h"

#include "platform/dialogue/Lua.h"

namespace platform::dialogue {
std::string_view QuestStateToString(QuestState) { return "unassigned"; }
QuestState StringToQuestState(std::string_view) { return QuestState::Unassigned; }
QuestLog::QuestLog(Lua& lua, const DialogueDatabase* database) : lua_(lua), database_(database) {}
void QuestLog::RegisterLuaFunctions() {}
bool QuestLog::IsQuest(std::string_view) { return false; }
QuestState QuestLog::GetQuestState(std::string_view) { return QuestState::Unassigned; }
void QuestLog::SetQuestState(std::string_view, QuestState) {}
int32_t QuestLog::GetQuestEntryCount(std::string_view) { return 0; }
QuestState QuestLog::GetQuestEntryState(std::string_view, int32_t) { return QuestState::Unassigned; }
void QuestLog::SetQuestEntryState(std::string_view, int32_t, QuestState) {}
std::string QuestLog::GetQuestEntry(std::string_view, int32_t) { return {}; }
std::string QuestLog::GetQuestGroup(std::string_view) { return {}; }
std::vector<std::string> QuestLog::GetAllQuests(QuestState) { return {}; }
std::vector<std::string> QuestLog::GetAllQuests(QuestState, std::string_view) { return {}; }
std::vector<std::string> QuestLog::GetAllGroups() { return {}; }
}  // namespace platform::dialogue
