#pragma once
// The base of the commands whose target may name a field of the last started conversation
// ("ChMoveTo(Vexa, @Target)"), and of the game's character commands' shared steps.

#include <memory>
#include <string>

#include "platform/dialogue/SequencerCommand.h"

namespace game {

class CharacterEntity;

class SequencerVariableCommand : public platform::dialogue::SequencerCommand {
protected:
    // The parameter with every "@name" replaced by that conversation field.
    std::string GetVariableParameter(int index, std::string_view defaultValue = {}) const;

    // The character named by the first parameter (`defaultId` when it is left out); none (with a
    // warning) for an unknown id.
    CharacterEntity* FindCharacterParameter(std::string_view defaultId = {}) const;

    // Read by callbacks that may outlive the command (movement and load completions).
    std::weak_ptr<bool> Alive() const { return alive_; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
