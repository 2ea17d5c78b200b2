#pragma once
// One entry of the level's mix table: a pair of chip templates, matched in either order, and
// the mix to emit for it.

#include <cstddef>
#include <string>

#include "board/contents/AChip.h"
#include "board/engine/Pair.h"
#include "match3/mixes/AChipMix.h"
#include "platform/scene/Handle.h"

namespace game {

struct BombMix {
    platform::Handle<AChip> FirstBomb;
    platform::Handle<AChipMix> Mix;
    platform::Handle<AChip> SecondBomb;

    // The two templates' names; equal to the same names in the other order.
    game::Pair<std::string> Pair() const;
    game::Pair<AChip*> RefPair() const { return {FirstBomb.Get(), SecondBomb.Get()}; }
    // An entry that lacks one of its templates cannot be played.
    bool IsComplete() const { return FirstBomb && SecondBomb && Mix; }

    // Entries are equal when their pairs are, in either order.
    struct Comparer {
        bool operator()(const BombMix& a, const BombMix& b) const { return a.Pair() == b.Pair(); }
        size_t operator()(const BombMix& mix) const;
    };
};

}  // namespace game
