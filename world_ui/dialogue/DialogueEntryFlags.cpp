/*
 * Reads the two flags out of the entry's field list by name, one as a bool, the other as text
 * turned into an enum.
 */
#include "world_ui/dialogue/DialogueEntryFlags.h"

#include <string>

#include "platform/dialogue/DialogueDatabase.h"

namespace game::DialogueEntryFlags {

bool IsNPCDialogue(const platform::dialogue::DialogueEntry& entry) {
    return platform::dialogue::Field::LookupBool(entry.fields, IsNPCDialogueField);
}

NpcActiveConversant GetNpcActiveConversant(const platform::dialogue::DialogueEntry& entry) {
    const std::string value = platform::dialogue::Field::LookupValue(entry.fields, NpcActiveConversantField);
    // The match is exact: "2" and "Listener" give Listener, while "listener", "1" or an empty
    // value give Actor.
    return value == "2" || value == "Listener" ? NpcActiveConversant::Listener : NpcActiveConversant::Actor;
}

}  // namespace game::DialogueEntryFlags
