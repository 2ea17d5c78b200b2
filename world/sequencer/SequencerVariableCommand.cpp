/*
 * Gives derived commands their parameters with conversation fields filled in or resolved to a
 * character, leaving the lookups to SequencerTargets.
 */
#include "world/sequencer/SequencerVariableCommand.h"

#include "platform/log/Log.h"
#include "world/sequencer/SequencerTargets.h"

namespace game {

std::string SequencerVariableCommand::GetVariableParameter(int index, std::string_view defaultValue) const {
    // The default passes through the replacement too, so it may hold "@name" words.
    return SequencerTargets::ReplaceVariables(GetParameter(index, defaultValue));
}

CharacterEntity* SequencerVariableCommand::FindCharacterParameter(std::string_view defaultId) const {
    const std::string id = GetParameter(0, defaultId);
    CharacterEntity* character = SequencerTargets::FindCharacter(id);
    // Only warns; the caller has to stop the command on null.
    if (!character)
        platform::Debug::LogWarning(commandName() + ": no character \"" + id + "\"; the command ends.");
    return character;
}

}  // namespace game
