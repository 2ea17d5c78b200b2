/*
 * Ties blocks, covers and level extensions to what holds them: a kill first takes them out of the
 * slot or the field's list where needed, then runs the base kill. The Parse overrides differ only
 * in the type they hand to the shared ParseAs. Level extensions keep their data by coordinate and
 * tell subclasses of changes through hooks.
 */
#include "board/contents/SlotContents.h"

#include <algorithm>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"

namespace game {

platform::Ref<SlotContent> AChip::Parse() {
    return ParseAs(SlotContent::Type::Chip);
}
platform::Ref<SlotContent> ABlock::Parse() {
    return ParseAs(SlotContent::Type::Block);
}
platform::Ref<SlotContent> ACover::Parse() {
    return ParseAs(SlotContent::Type::Cover);
}
platform::Ref<SlotContent> ASlotModifier::Parse() {
    return ParseAs(SlotContent::Type::Modifier);
}
platform::Ref<SlotContent> ACoin::Parse() {
    return ParseAs(SlotContent::Type::Unknown);
}

void ABlock::OnKill() {
    // Detaches only while the slot still names this block, so a late kill leaves another block
    // that has taken the place alone.
    if (game::Slot* slot = Slot(); slot && slot->Block() == this) slot->DetachContent(this);
    set_TargetedBy("");
    ASlotContent::OnKill();
}

void ACover::ParentRemove() {
    if (game::Slot* slot = Slot()) slot->DetachContent(this);
}

void ACover::OnKill() {
    if (game::Slot* slot = Slot(); slot && slot->Cover.Get() == this) slot->DetachContent(this);
    ASlotContent::OnKill();
}

void ACover::Update() {
    game::Slot* slot = Slot();
    if (!slot || !slot->Cover) gameObject()->SetActive(false);
}

void ALevelExtension::Setup(platform::Ref<LevelExtensionInfo> levelExtensionInfo) {
    set_Data(std::move(levelExtensionInfo));
    UpdateContents();
}

void ALevelExtension::AddContent(platform::Vector2Int coord) {
    if (!_data) return;
    platform::Ref<SlotExtension> slot = _data->Item(coord, true);
    OnContentAdded(slot.get());
}

// The hook runs before the entry is cleared, so an override can still read it; with no data it
// still runs, on null.
void ALevelExtension::RemoveContent(platform::Vector2Int coord) {
    if (!_data) {
        OnContentRemoving(nullptr);
        return;
    }
    platform::Ref<SlotExtension> slot = _data->Item(coord, false);
    OnContentRemoving(slot.get());
    _data->SetItem(coord, false, nullptr);
}

void ALevelExtension::OnKill() {
    // A reusable extension, or one killed while the board is being prepared, keeps its entry in
    // the field's list.
    if (!BoardSession::IsPreparing(*this) && !IsReusable()) {
        platform::Handle<RunTime> runtime = RunTimeInstance();
        if (runtime && runtime->FieldAssistant)
            std::erase_if(runtime->FieldAssistant->Extensions,
                          [this](const platform::Handle<ALevelExtension>& h) { return h.Get() == this; });
    }
    ALiveContent::OnKill();
}

}  // namespace game
