#pragma once
// The dialogue system's root for the runtime: the master database, its Lua environment and the
// quest log. One per runtime, made on first use and gone with the runtime, so a new runtime
// starts with an empty database and a fresh Lua state. Further parts of the dialogue system
// (conversations, the sequencer) hang off it as members of their own.

#include <memory>
#include <string_view>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/dialogue/Fwd.h"

namespace platform::dialogue {

class DialogueManager {
public:
    DialogueManager();
    ~DialogueManager();
    DialogueManager(const DialogueManager&) = delete;
    DialogueManager& operator=(const DialogueManager&) = delete;

    static DialogueManager& Instance();
    static bool HasInstance() noexcept;

    // Empty until a database is set.
    const DialogueDatabase& masterDatabase() const noexcept { return *database_; }
    Lua& lua() noexcept { return *lua_; }
    QuestLog& questLog() noexcept { return *questLog_; }

    // Reads the JSON form and makes it the master database (see DialogueDatabase::TryLoad).
    // Text that does not parse is logged and keeps the database in place (false).
    bool LoadDatabase(std::string_view json);
    // Makes `database` the master database and rebuilds the Lua tables from it; null clears.
    void SetDatabase(Ref<DialogueDatabase> database);

    // Raised after the master database was replaced and the Lua tables rebuilt.
    Event<>& DatabaseChanged() noexcept { return databaseChanged_; }

private:
    Ref<DialogueDatabase> database_;
    std::unique_ptr<Lua> lua_;
    std::unique_ptr<QuestLog> questLog_;
    Event<> databaseChanged_;
};

}  // namespace platform::dialogue
