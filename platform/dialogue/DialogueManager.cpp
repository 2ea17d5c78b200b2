/*
 * Owns the current database, the Lua environment and the quest log, and keeps the three in step. A
 * new database comes in through SetDatabase, which refreshes Lua and the quest log before it
 * raises the change event, so subscribers find all of them up to date.
 */
#include "platform/dialogue/DialogueManager.h"

#include "platform/base/StaticState.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/log/Log.h"
#include "platform/loop/Guarded.h"

namespace platform::dialogue {
namespace {
struct Slot {
    DialogueManager manager;
};
}  // namespace

DialogueManager::DialogueManager()
    : database_(MakeRef<DialogueDatabase>()),
      lua_(std::make_unique<Lua>()),
      questLog_(std::make_unique<QuestLog>(*lua_, database_.get())) {
    questLog_->RegisterLuaFunctions();
}

DialogueManager::~DialogueManager() = default;

DialogueManager& DialogueManager::Instance() { return StaticState<Slot>::Get().manager; }
bool DialogueManager::HasInstance() noexcept { return StaticState<Slot>::Exists(); }

bool DialogueManager::LoadDatabase(std::string_view json) {
    // TryLoad empties its target at once, so it gets a fresh object; on failure the current
    // database is untouched.
    auto next = MakeRef<DialogueDatabase>();
    if (!DialogueDatabase::TryLoad(json, *next)) return false;
    SetDatabase(std::move(next));
    return true;
}

void DialogueManager::SetDatabase(Ref<DialogueDatabase> database) {
    database_ = database ? std::move(database) : MakeRef<DialogueDatabase>();
    lua_->InitializeFromDatabase(*database_);
    questLog_->SetDatabase(database_.get());
    if (!databaseChanged_.Empty()) Guarded([&] { databaseChanged_.Invoke(); });
}

}  // namespace platform::dialogue
