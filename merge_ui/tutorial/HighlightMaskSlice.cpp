/*
 * Answers whether a slot belongs to the current tutorial highlight by searching the shared
 * highlight's list for that same slot object, not for its coordinate.
 */
#include "merge_ui/tutorial/HighlightMaskSlice.h"

#include <algorithm>

#include "board/slots/Slot.h"
#include "merge_ui/tutorial/SlotHighlight.h"

namespace game {

bool HighlightMaskSlice::IsOccupied(game::Slot* slot) {
    SlotHighlight* highlight = SlotHighlight::SharedInstance();
    if (!highlight || !slot) return false;
    const auto& slots = highlight->HighlightedSlots();
    return std::any_of(slots.begin(), slots.end(), [slot](const auto& s) { return s.Get() == slot; });
}

}  // namespace game
