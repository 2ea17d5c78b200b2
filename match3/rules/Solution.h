#pragma once
// One match (or near match) found on the match-3 field: what it holds, the neighbours it drags
// along, where its special is born; the orders of the session's match and move queues; and the
// move record of move analysis.

#include <cstdint>
#include <vector>

#include "board/Fwd.h"
#include "board/data/ItemColor.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace game {

class AChip;
class ASlotContent;
class SlotManager;

// A field added here is reset in SolutionPool::Recycled too.
class Solution {
public:
    // The special the match makes, none for a plain match.
    platform::Handle<AChip> Bomb;
    // Where the special is born.
    platform::Handle<game::Slot> BombSlot;
    ItemColor Color = ItemColor::Unknown;
    // Set when a mix keeps the match for later; its special calls it to make the Bomb.
    platform::Delegate<void(Solution*)> DelayedSpawnCallback;
    // The matched contents without repeats, the examined slot's first.
    std::vector<platform::Handle<ASlotContent>> Contents;
    // Same-coloured neighbours attached to a match of four or more.
    std::vector<platform::Handle<ASlotContent>> Adjacencies;
    // Contents, then Adjacencies.
    std::vector<platform::Handle<ASlotContent>> Affected;
    // Contents still falling into the match.
    std::vector<platform::Handle<ASlotContent>> Awaitable;
    // The contents and every same-coloured neighbour considered for attaching.
    std::vector<platform::Handle<ASlotContent>> AllChecked;
    bool Horizontal = false;
    // The match's score; 0 for a pair or a single chip.
    int32_t Potential = 0;
    bool Square = false;
    bool Vertical = false;
    // Chips beside the examined slot in its row and in its column.
    int32_t HCount = 0;
    int32_t VCount = 0;
    // The examined slot.
    int32_t X = 0;
    int32_t Y = 0;

    int32_t Count() const { return static_cast<int32_t>(Contents.size()); }

    // Fills Affected, AllChecked and Adjacencies from Contents.
    void SetAdjacencies(bool onlyMatching);
    // Whether the content has two contents of its exact colour in a row beside it on one side.
    static bool IsMatching(ASlotContent* content);
    // The slot where this match's special is born; none when nothing fits. May draw once from
    // the logic random.
    game::Slot* GetCenteredSlot(SlotManager& slotManager, const std::vector<game::Slot*>& lastSwaped,
                                const platform::Delegate<bool(ASlotContent*)>& filter);
};

struct Move {
    platform::Vector2Int From;
    platform::Vector2Int To;
    int32_t Potential = 0;
    // The match the move makes, may be none.
    platform::Ref<game::Solution> Solution;
};

// Solutions handed out again once their holders let go: one is free when only the pool still
// holds it, and comes back emptied with its lists' storage kept.
class SolutionPool {
public:
    // A Solution as fresh as a new one, which the pool looks after once it is handed to Issued.
    platform::Ref<Solution> Take();
    void Issued(platform::Ref<Solution> solution) { _issued.push_back(std::move(solution)); }
    // `solution` itself emptied when nothing else holds it (it is taken out), else a new one.
    static platform::Ref<Solution> Recycled(platform::Ref<Solution>& solution);

private:
    std::vector<platform::Ref<Solution>> _issued;
    std::vector<platform::Ref<Solution>> _spare;
};

// Negative when x ranks first: higher Potential, then more Contents, then fewer Awaitable.
// A missing solution compares equal to any other.
struct SolutionComparer {
    static int Compare(const platform::Ref<Solution>& x, const platform::Ref<Solution>& y);
};

// Higher Potential first; equal potentials compare equal.
struct MoveComparer {
    static int Compare(const Move& x, const Move& y);
};

}  // namespace game
