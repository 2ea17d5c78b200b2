#pragma once
// How the game's sequencer commands read their target and variable parameters.

#include <deque>
#include <string>
#include <string_view>

#include "platform/math/Vectors.h"

namespace game {
class CharacterEntity;
}

namespace game::SequencerTargets {

// A navigation point of the location by that name, else a vector text "(x, y, z)"; false when
// neither reads (the point is left as it was).
bool TryGetPoint(std::string_view text, platform::Vector3& point);

// The character commands' target points: a navigation point or a vector text gives that one
// point; otherwise the character's target rules (names joined by "+", `defaultPosition` for a
// name nothing resolves).
std::deque<platform::Vector3> GetTargets(const std::string& text, platform::Vector3 defaultPosition);

// Every word "@name" ('@' then letters, digits or '_') becomes the text of the field "name" of
// the conversation started last ("" when there is none or it has no such field); a text without
// such a word comes back as written.
std::string ReplaceVariables(std::string_view parameter);

// The character entity whose id (actor name) that is; none for an unknown id, when no character
// context is in place, or while the location's characters are torn down.
CharacterEntity* FindCharacter(const std::string& id);

}  // namespace game::SequencerTargets
