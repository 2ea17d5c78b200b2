#pragma once
// The dialogue side's bridge into the meta layer: every quest-log state change marks the quest's
// entity and raises a trigger entity for the game triggers.

#include <string>

namespace game::DialogueSystemWrapper {

// Finds or creates the quest entity and replaces its QuestStateChanged: eGrantable for
// "grantable", eSuccess for "success", eAdded for any other state ("active" also records the
// quest's chapter). Then a new entity carries the QuestStateChangeTrigger.
void QuestStateChange(const std::string& questName);
// Follows the dialogue system's quest log with QuestStateChange; attaching twice follows once.
void Attach();
void Detach();

// The end of the conversation `title`, as its flags ask: a forced save of the characters, logic,
// world and resources parts when it saves after itself, and the release of the save lock (taken
// before a quest's closing conversation) when it unlocks the save. Nothing for an unknown title.
void ConversationEnded(const std::string& title);

}  // namespace game::DialogueSystemWrapper
