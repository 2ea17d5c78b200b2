// Placeholder bodies of the rule's drops until they are written.
#include "board/slots/Slot.h"
#include "merge/rule/MergeDragRule.h"

namespace game {

AMergeContent* MergeDragRule::DropItem(AMergeContent*, int32_t, platform::Vector3, Slot*) { return nullptr; }
AMergeContent* MergeDragRule::DropCoveredItem(AMergeContent*, int32_t, platform::Vector3, Slot*) { return nullptr; }
bool MergeDragRule::EmptySlotCondition(Slot* slot) {
    return slot && slot->IsActiveSlot && !slot->IsBlockedByContent();
}

}  // namespace game
