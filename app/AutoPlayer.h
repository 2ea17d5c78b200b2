#pragma once
// A random player of match-3 levels for the headless game. It draws from a generator of its
// own, never from the board's stream, so the board plays the same for the same seed whatever
// the player does with its draws.

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "platform/base/Event.h"
#include "platform/math/VectorInt.h"

namespace game {
class ALiveContent;
class Match3SwapRule;
}  // namespace game

namespace vexa {

struct BoardDemo;

class AutoPlayer {
public:
    struct PlayedMove {
        platform::Vector2Int From;
        platform::Vector2Int To;
        bool DoubleTap() const { return From == To; }
        std::string ToString() const;
    };

    AutoPlayer(BoardDemo& board, uint32_t seed);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Once per frame. While the rule waits for a move and takes input, it draws one of the
    // listed moves and plays it through the rule's touch hooks (a double tap's second tap
    // waits for the click cool-down); the move drawn is returned. Once the level has run out
    // of moves it gives up, which loses the level.
    std::optional<PlayedMove> Update();
    bool GaveUp() const { return _gaveUp; }
    // Between the two taps of a double tap: the move is not over.
    bool MidMove() const { return _secondTap.has_value(); }

private:
    game::Match3SwapRule* Rule() const;
    void Press(platform::Vector2Int at);
    bool ChipAt(platform::Vector2Int at) const;
    void Release();
    void OnOutOfMoves(game::ALiveContent* rule);

    BoardDemo& _board;
    std::mt19937 _random;
    std::optional<platform::Vector2Int> _secondTap;
    bool _outOfMoves = false;
    bool _gaveUp = false;
    platform::Delegate<void(game::ALiveContent*)> _onOutOfMoves;
};

}  // namespace vexa
