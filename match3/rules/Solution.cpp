#include "match3/rules/Solution.h"

namespace game {

// Filled in with match analysis.
void Solution::SetAdjacencies(bool onlyMatching) { (void)onlyMatching; }
bool Solution::IsMatching(ASlotContent* content) {
    (void)content;
    return false;
}
game::Slot* Solution::GetCenteredSlot(SlotManager& slotManager, const std::vector<game::Slot*>& lastSwaped,
                                      const platform::Delegate<bool(ASlotContent*)>& filter) {
    (void)slotManager, (void)lastSwaped, (void)filter;
    return nullptr;
}
int SolutionComparer::Compare(const platform::Ref<Solution>& x, const platform::Ref<Solution>& y) {
    (void)x, (void)y;
    return 0;
}
int MoveComparer::Compare(const Move& x, const Move& y) {
    (void)x, (void)y;
    return 0;
}

}  // namespace game
