/*
 * Keeps the layers of one board cell (cover, block, chip, modifiers) and decides which of them
 * takes a hit, gives the colour or holds back falling. Attaching links content to the cell and
 * spreads large content over its neighbours; detaching undoes this, then lets a freed chip fall or
 * queues the cell to be filled, unless the board is still being prepared. Gravity is worked out
 * from the layers at each call, so links must be cleared before it is asked again. The fall path
 * made in Awake holds the neighbour links, which ChangeActive joins and cuts.
 */
#include "board/slots/Slot.h"

#include <algorithm>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/contents/FieldGravity.h"
#include "board/contents/EffectManager.h"
#include "board/contents/SlotContents.h"
#include "board/data/ItemColorUtils.h"
#include "board/engine/DialogueFlags.h"
#include "board/engine/RunTime.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/SlotManager.h"
#include "board/slots/SlotView.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/math/VectorText.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Shown.h"

namespace game {
namespace {

// Shared by all cells. Unset coords mean no restriction by cell, while a list that is set but
// empty makes IsInteractive refuse each cell.
struct Interactive {
    std::optional<std::vector<platform::Vector2Int>> coords;
    bool lockSlotManipulations = false;
};

// Gives null for an object without a runtime, so callers must be ready to work with this cell
// alone.
platform::Ref<game::SlotManager> ManagerOf(AObject& object) {
    return object.RunTimeInstance() ? object.SlotManager() : nullptr;
}

using platform::SetShown;

}  // namespace

// The copy takes no chip, block, cover, modifiers, locks or fall path from the source; its path is
// made in Awake or Initialize.
Slot::Slot(const Slot& o) : ALiveContent(o), IsActiveSlot(o.IsActiveSlot), View(o.View), _coord(o._coord) {}

std::optional<std::vector<platform::Vector2Int>>& Slot::interactive() {
    return platform::StaticState<Interactive>::Get().coords;
}

bool& Slot::LockSlotManipulations() {
    return platform::StaticState<Interactive>::Get().lockSlotManipulations;
}

// ---- contents ----

AChip* Slot::Chip() const {
    return _chip.Get();
}
ABlock* Slot::Block() const {
    return _block.Get();
}

void Slot::set_Chip(AChip* chip) {
    // The old chip is released first. If the same chip is set again, this clears its link and the
    // last line restores it.
    if (AChip* old = Chip()) old->set_Slot(nullptr);
    if (!chip) {
        _chip = nullptr;
        return;
    }
    _chip = platform::Handle<AChip>(chip);
    chip->transform()->SetParent(transform(), true);
    // Moving a chip from cell A to cell B empties A here, and that call also clears the chip's own
    // link. Setting the link to this cell therefore has to come last.
    if (Slot* other = chip->Slot(); other && other != this) other->set_Chip(nullptr);
    chip->set_Slot(this);
}

// Swaps the two links without moving transforms or letting anything fall. Either cell may be
// empty, and a second call with the same pair puts the links back.
void Slot::ExchangeChipsForTrial(Slot& other) {
    AChip* mine = Chip();
    AChip* theirs = other.Chip();
    _chip = platform::Handle<AChip>(theirs);
    other._chip = platform::Handle<AChip>(mine);
    if (theirs) static_cast<ASlotContent*>(theirs)->RelinkForTrial(this);
    if (mine) static_cast<ASlotContent*>(mine)->RelinkForTrial(&other);
}

// Listeners are called even when the value is the same. The slot manager's index is not touched
// here.
void Slot::set_Coord(platform::Vector2Int value) {
    _coord = value;
    CoordChanged.Invoke();
}

void Slot::set_ParentPlatform(SlotPlatform* platform) {
    // Setting the same platform again does nothing to the view, whereas passing from one platform
    // straight to another calls TurnOn again.
    if (platform == _parentPlatform) return;
    if (platform) {
        _parentPlatform = platform;
        if (_movingFieldPartView) _movingFieldPartView->TurnOn();
        return;
    }
    // Cleared first: the view's look on TurnOff is that of a slot no platform carries.
    _parentPlatform = nullptr;
    if (_movingFieldPartView) _movingFieldPartView->TurnOff();
}

// ---- readings ----

ASlotContent* Slot::CurrentContent() {
    // The topmost layer wins. Modifiers count only when no other layer is present, and only those
    // that can take damage: a BaseGenerator refuses damage and is passed over.
    if (Cover) return Cover.Get();
    if (Block()) return Block();
    if (Chip()) return Chip();
    for (const auto& modifier : Modifiers)
        if (modifier && modifier->CanReceiveDamage(HitReason::Unknown)) return modifier.Get();
    return nullptr;
}

// Gives the concrete class of the topmost layer. Modifiers are left out, so a cell with nothing
// else gives null here even where CurrentContent returns a modifier.
const std::type_info* Slot::CurrentType() const {
    if (ACover* cover = Cover.Get()) return &typeid(*cover);
    if (ABlock* block = Block()) return &typeid(*block);
    if (AChip* chip = Chip()) return &typeid(*chip);
    return nullptr;
}

ItemColor Slot::Color() {
    // A layer without a colour lets the next one show: an uncoloured cover over a red chip gives
    // red. Modifiers come last in the order, so reaching one means that no real layer had a
    // colour.
    for (ASlotContent* content : GetContentInLayersOrder()) {
        if (dynamic_cast<ASlotModifier*>(content)) return ItemColor::Unknown;
        if (const IColored* colored = content->Colored()) return colored->Color();
    }
    return ItemColor::Unknown;
}

// The topmost of cover and block decides alone, so the gravity locks matter only when neither is
// present. A cover that can fall makes the cell fall even above a block that cannot, and a cover
// or block being destroyed holds the cell until it is detached.
bool Slot::Gravity() const {
    if (ACover* cover = Cover.Get()) return cover->CanFall() && !cover->IsDestroying();
    if (ABlock* block = Block()) return block->CanFall() && !block->IsDestroying();
    return !IsGravityLocked();
}

bool Slot::IsBlockedByContent() const {
    return Block() || Cover;
}
bool Slot::IsEmpty() const {
    return !Cover && !Block() && !Chip();
}
// Without a block or cover, Gravity looks only at the locks, so this is true exactly when a lock
// is what holds the cell.
bool Slot::IsWaitingForUnlock() const {
    return !Block() && !Cover && !Gravity();
}

bool Slot::HasContentOfNonUnitSize() const {
    if (ACover* cover = Cover.Get(); cover && cover->GetCoords().size() > 1) return true;
    if (ABlock* block = Block(); block && block->GetCoords().size() > 1) return true;
    return false;
}

bool Slot::IsTeleporting() const {
    return _teleport && _teleport->IsTeleporting();
}
bool Slot::IsTeleportTarget() const {
    return _teleport && _teleport->ExitSlot() == this;
}
// A cell with a teleport counts as an entry unless it is the exit itself. If the teleport has no
// exit slot, the cell is still an entry and GetTeleportTarget gives null.
bool Slot::IsPortalEntry() const {
    return _teleport && _teleport->ExitSlot() != this;
}
Slot* Slot::GetTeleportTarget() const {
    return IsPortalEntry() ? _teleport->ExitSlot() : nullptr;
}

// Null before the fall path is made as well as at a missing neighbour, so callers need only one
// test.
Slot* Slot::operator[](Side side) const {
    return FallPath ? FallPath->Near(side) : nullptr;
}

void Slot::SetNeighbour(Side side, Slot* slot) {
    if (FallPath) FallPath->SetNear(side, slot);
}

bool Slot::IsStaticFieldPartNear(Side side) const {
    Slot* near = (*this)[side];
    return near && near->IsActiveSlot && !near->ParentPlatform();
}

// Only the passing platforms matter: the neighbour may be inactive at the moment and still count.
bool Slot::IsMovingFieldPathNear(Side side) const {
    Slot* near = (*this)[side];
    return near && !near->PassingPlatforms.empty();
}

bool Slot::IsActiveOrMovingFieldPathNear(Side side) const {
    return IsStaticFieldPartNear(side) || IsMovingFieldPathNear(side);
}

bool Slot::CheckModifier(const std::function<bool(ASlotModifier*)>& condition) const {
    return std::any_of(Modifiers.begin(), Modifiers.end(),
                       [&](const auto& modifier) { return modifier && condition(modifier.Get()); });
}

// Top layer first, with modifiers at the end; Color depends on this order. The result is a
// separate list of plain pointers, so it stays in place if the layers change but does not keep its
// contents alive.
std::vector<ASlotContent*> Slot::GetContentInLayersOrder() const {
    std::vector<ASlotContent*> layers;
    if (Cover) layers.push_back(Cover.Get());
    if (Block()) layers.push_back(Block());
    if (Chip()) layers.push_back(Chip());
    for (const auto& modifier : Modifiers)
        if (modifier) layers.push_back(modifier.Get());
    return layers;
}

// ---- attaching ----

void Slot::AttachContent(ASlotContent* content) {
    // Picks the overload by the real type of the content. Null fails each cast and nothing
    // happens. Blocks and covers that come this way are also centred on their parent.
    if (auto* chip = dynamic_cast<AChip*>(content))
        AttachContent(chip);
    else if (auto* block = dynamic_cast<ABlock*>(content))
        AttachContent(block, true);
    else if (auto* cover = dynamic_cast<ACover*>(content))
        AttachContent(cover, true, true);
    else if (auto* modifier = dynamic_cast<ASlotModifier*>(content))
        AttachContent(modifier);
}

// Links the two sides only. Unlike set_Chip, it does not release a chip already held, change the
// chip's parent or empty the cell the chip came from.
void Slot::AttachContent(AChip* chip) {
    if (!chip) return;
    _chip = platform::Handle<AChip>(chip);
    chip->set_Slot(this);
}

void Slot::AttachContent(ABlock* block, bool alignPosition) {
    if (!block) return;
    _block = platform::Handle<ABlock>(block);
    block->set_Slot(this);
    // A block able to contain a chip goes under the chip's transform, if there is one, so that it
    // moves along with it. The alignment below is then relative to the chip.
    platform::Transform* parent = block->CanItContainChip() && Chip() ? Chip()->transform() : transform();
    block->transform()->SetParent(parent, true);
    if (alignPosition) block->transform()->set_localPosition(platform::Vector3::zero());
    SpreadBlock();
}

void Slot::AttachContent(ACover* cover, bool alignPosition, bool setParent) {
    if (!cover) return;
    Cover = platform::Handle<ACover>(cover);
    cover->set_Slot(this);
    // The parent has to be set before the position, since the zero below is local to that parent.
    if (setParent) cover->transform()->SetParent(transform(), true);
    if (alignPosition) cover->transform()->set_localPosition(platform::Vector3::zero());
    SpreadCover();
}

// Adding the same modifier twice keeps one entry, so a hit reaches it once. Its own link to the
// cell is not set here.
void Slot::AttachContent(ASlotModifier* modifier) {
    if (!modifier) return;
    const bool present =
        std::any_of(Modifiers.begin(), Modifiers.end(), [&](const auto& h) { return h.Get() == modifier; });
    if (!present) Modifiers.push_back(platform::Handle<ASlotModifier>(modifier));
}

// Only this cell's link changes: the block's own Slot stays the head cell. That is how the
// detaching code can tell a covered part from the head.
void Slot::SetBlockPart(ABlock* block) {
    _block = platform::Handle<ABlock>(block);
}
void Slot::SetCoverPart(ACover* cover) {
    Cover = platform::Handle<ACover>(cover);
}

// The head is a corner and the signs choose where the rectangle extends: positive x to the right,
// positive y downwards. Head (2,5) with size (2,2) gives (2,5), (2,4), (3,5), (3,4); with (-2,-2)
// it gives (1,6), (1,5), (2,6), (2,5). A zero width or height gives an empty list.
std::vector<platform::Vector2Int> Slot::GetRectangularPositions(platform::Vector2Int head,
                                                                platform::Vector2Int size) {
    const int32_t w = std::abs(size.x), h = std::abs(size.y);
    const int32_t minX = size.x > 0 ? head.x : head.x - w + 1;
    const int32_t maxY = size.y > 0 ? head.y : head.y + h - 1;
    std::vector<platform::Vector2Int> positions;
    positions.reserve(static_cast<size_t>(w * h));
    for (int32_t x = minX; x < minX + w; ++x)
        for (int32_t y = maxY; y > maxY - h; --y) positions.push_back({x, y});
    return positions;
}

// Called on the head cell, whose coordinate is the corner of the rectangle. Coordinates without a
// slot are skipped, and without a manager only the head keeps the block.
void Slot::SpreadBlock() {
    ABlock* block = Block();
    if (!block || block->IsUnitSize()) return;
    platform::Ref<game::SlotManager> manager = ManagerOf(*this);
    if (!manager) return;
    for (platform::Vector2Int coord : GetRectangularPositions(_coord, block->RectangularSize()))
        if (coord != _coord)
            if (Slot* part = manager->GetSlot(coord)) part->SetBlockPart(block);
}

void Slot::SpreadCover() {
    ACover* cover = Cover.Get();
    if (!cover || cover->IsUnitSize()) return;
    platform::Ref<game::SlotManager> manager = ManagerOf(*this);
    if (!manager) return;
    for (platform::Vector2Int coord : GetRectangularPositions(_coord, cover->RectangularSize()))
        if (coord != _coord)
            if (Slot* part = manager->GetSlot(coord)) part->SetCoverPart(cover);
}

// ---- detaching ----

void Slot::LetFall(AChip* chip) {
    if (chip) chip->Mover().TryFall();
}

// Does nothing when the board has no falling controller.
void Slot::QueueToFill() {
    if (FieldGravity* falling = BoardSession::Falling(*this)) falling->QueueToFill(this);
}

// The general entry: it unlinks the content by its type, then queues the freed cells. Large
// content may have covered several cells, so each active one is queued, not just this one.
void Slot::DetachContent(ASlotContent* content) {
    if (!content) return;
    // Read before the content lets go of its cell; a unit-size one needs only this cell.
    const bool unitSize = content->IsUnitSize();
    const std::vector<platform::Vector2Int> coords =
        unitSize ? std::vector<platform::Vector2Int>{} : content->GetCoords();
    if (auto* chip = dynamic_cast<AChip*>(content)) {
        // A chip that has already been replaced here keeps its link and the new chip stays; the
        // cell is queued all the same.
        if (chip == Chip()) {
            chip->set_Slot(nullptr);
            _chip = nullptr;
        }
    } else if (auto* block = dynamic_cast<ABlock*>(content)) {
        DetachContent(block);
    } else if (auto* cover = dynamic_cast<ACover*>(content)) {
        DetachContent(cover);
    } else if (auto* modifier = dynamic_cast<ASlotModifier*>(content)) {
        std::erase_if(Modifiers, [&](const auto& h) { return h.Get() == modifier; });
    }
    if (BoardSession::IsPreparing(*this)) return;
    if (unitSize) {
        QueueToFill();
        return;
    }
    platform::Ref<game::SlotManager> manager = ManagerOf(*this);
    if (!manager) return;
    for (platform::Vector2Int coord : coords)
        if (Slot* cell = manager->GetActiveSlot(coord)) cell->QueueToFill();
}

void Slot::DetachContent(ABlock* block) {
    // A block that is no longer this cell's is ignored, so a late or repeated call cannot remove
    // its successor.
    if (!block || block != Block()) return;
    // Taken out from under the cell, or the chip it was attached to, so that it no longer moves
    // with them.
    if (platform::Transform* folder = BoardSession::SceneFolder(*this))
        block->transform()->SetParent(folder, true);
    const bool preparing = BoardSession::IsPreparing(*this);
    // A unit-size block whose own link points elsewhere is removed from this cell alone. The link
    // here is cleared before Gravity is asked, or the block would still answer for the cell.
    if (block->Slot() != this && block->IsUnitSize()) {
        _block = nullptr;
        block->set_Slot(nullptr);
        if (Chip() && Gravity() && !preparing) LetFall(Chip());
        return;
    }
    std::vector<Slot*> cells;
    if (platform::Ref<game::SlotManager> manager = ManagerOf(*this)) {
        // The coordinates are read while the block still has its cell. All the links are cleared
        // in this pass and chips are moved only in the later one, so no chip starts while part of
        // the old block still stands.
        for (platform::Vector2Int coord : block->GetCoords())
            if (Slot* cell = manager->GetActiveSlot(coord)) {
                cells.push_back(cell);
                cell->_block = nullptr;
            }
    } else {
        // Without a slot index only this cell is known.
        cells.push_back(this);
        _block = nullptr;
    }
    block->set_Slot(nullptr);
    if (preparing) return;
    for (Slot* cell : cells) {
        // A chip that is free to fall fills the space by itself. A cell that is empty, or whose
        // chip is still held, goes to the filling queue instead.
        if (cell->Chip() && cell->Gravity())
            LetFall(cell->Chip());
        else
            cell->QueueToFill();
    }
}

// A chip under the cover has its mover reset before it tries to fall. An empty cell is not queued
// here; the general DetachContent does that after this returns.
void Slot::ClearCoverAt(Slot* cell) {
    cell->Cover = nullptr;
    if (cell->Chip() && cell->Gravity() && !BoardSession::IsPreparing(*this)) {
        cell->Chip()->Mover().Reset();
        LetFall(cell->Chip());
    }
}

void Slot::DetachContent(ACover* cover) {
    if (!cover || cover != Cover.Get()) return;
    // A unit-size cover linked to another cell, like a board without a manager, needs only this
    // cell cleared. Otherwise the cover is taken off each active cell it spans.
    if (cover->Slot() != this && cover->IsUnitSize()) {
        ClearCoverAt(this);
        return;
    }
    platform::Ref<game::SlotManager> manager = ManagerOf(*this);
    if (!manager) {
        ClearCoverAt(this);
        return;
    }
    for (platform::Vector2Int coord : cover->GetCoords())
        if (Slot* cell = manager->GetActiveSlot(coord)) ClearCoverAt(cell);
}

// Frees only this cell of a large block or cover; its other cells and the content's own link stay
// as they were.
void Slot::DetachPart(ASlotContent* content) {
    // Read before the links change, so that the cell is queued only if it has regained gravity. A
    // cell that could already fall is not queued a second time.
    const bool hadGravity = Gravity();
    if (content && content == Block()) {
        _block = nullptr;
        if (Chip() && Gravity()) LetFall(Chip());
    }
    if (content && content == Cover.Get()) {
        Cover = nullptr;
        if (Chip() && Gravity()) LetFall(Chip());
    }
    if (Gravity() && !hadGravity) QueueToFill();
}

// ---- play ----

int32_t Slot::Hit(HitReason reason, bool ignoreLayers) {
    if (!IsActiveSlot) return 0;
    // Sent before the hit, while the content that was pressed may still be on top.
    OnUnpress();
    // A layer already being destroyed lets the hit through to the next: with a cover breaking
    // above a chip, the chip takes it. During a teleport no layer is hit.
    if (!IsTeleporting()) {
        if (ACover* cover = Cover.Get(); cover && !cover->IsDestroying())
            return cover->Hit(reason, ignoreLayers, false);
        if (ABlock* block = Block(); block && !block->IsDestroying())
            return block->Hit(reason, ignoreLayers, false);
        if (AChip* chip = Chip(); chip && !chip->IsDestroying()) return chip->Hit(reason, false, false);
    }
    // Modifiers are reached only in a truly empty cell. Content that was passed over, because it
    // is teleporting or being destroyed, still shields them and the hit scores 0.
    if (!IsEmpty()) return 0;
    int32_t score = 0;
    // A modifier may leave the list while it is hit.
    const std::vector<platform::Handle<ASlotModifier>> modifiers = Modifiers;
    for (const auto& modifier : modifiers)
        if (modifier && !modifier->IsDestroying()) score += modifier->Hit(reason, ignoreLayers, false);
    return score;
}

void Slot::HitAndScore(HitReason reason, bool ignoreLayers) {
    if (BoardSession::IsPreparing(*this)) return;
    // Read before the hit, so the score appears where the cell stood at that moment. ShowScore is
    // called for a score of 0 too.
    const platform::Vector3 position = transform()->position();
    const int32_t score = Hit(reason, ignoreLayers);
    platform::Handle<RunTime> runtime = RunTimeInstance();
    if (runtime && runtime->EffectManager) runtime->EffectManager->ShowScore(position, score, Color(), 1.0f);
}

namespace {
// Modifiers are left out, so pressing a cell that has nothing else reaches no content.
ASlotContent* Topmost(const Slot& slot) {
    if (slot.Cover) return slot.Cover.Get();
    if (slot.Block()) return slot.Block();
    return slot.Chip();
}
}  // namespace

void Slot::OnPress() {
    if (IsPressed) return;
    // Set before the content is told, so a press that comes back into this cell during the call is
    // ignored.
    IsPressed = true;
    if (ASlotContent* top = Topmost(*this)) top->OnPress();
}

void Slot::OnUnpress() {
    if (!IsPressed) return;
    IsPressed = false;
    // Goes to whatever is on top now, which may not be the content that received OnPress.
    if (ASlotContent* top = Topmost(*this)) top->OnUnpress();
}

void Slot::Repaint(ItemColor color) {
    // Only real colours repaint; Unknown, Uncolored and Universal leave the cell as it is.
    if (!ItemColorUtils::IsPhysicalColor(color)) return;
    // A block shields the chip below: even a block without a colour ends the repaint here. A cover
    // does not.
    if (ABlock* block = Block()) {
        if (block->Colored()) ASlotContent::Repaint(block, color);
        return;
    }
    if (AChip* chip = Chip(); chip && chip->Colored()) ASlotContent::Repaint(chip, color);
}

void Slot::ChangeActive(bool state, bool withInit) {
    if (View && View->Middle) View->Middle->gameObject()->SetActive(state);
    IsActiveSlot = state;
    platform::Ref<game::SlotManager> manager = ManagerOf(*this);
    if (state) {
        if (manager) {
            manager->AddActiveSlot(_coord, this);
            // Links are made both ways: if this cell has a neighbour on its Right, that neighbour
            // gets this cell on its Left. Cells off the field give null and are skipped.
            for (Side side : SideExtension::AllSides)
                if (Slot* near = manager->GetSlot(Utils::WithSide(_coord, side))) {
                    SetNeighbour(side, near);
                    near->SetNeighbour(SideExtension::OppositeSide(side), this);
                }
        }
        for (ASlotContent* content : {static_cast<ASlotContent*>(Chip()), static_cast<ASlotContent*>(Block()),
                                      static_cast<ASlotContent*>(Cover.Get())}) {
            if (!content) continue;
            SetShown(content, true);
            // Only the chip, block and cover are initialized again; modifiers are just shown.
            if (withInit) content->Initialize();
        }
        for (const auto& modifier : Modifiers)
            if (modifier) modifier->Show();
        return;
    }
    SetShown(Chip(), false);
    SetShown(Block(), false);
    SetShown(Cover.Get(), false);
    // The neighbours forget this cell, but its own links stay, so the list being walked does not
    // change. The Null entry is skipped because it has no opposite side to clear.
    if (FallPath)
        for (const auto& pair : FallPath->NearSlot)
            if (Slot* near = pair.Value.Get(); near && pair.Key != Side::Null)
                near->SetNeighbour(SideExtension::OppositeSide(pair.Key), nullptr);
    if (manager) manager->RemoveActiveSlot(_coord);
    for (const auto& modifier : Modifiers)
        if (modifier) modifier->Hide();
}

// The falling tutorial refuses everything, then a list of coords decides if one is set, and
// interactiveGUI counts only without a list. A null slot is refused with a list; without one it
// gets the same answer as a real cell.
bool Slot::IsInteractive(const Slot* slot) {
    if (DialogueFlags::Get().isFallingTutorial) return false;
    const auto& list = interactive();
    if (list) return slot && std::find(list->begin(), list->end(), slot->Coord()) != list->end();
    return !DialogueFlags::Get().interactiveGUI;
}

void Slot::LockGravity(LockReason reason, ALiveContent* locker) {
    const std::string lockerName = locker ? locker->name() : "null";
    if (IsDebug)
        platform::Debug::LogError(
            Utils::FormatText("{0} Lock gravity:{1}, {2}", platform::ToString(_coord), reason, lockerName));
    // The life number tells apart two uses of the same pooled object. A null locker is stored with
    // life 0.
    const GravityLock lock{platform::Handle<ALiveContent>(locker), locker ? locker->PoolLife : 0u};
    auto* lockers = GravityLockers.Find(reason);
    if (!lockers) {
        GravityLockers.Add(reason, {lock});
        return;
    }
    if (std::any_of(lockers->begin(), lockers->end(),
                    [&](const GravityLock& held) { return held.Locker.Get() == locker && held.Life == lock.Life; }))
        platform::Debug::LogError(Utils::FormatText("DUPLICATED LOCK {0}:{1}", reason, lockerName));
    // A duplicate is reported but still added, so it takes one unlock for each lock to free the
    // cell.
    lockers->push_back(lock);
}

// Releases one lock and starts nothing falling; cells waiting on this one are handled by
// TryFillWaitingForUnlock.
void Slot::UnlockGravity(LockReason reason, ALiveContent* locker) {
    if (IsDebug)
        platform::Debug::LogError(Utils::FormatText("{0} Unlock gravity:{1}, {2}", platform::ToString(_coord),
                                                    reason, locker ? locker->name() : "null"));
    auto* lockers = GravityLockers.Find(reason);
    if (!lockers) {
        platform::Debug::LogError("WTF NO REASON!!");
        return;
    }
    // The oldest lock of the locker goes first: a reused copy's last use releases before its new one.
    auto it = std::find_if(lockers->begin(), lockers->end(),
                           [&](const GravityLock& held) { return held.Locker.Get() == locker; });
    if (it != lockers->end()) lockers->erase(it);
    // An empty list must not stay, because IsGravityLockedNotBy counts a reason as locked by its
    // key alone.
    if (lockers->empty()) GravityLockers.Remove(reason);
}

bool Slot::IsGravityLockedNotBy(LockReason reason) const {
    for (const auto& pair : GravityLockers)
        if (pair.Key != reason) return true;
    return false;
}

// The cell given here is another one, to be filled once this cell opens.
void Slot::AddWAitingForUnlock(Slot* slot) {
    _slotsToFillOnUnlock.push_back(platform::Handle<Slot>(slot));
}

void Slot::TryFillWaitingForUnlock() {
    if (_slotsToFillOnUnlock.empty()) return;
    for (const auto& waiting : _slotsToFillOnUnlock) {
        Slot* cell = waiting.Get();
        if (!cell) continue;
        if (cell->IsDebug)
            platform::Debug::LogError(Utils::FormatText("{0} unlocked, Try fill awaited {1}",
                                                        platform::ToString(_coord),
                                                        platform::ToString(cell->_coord)));
        // A cell that is still locked itself is passed over. The list is then emptied as a whole,
        // so such a cell has to be added again to be tried from here.
        if (!cell->IsWaitingForUnlock()) cell->QueueToFill();
    }
    _slotsToFillOnUnlock.clear();
}

bool Slot::TryTeleportChip() {
    return _teleport ? _teleport->TryTeleportChip() : false;
}

void Slot::UpdateBorders() {
    // The moving field part's view, when there is one, draws the borders in place of the ordinary
    // view.
    if (_movingFieldPartView)
        _movingFieldPartView->UpdateBorders();
    else if (View)
        View->UpdateBorders();
}

// ---- lifecycle ----

void Slot::OnAdditionalValidate() {
    ALiveContent::OnAdditionalValidate();
    // Only fills a missing view; one assigned already is kept.
    if (!View) View = GetComponent<SlotView>();
}

void Slot::Awake() {
    ALiveContent::Awake();
    FallPath = std::make_unique<game::FallPath>(this);
}

void Slot::Initialize() {
    ALiveContent::Initialize();
    // Awake normally makes the path, and an existing one is kept here with its neighbour links.
    if (!FallPath) FallPath = std::make_unique<game::FallPath>(this);
    // Gives the downward side and both lower diagonals without looking at walls;
    // UpdateFallingSides replaces them with the sides that are really open.
    FallPath->SetStandartFalling();
    if (View) View->Initialize();
    if (_movingFieldPartView) _movingFieldPartView->Initialize(this);
}

// Drops the links directly instead of detaching, so nothing falls or is queued and the contents'
// own links are not cleared from here. The fall path object is kept, with its neighbours, for the
// next Initialize.
void Slot::OnKill() {
    GravityLockers.Clear();
    _chip = nullptr;
    _block = nullptr;
    Cover = nullptr;
    if (FallPath) FallPath->Clear();
    Modifiers.clear();
    _slotsToFillOnUnlock.clear();
    IsActiveSlot = false;
    IsPressed = false;
    IsBlockedByTutor = false;
    IsSelectedAsSmartTarget = false;
    IsGenerator = nullptr;
    _teleport = nullptr;
    // The base runs last, when the cell no longer refers to its contents.
    ALiveContent::OnKill();
}

// The copy constructor takes over the source's View pointer, so it is handed to the remap to be
// matched to the copied objects.
void Slot::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(View);
}

}  // namespace game
