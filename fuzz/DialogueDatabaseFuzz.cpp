// The dialogue database's JSON form, as designers write it and the game loads it.
//
// Reading never fails loudly. A database that reads has unique ids per section, finds every
// record by its id, leads every link to an entry it holds, and builds its Lua tables with one
// element per distinct name, in which every quest's state reads back as a state name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/base/HashSet.h"
#include "platform/base/StaticState.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/log/Log.h"

namespace {

using namespace platform::dialogue;

template <class T, class Get>
void CheckSection(const std::vector<T>& list, Get&& get, const char* section) {
    platform::HashSet<int32_t> ids;
    for (const T& r : list) {
        fuzz::Check(ids.Add(r.id), std::string("two records share an id in ") + section);
        const T* found = get(r.id);
        fuzz::Check(found == &r, std::string("a record is not found by its id in ") + section);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::LogCapture quiet;
    auto db = platform::MakeRef<DialogueDatabase>();
    if (!DialogueDatabase::TryLoad(text, *db)) {
        fuzz::Check(db->actors.empty() && db->items.empty() && db->conversations.empty() && db->variables.empty() &&
                        db->locations.empty(),
                    "a database that did not read kept records");
        platform::StaticRegistry::ResetAll();
        return 0;
    }
    CheckSection(db->actors, [&](int32_t id) { return db->GetActor(id); }, "actors");
    CheckSection(db->items, [&](int32_t id) { return db->GetItem(id); }, "items");
    CheckSection(db->locations, [&](int32_t id) { return db->GetLocation(id); }, "locations");
    CheckSection(db->variables, [&](int32_t id) { return db->GetVariable(id); }, "variables");
    CheckSection(db->conversations, [&](int32_t id) { return db->GetConversation(id); }, "conversations");
    for (const Conversation& c : db->conversations) {
        platform::HashSet<int32_t> entries;
        for (const DialogueEntry& e : c.dialogueEntries) {
            fuzz::Check(entries.Add(e.id), "two entries of a conversation share an id");
            fuzz::Check(c.GetDialogueEntry(e.id) == &e, "an entry is not found by its id");
            for (const Link& l : e.outgoingLinks) fuzz::Check(db->GetDialogueEntry(l) != nullptr, "a link leads nowhere");
        }
    }

    DialogueManager& manager = DialogueManager::Instance();
    manager.SetDatabase(db);
    platform::HashSet<std::string> actorNames;
    for (const Actor& a : db->actors) actorNames.Add(Lua::StringToTableIndex(a.Name()));
    fuzz::Check(manager.lua().GetElementNames("Actor").size() == static_cast<size_t>(actorNames.Count()),
                "the Actor table does not hold one element per distinct name");
    for (const std::string& quest : manager.questLog().GetAllQuests(kAnyQuestState)) {
        const QuestState s = manager.questLog().GetQuestState(quest);
        fuzz::Check(StringToQuestState(QuestStateToString(s)) == s, "a quest state does not read back");
    }
    platform::StaticRegistry::ResetAll();
    return 0;
}
