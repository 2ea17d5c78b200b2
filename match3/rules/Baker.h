#pragma once
// Makes a match-3 field playable: colours the chips the design left without a colour, breaks up
// ready-made matches and makes sure a move exists; deals the movable chips anew when the player
// has no move left. Every random choice comes from the board's seeded stream.

#include <cstdint>

namespace game {

class Match3SwapRule;

class Baker {
public:
    explicit Baker(Match3SwapRule* rule);

    // Colours and corrects the field at level start.
    void Bake();
    // Deals the movable chips anew; true when the result has no match and has a move.
    bool Shuffle(int32_t iteration);

private:
    Match3SwapRule* _rule = nullptr;
};

}  // namespace game
