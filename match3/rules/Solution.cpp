#include "match3/rules/Solution.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "board/contents/ASlotContent.h"
#include "board/data/ItemColorUtils.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Side.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"

namespace game {

using SideExtension::OnlyStraightSides;
using SideExtension::RotateSide;
using SideExtension::ToVector2Int;

namespace {

using ContentList = std::vector<platform::Handle<ASlotContent>>;

// Whether the list names the live content `live` names: a live handle's place and generation are
// its object's alone, so they are compared without looking the object up.
bool Holds(const ContentList& list, const platform::Handle<ASlotContent>& live) {
    return std::any_of(list.begin(), list.end(), [&live](const auto& h) {
        return h.Index() == live.Index() && h.Generation() == live.Generation();
    });
}

bool Accepted(const platform::Delegate<bool(ASlotContent*)>& filter, ASlotContent* content) {
    return !filter || filter(content);
}

// Shared by every solution: the special-slot choice runs one at a time on the main thread.
ContentList& ConditionCache() {
    static ContentList cache;
    return cache;
}

}  // namespace

void Solution::SetAdjacencies(bool onlyMatching) {
    Affected.insert(Affected.end(), Contents.begin(), Contents.end());
    AllChecked.insert(AllChecked.end(), Contents.begin(), Contents.end());
    // Only matches of four or more drag neighbours along.
    if (Contents.size() < 4) return;
    // Contents grows nothing here, but AllChecked does: walk by index over a fixed count.
    const size_t count = Contents.size();
    for (size_t i = 0; i < count; ++i) {
        ASlotContent* content = Contents[i].Get();
        if (!content || !content->Slot()) continue;
        for (Side side : OnlyStraightSides) {
            game::Slot* near = (*content->Slot())[side];
            if (!near) continue;
            ASlotContent* neighbour = near->CurrentContent();
            if (!neighbour || !neighbour->CanBeMatched || !neighbour->Colored()) continue;
            if (!ItemColorUtils::IsMatchWith(neighbour->Colored()->Color(), Color)) continue;
            // AllChecked begins with Contents.
            const platform::Handle<ASlotContent> handle(neighbour);
            if (handle.IsSet() && Holds(AllChecked, handle)) continue;
            AllChecked.push_back(handle);
            if (onlyMatching && !IsMatching(neighbour)) continue;
            Adjacencies.push_back(handle);
            Affected.push_back(handle);
        }
    }
}

bool Solution::IsMatching(ASlotContent* content) {
    if (!content || !content->Colored() || !content->Slot()) return false;
    const ItemColor color = content->Colored()->Color();
    game::Slot* slot = content->Slot();
    auto manager = slot->SlotManager();
    if (!manager) return false;
    for (Side side : OnlyStraightSides) {
        const platform::Vector2Int step = ToVector2Int(side);
        game::Slot* first = manager->GetActiveSlot(slot->Coord() + step);
        game::Slot* second = manager->GetActiveSlot(slot->Coord() + step + step);
        if (!first || !second) continue;
        ASlotContent* a = first->CurrentContent();
        ASlotContent* b = second->CurrentContent();
        if (a && b && a->Colored() && b->Colored() && a->Colored()->Color() == color &&
            b->Colored()->Color() == color)
            return true;
    }
    return false;
}

game::Slot* Solution::GetCenteredSlot(SlotManager& slotManager, const std::vector<game::Slot*>& lastSwaped,
                                      const platform::Delegate<bool(ASlotContent*)>& filter) {
    // Where the player moved.
    for (const auto& h : Affected) {
        ASlotContent* content = h.Get();
        if (!content || !content->Slot() || !Accepted(filter, content)) continue;
        if (std::find(lastSwaped.begin(), lastSwaped.end(), content->Slot()) != lastSwaped.end())
            return content->Slot();
    }

    ContentList& cache = ConditionCache();
    if (Square) {
        game::Slot* examined = slotManager.GetActiveSlot({X, Y});
        if (examined && (!filter || filter(examined->CurrentContent()))) return examined;
        cache.clear();
        for (const auto& h : Affected)
            if (h && Accepted(filter, h.Get())) cache.push_back(h);
        if (!cache.empty() && cache.front()->Slot()) return cache.front()->Slot();
        Square = false;
    }

    // The corner or crossing of an L, T or plus: a content whose row or column holds all the
    // others.
    if (Vertical && Horizontal) {
        for (const auto& hc : Affected) {
            ASlotContent* c = hc.Get();
            if (!c || !c->Slot() || !Accepted(filter, c)) continue;
            const platform::Vector2Int at = c->Slot()->Coord();
            bool passes = true;
            for (const auto& hd : Affected) {
                ASlotContent* d = hd.Get();
                if (!d) continue;
                if (!Accepted(filter, d) || !d->Slot() || (d->Slot()->X() != at.x && d->Slot()->Y() != at.y)) {
                    passes = false;
                    break;
                }
            }
            if (passes) return c->Slot();
        }
    }

    if (Affected.empty()) return nullptr;
    ASlotContent* middle = Affected[static_cast<size_t>(std::floor(static_cast<float>(Affected.size()) * 0.5f))].Get();
    if (filter && !filter(middle)) {
        cache.clear();
        for (const auto& h : Affected)
            if (h && filter(h.Get())) cache.push_back(h);
        // One draw of the logic random, which replays depend on.
        middle = ConsequentRandom::RandomElement(cache).Get();
    }
    return middle ? middle->Slot() : nullptr;
}

platform::Ref<Solution> SolutionPool::Recycled(platform::Ref<Solution>& solution) {
    if (!solution || solution.use_count() != 1) return platform::MakeRef<Solution>();
    // Every field as a new Solution has it, in place: move finding recycles one for each move,
    // and building a whole new one to assign costs more than the rest of the move.
    Solution& s = *solution;
    s.Bomb = nullptr;
    s.BombSlot = nullptr;
    s.Color = ItemColor::Unknown;
    if (s.DelayedSpawnCallback) s.DelayedSpawnCallback = nullptr;
    for (auto* list : {&s.Contents, &s.Adjacencies, &s.Affected, &s.Awaitable, &s.AllChecked}) list->clear();
    s.Horizontal = s.Square = s.Vertical = false;
    s.Potential = s.HCount = s.VCount = s.X = s.Y = 0;
    return std::move(solution);
}

platform::Ref<Solution> SolutionPool::Take() {
    if (_spare.empty()) {
        // Holders let go of their Solutions at their own pace, so look for free ones only when
        // the spares run out, and grow by half when few are free, so each look pays for many
        // takes.
        size_t kept = 0;
        for (auto& solution : _issued) {
            if (solution.use_count() == 1)
                _spare.push_back(std::move(solution));
            else
                _issued[kept++] = std::move(solution);
        }
        _issued.resize(kept);
        if (_spare.size() * 4 <= kept)
            for (size_t i = 0; i < kept / 2 + 2; ++i) _spare.push_back(platform::MakeRef<Solution>());
    }
    platform::Ref<Solution> spare;
    if (!_spare.empty()) {
        spare = std::move(_spare.back());
        _spare.pop_back();
    }
    return Recycled(spare);
}

int SolutionComparer::Compare(const platform::Ref<Solution>& x, const platform::Ref<Solution>& y) {
    if (!x || !y) return 0;
    if (x->Potential != y->Potential) return x->Potential > y->Potential ? -1 : 1;
    if (x->Count() != y->Count()) return x->Count() > y->Count() ? -1 : 1;
    const size_t ax = x->Awaitable.size(), ay = y->Awaitable.size();
    if (ax != ay) return ax < ay ? -1 : 1;
    return 0;
}

int MoveComparer::Compare(const Move& x, const Move& y) {
    if (x.Potential == y.Potential) return 0;
    return x.Potential > y.Potential ? -1 : 1;
}

}  // namespace game
