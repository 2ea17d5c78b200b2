#pragma once
// Marks a clickable part of a character's template with the owning character's name, so a tap
// on the part finds the character.

#include <string>

#include "platform/scene/Component.h"

namespace game::Meta::Characters {

class CharacterPart final : public platform::Behaviour {
public:
    CharacterPart() = default;
    CharacterPart(const CharacterPart& o) = default;

    std::string EntityID;  // designer-set
};

}  // namespace game::Meta::Characters
