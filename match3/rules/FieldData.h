#pragma once
// The search results of one match-3 session: the moves found by move analysis, and the pairs
// and matches found by the last match update. Made with the session and emptied at once.

#include <vector>

#include "board/engine/PriorityQueue.h"
#include "match3/rules/Solution.h"
#include "platform/base/Ref.h"

namespace game {

class SessionInfo;

class FieldData {
public:
    static constexpr int32_t QueueCapacity = 20;

    PriorityQueue<Move> Moves{QueueCapacity, &MoveComparer::Compare};
    std::vector<platform::Ref<Solution>> Pairs;
    PriorityQueue<platform::Ref<Solution>> Matches{QueueCapacity, &SolutionComparer::Compare};

    void Clear() {
        Moves.Clear();
        Pairs.clear();
        Matches.Clear();
    }
};

// The session's search record, made empty on first use.
FieldData& SearchRecordOf(SessionInfo& session);

}  // namespace game
