// The rule's drops of new items into slots, and the empty-slot test that finds their place.
#include <string>
#include <vector>

#include "board/contents/ContentPool.h"
#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "merge/contents/AMergeContent.h"
#include "merge/rule/MergeDragRule.h"

namespace game {

namespace {

const std::vector<std::string>& DropSounds() {
    static const std::vector<std::string> sounds = {"move_down_1", "move_down_2", "move_down_3"};
    return sounds;
}

// Returns null when the prefab, the pool or the emitted item is missing, so the caller needs only
// one check.
AMergeContent* EmitAt(MergeDragRule& rule, AMergeContent* prefab, platform::Vector3 pos) {
    if (!prefab) return nullptr;
    auto pool = rule.Content();
    AMergeContent* item = pool ? pool->Emit<AMergeContent>(prefab, false, true) : nullptr;
    if (item) item->set_Position(pos);
    return item;
}

}  // namespace

AMergeContent* MergeDragRule::DropItem(AMergeContent* prefab, int32_t layer, platform::Vector3 pos, Slot* target) {
    AMergeContent* item = EmitAt(*this, prefab, pos);
    if (!item) return nullptr;
    // A virtual item is emitted and then destroyed at once as collected, so a null result here
    // does not mean that nothing was emitted.
    if (item->IsVirtual()) {
        item->DestroyImmediately(HitReason::Collect);
        return nullptr;
    }
    item->Initialize();
    _interactionsAnimator.DropAnimated(item, target);
    // The grade is set after the drop animation has been started. At 0 the emitted item keeps its
    // own grade and gets no OnChangeLayer call.
    if (layer > 0) {
        item->set_Layer(layer);
        item->OnChangeLayer(layer);
    }
    Project::SoundArrayCall().Invoke(DropSounds());
    return item;
}

AMergeContent* MergeDragRule::DropCoveredItem(AMergeContent* prefab, int32_t layer, platform::Vector3 pos,
                                              Slot* target) {
    if (!prefab) return nullptr;
    auto pool = Content();
    AMergeContent* item = pool ? pool->Emit<AMergeContent>(prefab, false, true) : nullptr;
    if (!item) return nullptr;
    item->Initialize();
    // Cover, grade and position are all in place before the drop animation starts; only
    // OnChangeLayer follows it. This path plays no drop sound.
    item->ForceCovering();
    item->set_Layer(layer);
    item->set_Position(pos);
    _interactionsAnimator.DropAnimated(item, target);
    item->OnChangeLayer(layer);
    return item;
}

// Needs no rule instance, so its address can be passed to FindNearestSlot as the filter, as the
// bubble reward and the hint do. Null counts as not empty.
bool MergeDragRule::EmptySlotCondition(Slot* slot) {
    return slot && slot->IsActiveSlot && !slot->IsBlockedByContent();
}

}  // namespace game
