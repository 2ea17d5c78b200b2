/*
 * Turns touches into drags, taps, merges and inventory moves on the merge board. Control records
 * what lies under the touch, turns a press into a drag past a threshold, and settles the release
 * through OnTouchEnded and ProcessDragEnd. A touch starts from a slot or from an inventory cell,
 * kept in StartSlot or _startCell. An item dragged from a cell keeps its inventory entry until
 * CommitStartCell removes it, so each way a drag can end has to settle that entry exactly once.
 * The animator supplies the merge target, and the item's mover does the flying.
 */
#include "merge/rule/MergeDragRule.h"

#include <algorithm>
#include <cmath>

#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/engine/Project.h"
#include "board/engine/Side.h"
#include "board/session/FieldAssistant.h"
#include "board/session/Info.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerStatus.h"  // the spawner's status handle needs the whole type
#include "merge/contents/Storage.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/rule/MergeContentMover.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Layers.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {

float DistanceXY(platform::Vector3 a, platform::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

MergeDragRule::MergeDragRule() {
    HintDelay = 10.0f;
    DefaultFieldSize = {12, 9};
}
MergeDragRule::~MergeDragRule() = default;

// The copy takes settings, not a drag in progress. A member missing from this list starts at its
// default, so a new setting has to be added here by hand.
MergeDragRule::MergeDragRule(const MergeDragRule& o)
    : LevelRule(o),
      _dragThreshold(o._dragThreshold),
      Merges(o.Merges),
      _coinsCountsMap(o._coinsCountsMap),
      _expCountsMap(o._expCountsMap),
      _crystalsCountsMap(o._crystalsCountsMap),
      _energyCountsMap(o._energyCountsMap),
      _resourceBubbleProbabilityMap(o._resourceBubbleProbabilityMap),
      _collectionsManager(o._collectionsManager) {
    // The animator is copied value by value because it also holds a rule pointer, a merge target
    // and a highlight that belong to the original. Initialize binds the copy's animator to the
    // copy.
    _interactionsAnimator._dropScaleCurve = o._interactionsAnimator._dropScaleCurve;
    _interactionsAnimator._dropMoveCurve = o._interactionsAnimator._dropMoveCurve;
    _interactionsAnimator._dropDuration = o._interactionsAnimator._dropDuration;
    _interactionsAnimator._magnetizeThreshold = o._interactionsAnimator._magnetizeThreshold;
    _interactionsAnimator._alignSpeed = o._interactionsAnimator._alignSpeed;
}

AMergeContent* MergeDragRule::DraggingItem() const { return _draggingItem.Get(); }
AMergeContent* MergeDragRule::PressedItem() const { return _pressedItem.Get(); }
StorageCell* MergeDragRule::StartCell() const { return _startCell.Get(); }
StorageCell* MergeDragRule::CellUnder() const { return _cellUnder.Get(); }

CollectionsManager* MergeDragRule::GetCollectionsManager() {
    if (!_collectionsManager) _collectionsManager = platform::MakeRef<CollectionsManager>(this);
    return _collectionsManager.get();
}

void MergeDragRule::BindToSession(SessionInfo& session) { session.MergeRule = this; }

void MergeDragRule::RegisterSuccessAction(UserAction action) {
    // The count rises before the event, so listeners already see this action included.
    ++SuccessActionsCount;
    Project::ActionSucceed().Invoke(action);
}

void MergeDragRule::Initialize() {
    _tapBehaviour.Initialize();
    _mergeHint.Initialize();
    _interactionsAnimator.Init(this);
    // The flag keeps a repeated Initialize from adding the handler twice, and lets OnKill remove
    // it only when it was added.
    if (!_subscribedToDialogue) {
        Project::DialogueShow() += _onDialogueShow;
        _subscribedToDialogue = true;
    }
    LevelRule::Initialize();
}

void MergeDragRule::OnKill() {
    if (_subscribedToDialogue) {
        Project::DialogueShow() -= _onDialogueShow;
        _subscribedToDialogue = false;
    }
    // The drag is dropped directly instead of through set_DraggingItem, which would end the move
    // on the item's mover and announce ContentMoved during teardown.
    if (_draggingItem) _draggingItem->Killed -= _onDraggingItemKilled;
    _draggingItem = nullptr;
    _pressedItem = nullptr;
    _interactionsAnimator.ToggleMergableEffect(nullptr);
    _interactionsAnimator.OnKill();
    _tapBehaviour.OnKill();
    _mergeHint.OnKill();
    LevelRule::OnKill();
}

// Both losing and regaining focus end a drag, since the release of the touch may not arrive; the
// item flies back to where it came from.
void MergeDragRule::OnApplicationFocus(bool hasFocus) {
    BreakInteractions();
    LevelRule::OnApplicationFocus(hasFocus);
}

void MergeDragRule::OnLevelPipelineStart() {
    if (Current()) Project::OnLevelPipelineStart().Invoke(Current());
    Project::AfterPipelineStart().Invoke();
}

// A ray of zero direction tests just the given point. The collider may sit on a child, so the slot
// is looked for among its parents; null means no slot was hit. Without a map layer name the
// default raycast layers are used.
Slot* MergeDragRule::SlotAtPoint(platform::Vector2 point) {
    const std::string layer = MapLayerName();
    const int32_t mask = layer.empty() ? platform::Physics2D::DefaultRaycastLayers : platform::LayerMask::GetMask({layer});
    const auto hit = platform::Physics2D::Raycast(point, {0.0f, 0.0f}, platform::Physics2D::Infinity, mask);
    return hit.collider ? hit.collider->GetComponentInParent<Slot>(true).Get() : nullptr;
}

// The order matters: the press part refreshes the slot and cell under the touch, the release then
// uses them, and only afterwards may a new touch begin. The highlight is updated last, so a
// release works with the merge target found by the previous call. A hit on the blocker UI skips
// the whole call.
void MergeDragRule::Control(bool isBegan, bool isPress, const std::vector<platform::RaycastResult>& graphicsUnder,
                            platform::Vector2 point, bool isEnded, int32_t touchIndex) {
    auto& under = _graphicsUnder;
    under.clear();
    if (!graphicsUnder.empty()) {
        for (const auto& result : graphicsUnder)
            if (result.gameObject && result.gameObject->name() == BlockerUIName) return;
        under = graphicsUnder;
        if (auto info = Info()) {
            // When this button is the front hit it is clicked and then taken out of the list, so
            // the same touch goes on to whatever lies beneath it.
            if (auto button = info->MergeInfoFullScreenButton) {
                const std::string& buttonName = button->gameObject()->name();
                if (under.front().gameObject && under.front().gameObject->name() == buttonName) {
                    button->onClick.Invoke();
                    std::erase_if(under, [&](const auto& r) { return r.gameObject && r.gameObject->name() == buttonName; });
                }
            }
            // The blocker is ignored as a hit. If nothing else was hit, the list is now empty and
            // the touch counts as one on the board.
            if (auto blocker = info->UIBlocker) {
                const std::string& blockerName = blocker->gameObject()->name();
                std::erase_if(under, [&](const auto& r) { return r.gameObject && r.gameObject->name() == blockerName; });
            }
        }
    }

    if (isPress) {
        LastPressPoint = point;
        if (!under.empty()) {
            // Over UI no board slot counts as touched, even if one lies behind it; the first
            // storage cell among the hits is used instead.
            SlotUnder = nullptr;
            _cellUnder = nullptr;
            for (const auto& result : under) {
                if (!result.gameObject) continue;
                if (auto cell = result.gameObject->GetComponent<StorageCell>()) {
                    _cellUnder = cell;
                    break;
                }
            }
            // A cell's item becomes a drag once the touch is farther than the threshold from the
            // cell's position. GetItem hands out the item while the inventory entry stays, so
            // breaking off the drag can still put it back.
            if (StorageCell* start = _startCell.Get();
                start && !_draggingItem && DistanceXY(start->transform()->position(), point) > _dragThreshold) {
                _pressedItem = nullptr;
                if (AMergeContent* item = start->GetItem()) set_DraggingItem(item);
            }
        } else {
            _cellUnder = nullptr;
            SlotUnder = SlotAtPoint(point);
            if (AMergeContent* pressed = _pressedItem.Get()) {
                // The item may have changed since it was pressed, so one that is inactive, being
                // destroyed or covered is forgotten before it can be dragged.
                if (!pressed->IsActiveContent() || pressed->IsDestroying() || pressed->IsUnderCover()) {
                    _pressedItem = nullptr;
                } else if (pressed->CanBeMoved() &&
                           DistanceXY(pressed->Slot()->transform()->position(), point) > _dragThreshold) {
                    // The distance is measured from the slot's centre, not from where the press
                    // began, so a press near the slot's edge needs less movement to become a drag.
                    _pressedItem = nullptr;
                    set_DraggingItem(pressed);
                }
            }
        }
        // Only the touch that began the interaction moves the item, so a second finger cannot pull
        // it away. A negative index means no touch is recorded, and then any touch may move it.
        if (AMergeContent* dragged = _draggingItem.Get();
            dragged && (touchIndex == _currentInteractionTouchIndex || _currentInteractionTouchIndex < 0))
            dragged->transform()->set_position({point.x, point.y, 0});
    }
    if (isEnded) OnTouchEnded();
    if (isBegan && !IsInteractionBlockedByDialog(SlotUnder.Get(), true)) TryBeginInteraction(touchIndex);
    _interactionsAnimator.UpdateMergableEffect();
}

void MergeDragRule::TryBeginInteraction(int32_t touchIndex) {
    if (!TryCaptureTool()) return;
    // A drag left over from an earlier touch is sent home before its start slot or cell is
    // overwritten below.
    if (_draggingItem) BreakInteractions();
    if (Slot* slot = SlotUnder.Get()) {
        StartSlot = slot;
        _pressedItem = dynamic_cast<AMergeContent*>(slot->Block());
        _startCell = nullptr;
    }
    if (StorageCell* cell = _cellUnder.Get()) {
        _startCell = cell;
        // Slot and cell exclude each other as the start. If both are set, the cell wins.
        StartSlot = nullptr;
    }
    _currentInteractionTouchIndex = touchIndex;
}

// Without a list of interactive slots nothing is restricted. Otherwise a touch off the board is
// allowed only on a cell, and only while the storage permits it; a touch on a slot needs that slot
// to be listed.
bool MergeDragRule::IsInteractionBlockedByDialog(Slot* slot, bool isBegan) const {
    const auto& list = Slot::interactive();
    if (!list) return false;
    if (Storage* storage = Storage::SharedInstance(); storage && !slot)
        return !(storage->IsInteractionAllowed && _cellUnder);
    // Over UI without an inventory nothing can be touched while a lesson runs.
    if (!slot || list->empty()) return true;
    // A list of one or two slots is read as from and to: with {A, B} a touch may begin only on A
    // but end on either. With three or more it may begin on any listed slot.
    if (isBegan && list->size() <= 2) return slot->Coord() != list->front();
    return std::find(list->begin(), list->end(), slot->Coord()) == list->end();
}

// Every normal start and end of a drag passes through here, keeping the Drag reason, the Killed
// subscription and the selection in step. Setting the same item again does nothing, so the reason
// is not added twice.
void MergeDragRule::set_DraggingItem(AMergeContent* item) {
    AMergeContent* previous = _draggingItem.Get();
    if (previous == item) return;
    _draggingItem = item;
    if (item) {
        Project::OnDragStart().Invoke(item);
        if (item->Mover()) item->Mover()->StartMove(MoveReason::Drag);
        item->Killed += _onDraggingItemKilled;
        _tapBehaviour.SelectWithoutFrameEffect(item->Slot());
    }
    if (previous) {
        previous->Killed -= _onDraggingItemKilled;
        if (MergeContentMover* mover = previous->Mover(); mover && mover->IsMoving()) {
            mover->EndMove(MoveReason::Drag);
            // After a drop MoveInto has already added the Move reason, so the item is still moving
            // once Drag is removed; its new slot is then selected.
            if (mover->IsMoving()) _tapBehaviour.SelectWithoutFrameEffect(previous->Slot());
        }
    }
}

void MergeDragRule::OnTouchEnded() {
    if (TryEndToolTouch()) return;
    Slot* start = StartSlot.Get();
    // A touch that started on a cell is always settled as a drop, which also covers a tap on the
    // cell. One from a slot is a drop if it ended on a cell or another slot, or if a merge target
    // was found. Anything else is a tap: the item snaps back and its slot's selection is updated.
    const bool isDrop = _startCell || (start && (_cellUnder || SlotUnder.Get() != start || _interactionsAnimator.MergeSlot));
    if (isDrop) {
        ProcessDragEnd();
    } else if (start) {
        if (AMergeContent* dragged = _draggingItem.Get(); dragged && dragged->Slot())
            dragged->transform()->set_localPosition({0, 0, 0});
        _tapBehaviour.UpdateSelection(start);
    }
    // Announced before the reset so that listeners still get the dragged item; after a plain tap
    // they get null.
    Project::OnDragEnd().Invoke(_draggingItem.Get());
    ResetInteractionData();
}

void MergeDragRule::ResetInteractionData() {
    set_DraggingItem(nullptr);
    _pressedItem = nullptr;
    StartSlot = nullptr;
    _startCell = nullptr;
    _interactionsAnimator.ResetInteractions();
    _currentInteractionTouchIndex = -1;
}

// Unlike ResetInteractionData, this keeps the merge target and the recorded touch index.
void MergeDragRule::ResetInput() {
    set_DraggingItem(nullptr);
    _pressedItem = nullptr;
    StartSlot = nullptr;
    _startCell = nullptr;
}

void MergeDragRule::BreakInteractions() {
    AMergeContent* dragged = _draggingItem.Get();
    if (!dragged) return;
    // A board item still belongs to its slot during the drag, so it only has to fly back there.
    // ResetInput then removes the Drag reason while Move lasts until it lands.
    if (Slot* slot = dragged->Slot(); slot && dragged->Mover()) {
        dragged->Mover()->MoveInto(slot, AlignSpeed(), nullptr, nullptr, -1, nullptr);
    } else if (StorageCell* cell = _startCell.Get()) {
        // Out and back in: the entry is removed and inserted again at the same place.
        CommitStartCell();
        ReturnTakenItem(cell, dragged);
    }
    ResetInput();
}

void MergeDragRule::ReturnTakenItem(StorageCell* cell, AMergeContent* item) {
    // The entry already left the inventory: the item must land somewhere or it is gone.
    if (cell && cell->StoreItem(item)) return;
    Slot* slot = nullptr;
    if (auto field = FieldAssistant()) {
        const platform::Vector3 p = item->transform()->position();
        slot = field->FindNearestSlot({p.x, p.y}, EmptySlotCondition);
    }
    if (!slot) {
        platform::Debug::LogError(item->name() + ": taken out of the inventory, it is refused by its cell and the "
                                                 "board has no free slot; it is lost.",
                                  item->gameObject());
        item->DestroyImmediately(HitReason::Storing);
        return;
    }
    platform::Debug::LogWarning(item->name() + ": its inventory cell refused it back; it goes onto the board.",
                                item->gameObject());
    // The item comes from the inventory, so there is no slot to report as its origin.
    Project::OnContentDragged().Invoke(item, nullptr, slot);
    item->Mover()->MoveInto(slot, AlignSpeed(), nullptr, nullptr, -1, nullptr);
}

void MergeDragRule::OnDraggingItemKilled() {
    // The item is gone: forget it without touching its mover. An item taken from a cell left
    // the inventory with it.
    if (_draggingItem) _draggingItem->Killed -= _onDraggingItemKilled;
    CommitStartCell();
    _draggingItem = nullptr;
    _pressedItem = nullptr;
    StartSlot = nullptr;
}

void MergeDragRule::CommitStartCell() {
    StorageCell* cell = _startCell.Get();
    if (!cell) return;
    // The handle is cleared before the entry is removed. A second call in the same drag therefore
    // finds no cell and cannot remove anything more.
    _startCell = nullptr;
    cell->ApplyItemChange();
}

// The cases are tried in order: a lesson's restriction, the storage object on the board, a merge,
// an inventory cell, and last a free slot. The first one that takes the item ends the drop. A case
// that passes it on must leave _startCell set if the entry is still in the inventory.
void MergeDragRule::ProcessDragEnd() {
    AMergeContent* dragged = _draggingItem.Get();
    StorageCell* cellUnder = _cellUnder.Get();
    if (!dragged) {
        // A touch that began and ended on a cell without dragging is a tap on it.
        if (StorageCell* start = _startCell.Get(); start && start->IsTapAllowed() && cellUnder == start)
            ProcessTapOnStorageCell(start);
        return;
    }
    // The highlighted target replaces the slot under the finger, so the item merges with what the
    // player saw marked. This comes before the lesson check, which then judges the real target.
    if (Slot* magnet = _interactionsAnimator.MergeSlot.Get()) SlotUnder = magnet;
    Slot* under = SlotUnder.Get();
    Slot* from = dragged->Slot();
    // Only an item with a slot can be sent back here; one from a cell goes on to the cases below.
    if (IsInteractionBlockedByDialog(under, false) && from) {
        dragged->Mover()->MoveInto(from, AlignSpeed(), nullptr, nullptr, -1, nullptr);
        return;
    }

    ABlock* underBlock = under ? under->Block() : nullptr;
    if (auto* storageObject = dynamic_cast<StorageSlotContent*>(underBlock)) {
        Storage* storage = Storage::SharedInstance();
        StorageCell* first = storage ? storage->GetFirstCell() : nullptr;
        if (first && Storage::HasFreeCells() && dragged->IsStorable()) {
            // An item from another cell leaves that cell first, or it would be kept twice.
            StorageCell* start = _startCell.Get();
            CommitStartCell();
            if (first->StoreItem(dragged)) {
                RegisterSuccessAction(UserAction::Store);
                return;
            }
            if (start) {
                Project::SoundCall().Invoke(std::string("goal"));
                ReturnTakenItem(start, dragged);
                return;
            }
        }
        // The message is for a full inventory only. An item that cannot be stored, or a board item
        // that was refused, gets just the sound and goes home.
        if (!Storage::HasFreeCells()) {
            Project::OnStorageIsFull().Invoke();
            if (auto effects = EffectManager())
                effects->ShowText("popup_inventory_full", storageObject->transform()->position(), "");
        }
        Project::SoundCall().Invoke(std::string("goal"));
        BreakInteractions();
        return;
    }

    // The entry is removed only after the merge succeeded. A refused merge changes nothing, and
    // the later cases still find the start cell.
    if (auto* block = dynamic_cast<AMergeContent*>(underBlock); block && block != dragged && TryMerge(block, dragged)) {
        CommitStartCell();
        return;
    }

    if (cellUnder && dragged->IsStorable()) {
        // Moving from cell to cell needs no free cell, because the item's own entry is removed
        // first. A board item does need one; if there is none, or the cell refuses it, the item
        // goes on to placement on the board.
        if (StorageCell* start = _startCell.Get()) {
            CommitStartCell();
            if (cellUnder->StoreItem(dragged)) {
                RegisterSuccessAction(UserAction::Store);
                return;
            }
            Project::SoundCall().Invoke(std::string("goal"));
            ReturnTakenItem(start, dragged);
            return;
        } else if (Storage::HasFreeCells()) {
            if (cellUnder->StoreItem(dragged)) {
                RegisterSuccessAction(UserAction::Store);
                return;
            }
        } else {
            Project::SoundCall().Invoke(std::string("goal"));
            if (auto effects = EffectManager())
                effects->ShowText("popup_inventory_full",
                                  from ? from->transform()->position() : dragged->transform()->position(), "");
        }
    }

    // Placement: the free slot under the touch, else the free slot nearest to the drop point,
    // which may be the slot the item came from.
    if (from) from->DetachContent(static_cast<ABlock*>(dragged));
    // The item was detached just above, so its own slot can now pass as empty.
    Slot* found = EmptySlotCondition(under) ? under : nullptr;
    if (!found) {
        const platform::Vector3 p = dragged->transform()->position();
        if (auto field = FieldAssistant()) found = field->FindNearestSlot({p.x, p.y}, EmptySlotCondition);
    }

    // A movable item under the touch that does not merge makes way.
    auto* underItem = under ? dynamic_cast<AMergeContent*>(under->Block()) : nullptr;
    // For example, X is dropped on Y in slot 2 and the nearest free slot is 3: Y flies to 3, slot
    // 2 becomes empty, and X takes it below.
    if (underItem && underItem != dragged && underItem->CanBeMoved() && !underItem->IsUnderCover()) {
        if (found) {
            under->DetachContent(static_cast<ABlock*>(underItem));
            Project::OnContentDragged().Invoke(underItem, under, found);
            underItem->Mover()->MoveInto(found, AlignSpeed(), nullptr, nullptr, -1, nullptr);
        } else if (StorageCell* start = _startCell.Get(); start && underItem->IsStorable()) {
            // A full board: the two swap places between board and inventory.
            under->DetachContent(static_cast<ABlock*>(underItem));
            // CommitStartCell is not used here because it would clear the handle that
            // PutItemToStartCell needs next. X's entry has to leave first to make room for the
            // board's item.
            start->ApplyItemChange();
            if (!PutItemToStartCell(underItem)) {
                // The cell does not take the board's item: each goes back where it was.
                underItem->Mover()->MoveInto(under, AlignSpeed(), nullptr, nullptr, -1, nullptr);
                Project::SoundCall().Invoke(std::string("goal"));
                ReturnTakenItem(start, dragged);
                return;
            }
        }
    }

    // The slot under the touch is tested again, since the item on it may just have left. In that
    // case `found` may already hold the displaced item and must not be used. The slot the item
    // came from is the last resort.
    Slot* target = EmptySlotCondition(SlotUnder.Get()) ? SlotUnder.Get() : found;
    if (!target) target = from;
    if (target) {
        Project::OnContentDragged().Invoke(dragged, from, target);
        dragged->Mover()->MoveInto(target, AlignSpeed(), nullptr, nullptr, -1,
                                   [] { Project::SoundCall().Invoke(std::string("task_on")); });
    }
    // After a swap the handle is already empty, so this is skipped and the item just stored stays
    // in its cell. Otherwise the entry is removed now, before a possible return, or the item would
    // be stored twice.
    if (StorageCell* start = _startCell.Get()) {
        CommitStartCell();
        if (target)
            RegisterSuccessAction(UserAction::Spawn);
        else
            ReturnTakenItem(start, dragged);
    }
}

// The free slot is looked for before the item is taken out, so a full board leaves the cell as it
// was.
void MergeDragRule::ProcessTapOnStorageCell(StorageCell* cell) {
    if (!cell || cell->IsEmpty()) return;
    const platform::Vector3 position = cell->transform()->position();
    auto field = FieldAssistant();
    Slot* target = field ? field->FindNearestSlot({position.x, position.y}, EmptySlotCondition) : nullptr;
    if (!target) {
        Project::SoundCall().Invoke(std::string("goal"));
        if (auto effects = EffectManager()) effects->ShowText("popup_boardfull", position, "");
        return;
    }
    AMergeContent* item = cell->GetItem();
    if (!item) return;
    // The flight starts from the cell the player tapped.
    item->transform()->set_position(position);
    Project::SoundCall().Invoke(std::string("click"));
    _tapBehaviour.SelectWithoutFrameEffect(target);
    // The landing callback runs after the flight, when the rule or the slot may be gone, so it
    // holds handles and checks both.
    item->Mover()->MoveInto(target, AlignSpeed(), nullptr, nullptr, -1,
                            [rule = platform::Handle<MergeDragRule>(this), landed = platform::Handle<Slot>(target)] {
                                if (rule && landed) rule->ForceSelection(landed.Get());
                                Project::SoundCall().Invoke(std::string("task_on"));
                            });
    // The entry goes last: MoveInto has already attached the item to its slot.
    cell->ApplyItemChange();
}

// The handle is cleared whether or not the cell accepts the item. Left set, it would make the end
// of the drop remove the entry that was just stored.
bool MergeDragRule::PutItemToStartCell(AMergeContent* item) {
    StorageCell* cell = _startCell.Get();
    _startCell = nullptr;
    return cell && cell->StoreItem(item);
}

// Two items of the same name and grade merge below the top grade: 3 and 3 of 5 do, 5 and 5 only
// through the list. The same name at different grades, such as 2 and 3, does not merge at all.
// Different names need a list entry, in either order. One locked item is allowed, two are not. A
// true answer with a null result means an ordinary merge.
bool MergeDragRule::IsMerge(AMergeContent* first, AMergeContent* second, AMergeContent** result) const {
    if (result) *result = nullptr;
    if (!first || !second || first == second) return false;
    if (!first->IsMergable() || !second->IsMergable()) return false;
    if (first->IsLocked() && second->IsLocked()) return false;
    const bool sameName = first->name() == second->name();
    if (first->Layer() == second->Layer()) {
        if (sameName && first->Layer() != second->GetLayerCount()) return true;
    } else if (sameName) {
        return false;
    }
    for (const MergeData& entry : Merges) {
        // The first entry that matches the names decides; later ones for the same pair are not
        // read.
        if (!entry.Pair().Equals(first->name(), second->name())) continue;
        // An entry without a result is an ordinary merge, which the top grade cannot take.
        if (!entry.Result && first->Layer() >= first->GetLayerCount()) return false;
        if (result) *result = entry.Result.Get();
        return true;
    }
    return false;
}

// The item under the drop keeps the place: it rises one grade or gives way to the result template,
// while the dragged one is destroyed. On false neither has been changed.
bool MergeDragRule::TryMerge(AMergeContent* under, AMergeContent* dragging) {
    AMergeContent* resultTemplate = nullptr;
    if (!IsMerge(under, dragging, &resultTemplate)) return false;
    // A chest keeps no tool counters; a spawner's are handed on to what it becomes.
    const bool countsTools = dynamic_cast<ASpawner*>(under) && !dynamic_cast<AChestSpawner*>(under);
    int32_t amplifiedDrops = 0;
    int32_t freeDrops = 0;
    if (countsTools) {
        for (AMergeContent* item : {under, dragging}) {
            if (auto* spawner = dynamic_cast<ASpawner*>(item); spawner && spawner->RunData) {
                // The sum has to be taken before the dragged item is destroyed: 2 and 3 amplified
                // drops give a result with 5.
                amplifiedDrops += spawner->RunData->AmplifiedDrops;
                freeDrops += spawner->RunData->FreeDrops;
            }
        }
    }
    // Read now, because the item under may be replaced below and the slot is still needed for the
    // result and the selection.
    Slot* slot = under->Slot();
    dragging->DestroyImmediately(HitReason::Merge);
    AMergeContent* result = nullptr;
    if (resultTemplate) {
        if (auto field = FieldAssistant())
            result = dynamic_cast<AMergeContent*>(field->Add(resultTemplate, slot, ItemColor::Unknown, true));
    } else {
        const int32_t layer = under->Layer() + 1;
        under->set_Layer(layer);
        under->OnChangeLayer(layer);
        result = under;
    }
    if (countsTools) {
        if (auto* spawner = dynamic_cast<ASpawner*>(result)) {
            // The result may be a new spawner without run data, which has to exist before the
            // counters are written into it.
            if (!spawner->RunData) spawner->ForceSetRunData();
            spawner->RunData->AmplifiedDrops = amplifiedDrops;
            spawner->RunData->FreeDrops = freeDrops;
            spawner->SetStartDropAndResetCooldown();
        }
    }
    OnSuccessMerge(under, dragging, result);
    _tapBehaviour.ForceSelection(slot);
    return true;
}

void MergeDragRule::OnSuccessMerge(AMergeContent* firstItem, AMergeContent* secondItem, AMergeContent* result) {
    // In an ordinary merge firstItem and result are the same object, already raised to its new
    // grade. The reward is dropped before the action is counted and the merge is announced.
    DropRewardForMerge(firstItem, secondItem, result);
    RegisterSuccessAction(UserAction::Merge);
    Project::ContentMerged().Invoke(result);
}

}  // namespace game
