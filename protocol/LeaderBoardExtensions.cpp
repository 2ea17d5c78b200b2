/*
 * Finds where a player stands in a received leaderboard and with what score, by looking for the
 * player's id among the message's entries; the board itself is left unchanged.
 */
#include "protocol/LeaderBoardExtensions.h"

#include "protocol/common.pb.h"

#include <algorithm>
#include <vector>

namespace game::protocol {

int32_t GetPlayerIndex(const morv::common::LeaderBoard& board, uint64_t playerId) {
    std::vector<const morv::common::LeaderBoardPlayer*> byPlace;
    byPlace.reserve(static_cast<size_t>(board.players_size()));
    for (const auto& player : board.players()) byPlace.push_back(&player);
    std::stable_sort(byPlace.begin(), byPlace.end(),
                     [](const auto* a, const auto* b) { return a->place() < b->place(); });
    // With places 3, 1, 2 received for ids 7, 8, 9, the sorted order is 8, 9, 7, so id 7 gives 2.
    for (size_t i = 0; i < byPlace.size(); ++i)
        if (byPlace[i]->identifier() == playerId) return static_cast<int32_t>(i);
    return 0;
}

int32_t GetPlayerScore(const morv::common::LeaderBoard& board, uint64_t playerId) {
    for (const auto& player : board.players())
        if (player.identifier() == playerId) return static_cast<int32_t>(static_cast<uint32_t>(player.score()));
    return 0;
}

}  // namespace game::protocol
