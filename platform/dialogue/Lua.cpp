#include "platform/dialogue/Lua.h"

namespace platform::dialogue {
struct Lua::Impl {};
bool LuaResult::asBool() const { return false; }
double LuaResult::asDouble() const { return 0; }
int32_t LuaResult::asInt() const { return 0; }
std::string LuaResult::asString() const { return text; }
Lua::Lua() : impl_(std::make_unique<Impl>()) {}
Lua::~Lua() = default;
void Lua::InitializeFromDatabase(const DialogueDatabase&) {}
void Lua::Reset() {}
LuaResult Lua::Run(std::string_view, bool) { return {}; }
bool Lua::LastRunFailed() const noexcept { return false; }
bool Lua::IsTrue(std::string_view) { return true; }
bool Lua::RunAssignments(std::string_view) { return false; }
void Lua::RegisterFunction(const std::string&, LuaFunction) {}
void Lua::UnregisterFunction(const std::string&) {}
bool Lua::IsFunctionRegistered(const std::string&) const { return false; }
LuaResult Lua::GetVariable(std::string_view) { return {}; }
void Lua::SetVariable(std::string_view, const LuaValue&) {}
LuaResult Lua::GetTableField(std::string_view, std::string_view, std::string_view) { return {}; }
void Lua::SetTableField(std::string_view, std::string_view, std::string_view, const LuaValue&) {}
LuaResult Lua::GetConversationField(int32_t, std::string_view) { return {}; }
void Lua::SetConversationField(int32_t, std::string_view, const LuaValue&) {}
std::vector<std::string> Lua::GetElementNames(std::string_view) { return {}; }
std::vector<std::pair<std::string, LuaResult>> Lua::GetElementFields(std::string_view, std::string_view) { return {}; }
std::string Lua::ReplaceTags(std::string_view text) { return std::string(text); }
std::string Lua::StringToTableIndex(std::string_view s) { return std::string(s); }
std::string Lua::ToLiteral(const LuaResult&) { return "nil"; }
std::string Lua::ToLiteral(const LuaValue&) { return "nil"; }
}  // namespace platform::dialogue
