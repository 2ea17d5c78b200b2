/*
 * Moves falling chips and finds new ones for empty slots. Each Update steps the chips in
 * FallingChips, then works through SlotsToFill, where TryFillIn searches backwards along the fall
 * directions: straight sources first, diagonal ones second. Gravity locks take slots out of this
 * flow, and releasing the last lock puts the slot in the queue and wakes the slots waiting on it.
 * ProcessGravity keeps the gravity phase going until no chip falls, no slot is locked or queued,
 * and nothing is being destroyed.
 */
#include "match3/Falling.h"

#include <algorithm>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/contents/ChipMover.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/BoardEnums.h"
#include "board/engine/Project.h"
#include "board/engine/Side.h"
#include "board/engine/Utils.h"
#include "board/slots/BaseGenerator.h"
#include "board/slots/FallPath.h"
#include "board/slots/FieldTopology.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/session/LevelRule.h"
#include "match3/FallPortal.h"
#include "match3/Match3SwapRule.h"
#include "platform/log/Log.h"
#include "platform/math/VectorText.h"

namespace game {
namespace {

// Far more steps than any real search takes on a 12-by-9 field.
constexpr int32_t SearchBudget = 4 * SlotManager::Width * SlotManager::Height;

std::string CoordOf(const Slot* slot) {
    return slot ? platform::ToString(slot->Coord()) : std::string("null");
}

std::string CoordOf(const AChip* chip) {
    return chip ? CoordOf(chip->Slot()) : std::string("null");
}

bool IsActive(const Slot* slot) {
    return slot && slot->IsActiveSlot;
}

// The two diagonals beside each straight side, in the order the board lists them; made once so
// the per-step searches build no list.
const std::vector<Side>& AdjacentOf(Side side) {
    static const std::array<std::vector<Side>, 8> table = [] {
        std::array<std::vector<Side>, 8> all;
        for (Side s : SideExtension::AllSides) all[static_cast<size_t>(s)] = SideExtension::Adjacent(s);
        return all;
    }();
    // A value outside 0 to 7 gets this shared empty list; it is static because the function
    // returns a reference.
    static const std::vector<Side> none;
    const int32_t index = static_cast<int32_t>(side);
    return index >= 0 && index < 8 ? table[static_cast<size_t>(index)] : none;
}

// Slots are compared by identity, and an expired handle gives null, which matches no real slot.
bool TrajectoryPasses(const ChipMover& mover, const Slot* slot) {
    const auto& trajectory = mover.CurrentTrajectory();
    return std::any_of(trajectory.begin(), trajectory.end(), [&](const auto& h) { return h.Get() == slot; });
}

}  // namespace

Falling::Falling(LevelRule* rule) : _rule(rule) {}

// ---- level start and steps ----

void Falling::Initialize() {
    // Emptied before the early return, so a repeated start neither doubles the entries nor keeps
    // those of the previous field.
    _generators.clear();
    _teleports.clear();
    platform::Ref<RuntimeContentManager> live = _rule ? _rule->RuntimeContentManager() : nullptr;
    if (!live) return;
    live->FindAllNoAlloc(_foundGenerators);
    live->FindAllNoAlloc(_foundTeleports);
    for (BaseGenerator* generator : _foundGenerators) _generators.emplace_back(generator);
    for (FallPortal* teleport : _foundTeleports) _teleports.emplace_back(teleport);

    for (size_t i = 0; i < _generators.size(); ++i) {
        BaseGenerator* generator = _generators[i].Get();
        if (!generator || !generator->CanGenerate()) continue;
        bool giveChanceNext = false;
        // A generator is told to give way when a later one in the list shares its slot. With
        // generators on slots A, B, A the first gets true and the other two get false.
        for (size_t j = i + 1; j < _generators.size() && !giveChanceNext; ++j)
            if (BaseGenerator* later = _generators[j].Get()) giveChanceNext = later->Slot() == generator->Slot();
        generator->Generate(giveChanceNext);
    }

    // Falls may create or remove chips; the chips to start are fixed first.
    std::vector<platform::Handle<AChip>> chips = live->Chips;
    for (const auto& handle : chips) {
        AChip* chip = handle.Get();
        if (!chip) continue;
        Slot* slot = chip->Slot();
        if (slot && slot->Gravity()) chip->Mover().TryFall();
    }
}

void Falling::Update() {
    // Last to first: a mover that lands leaves the set and the last one, already stepped,
    // takes its place.
    for (int32_t i = FallingChips.Count() - 1; i >= 0; --i) {
        // One step may remove several chips, which can leave the index beyond the end of the
        // shrunken set.
        if (i >= FallingChips.Count()) continue;
        const platform::Handle<AChip> handle = FallingChips[i];
        if (AChip* chip = handle.Get())
            chip->Mover().Update();
        else
            // Destroyed outright while falling, it would never land and keep the field active.
            FallingChips.Remove(handle);
    }
    // By index: cells queued while this runs are filled in the same pass.
    for (size_t i = 0; i < SlotsToFill.size(); ++i)
        if (Slot* slot = SlotsToFill[i].Get()) TryFillIn(slot);
    // Slots that found no chip are dropped as well; they are tried again only when something
    // queues them anew.
    SlotsToFill.clear();
}

platform::Routine Falling::ProcessGravity() {
    // Yields once before the first check, so work begun just before this phase gets a step even if
    // the field looks at rest.
    co_yield PlayingMode::Gravity;
    while (IsFieldActive()) co_yield PlayingMode::Gravity;
    // Both events are raised only after the loop has seen the field at rest, so listeners meet
    // settled chips.
    Project::OnAllChipsFall().Invoke();
    FallPortal::OnMovesMadeEvent().Invoke();
}

bool Falling::IsFieldActive() {
    return _hasFalling() || _hasLockedSlots() || _hasDestroyings() || _hasSlotsToFill();
}

bool Falling::_hasLockedSlots() {
    // A cell whose locks went with it (killed or reset) would hold the field active for ever.
    std::erase_if(_lockedSlots, [](const platform::Handle<Slot>& h) {
        Slot* slot = h.Get();
        return !slot || !slot->IsGravityLocked();
    });
    return !_lockedSlots.empty();
}

bool Falling::_hasDestroyings() {
    platform::Ref<RuntimeContentManager> live = _rule ? _rule->RuntimeContentManager() : nullptr;
    if (!live) return false;
    const auto& list = live->DestroyingsList;
    // Only live handles count; an entry whose object is already gone does not keep the field
    // active.
    return std::any_of(list.begin(), list.end(), [](const auto& h) { return static_cast<bool>(h); });
}

void Falling::OnKill() {
    FallingChips.Clear();
    _lockedSlots.clear();
    SlotsToFill.clear();
}

// ---- the falling set and the queue ----

void Falling::QueueToFill(Slot* slot) {
    SlotsToFill.push_back(platform::Handle<Slot>(slot));
}

void Falling::AddFalling(AChip* chip) {
    if (!chip) return;
    if (chip->IsDestroying()) platform::Debug::LogError("ADDED DESTROYING CHIP !!!", chip->gameObject());
    FallingChips.Add(platform::Handle<AChip>(chip));
}

void Falling::RemoveFalling(AChip* chip) {
    if (chip) FallingChips.Remove(platform::Handle<AChip>(chip));
}

// ---- filling ----

void Falling::TryFillIn(Slot* slot) {
    if (!slot->Gravity()) return;
    if (slot->IsDebug) platform::Debug::Log(Utils::FormatText("Try fill in {0}", CoordOf(slot)));
    // A portal that ends in this slot has priority over ordinary falling.
    for (const auto& handle : _teleports) {
        FallPortal* teleport = handle.Get();
        if (!teleport || teleport->ExitSlot() != slot) continue;
        if (teleport->TryTeleportChip()) return;
        // Only the first portal with this exit is tried; when it carries nothing, the normal
        // search below takes over.
        break;
    }
    // Refreshed before the search, which reads the path's last incoming side and its neighbours.
    if (slot->FallPath) slot->FallPath->UpdatePath();
    AChip* chip = FindIncomingChip(slot);
    if (!chip) return;
    // A chip being destroyed cannot fall any more, so the slot is noted on it to be filled when
    // the destruction is done.
    if (chip->IsDestroying())
        chip->SlotsToFillOnDestroy.emplace_back(slot);
    else
        chip->Mover().TryFall();
}

AChip* Falling::FindIncomingChip(Slot* slot) {
    // One budget covers the whole search, including the recursion through portals. On the 12-by-9
    // field that is 4 * 108 = 432 steps.
    int32_t budget = SearchBudget;
    return FindIncomingChipWithin(slot, budget);
}

AChip* Falling::FindIncomingChipWithin(Slot* slot, int32_t& budget) {
    if (!slot) return nullptr;
    // A slot without gravity is still searched while it waits for an unlock, so that the search
    // can pass through it.
    if (!slot->Gravity() && !slot->IsWaitingForUnlock()) return nullptr;
    bool waiting = false;
    if (AChip* chip = FindStrightIncoming(slot, waiting, budget)) {
        if (slot->IsDebug)
            platform::Debug::Log(Utils::FormatText("FOUND STRIGHT incoming for {0} - {1}", CoordOf(slot), CoordOf(chip)));
        return chip;
    }
    // A straight source is only locked for now and will wake this line when released; a diagonal
    // search here would let a side chip take the place first.
    if (waiting) return nullptr;
    AChip* chip = FindDiagonalIncoming(slot, budget);
    if (chip && slot->IsDebug)
        platform::Debug::Log(Utils::FormatText("FOUND DIAGONAL incoming for {0} - {1}", CoordOf(slot), CoordOf(chip)));
    return chip;
}

namespace {

// One step of a search for the chip coming into `slot`; false, logged, once the search has
// run longer than any field allows, which only fall directions that form a loop can do.
bool SpendSearchStep(int32_t& budget, Slot* slot) {
    // Counting down before the test allows exactly the budget: with 1 left this step passes, and
    // the next one fails.
    if (--budget >= 0) return true;
    platform::Debug::LogError(
        Utils::FormatText("The fall directions above {0} form a loop: no chip comes in.", CoordOf(slot)));
    return false;
}

}  // namespace

// Walks from the slot against the fall direction until it meets a chip, a locked source or the end
// of the line. Sets waiting only when a locked source stopped it, which tells the caller not to
// look sideways.
AChip* Falling::FindStrightIncoming(Slot* slot, bool& waiting, int32_t& budget) {
    Slot* s = slot;
    while (s) {
        if (!SpendSearchStep(budget, slot)) return nullptr;
        // The starting slot is tested too, so a generator standing on it can supply the chip.
        if (AChip* chip = TryGetChip(s)) return chip;
        // At a portal's exit the search goes on from the entrance with the full straight and
        // diagonal order. If that finds nothing, the walk continues with the exit's own straight
        // source.
        if (s->IsTeleportTarget()) {
            auto* teleport = dynamic_cast<FallPortal*>(s->TryGetTeleport());
            if (teleport && !teleport->IsBlockedByWall())
                if (Slot* entrance = teleport->Slot())
                    if (AChip* chip = FindIncomingChipWithin(entrance, budget)) return chip;
        }
        Slot* source = GetStrightIncomeFor(s);
        if (!source) return nullptr;
        if (source->Gravity()) {
            s = source;
            continue;
        }
        // A source that has no gravity and awaits no unlock is a real end; waiting stays false, so
        // diagonals are tried next.
        if (!source->IsWaitingForUnlock()) return nullptr;
        // Registers the slot directly after the locked one, not the slot the search began with.
        source->AddWAitingForUnlock(s);
        if (s->IsDebug || source->IsDebug)
            platform::Debug::Log(Utils::FormatText("{0} waiting for unlock of {1}", CoordOf(s), CoordOf(source)));
        waiting = true;
        return nullptr;
    }
    return nullptr;
}

AChip* Falling::TryGetChip(Slot* slot) {
    // A locked slot may hold a chip, but it must not be taken while the lock lasts.
    if (slot->IsGravityLocked()) return nullptr;
    // Asking can create a chip: the generator runs before the slot is read, so a search that
    // reaches it may come back with a new one.
    if (BaseGenerator* generator = slot->IsGenerator.Get(); generator && generator->CanGenerate())
        generator->Generate(false);
    AChip* chip = slot->Chip();
    if (!chip) return nullptr;
    if (!chip->Slot()) {
        platform::Debug::LogError("TRY RETURN CHIP WITHOUT SLOT!", chip->gameObject());
        return nullptr;
    }
    return chip;
}

// Finds the neighbour whose straight fall leads into this slot. When several do, the side used
// last is only the fallback, so they take turns: if top and left both lead here and top came last,
// left is returned.
Slot* Falling::GetStrightIncomeFor(Slot* slot) {
    const Side lastIn = slot->FallPath ? slot->FallPath->LastInSide : Side::Null;
    Slot* onLastIn = nullptr;
    for (Side side : SideExtension::OnlyStraightSides) {
        if (FieldTopology::IsWallBlocking(slot->Coord(), side)) continue;
        Slot* near = (*slot)[side];
        if (!IsActive(near) || !near->FallPath) continue;
        // The neighbour must point back here; one on the top side counts only if it falls towards
        // the bottom.
        if (near->FallPath->StrightFallDirection != SideExtension::OppositeSide(side)) continue;
        if (side != lastIn) return near;
        onLastIn = near;
    }
    return onLastIn;
}

// Tries the diagonal sources of the slot, then those of each slot further up the straight line, so
// the entry point nearest to the slot wins.
AChip* Falling::FindDiagonalIncoming(Slot* slot, int32_t& budget) {
    Slot* s = slot;
    while (s) {
        if (!SpendSearchStep(budget, slot)) return nullptr;
        if (AChip* chip = TryGetChip(s)) return chip;
        AChip* passing = nullptr;
        const SlotList sources = GetOrderedDiagonalIncoming(s);
        for (int32_t i = 0; i < sources.count; ++i) {
            AChip* chip = TryGetChip(sources.items[static_cast<size_t>(i)]);
            if (!chip) continue;
            const ChipMover& mover = chip->Mover();
            const auto& trajectory = mover.CurrentTrajectory();
            // Taken at once if the chip is at rest, if its route already passes this slot, or if
            // its route ends in the slot it now occupies.
            if (!mover.IsFalling() || TrajectoryPasses(mover, s) ||
                (!trajectory.empty() && trajectory.back().Get() == chip->Slot()))
                return chip;
            // Already falling somewhere else: taken only when nothing better comes.
            if (!passing) passing = chip;
        }
        // A passing chip at this level is preferred to searching higher up.
        if (passing) return passing;
        Slot* source = GetStrightIncomeFor(s);
        s = source && source->Gravity() ? source : nullptr;
    }
    return nullptr;
}

// The side used last goes to the back and the others to the front, so two diagonal sources
// alternate.
Falling::SlotList Falling::GetOrderedDiagonalIncoming(Slot* slot) {
    SlotList list;
    if (!slot->FallPath) return list;
    const Side lastIn = slot->FallPath->LastInSide;
    for (const auto& pair : slot->FallPath->NearSlot) {
        const Side side = pair.Key;
        if (side == Side::Null || SideExtension::IsStraight(side)) continue;
        if (FieldTopology::IsWallBlocking(slot->Coord(), side)) continue;
        Slot* near = pair.Value.Get();
        if (!IsActive(near) || !near->Gravity() || !near->FallPath) continue;
        const Side back = SideExtension::OppositeSide(side);
        // The link must hold both ways: the neighbour sees this slot on its opposite side, and its
        // path allows a fall there.
        if ((*near)[back] != slot || !near->FallPath->HasFallingSide(back)) continue;
        if (side == lastIn)
            list.PushBack(near);
        else
            list.PushFront(near);
    }
    return list;
}

FallSlots Falling::GetOrderedDiagonalOutcoming(Slot* slot) { return OrderedDiagonalOutcoming(slot); }

// Mirrors the incoming order for chips leaving the slot: if the last one left by one diagonal, the
// other is offered first.
Falling::SlotList Falling::OrderedDiagonalOutcoming(Slot* slot) {
    SlotList list;
    if (!slot || !slot->FallPath) return list;
    const game::FallPath& path = *slot->FallPath;
    for (Side side : AdjacentOf(path.StrightFallDirection)) {
        if (!path.HasFallingSide(side)) continue;
        Slot* near = (*slot)[side];
        if (!IsActive(near) || !near->Gravity()) continue;
        if (side == path.LastOutSide)
            list.PushBack(near);
        else
            list.PushFront(near);
    }
    return list;
}

// ---- locks ----

void Falling::AddContentToGravityLocker(Slot* slot, LockReason reason, ALiveContent* locker) {
    if (!slot) {
        platform::Debug::LogError("NO SLOT!!!");
        return;
    }
    const bool listed = std::any_of(_lockedSlots.begin(), _lockedSlots.end(),
                                    [&](const platform::Handle<Slot>& h) { return h.Get() == slot; });
    // A slot is listed once however many locks it carries; the locks themselves are kept by the
    // slot.
    if (!listed) {
        _lockedSlots.emplace_back(slot);
        if (slot->IsDebug) platform::Debug::Log(Utils::FormatText("Added lock {0}", CoordOf(slot)));
    }
    slot->LockGravity(reason, locker);
}

void Falling::RemoveContentFromGravityLocker(Slot* slot, LockReason reason, ALiveContent* locker) {
    if (!slot) {
        platform::Debug::LogError("NO SLOT!!!");
        return;
    }
    slot->UnlockGravity(reason, locker);
    // With two lockers on a slot, the first release stops here and only the second goes on to
    // unlist and queue it.
    if (slot->IsGravityLocked()) return;
    if (slot->IsDebug) platform::Debug::Log(Utils::FormatText("Removed lock {0}", CoordOf(slot)));
    std::erase_if(_lockedSlots, [&](const platform::Handle<Slot>& h) { return h.Get() == slot; });
    // Queued rather than filled here, so the search runs in Update, after the falling chips have
    // moved.
    QueueToFill(slot);
    // Wakes the slots that FindStrightIncoming registered on this one while it was locked.
    slot->TryFillWaitingForUnlock();
}

// Without a Falling the slot is locked directly; nothing then lists it or counts it as field
// activity.
void Falling::Hold(Falling* falling, Slot* slot, LockReason reason, ALiveContent* locker) {
    if (!slot) return;
    if (falling)
        falling->AddContentToGravityLocker(slot, reason, locker);
    else
        slot->LockGravity(reason, locker);
}

// Must take the same path as Hold. Without a Falling the lock is lifted, but no refill is queued
// from here.
void Falling::Release(Falling* falling, Slot* slot, LockReason reason, ALiveContent* locker) {
    if (!slot) return;
    if (falling)
        falling->RemoveContentFromGravityLocker(slot, reason, locker);
    else
        slot->UnlockGravity(reason, locker);
}

// Null when the owner has no match-3 rule. Hold and Release accept that; other callers must check.
// The rule keeps ownership of the returned object.
Falling* Falling::Of(AObject& owner) {
    Match3SwapRule* rule = Match3SwapRule::Of(owner);
    return rule ? rule->Falling.get() : nullptr;
}

void Falling::Hold(AObject& owner, Slot* slot, LockReason reason, ALiveContent* locker) {
    Hold(Of(owner), slot, reason, locker);
}

void Falling::Release(AObject& owner, Slot* slot, LockReason reason, ALiveContent* locker) {
    Release(Of(owner), slot, reason, locker);
}

}  // namespace game
