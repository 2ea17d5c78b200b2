/*
 * Checks GetPlayerIndex and GetPlayerScore against boards built from small tables of id, place and
 * score. The index is the zero-based position after ordering by place, while the score comes from
 * the player's first entry as received, so one table row checks both on the same board.
 */
#include "protocol/LeaderBoardExtensions.h"
#include "protocol/common.pb.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using game::protocol::GetPlayerIndex;
using game::protocol::GetPlayerScore;

struct Entry {
    uint64_t id;
    uint32_t place;
    uint64_t score;
};

morv::common::LeaderBoard Board(const std::vector<Entry>& entries) {
    morv::common::LeaderBoard board;
    for (const auto& e : entries) {
        auto* p = board.add_players();
        p->set_identifier(e.id);
        p->set_place(e.place);
        p->set_score(e.score);
    }
    return board;
}

struct Case {
    const char* name;
    std::vector<Entry> entries;
    uint64_t player;
    int32_t index;
    int32_t score;
};

TEST(LeaderBoard, IndexByPlaceAndScoreInReceivedOrder) {
    const uint64_t me = 42;
    // In the second row the order by place is 9, 7, 42, so the index is 2: entries with equal
    // places are not swapped. An absent player gives 0 for both, which the index shares with first
    // position. Scores are cut to int32_t, so 2^32 + 1 reads as 1.
    const std::vector<Case> cases = {
        {"places arrive unordered", {{7, 3, 30}, {8, 1, 10}, {me, 2, 20}}, me, 1, 20},
        {"equal places keep the received order", {{7, 2, 5}, {me, 2, 6}, {9, 1, 7}}, me, 2, 6},
        {"first of equal places", {{me, 2, 6}, {7, 2, 5}, {9, 1, 7}}, me, 1, 6},
        // Listed twice: the index follows place order, the score the received order.
        {"listed twice", {{me, 5, 11}, {7, 1, 0}, {me, 2, 22}}, me, 1, 11},
        {"empty board", {}, me, 0, 0},
        {"not on the board", {{7, 1, 3}, {8, 2, 4}}, me, 0, 0},
        {"score keeps the low 32 bits", {{me, 1, (1ull << 32) + 1}}, me, 0, 1},
        {"2^31 reads as the most negative", {{me, 1, 1ull << 31}}, me, 0, INT32_MIN},
        {"ids compare as 64-bit unsigned", {{me | (1ull << 63), 1, 1}, {me, 2, 2}}, me, 1, 2},
    };
    for (const auto& c : cases) {
        const auto board = Board(c.entries);
        EXPECT_EQ(GetPlayerIndex(board, c.player), c.index) << c.name;
        EXPECT_EQ(GetPlayerScore(board, c.player), c.score) << c.name;
    }
}

TEST(LeaderBoard, IndexLeavesTheReceivedOrderAlone) {
    // By place the ids run 2, 3, 1, which puts id 3 at index 1, yet the board must still list 1,
    // 2, 3.
    const auto board = Board({{1, 3, 0}, {2, 1, 0}, {3, 2, 0}});
    ASSERT_EQ(GetPlayerIndex(board, 3), 1);
    EXPECT_EQ(board.players(0).identifier(), 1u);
    EXPECT_EQ(board.players(1).identifier(), 2u);
    EXPECT_EQ(board.players(2).identifier(), 3u);
}

}  // namespace
