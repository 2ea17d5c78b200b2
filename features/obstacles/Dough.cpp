/*
 * Keeps a block that spreads over the board one slot at a time, together with the pots it can grow
 * from and the eyes and bubbles drawn on it. Cells destroyed and matches made beside a pot set
 * shared one-shot flags; DoughReaction::React spends a flag instead of growing, or else picks a
 * neighbouring slot and lets Spawn replace its chip with a new cell. Setup enters each cell in a
 * shared DoughDecorator, and OnKill or OnDestroy takes it out. The decorator merges touching cells
 * into DoughDecor groups and splits them when a removal breaks the connection. Cells must note
 * their slot before they are entered, because grouping and bounds work from that slot.
 */
#include "features/obstacles/Dough.h"

#include <algorithm>
#include <cstdlib>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/contents/EffectManager.h"
#include "board/contents/HitBehaviours.h"
#include "board/contents/Presentation.h"
#include "board/contents/StoneChip.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/engine/Side.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/topology/MovingPlatform.h"
#include "board/contents/SimpleChip.h"
#include "features/topology/Walls.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "match3/bombs/Airplane.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/RiddleBomb.h"
#include "match3/bombs/SimpleBomb.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/goals/CollectionGoal.h"
#include "match3/goals/EscapeChip.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {
namespace {

// Shared by the cells, pots and reactions of one runtime. The two flags are one-shot: gameplay
// sets them and React clears the one it acts on. The decorator is made by the first cell that is
// set up.
struct DoughState {
    bool crushed = false;
    bool skipNextSpawn = false;
    std::unique_ptr<DoughDecorator> decorator;
};

DoughState& DoughStatics() {
    return platform::StaticState<DoughState>::Get();
}

DoughChip* DoughIn(const Slot* slot) {
    return slot ? dynamic_cast<DoughChip*>(slot->Block()) : nullptr;
}

// Neighbour redraws and grouping go through this form, so dough in an inactive slot neither joins
// a group nor links two others. Goal counting uses DoughIn and does include it.
DoughChip* ActiveDoughIn(const Slot* slot) {
    return slot && slot->IsActiveSlot ? DoughIn(slot) : nullptr;
}

// Tests by dynamic_cast, so a class derived from T counts as T. Each instantiation is a plain
// function whose address can sit in the priority list.
template <class T>
bool IsKind(const AChip* chip) {
    return dynamic_cast<const T*>(chip) != nullptr;
}

bool Contains(const std::vector<platform::Vector2Int>& list, platform::Vector2Int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A new level starts without the hold-backs of the one before: a cell destroyed or a pot match
// at the very end of a level must not keep the next level's dough from growing.
void ClearHoldBacks(SessionInfo*) {
    DoughStatics().crushed = false;
    DoughStatics().skipNextSpawn = false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The joined picture.

bool DoughMultislotArt::IsOccupied(game::Slot* slot) {
    return DoughIn(slot) != nullptr;
}

// Two cells join in the picture only when both ride a moving platform or both stand still; a
// carried cell is drawn apart from the resting dough beside it.
bool DoughMultislotArt::HasSameState(game::Slot* slot, ASlotContent* owner) {
    DoughChip* other = DoughIn(slot);
    auto* mine = dynamic_cast<DoughChip*>(owner);
    return other && mine && other->IssMovingOnPlatform() == mine->IssMovingOnPlatform();
}

// ---------------------------------------------------------------------------------------------
// The cell.

DoughChip::DoughChip(const DoughChip& o)
    : ABlock(o),
      IDestroyable(o),
      _art(o._art),
      _decorPrefab(o._decorPrefab),
      _eyes(o._eyes),
      _bubble(o._bubble),
      _destroyDuration(o._destroyDuration) {}

bool DoughChip::Crushed() {
    return DoughStatics().crushed;
}
void DoughChip::set_Crushed(bool value) {
    DoughStatics().crushed = value;
}
DoughDecorator* DoughChip::DecoratorInstance() {
    // Asked also while the runtime's state is torn down; that must not make it anew.
    if (!platform::StaticState<DoughState>::Exists()) return nullptr;
    return DoughStatics().decorator.get();
}

void DoughChip::OnRemap(platform::ObjectRemap& remap) {
    ABlock::OnRemap(remap);
    remap.Remap(_art);
    remap.Remap(_decorPrefab);
}

// Shared filter of the three neighbour-hit behaviours. A hit with no content behind it is
// accepted, while dough, stone and escape chips going away beside a cell do not damage it.
bool DoughChip::HitCondition(ASlotContent* content) {
    if (!content) return true;
    return !dynamic_cast<DoughChip*>(content) && !dynamic_cast<StoneChip*>(content) &&
           !dynamic_cast<EscapeChip*>(content);
}

// Null when no eye sprites are set; the decoration is then still made, with no sprite.
platform::Ref<platform::Sprite> DoughChip::GetRandomEye() const {
    return _eyes.empty() ? nullptr : ConsequentRandom::RandomElementNonLogical(&_eyes);
}

platform::Ref<platform::Sprite> DoughChip::GetRandomBubble() const {
    return _bubble.empty() ? nullptr : ConsequentRandom::RandomElementNonLogical(&_bubble);
}

// Redraws the dough around the slot, not the dough in it; UpdateSelfAndNearArt does both. A null
// slot or one without a fall path is ignored, so callers may pass whatever slot they have left.
void DoughChip::UpdateArt(game::Slot* slot) {
    if (!slot || !slot->FallPath) return;
    for (const auto& [side, near] : slot->FallPath->NearSlot) {
        (void)side;
        if (DoughChip* chip = ActiveDoughIn(near.Get()); chip && chip->_art) chip->_art->UpdateSprite();
    }
}

void DoughChip::UpdateSelfAndNearArt() {
    if (_art) _art->UpdateSprite();
    UpdateArt(Slot());
}

// The slot of the last Setup, remembered by the cell itself. Removal from a group relies on it for
// the bounds, at a time when the cell may no longer sit in a slot.
game::Slot* DoughChip::LastDoughSlot() const {
    return _lastSlot.Get();
}

void DoughChip::Initialize() {
    ABlock::Initialize();
    // Drops the behaviours of an earlier Initialize first; otherwise a second call would replace
    // the references without the old behaviours getting their OnDestroy.
    ReleaseBehaviours();
    _nearMatchBeh = platform::MakeRef<HitOnNearMatchBehaviour>(this);
    _nearMatchBeh->CheckMatchDate(false);
    _nearMatchBeh->CheckCondition(&DoughChip::HitCondition);
    _nearRiddleBeh = platform::MakeRef<HitOnNearChipDestroyedByRiddleBehaviour>(this);
    _nearRiddleBeh->CheckCondition(&DoughChip::HitCondition);
    _nearExplosionBeh = platform::MakeRef<HitOnNearChipDestroyedByExplosionBehaviour>(this);
    _nearExplosionBeh->CheckCondition(&DoughChip::HitCondition);
}

void DoughChip::Setup(game::Slot* slot, platform::Vector2Int rectSize) {
    ABlock::Setup(slot, rectSize);
    // Must come before AddDoughChip, which reads this slot to find neighbouring groups and to
    // widen the group's bounds.
    _lastSlot = platform::Handle<game::Slot>(slot);
    // The decorator is shared, so the prefab of the first cell set up serves the decorations of
    // all later ones too.
    if (!DoughStatics().decorator) DoughStatics().decorator = std::make_unique<DoughDecorator>(_decorPrefab);
    DoughStatics().decorator->AddDoughChip(this);
    if (_art) {
        _art->Setup(this);
        _art->UpdateSprite();
    }
    UpdateArt(slot);
}

void DoughChip::OnCreateDestroyingEffect() {
    platform::Handle<RunTime> runtime = RunTimeInstance();
    if (runtime && runtime->EffectManager)
        runtime->EffectManager->PlayEffect<FoamDisappearEffect>(Position(), ItemColor::Unknown);
}

platform::Routine DoughChip::Destroying() {
    co_yield WaitForSecondsAsFixedFrames(_destroyDuration);
}

void DoughChip::OnEndDestroying() {
    // Read before the base class ends the destruction, so that the neighbours are redrawn around
    // the slot the cell held until then.
    game::Slot* slot = Slot();
    ABlock::OnEndDestroying();
    // Holds back the growth of the next reaction. Only a destruction that runs to its end sets
    // this; OnKill alone does not.
    set_Crushed(true);
    UpdateArt(slot);
}

void DoughChip::OnKill() {
    ABlock::OnKill();
    UpdateArt(_lastSlot.Get());
    if (DoughDecorator* decorator = DecoratorInstance()) decorator->RemoveDoughChip(this);
    // Cleared so that a cell set up again is not taken by HasSameState for one still riding a
    // platform.
    _movingOnPlatform = false;
}

void DoughChip::OnDestroy() {
    ReleaseBehaviours();
    // Does nothing if OnKill has already taken the cell out, since RemoveDoughChip returns for a
    // cell it does not know. It matters for a cell destroyed without being killed.
    if (DoughDecorator* decorator = DecoratorInstance()) decorator->RemoveDoughChip(this);
    ABlock::OnDestroy();
}

// Each behaviour gets OnDestroy before its reference is dropped. May be called repeatedly, as
// empty references are skipped.
void DoughChip::ReleaseBehaviours() {
    if (_nearMatchBeh) _nearMatchBeh->OnDestroy();
    if (_nearRiddleBeh) _nearRiddleBeh->OnDestroy();
    if (_nearExplosionBeh) _nearExplosionBeh->OnDestroy();
    _nearMatchBeh.reset();
    _nearRiddleBeh.reset();
    _nearExplosionBeh.reset();
}

// ---------------------------------------------------------------------------------------------
// The pot.

DoughSpawner::DoughSpawner(const DoughSpawner& o)
    : ABlock(o), IConfigurable(o), PotAnimator(o.PotAnimator), ShowDoughTriggerName(o.ShowDoughTriggerName) {}

bool DoughSpawner::SkipNextSpawn() {
    return DoughStatics().skipNextSpawn;
}
void DoughSpawner::set_SkipNextSpawn(bool value) {
    DoughStatics().skipNextSpawn = value;
}

void DoughSpawner::OnRemap(platform::ObjectRemap& remap) {
    ABlock::OnRemap(remap);
    remap.Remap(PotAnimator);
}

void DoughSpawner::OnEnable() {
    ABlock::OnEnable();
    // Keeps the pot to a single subscription if it is enabled twice in a row; OnDisable removes it
    // only if it was made.
    if (_listening) return;
    _listening = true;
    Project::OnSlotContentPrepareToDestroy() += platform::Bind(this, &DoughSpawner::ContentPrepareToDestroyHandler);
}

void DoughSpawner::OnDisable() {
    if (_listening) {
        _listening = false;
        Project::OnSlotContentPrepareToDestroy() -=
            platform::Bind(this, &DoughSpawner::ContentPrepareToDestroyHandler);
    }
    ABlock::OnDisable();
}

// A chip matched next to a pot makes the next reaction pass without growth. Only the reason
// Matching counts, so chips removed by bombs or by the dough's own spreading do not hold it back.
// The flag is shared, so one such match stops growth from every pot and every cell.
void DoughSpawner::ContentPrepareToDestroyHandler(ASlotContent* content) {
    if (!content || content == this || !IsActiveContent() || IsDestroying()) return;
    if (content->HitReason() != HitReason::Matching || !dynamic_cast<AChip*>(content)) return;
    game::Slot* mine = Slot();
    game::Slot* theirs = content->Slot();
    if (!mine || !theirs) return;
    if (Utils::FourSideDistanceTo(mine->Coord(), theirs->Coord()) <= 1) set_SkipNextSpawn(true);
}

// The trigger needs both an animator and a name; the sound plays without them.
void DoughSpawner::ShowDough() {
    if (PotAnimator && !ShowDoughTriggerName.empty()) PotAnimator->SetTrigger(ShowDoughTriggerName);
    if (Sound) Sound->Play("CreateDough");
}

// ---------------------------------------------------------------------------------------------
// The growth.

DoughReaction::DoughReaction(AObject* match3Root)
    : Reaction(match3Root),
      _prioritizedTypes{&IsKind<SimpleChip>, &IsKind<Airplane>, &IsKind<CrossBomb>, &IsKind<SimpleBomb>,
                        &IsKind<RiddleBomb>} {
    // A free function has one identity, so this listens once however many sessions are made.
    Project::OnLevelPipelineStart() -= &ClearHoldBacks;
    Project::OnLevelPipelineStart() += &ClearHoldBacks;
}

void RegisterDoughReaction() {
    // The function's static runs the registration once, however often this is called.
    static const bool registered = Reaction::Register("DoughReaction", &Reaction::Make<DoughReaction>);
    (void)registered;
}

// Recounts the dough on the board for the first goal whose target is a dough cell. Without a
// session, such a goal or a slot manager nothing changes.
void DoughReaction::UpdateDoughGoal(AObject& anyBoardObject) {
    SessionInfo* session = BoardSession::Current(anyBoardObject);
    if (!session) return;
    DoughGoal* goal = nullptr;
    for (const auto& entry : session->Goals) {
        auto* dough = dynamic_cast<DoughGoal*>(entry.Get());
        if (dough && dough->target && dynamic_cast<DoughChip*>(dough->target.Get())) {
            goal = dough;
            break;
        }
    }
    if (!goal) return;
    platform::Ref<SlotManager> slots = anyBoardObject.SlotManager();
    if (!slots) return;
    int32_t count = 0;
    // Goes over all slots, not just the active ones, so dough outside the active part of the board
    // still counts towards the goal.
    for (game::Slot* slot : slots->GetAll())
        if (DoughIn(slot)) ++count;
    goal->UpdateCount(count);
}

// One growth step. A pending flag is spent and ends the step; otherwise the uncovered dough and
// pots are collected, their open neighbours become targets, and one of them is taken over. Gravity
// is reported only if there was at least one target.
platform::Routine DoughReaction::React(SlotManager* slotManager) {
    AObject* root = Match3Root.Get();
    // Checked before the pot flag, and each run spends one flag at most. With both set, this run
    // clears the first and the next run clears the second, so two reactions pass without growth.
    if (DoughChip::Crushed()) {
        if (root) UpdateDoughGoal(*root);
        DoughChip::set_Crushed(false);
        co_return;
    }
    if (DoughSpawner::SkipNextSpawn()) {
        if (root) UpdateDoughGoal(*root);
        DoughSpawner::set_SkipNextSpawn(false);
        co_return;
    }
    _doughSlots.clear();
    _possibleTargets.clear();
    if (!slotManager) co_return;
    for (game::Slot* slot : slotManager->GetAllActive()) {
        // Dough or a pot under a cover does not spread until the cover is gone.
        if (slot->Cover) continue;
        if (dynamic_cast<DoughChip*>(slot->CurrentContent()) || dynamic_cast<DoughSpawner*>(slot->Block()))
            _doughSlots.push_back(slot);
    }
    if (_doughSlots.empty()) co_return;
    auto isDoughSlot = [this](const game::Slot* slot) {
        return std::find(_doughSlots.begin(), _doughSlots.end(), slot) != _doughSlots.end();
    };
    for (game::Slot* dough : _doughSlots) {
        if (!dough->FallPath) continue;
        for (const auto& [side, handle] : dough->FallPath->NearSlot) {
            game::Slot* near = handle.Get();
            // Spreads only across straight sides, and not through a wall between the two slots.
            if (!SideExtension::IsStraight(side) || Walls::IsBlocking(dough->Coord(), side)) continue;
            if (!near || !near->IsActiveSlot || near->Block() || near->Cover || isDoughSlot(near)) continue;
            AChip* chip = near->Chip();
            // Only simple chips and bombs can be overgrown; any other chip shields its slot. A
            // slot without a chip passes here but is left out later by Candidates.
            if (chip && !dynamic_cast<SimpleChip*>(chip) && !dynamic_cast<IBomb*>(chip)) continue;
            // A slot is added once for each dough or pot slot it touches. One that borders two of
            // them is listed twice and so has two entries in the draw.
            _possibleTargets.push_back(near);
        }
    }
    if (_possibleTargets.empty()) co_return;
    ChooseTargetAndSpawn(Candidates());
    co_yield ReactionResult::Gravity;
}

// Returns the targets of the first kind in the priority list that occurs at all. With one slot
// holding a SimpleBomb and two holding a SimpleChip, only the two SimpleChip slots come back. The
// list is empty if no target holds a listed kind.
std::vector<game::Slot*> DoughReaction::Candidates() const {
    std::vector<game::Slot*> candidates;
    for (auto isKind : _prioritizedTypes) {
        for (game::Slot* slot : _possibleTargets)
            if (AChip* chip = slot->Chip(); chip && isKind(chip)) candidates.push_back(slot);
        if (!candidates.empty()) break;
    }
    return candidates;
}

void DoughReaction::ChooseTargetAndSpawn(const std::vector<game::Slot*>& candidates) {
    if (candidates.empty()) return;
    AObject* root = Match3Root.Get();
    if (!root) return;
    game::Slot* target = ConsequentRandom::RandomElement(&candidates);
    if (target->FallPath)
        for (const auto& [side, near] : target->FallPath->NearSlot) {
            if (!SideExtension::IsStraight(side)) continue;
            if (auto* pot = near ? dynamic_cast<DoughSpawner*>(near->Block()) : nullptr) {
                pot->ShowDough();
                // One pot at most plays its animation, even if the target touches several. A
                // target reached only from dough cells plays none.
                break;
            }
        }
    // Runs on the root as a routine of its own, so React goes on without waiting for the cell to
    // appear.
    root->StartCoroutine(Spawn(platform::Handle<AObject>(root), platform::Handle<game::Slot>(target)));
    UpdateDoughGoal(*root);
}

// Takes handles because the board or the slot can go away during the wait; both are checked again
// after it.
platform::Routine DoughReaction::Spawn(platform::Handle<AObject> root, platform::Handle<game::Slot> target) {
    if (!root || !target) co_return;
    auto* locker = dynamic_cast<ALiveContent*>(Match3SwapRule::Of(*root));
    // Keeps the slot out of falling while it stands empty between the old chip and the new cell.
    // The release below must use the same slot, reason and locker.
    Falling::Hold(*root, target.Get(), Falling::LockReason::ContentReplace, locker);
    if (platform::Handle<EffectManager> effects = root->EffectManager())
        effects->PlayEffect<FoamAppearEffect>(target->transform()->position(), ItemColor::Unknown);
    if (AChip* chip = target->Chip()) {
        target->DetachContent(chip);
        // The reason Collect keeps this removal from counting as a match beside a pot, because the
        // pot's handler accepts Matching alone.
        chip->FabricateDestroying(HitReason::Collect);
        chip->Kill();
    }
    co_yield AObject::WaitForSecondsAsFixedFrames(0.2f);
    if (!root || !target) co_return;
    if (platform::Handle<FieldAssistant> field = root->FieldAssistant())
        field->Add<DoughChip>(target.Get(), ItemColor::Unknown);
    Falling::Release(*root, target.Get(), Falling::LockReason::ContentReplace, locker);
}

// ---------------------------------------------------------------------------------------------
// Groups and their decorations.

DoughDecor::DoughDecor(DoughDecorator* owner) : _owner(owner) {}

DoughDecor::~DoughDecor() {
    Clear();
}

DoughChip* DoughDecor::ChipAt(platform::Vector2Int position) const {
    // Through the slot and the group map rather than the cell list: the eye search asks this for
    // every position it visits.
    if (Chips.empty() || !Chips.front() || !_owner) return nullptr;
    platform::Ref<SlotManager> slots = Chips.front()->SlotManager();
    DoughChip* chip = slots ? DoughIn(slots->GetSlot(position)) : nullptr;
    // Dough of another group at that position counts as nothing. The decorator must therefore map
    // a cell to its group before adding it there, or the eye search would not find that cell.
    return chip && _owner->GroupOf(chip) == this ? chip : nullptr;
}

bool DoughDecor::HasEye(const DoughChip* chip) const {
    return std::any_of(_eyes.begin(), _eyes.end(), [chip](const auto& e) { return e.first.Get() == chip; });
}

// Takes a cell into the group, widens the bounds to its slot and decorates it. Eyes start with the
// fourth cell: the first is sought from the middle of the group, and later cells get their own
// only if no eye is close.
void DoughDecor::AddChip(DoughChip* chip) {
    Chips.emplace_back(chip);
    if (game::Slot* slot = chip->LastDoughSlot()) {
        const platform::Vector2Int c = slot->Coord();
        _minX = std::min(_minX, c.x);
        _minY = std::min(_minY, c.y);
        _maxX = std::max(_maxX, c.x);
        _maxY = std::max(_maxY, c.y);
    }
    if (Chips.size() > 3) {
        if (!_eyes.empty())
            TryAddEyeTo(chip);
        else
            TryCreateCenteredEye();
    }
    TryAddBubbleTo(chip);
}

void DoughDecor::RecomputeBounds() {
    if (Chips.empty()) return;
    // The minimums start high and the maximums at 0, so that the cells themselves pull them into
    // place. Cells at (2,3) and (4,3) give x from 2 to 4 and y from 3 to 3.
    _minX = 11, _minY = 8, _maxX = 0, _maxY = 0;
    for (const auto& chip : Chips) {
        game::Slot* slot = chip ? chip->LastDoughSlot() : nullptr;
        if (!slot) continue;
        const platform::Vector2Int c = slot->Coord();
        _minX = std::min(_minX, c.x);
        _minY = std::min(_minY, c.y);
        _maxX = std::max(_maxX, c.x);
        _maxY = std::max(_maxY, c.y);
    }
}

namespace {
void DestroyDecoration(const platform::Handle<platform::SpriteRenderer>& renderer) {
    if (renderer && renderer->gameObject()) platform::Object::Destroy(renderer->gameObject());
}

template <class List>
void EraseOf(List& list, const DoughChip* chip) {
    for (auto it = list.begin(); it != list.end();) {
        if (it->first.Get() == chip) {
            DestroyDecoration(it->second);
            // erase returns the next entry, so the iterator moves on by itself only in the other
            // branch.
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}
}  // namespace

void DoughDecor::RemoveChip(DoughChip* chip) {
    // The cell leaves the list before the bounds are recomputed, as it would otherwise still hold
    // them open.
    Chips.erase(std::remove_if(Chips.begin(), Chips.end(), [chip](const auto& c) { return c.Get() == chip; }),
                Chips.end());
    if (game::Slot* slot = chip->LastDoughSlot()) {
        const platform::Vector2Int c = slot->Coord();
        // Only a cell on the edge of the bounds can shrink them; removing an inner one needs no
        // new pass over the group.
        if (c.x == _minX || c.x == _maxX || c.y == _minY || c.y == _maxY) RecomputeBounds();
    }
    // Mirrors the limit in AddChip: a group that drops from four cells to three loses all its
    // eyes, not just that of the removed cell.
    if (Chips.size() <= 3) RemoveAllEyes();
    EraseOf(_eyes, chip);
    EraseOf(_bubbles, chip);
}

void DoughDecor::RemoveAllEyes() {
    for (auto& eye : _eyes) DestroyDecoration(eye.second);
    _eyes.clear();
}

bool DoughDecor::TryCreateCenteredEye() {
    // The middle of the bounding rectangle, rounded down: x from 2 to 5 gives 2 + 3 / 2 = 3. In a
    // bent group this position may hold none of its cells, so it is only where the search starts.
    const platform::Vector2Int centre{_minX + (_maxX - _minX) / 2, _minY + (_maxY - _minY) / 2};
    std::vector<platform::Vector2Int> checked;
    DoughChip* chip = FindNearestEyePlacement(centre, checked);
    if (chip) TryAddEyeTo(chip);
    return chip != nullptr;
}

bool DoughDecor::HasEyeNear(platform::Vector2Int position) const {
    for (const auto& [chip, eye] : _eyes) {
        (void)eye;
        game::Slot* slot = chip ? chip->LastDoughSlot() : nullptr;
        if (!slot) continue;
        const platform::Vector2Int c = slot->Coord();
        // An eye claims a square of three slots to each side. One at (4,4) rules out x and y from
        // 1 to 7, while (8,4) is free again.
        if (std::abs(c.x - position.x) <= 3 && std::abs(c.y - position.y) <= 3) return true;
    }
    return false;
}

namespace {
// Puts the decoration under the cell's transform. Without a prefab the handle stays empty, yet
// callers still record the entry, so it counts for eye spacing and for the share of bubbles.
platform::Handle<platform::SpriteRenderer> MakeDecoration(const platform::Handle<platform::SpriteRenderer>& prefab,
                                                          DoughChip* chip, platform::Ref<platform::Sprite> sprite) {
    platform::Handle<platform::SpriteRenderer> made;
    if (prefab) made = platform::Object::Instantiate(prefab, chip->transform(), false);
    if (made) made->sprite = std::move(sprite);
    return made;
}
}  // namespace

bool DoughDecor::TryAddEyeTo(DoughChip* chip) {
    game::Slot* slot = chip->LastDoughSlot();
    if (!slot || HasEyeNear(slot->Coord())) return false;
    _eyes.emplace_back(platform::Handle<DoughChip>(chip),
                       MakeDecoration(_owner ? _owner->EyePrefab : nullptr, chip, chip->GetRandomEye()));
    return true;
}

void DoughDecor::TryAddBubbleTo(DoughChip* chip) {
    if (Chips.empty()) return;
    // Limits bubbles by the share present before this one. The first cell gets one (0/1), the
    // second too (1/2), the third none (2/3 is above 0.6), the fourth again (2/4).
    if (static_cast<float>(_bubbles.size()) / static_cast<float>(Chips.size()) > 0.6f) return;
    // Bubbles use the same prefab as eyes and differ only in the sprite.
    _bubbles.emplace_back(platform::Handle<DoughChip>(chip),
                          MakeDecoration(_owner ? _owner->EyePrefab : nullptr, chip, chip->GetRandomBubble()));
}

// Walks depth first from the position over neighbouring slots and returns the first cell of this
// group without an eye near it, which need not be the closest one. The list of checked positions
// is shared by the whole recursion and keeps it from going in circles.
DoughChip* DoughDecor::FindNearestEyePlacement(platform::Vector2Int position,
                                               std::vector<platform::Vector2Int>& checked) {
    if (DoughChip* chip = ChipAt(position); chip && !HasEyeNear(position)) return chip;
    checked.push_back(position);
    if (Chips.empty() || !Chips.front()) return nullptr;
    platform::Ref<SlotManager> slots = Chips.front()->SlotManager();
    game::Slot* here = slots ? slots->GetSlot(position) : nullptr;
    if (!here || !here->FallPath) return nullptr;
    for (const auto& [side, near] : here->FallPath->NearSlot) {
        (void)near;
        const platform::Vector2Int next = Utils::WithSide(position, side);
        if (!slots->GetSlot(next) || Contains(checked, next)) continue;
        // The walk may cross slots without dough but stays inside the group's bounds, which limits
        // the search and makes correct bounds a precondition for finding every cell.
        if (next.x < _minX || next.x > _maxX || next.y < _minY || next.y > _maxY) continue;
        if (DoughChip* found = FindNearestEyePlacement(next, checked)) return found;
        checked.push_back(next);
    }
    return nullptr;
}

void DoughDecor::RecreateEyes() {
    RemoveAllEyes();
    // Small groups show no eyes, also when a split has just left one behind.
    if (Chips.size() <= 3) return;
    if (!TryCreateCenteredEye() || Chips.empty() || !Chips.front() || !Chips.front()->LastDoughSlot()) return;
    platform::Vector2Int from = Chips.front()->LastDoughSlot()->Coord();
    // Each eye placed blocks its neighbourhood, so the search ends once the group is covered.
    while (true) {
        // A fresh list for each eye, since positions passed on the way to the last one may have to
        // be crossed again.
        std::vector<platform::Vector2Int> checked;
        DoughChip* chip = FindNearestEyePlacement(from, checked);
        if (!chip || !TryAddEyeTo(chip)) return;
        from = chip->LastDoughSlot()->Coord();
    }
}

void DoughDecor::Clear() {
    RemoveAllEyes();
    for (auto& bubble : _bubbles) DestroyDecoration(bubble.second);
    _bubbles.clear();
}

DoughDecorator::DoughDecorator(platform::Handle<platform::SpriteRenderer> eyePrefab)
    : EyePrefab(std::move(eyePrefab)) {
    Project::BeforePlatformMove() += platform::Bind(this, &DoughDecorator::BeforePlatformMove);
    Project::AfterPlatformMove() += platform::Bind(this, &DoughDecorator::AfterPlatformMove);
}

// The decorator lives as long as the runtime's state, and the hub's events go with it.
DoughDecorator::~DoughDecorator() = default;

// Null for a cell that is not entered, which is how a cell just taken out stops counting as part
// of its group.
DoughDecor* DoughDecorator::GroupOf(const DoughChip* part) const {
    auto it = _decorMap.find(part);
    return it == _decorMap.end() ? nullptr : it->second;
}

std::vector<DoughDecor*> DoughDecorator::Groups() const {
    std::vector<DoughDecor*> groups;
    for (const auto& group : _groups)
        if (!group->Chips.empty()) groups.push_back(group.get());
    return groups;
}

// The new group is still empty, so a cell must be added before the next DropEmptyGroups, which
// would free it. Groups are held by pointer, so those handed out stay valid while the list grows.
DoughDecor* DoughDecorator::NewGroup() {
    DropEmptyGroups();
    _groups.push_back(std::make_unique<DoughDecor>(this));
    return _groups.back().get();
}

// Frees the groups, so no map entry may still point to an empty one; callers remap or erase the
// cells first.
void DoughDecorator::DropEmptyGroups() {
    _groups.erase(std::remove_if(_groups.begin(), _groups.end(), [](const auto& g) { return g->Chips.empty(); }),
                  _groups.end());
}

// Enters a cell and joins it to the dough on its four straight sides. With no such group it starts
// its own; otherwise the first group found takes in the others and then the new cell. A cell
// entered twice is reported and left where it is.
void DoughDecorator::AddDoughChip(DoughChip* part) {
    if (!part) return;
    if (_decorMap.count(part)) {
        platform::Debug::LogError("Dough Part already registered!");
        return;
    }
    game::Slot* slot = part->LastDoughSlot();
    std::vector<DoughDecor*> noted;
    if (!_decorMap.empty() && slot) {
        for (Side side : SideExtension::OnlyStraightSides) {
            DoughChip* near = ActiveDoughIn((*slot)[side]);
            if (!near || near == part) continue;
            DoughDecor* group = GroupOf(near);
            // Each group is noted once, although the new cell may touch it on several sides.
            if (group && std::find(noted.begin(), noted.end(), group) == noted.end()) noted.push_back(group);
        }
    }
    if (!noted.empty()) {
        DoughDecor* first = noted.front();
        for (size_t i = 1; i < noted.size(); ++i) {
            DoughDecor* other = noted[i];
            for (auto it = other->Chips.rbegin(); it != other->Chips.rend();) {
                DoughChip* moved = it->Get();
                ++it;
                other->RemoveChip(moved);
                // Mapped before AddChip, because the eye search started there recognises cells by
                // this entry.
                _decorMap[moved] = first;
                first->AddChip(moved);
                // RemoveChip has erased from the list, which invalidates the iterator, so it is
                // taken anew from the end until the list is empty.
                it = other->Chips.rbegin();
            }
        }
        _decorMap[part] = first;
        first->AddChip(part);
        // Eyes placed for the separate groups do not fit the joined shape, so they are laid out
        // afresh from its middle.
        first->RecreateEyes();
        DropEmptyGroups();
        return;
    }
    DoughDecor* group = NewGroup();
    _decorMap[part] = group;
    group->AddChip(part);
}

void DoughDecorator::RemoveDoughChip(DoughChip* part) {
    auto it = _decorMap.find(part);
    if (it == _decorMap.end()) return;
    DoughDecor* group = it->second;
    // Erased before the group is divided, so that the removed cell cannot bridge two halves even
    // if it still sits in its slot.
    _decorMap.erase(it);
    group->RemoveChip(part);
    if (group->Chips.size() > 1)
        DivideUnconnected(group);
    else if (group->Chips.empty())
        DropEmptyGroups();
}

// Splits a group into its connected pieces. Each pass floods from the first cell over straight
// sides, keeps what it reaches and moves the rest into a new group, which the next pass examines.
// A row of five that loses its middle cell becomes two groups of two, and the second pass ends the
// loop.
void DoughDecorator::DivideUnconnected(DoughDecor* group) {
    while (group && !group->Chips.empty()) {
        DoughChip* first = group->Chips.front().Get();
        std::vector<DoughChip*> connected;
        std::vector<game::Slot*> queue;
        if (first && first->LastDoughSlot()) {
            connected.push_back(first);
            queue.push_back(first->LastDoughSlot());
        }
        // The queue grows while it is read, so it is walked by index; iterators would not survive
        // the push_back.
        for (size_t i = 0; i < queue.size(); ++i)
            for (Side side : SideExtension::OnlyStraightSides) {
                game::Slot* near = (*queue[i])[side];
                DoughChip* chip = ActiveDoughIn(near);
                if (!chip || GroupOf(chip) != group) continue;
                if (std::find(connected.begin(), connected.end(), chip) != connected.end()) continue;
                connected.push_back(chip);
                queue.push_back(near);
            }
        if (connected.size() >= group->Chips.size()) return;
        DoughDecor* split = NewGroup();
        std::vector<DoughChip*> moving;
        // Collected first, because RemoveChip changes the list being read here.
        for (auto it = group->Chips.rbegin(); it != group->Chips.rend(); ++it)
            if (std::find(connected.begin(), connected.end(), it->Get()) == connected.end())
                moving.push_back(it->Get());
        for (DoughChip* chip : moving) {
            group->RemoveChip(chip);
            _decorMap[chip] = split;
            split->AddChip(chip);
        }
        // Only the piece that stays needs this; the split-off group received its eyes through
        // AddChip.
        group->RecreateEyes();
        group = split;
    }
}

void DoughDecorator::MarkPlatform(SlotPlatform* platform, bool moving) {
    if (!platform) return;
    for (const auto& slot : platform->CarriedSlots())
        if (DoughChip* chip = DoughIn(slot.Get())) {
            chip->set_IssMovingOnPlatform(moving);
            // Redrawn while later cells still carry the old state; when a neighbour's turn comes,
            // it redraws this cell again, so joined pictures are right once the pass is over.
            chip->UpdateSelfAndNearArt();
        }
}

void DoughDecorator::BeforePlatformMove(SlotPlatform* platform) {
    MarkPlatform(platform, true);
}

void DoughDecorator::AfterPlatformMove(SlotPlatform* platform) {
    MarkPlatform(platform, false);
}

}  // namespace game
