#pragma once
// The two operations the game adds to the leaderboard message. The generated class cannot be
// extended, so they are free functions; the caller passes the logged-in player's server id.

#include <cstdint>

namespace morv::common {
class LeaderBoard;
}

namespace game::protocol {

// The player's position, counted from 0, in the board ordered by place (stable, so equal places
// keep the order received); 0 when the player is not on the board.
int32_t GetPlayerIndex(const morv::common::LeaderBoard& board, uint64_t playerId);

// The low 32 bits of the player's score, as a signed number, at the first entry in received
// order; 0 when the player is not on the board.
int32_t GetPlayerScore(const morv::common::LeaderBoard& board, uint64_t playerId);

}  // namespace game::protocol
