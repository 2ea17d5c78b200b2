#pragma once
// Lists the player's moves into the session's move queue, best first: swaps that make a match,
// swaps of two specials that mix, swaps that set a special off, and double taps on specials.

namespace game {

class MatchAnalizer;
class Match3SwapRule;

class MoveAnalizer {
public:
    MoveAnalizer(Match3SwapRule* rule, MatchAnalizer* analizer);

    // Refills the session's FieldData.Moves from the whole field.
    void FindMoves();

private:
    Match3SwapRule* _rule = nullptr;
    MatchAnalizer* _analizer = nullptr;
};

}  // namespace game
