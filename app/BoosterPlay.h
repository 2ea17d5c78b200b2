#pragma once
// The main job on a match-3 design that brings a character booster: the level is played as a
// tester checks its boosters.

#include "platform/base/Ref.h"

namespace game {
class DifficultyTweakData;
class LevelDesign;
}  // namespace game

namespace vexa {

struct BoardDemo;

// Starts the design on the board with the cross-with-bomb pre-level booster, then lets the
// seeded random player make the moves, using the glove, the slingshot and Bedokur once each
// through scripted clicks after its first, second and third move. Prints each booster used, the
// character booster's acts, and after each move or booster the character's charge and the two
// digits of the move counter; at the end, how the level stands and the field. Plays for the
// frames or until the level ends. The exit code: 0 when every scripted booster was used, 1 when
// the level could not start or a booster was not used (with the reason on standard error).
int PlayBoosterLevel(BoardDemo& board, platform::Ref<game::LevelDesign> design,
                     const game::DifficultyTweakData* difficulty, int frames);

}  // namespace vexa
