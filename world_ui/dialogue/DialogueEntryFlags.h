#pragma once
// The game's flags of a dialogue entry, kept among the entry's fields: "isNPCDialogue" (a line
// between two NPCs) and "npcActiveConversant" (which of them speaks: 1 or "Actor", 2 or
// "Listener").

#include <cstdint>

namespace platform::dialogue {
struct DialogueEntry;
}

namespace game {

enum class NpcActiveConversant : int32_t { Actor = 1, Listener = 2 };

namespace DialogueEntryFlags {

inline constexpr const char* IsNPCDialogueField = "isNPCDialogue";
inline constexpr const char* NpcActiveConversantField = "npcActiveConversant";

bool IsNPCDialogue(const platform::dialogue::DialogueEntry& entry);
// Actor unless the field names the listener.
NpcActiveConversant GetNpcActiveConversant(const platform::dialogue::DialogueEntry& entry);

}  // namespace DialogueEntryFlags

}  // namespace game
