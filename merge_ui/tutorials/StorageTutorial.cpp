/*
 * Teaches the player to park an item in the inventory, and puts the storage button on the board
 * when it is not there yet. Moved content triggers TryStart, and TryStartInternal either finds the
 * button or has MigrateStorageButtonToTheField clear a cell for it, with Relocate finding a new
 * home for what stood there. The actions of both lesson steps then go into a single ShowStep call.
 * _storageContent links these parts: it has to be set before GetSecondStepActions reads the
 * button's cell from it. A change to the storage data marks the first step once an item is stored.
 */
#include "merge_ui/tutorials/StorageTutorial.h"

#include <limits>
#include <string>

#include "board/contents/ContentPool.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/contents/Storage.h"
#include "merge/rule/MergeDragRule.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/tutorial/Actions.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace game {

namespace {

// The storage lesson points at plain items only: resources and spawners are not the kind of
// thing a player parks in the inventory.
bool IsLessonItem(Slot* slot) {
    // An empty slot fails too, since the cast of a null block gives null. Relocate relies on this
    // test for its unchecked cast to AMergeContent.
    if (!slot || !slot->IsActiveSlot || slot->Cover) return false;
    auto* item = dynamic_cast<AMergeContent*>(slot->Block());
    return item && item->IsStorable() && !dynamic_cast<AResource*>(item) && !dynamic_cast<ASpawner*>(item);
}

bool Contains(const std::vector<Slot*>& slots, Slot* slot) {
    for (Slot* s : slots)
        if (s == slot) return true;
    return false;
}

// Detaches first, so that the block never sits in two slots. The source may be null; the target
// may not, and callers pass one that is already empty.
void MoveBlock(AMergeContent* item, Slot* from, Slot* to) {
    if (from) from->DetachContent(static_cast<ABlock*>(item));
    to->AttachContent(static_cast<ABlock*>(item), true);
}

// Looks at the first cell alone: null stands for no storage, no such cell or an occupied one, and
// callers take all three as no room.
StorageCell* EmptyFirstCell() {
    Storage* storage = Storage::SharedInstance();
    StorageCell* cell = storage ? storage->GetFirstCell() : nullptr;
    return cell && cell->IsEmpty() ? cell : nullptr;
}

// A storage step on some cells: highlighted, pointed at in a loop, the only ones taking input
// besides the inventory, and a bubble placed clear of them.
std::vector<platform::Ref<ActionInfo>> StorageStepActions(const std::vector<platform::Vector2Int>& cells,
                                                          std::string_view stepKey, const char* token) {
    auto highlight = platform::MakeRef<ActionHighlightSlots>();
    highlight->slots = cells;
    auto helper = platform::MakeRef<ActionHelper>();
    helper->slots = cells;
    helper->looping = DialogueHelper::LoopingMode::Loop;
    auto limit = platform::MakeRef<ActionLimitInteraction>();
    limit->slots = cells;
    limit->AllowInventoryInteraction = true;
    auto dialog = platform::MakeRef<ActionDialog>();
    dialog->StepId = std::string(stepKey);
    dialog->ApplyAlignPresetFor(cells, 0.0f);
    dialog->textToken = token;
    return {highlight, helper, limit, dialog};
}

}  // namespace

void StorageTutorial::ProjectSubscribe() {
    Project::ContentMoved() += platform::Bind(this, &StorageTutorial::ContentMovedHandler);
    Project::DataChanged() += platform::Bind(this, &StorageTutorial::DataChangedHandler);
}

void StorageTutorial::ProjectUnsubscribe() {
    Project::ContentMoved() -= platform::Bind(this, &StorageTutorial::ContentMovedHandler);
    Project::DataChanged() -= platform::Bind(this, &StorageTutorial::DataChangedHandler);
}

// Refreshes _storageContent on each call, and clears it when the board has no storage button.
StorageSlotContent* StorageTutorial::FindStorageContent() {
    platform::Ref<game::RuntimeContentManager> registry = RuntimeContentManager();
    StorageSlotContent* found = registry ? registry->Find<StorageSlotContent>() : nullptr;
    _storageContent = platform::Handle<StorageSlotContent>(found);
    return found;
}

// Stays false while the button is absent, even with both keys marked, so a board without it does
// not count as done.
bool StorageTutorial::IsCompleted() {
    platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance());
    if (!FindStorageContent() || !manager) return false;
    return manager->IsTutorialComplete(std::string(_step1Key)) && manager->IsTutorialComplete(std::string(_step2Key));
}

// Any move can take the last free cell, so the moved block itself is of no interest.
void StorageTutorial::ContentMovedHandler(ABlock*) { TryStart(); }

void StorageTutorial::DataChangedHandler(AObject* data) {
    Storage* storage = Storage::SharedInstance();
    // The event reports any data object; the pointer comparison lets through the shared storage
    // alone, and an empty storage teaches nothing.
    if (!storage || data != storage || !storage->HasItems()) return;
    // Whoever already stored an item has learnt the first step.
    if (platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance()))
        manager->CompleteTutorial(std::string(_step1Key));
}

bool StorageTutorial::TryStartInternal() {
    platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance());
    platform::Handle<game::FieldAssistant> field = FieldAssistant();
    platform::Ref<game::SlotManager> slots = SlotManager();
    if (!manager || !field || !slots) return false;

    StorageSlotContent* storage = FindStorageContent();
    // The disabled, completed and free-slot checks apply to a button already on the board. A
    // missing button is placed regardless of them.
    if (storage) {
        if (manager->IsTutorialsDisabled() || manager->IsTutorialComplete(std::string(_step1Key))) return false;
        // With room left the player has no reason to park anything yet.
        if (HasFreeSlot()) return false;
    } else {
        storage = MigrateStorageButtonToTheField();
        if (!storage) return false;
    }
    // Needed after a migration, because FindStorageContent has just cleared the handle and
    // GetSecondStepActions reads it.
    _storageContent = platform::Handle<StorageSlotContent>(storage);
    Slot* storageSlot = storage->Slot();
    if (!storageSlot) return false;
    const platform::Vector2Int storageCell = storageSlot->Coord();

    std::vector<platform::Ref<ActionInfo>> actions;
    // The first step can already be marked here when the button was just placed; then the second
    // step is shown alone.
    if (!manager->IsTutorialComplete(std::string(_step1Key))) {
        std::vector<platform::Vector2Int> upper, rest;
        for (Slot* slot : slots->GetAllActive()) {
            if (!IsLessonItem(slot)) continue;
            (slot->Y() > SplitRow ? upper : rest).push_back(slot->Coord());
        }
        // Prefers an item on the button's side of SplitRow. With the button above it and items
        // only below, rest is used; with the button below and items only above, the swap that
        // follows selects upper.
        const bool preferUpper = storageCell.y > SplitRow && !upper.empty();
        const std::vector<platform::Vector2Int>* group = preferUpper ? &upper : &rest;
        // The other group stands in when the preferred one is empty; an empty list draws nothing.
        if (group->empty()) group = &upper;
        // No plain item on either side means nothing to drag, so the lesson does not start; a
        // button placed above stays.
        if (group->empty()) return false;
        const platform::Vector2Int picked = ConsequentRandom::RandomElement(*group);
        // The item and its destination go in together, since input is limited to the listed cells
        // and the drag needs both.
        const std::vector<platform::Vector2Int> cells{picked, storageCell};

        actions = StorageStepActions(cells, _step1Key, "inventory");
    }
    for (auto& action : GetSecondStepActions()) actions.push_back(action);

    // The options stay empty: each step's key travels in the StepId of its own bubble.
    Dialogue* dialogue = ShowStep(actions, StepOptions{});
    // Has to come before the capacity check is switched off, because the dialogue's Killed event
    // is what switches it on again.
    if (!dialogue) return false;
    // The lesson's item must fit even into a full inventory.
    if (Storage* inventory = Storage::SharedInstance()) {
        inventory->ToggleCapacityCheck(false);
        // Captures nothing and looks the storage up afresh, so it holds no pointer that could have
        // gone stale when the dialogue closes.
        dialogue->Killed += [] {
            if (Storage* s = Storage::SharedInstance()) s->ToggleCapacityCheck(true);
        };
        inventory->ToggleInventoryCellsHighlight(true);
    }
    return true;
}

std::vector<platform::Ref<ActionInfo>> StorageTutorial::GetSecondStepActions() const {
    std::vector<platform::Ref<ActionInfo>> actions;
    StorageSlotContent* storage = _storageContent.Get();
    Slot* slot = storage ? storage->Slot() : nullptr;
    // Without a button or its slot the list is empty, and the caller simply adds no actions.
    if (!slot) return actions;
    return StorageStepActions({slot->Coord()}, _step2Key, "inventory2");
}

// Tries four homes in turn: the empty first inventory cell, a free slot, the slot of a plain item
// that goes into the inventory instead, and the reward queue. Reserved slots are never chosen as a
// target. On false the item is back where it was, so the caller may try again later.
bool StorageTutorial::Relocate(AMergeContent* item, Slot* from, const std::vector<Slot*>& reserved) {
    platform::Handle<game::FieldAssistant> field = FieldAssistant();
    platform::Ref<game::SlotManager> slots = SlotManager();
    if (!field || !slots) return false;
    if (StorageCell* cell = EmptyFirstCell(); cell && item->IsStorable()) {
        if (from) from->DetachContent(static_cast<ABlock*>(item));
        if (cell->StoreItem(item)) return true;
        // Undoes the detach when the cell refuses the item; the next homes expect it to be in its
        // slot still.
        if (from) from->AttachContent(static_cast<ABlock*>(item), true);
    }
    // Searches from the board position (0, 0), not from the item, and leaves out the reserved
    // slots, which the caller needs for the button and the swap.
    if (Slot* free = field->FindNearestSlot({0.0f, 0.0f}, [&](Slot* s) {
            return MergeDragRule::EmptySlotCondition(s) && !Contains(reserved, s);
        })) {
        MoveBlock(item, from, free);
        return true;
    }
    // A full board: the nearest plain item makes way into the empty first cell.
    if (StorageCell* cell = EmptyFirstCell()) {
        const platform::Vector3 origin = from ? from->transform()->position() : platform::Vector3{};
        Slot* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (Slot* slot : slots->GetAllActive()) {
            if (slot == from || Contains(reserved, slot) || !IsLessonItem(slot)) continue;
            const platform::Vector3 d = slot->transform()->position() - origin;
            // Squared distance is enough for comparing and needs no root: an offset of (3, 4)
            // gives 25 and beats (5, 1) with 26. Height is ignored.
            const float distance = d.x * d.x + d.y * d.y;
            if (distance < best) best = distance, nearest = slot;
        }
        if (nearest) {
            auto* other = static_cast<AMergeContent*>(nearest->Block());
            // The neighbour's slot must be empty before the item can take it; if the cell refuses
            // the neighbour, it goes back and the search moves on.
            nearest->DetachContent(static_cast<ABlock*>(other));
            if (cell->StoreItem(other)) {
                MoveBlock(item, from, nearest);
                return true;
            }
            nearest->AttachContent(static_cast<ABlock*>(other), true);
        }
    }
    // Last home: the reward spawner hands it out again once there is room.
    platform::Ref<game::RuntimeContentManager> registry = RuntimeContentManager();
    // The item being moved may be the reward spawner itself, which cannot wait in its own queue.
    if (RewardsSpawner* rewards = registry ? registry->Find<RewardsSpawner>() : nullptr; rewards && rewards != item) {
        // Name and layer are read before the item is destroyed below, and they are all that the
        // queue is given.
        rewards->AddToQueue(item->name(), item->Layer(), true);
        if (from) from->DetachContent(static_cast<ABlock*>(item));
        item->DestroyImmediately(HitReason::NewContentArrival);
        return true;
    }
    return false;
}

// Returns null when the button has no place or not yet, which makes TryStartInternal report that
// nothing started. The tutorial manager is optional here; the other services are not.
StorageSlotContent* StorageTutorial::MigrateStorageButtonToTheField() {
    platform::Handle<game::FieldAssistant> field = FieldAssistant();
    platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance());
    platform::Handle<ContentPool> pool = Content();
    platform::Ref<game::SlotManager> slots = SlotManager();
    if (!field || !pool || !slots) return nullptr;
    Slot* a = slots->GetSlot({CellAX, CellAY});
    Slot* b = slots->GetSlot({CellBX, CellBY});
    // The pool's one storage template, whatever the designer named it.
    auto* prefab = pool->GetPrefab<StorageSlotContent>(std::function<bool(StorageSlotContent*)>(
        [](StorageSlotContent*) { return true; }));
    if (!prefab) {
        platform::Debug::LogError("The storage button cannot be placed: the content pool has no storage template.");
        return nullptr;
    }
    // A board whose layout leaves (8, 6) out has no place for the button: a button in a cell the
    // player never sees could not be tapped. The lesson does not apply there.
    if (!a || !a->IsActiveSlot) {
        // Each content move can bring control back here, so the flag keeps the warning to one per
        // lesson object.
        if (!_noPlaceLogged)
            platform::Debug::LogWarning("The storage button is not placed: the board has no active cell (8, 6).");
        _noPlaceLogged = true;
        return nullptr;
    }

    // What stands in A moves first; B takes it when B can without losing anything.
    if (auto* inA = dynamic_cast<AMergeContent*>(a->Block())) {
        bool moved = false;
        // B is considered when A is covered and B is active and uncovered. An empty B takes the
        // content of A directly; an occupied one must first send its own content elsewhere. If
        // that fails, both cells are unchanged and Relocate is tried for the content of A.
        if (a->Cover && b && b->IsActiveSlot && !b->Cover) {
            auto* inB = dynamic_cast<AMergeContent*>(b->Block());
            if (!b->Block()) {
                MoveBlock(inA, a, b);
                moved = true;
            } else if (inB && Relocate(inB, b, {a, b})) {
                MoveBlock(inA, a, b);
                moved = true;
            }
        }
        // Both cells are reserved, or the free-slot search could hand back the very cell being
        // cleared.
        if (!moved && !Relocate(inA, a, {a, b})) {
            WaitForFreeSlot();
            return nullptr;
        }
    }
    // The cover goes after the last early exit, so an attempt that has to wait for room leaves it
    // standing.
    if (ACover* cover = a->Cover.Get()) cover->DestroyImmediately(HitReason::NewContentArrival);

    // The step flag is raised just for the time of the Add call and lowered whatever it returns.
    if (manager) manager->set_TutorStepIsActive(true);
    auto* added = dynamic_cast<StorageSlotContent*>(field->Add(prefab, a, ItemColor::Unknown, true));
    if (manager) manager->set_TutorStepIsActive(false);
    return added;
}

}  // namespace game
