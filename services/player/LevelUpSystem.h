#pragma once
// The level-up system's read of the way to the next player level, for the counters that draw it.

namespace game {

class Contexts;

class LevelUpSystem {
public:
    // Experience divided by the experience the current level requires in the player-level
    // table; 1 when the table or the level is missing.
    static float GetProgressCoeff();
    static float GetProgressCoeff(Contexts& contexts);
};

}  // namespace game
