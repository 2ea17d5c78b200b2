#pragma once
// What the quests and the story lights ask of the location's characters: the positions a text
// of point names stands for, and switching the characters' own lights off.

#include <deque>
#include <string>

#include "platform/math/Vectors.h"

namespace game::CharacterHelper {

// One position per name of `points` (names joined by "+"), in order: the location's navigation
// point of that name; for a name the location does not hold, `defaultPosition`, or with
// `findOnScene` the position of a scene object of that name when there is one.
std::deque<platform::Vector3> GetTarget(const std::string& points, platform::Vector3 defaultPosition,
                                        bool findOnScene = true);

// Every named character's own lights (the 2D lights on its view) go off.
void DisableLightOnCharacters();

}  // namespace game::CharacterHelper
