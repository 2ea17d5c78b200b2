#pragma once
// Makes sure the field has a move: rearranges (and while baking repaints) available chips so
// that one swap makes a line of three. Also removes every move from the field, to force a shuffle.

#include "platform/loop/Routine.h"

namespace game {

class Match3SwapRule;

class MoveMolder {
public:
    explicit MoveMolder(Match3SwapRule* rule);

    void AllowRepaint(bool allowed) { _isRepaintAllowed = allowed; }
    // Finds the moves and, when there are none, tries to create one.
    bool TryMoldAtLeastOneMove();
    // Removes the field's moves, then sets the rule's mode to Shuffle.
    platform::Routine ClearMoves();

private:
    Match3SwapRule* _rule = nullptr;
    bool _isRepaintAllowed = false;
};

}  // namespace game
