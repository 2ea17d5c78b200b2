/*
 * Sends coloured parts flying to a list of target slots, or in the whole-field mode hits the
 * listed slots ring by ring around a centre. The slots are gathered first, Prepare sets colour,
 * mode, listener and centre, and Launch starts Spawn, which hands over to SpawnTargets or
 * SpawnAll; both finish by killing the effect. Slots awaiting a part are held until it arrives,
 * and OnKill releases whatever is still held. The effect is pooled, so coroutines and tween
 * callbacks keep the value of _run they started with and give up once Spawn or OnKill has raised
 * it.
 */
#include "match3/bombs/PuzzleEffect.h"

#include <algorithm>
#include <cstdlib>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/SlotContents.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Falling.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/RiddleParts.h"
#include "board/contents/effects/AnimationEffect.h"
#include "match3/effects/ShakeEffect.h"
#include "platform/log/Log.h"
#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace game {

namespace {

// The whole-field mode hits this many rings around its centre (distances 0 to 12).
constexpr int32_t AllModeRings = 13;

// The larger of the two axis differences, so a ring is a square outline and a diagonal step counts
// as one. From (2,3) to (5,4) the differences are 3 and 1, which puts the slot on ring 3.
int32_t GridDistance(platform::Vector2Int a, platform::Vector2Int b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// The exploder's own run time is preferred; the shared one serves when there is no exploder or it
// has no run time. Callers must be ready for null.
platform::Ref<game::SlotManager> SlotsOf(ASlotContent* exploder) {
    if (exploder)
        if (platform::Handle<RunTime> runtime = exploder->RunTimeInstance()) return runtime->SlotManager;
    if (platform::Handle<RunTime> shared = RunTime::SharedInstance()) return shared->SlotManager;
    return nullptr;
}

// The content a part flies to in the slot: its topmost content, or its chip when the topmost
// content has left play; none when neither is in play.
ASlotContent* PointIn(Slot* slot) {
    if (!slot) return nullptr;
    if (ASlotContent* top = slot->CurrentContent(); top && top->IsActiveContent()) return top;
    if (AChip* chip = slot->Chip(); chip && chip->IsActiveContent()) return chip;
    return nullptr;
}

}  // namespace

// TargetSlots is rebuilt to match Targets index for index, with an empty handle for a target that
// is gone or has no slot. The flights go by the slots, not by the contents picked here.
void PuzzleEffect::GetTargets(ItemColor color, ASlotContent* exploder) {
    GetTargets(Targets, color, exploder, MaxTarget);
    TargetSlots.clear();
    for (const platform::Handle<ASlotContent>& target : Targets)
        TargetSlots.emplace_back(target ? target->Slot() : nullptr);
}

// Takes the first fitting slots in the order GetAllActive gives them, with no ranking. The old
// list is emptied before the limit is checked, so a failed call leaves no stale targets behind.
void PuzzleEffect::GetTargets(std::vector<platform::Handle<ASlotContent>>& targets, ItemColor color,
                              ASlotContent* exploder, int32_t limit) {
    targets.clear();
    if (limit < 1) {
        platform::Debug::LogError(
            Utils::FormatText("Riddle target limit {0} is below 1; nothing is picked", limit));
        return;
    }
    platform::Ref<game::SlotManager> slots = SlotsOf(exploder);
    if (!slots) return;
    const std::string marker = exploder ? exploder->name() : std::string();
    for (Slot* slot : slots->GetAllActive()) {
        if (slot->IsDebug) platform::Debug::LogError("Choosing target for riddle");
        // Tested before a slot is examined, so no content beyond the limit gets marked. With a
        // limit of 3, the slot after the third pick ends the loop untouched.
        if (static_cast<int32_t>(targets.size()) >= limit) break;
        AChip* chip = slot->Chip();
        if (!chip || slot->IsGravityLockedNotBy(LockReason::PuzzleTarget)) continue;
        // A chip in a block or under a cover is held in place even while it reads as moving.
        if (chip->State() != ASlotContent::ContentState::Static && !slot->Block() && !slot->Cover) continue;
        if ((slot->Block() && slot->Block()->HidesChipFromPuzzle()) || slot->Cover) continue;
        const IColored* colored = chip->Colored();
        if (!colored || colored->Color() != color) continue;
        // The colour comes from the chip, but the topmost content is what must be targetable and
        // what receives the mark. A chip under a block therefore qualifies through its block.
        ASlotContent* top = slot->CurrentContent();
        auto* targetable = dynamic_cast<ITargetable*>(top);
        if (!targetable) continue;
        // A block can be aimed at again; a plain chip only by one special at a time.
        if (top == chip && !targetable->TargetedBy().empty()) continue;
        targetable->set_TargetedBy(marker);
        if (!chip->Slot()) platform::Debug::LogError("Target chip has no slot!");
        // With a block in the slot the block is the target, so the listener is later handed what
        // has to be hit first rather than the chip beneath it.
        if (ABlock* block = slot->Block())
            targets.emplace_back(block);
        else
            targets.emplace_back(chip);
    }
}

// Both lists grow together, as in GetTargets. The slot is read now, so a target without one adds
// an empty handle, which SpawnTargets passes over.
void PuzzleEffect::AddTarget(ASlotContent* target) {
    if (!target) return;
    Targets.emplace_back(target);
    TargetSlots.emplace_back(target->Slot());
}

void PuzzleEffect::RemoveTarget(ASlotContent* target) {
    if (!target) return;
    Slot* slot = target->Slot();
    std::erase_if(Targets, [target](const platform::Handle<ASlotContent>& t) { return t.Get() == target; });
    if (slot) std::erase_if(TargetSlots, [slot](const platform::Handle<Slot>& s) { return s.Get() == slot; });
}

// Handlers are added to TargetReached, not swapped in, so calling this twice before a kill would
// notify both. The invoke slot matters to the whole-field mode alone, as the centre of its rings.
void PuzzleEffect::Prepare(ItemColor color, EffectMode mode,
                           platform::Delegate<void(ASlotContent*)> reachedHandler, Slot* invokeSlot) {
    _color = color;
    _mode = mode;
    _invokeSlot = platform::Handle<Slot>(invokeSlot);
    if (reachedHandler) TargetReached += reachedHandler;
}

void PuzzleEffect::Launch() {
    StartCoroutine(Spawn());
}

// A plain chip on top is replaced by a copy of the reference, and the new content is returned. In
// the other cases, including a missing reference, prefab or field, the slot takes a Riddle hit and
// the result is null.
ASlotContent* PuzzleEffect::EmitNewChip(Slot* slot, AChip* newChipReference, ItemColor color) {
    if (!slot) return nullptr;
    ASlotContent* top = slot->CurrentContent();
    AChip* chip = dynamic_cast<AChip*>(top);
    if (chip && newChipReference && dynamic_cast<IDefaultSlotContent*>(chip)) {
        ASlotContent* reference = newChipReference;
        // A cross bomb of any kind comes back as a line bomb, drawn for each copy.
        if (dynamic_cast<CrossBomb*>(newChipReference)) {
            platform::Handle<ContentPool> pool = Content();
            // A draw of 0.7 gives the horizontal bomb, while 0.5 exactly gives the vertical one.
            const bool horizontal = ConsequentRandom::Value() > 0.5f;
            // Cleared so that a failed prefab lookup falls through to the hit below instead of
            // placing the cross bomb itself.
            reference = nullptr;
            if (pool) {
                if (horizontal)
                    reference = pool->GetPrefab<HorizontalBomb>(std::function<bool(HorizontalBomb*)>());
                else
                    reference = pool->GetPrefab<VerticalBomb>(std::function<bool(VerticalBomb*)>());
            }
            if (!reference)
                platform::Debug::LogError(std::string("Not found prefab with name ") +
                                          (horizontal ? "HorizontalBomb" : "VerticalBomb") + " !");
        }
        platform::Handle<game::FieldAssistant> field = FieldAssistant();
        if (reference && field) return field->Add(reference, slot, color, true);
    }
    slot->HitAndScore(HitReason::Riddle, false);
    return nullptr;
}

// One list entry stands for one hold, so a slot targeted twice is listed twice and needs two
// releases.
void PuzzleEffect::LockSlot(Slot* slot) {
    if (!slot) return;
    _locks.emplace_back(slot);
    Falling::Hold(*this, slot, LockReason::PuzzleTarget, this);
}

// Removes a single entry, leaving other holds on the same slot in place. OnKill empties the list
// before it releases, so an unlock arriving after that returns here and does not release again.
void PuzzleEffect::UnlockSlot(Slot* slot) {
    if (_locks.empty() || !slot) return;
    if (auto it = std::find_if(_locks.begin(), _locks.end(),
                               [slot](const platform::Handle<Slot>& s) { return s.Get() == slot; });
        it != _locks.end())
        _locks.erase(it);
    Falling::Release(*this, slot, LockReason::PuzzleTarget, this);
}

void PuzzleEffect::DestroyAllField() {
    if (!destroyAllField) return;
    platform::Transform* visual = destroyAllField->transform();
    BoardSession::PutUnderSceneFolder(*this, visual, true);
    visual->set_position(transform()->position());
    destroyAllField->Play();
}

// Runs beside the ring loop on its own delay; SpawnAll starts it and does not wait for it.
platform::Routine PuzzleEffect::ShakeCamDelayed() {
    co_yield WaitForSecondsAsFixedFrames(_delayBeforeCamShake);
    platform::Handle<ContentPool> pool = Content();
    ShakeCameraEffect* shake = pool ? pool->Emit<ShakeCameraEffect>() : nullptr;
    if (!shake) {
        platform::Debug::LogError("Not found prefab with name ShakeCameraEffect !");
        co_return;
    }
    shake->Play();
}

void PuzzleEffect::ClearRoot() {
    if (!Root) return;
    // Counts down so that a child leaving the list does not shift the indices still to be visited.
    for (int i = Root->childCount() - 1; i >= 0; --i)
        platform::Object::Destroy(platform::Handle<platform::Object>(Root->GetChild(i)->gameObject()));
}

platform::Routine PuzzleEffect::Spawn() {
    // Raised before the inner coroutine copies it, so whatever still waits from an earlier launch
    // sees a different number and stops.
    ++_run;
    _isActive = true;
    _isAnimating = true;
    ClearRoot();
    if (_mode == EffectMode::All) DestroyAllField();
    _animated.clear();
    if (_mode == EffectMode::All)
        co_yield SpawnAll();
    else
        co_yield SpawnTargets();
}

platform::Routine PuzzleEffect::SpawnTargets() {
    platform::Handle<PuzzleEffect> self(this);
    const uint64_t run = _run;
    std::vector<platform::Handle<Slot>> kept;
    // All the slots are held before the first part leaves. With a delay of 0.1 s between five
    // parts the last one starts 0.4 s after the first, and its slot must stay held for that time
    // too.
    for (const platform::Handle<Slot>& slot : TargetSlots)
        if (PointIn(slot.Get())) {
            kept.push_back(slot);
            LockSlot(slot.Get());
        }

    for (const platform::Handle<Slot>& slot : kept) {
        if (!self || _run != run) co_return;
        // Looked up again because the content may have changed while earlier parts were being
        // launched; the part flies to what the slot holds now.
        ASlotContent* point = PointIn(slot.Get());
        if (!point) {
            // Left play before its part was launched.
            UnlockSlot(slot.Get());
            continue;
        }
        Fly(slot.Get(), point);
        co_yield WaitForSecondsAsFixedFrames(DelayBetweenLines);
        if (!self || _run != run) co_return;
        if (IsPreparing()) co_return;
    }

    while (self && _run == run && !_animated.empty()) co_yield nullptr;
    if (!self || _run != run) co_return;
    // The effect outlives the last arrival, since killing it clears TargetReached and recycles the
    // parts still in the air.
    co_yield WaitForSecondsAsFixedFrames(WaitTimeAfterAllCreated);
    if (!self || _run != run) co_return;
    _isAnimating = false;
    Kill();
}

void PuzzleEffect::Fly(Slot* slot, ASlotContent* point) {
    platform::Handle<PuzzleEffect> self(this);
    const uint64_t run = _run;
    platform::Handle<Slot> slotHandle(slot);
    platform::Handle<ASlotContent> target(point);
    // Tells the owner and frees the slot, as a part's arrival does.
    auto arrive = [self, run, slotHandle, target] {
        // A part launched in an earlier run must neither notify the new run's listener nor release
        // its holds.
        if (!self || self->_run != run) return;
        if (self->IsPreparing()) return;
        self->TargetReached.Invoke(target.Get());
        // Checked again because a listener may kill the effect. OnKill has then released the slot
        // already.
        if (self && self->_run == run) self->UnlockSlot(slotHandle.Get());
    };

    platform::Handle<ContentPool> pool = Content();
    LaserBehaviour* part = pool ? pool->Emit<LaserBehaviour>(nullptr, false, true) : nullptr;
    if (!part) {
        // Without a part template the target is still reached, only unseen.
        platform::Debug::LogError("Not found prefab with name LaserBehaviour !");
        // Called directly, so the listener is told and the hold is released even with nothing to
        // show; SpawnTargets would otherwise finish with the target never reached.
        arrive();
        return;
    }
    part->transform()->SetParent(transform(), true);
    part->gameObject()->SetActive(true);
    if (Root) part->transform()->set_position(Root->position());
    part->CreateButterfly(point->transform(), _color);
    platform::Handle<platform::GameObject> partObject(part->gameObject());
    _animated.push_back(partObject);

    platform::Handle<LaserBehaviour> partHandle(part);
    // Remembered so that the delayed call below can tell this flight from a later one made by the
    // same pooled part.
    const uint64_t flight = part->Flight();
    const float linger = _deslayBeaforeBeamDisable;
    // The end point is fixed at launch, so the part does not follow a target that moves
    // afterwards.
    const platform::Vector3 end = point->transform()->position();
    const bool speedBased = FlySpeed > 0.0f;
    if (!speedBased)
        platform::Debug::LogError(
            Utils::FormatText("Puzzle effect fly speed {0} is not above 0; parts arrive at once", FlySpeed));
    // When speed based, the value passed is units per second and not a duration: a distance of 5
    // at speed 10 takes half a second. Otherwise the zero is a duration and the tween ends at
    // once.
    platform::Ref<platform::Tween> move =
        platform::DOMove(*part->transform(), end, speedBased ? FlySpeed : 0.0f);
    move->SetSpeedBased(speedBased);
    // The part leaves _animated after arrive has run, so SpawnTargets cannot count the flights as
    // finished before the listener has been told.
    move->OnComplete([self, run, arrive, partObject, partHandle, flight, linger] {
        arrive();
        if (self && self->_run == run)
            std::erase_if(self->_animated, [&](const platform::Handle<platform::GameObject>& o) {
                return o.Get() == partObject.Get();
            });
        // The beam lingers a moment at the target before it goes back to the pool.
        platform::Tweens::DelayedCall(
            linger,
            [partHandle, flight] {
                // By now the part has left _animated, so OnKill no longer reaches it and this call
                // alone returns it. It may have been recycled and sent out again in the meantime,
                // and then it must be left alone.
                if (!partHandle || partHandle->FreeInPool || partHandle->Flight() != flight) return;
                partHandle->StopParticles();
                partHandle->Kill();
            },
            false);
    });
}

platform::Routine PuzzleEffect::SpawnAll() {
    platform::Handle<PuzzleEffect> self(this);
    const uint64_t run = _run;
    co_yield WaitForSecondsAsFixedFrames(_delayBeforeAllDestroy);
    if (!self || _run != run) co_return;
    StartCoroutine(ShakeCamDelayed());
    ClearRoot();

    platform::Handle<Slot> centre = _invokeSlot;
    if (!centre) {
        platform::Debug::LogError("Puzzle effect has no slot to clear the field from");
    } else {
        const platform::Vector2Int centreCoord = centre->Coord();
        std::vector<platform::Vector2Int> hit;
        // A copy, because the hits and listeners below run other code that may change TargetSlots,
        // or kill the effect and clear it, while the loop is still walking the list.
        const std::vector<platform::Handle<Slot>> slots = TargetSlots;
        for (int32_t ring = 0; ring < AllModeRings; ++ring) {
            for (const platform::Handle<Slot>& slot : slots) {
                // The list is scanned once per ring, so its order decides only the sequence within
                // a ring. Slots 13 or more away from the centre are not hit.
                if (!slot || GridDistance(slot->Coord(), centreCoord) != ring) continue;
                hit.push_back(slot->Coord());
                Project::BeforeExplosion().Invoke(nullptr, std::vector<Slot*>{centre.Get(), slot.Get()},
                                                  centreCoord);
                // The listeners just invoked may have removed the slot, so its handle is tested
                // again before the hit.
                if (!slot) continue;
                if (ASlotContent* top = slot->CurrentContent();
                    top && top->CanReceiveDamage(HitReason::Explosion))
                    top->BirthDate = -1;
                slot->HitAndScore(HitReason::Explosion, false);
            }
            // Empty rings wait as well, which keeps the wave's pace even: with a delay of 0.05 s,
            // ring 4 comes 0.2 s after ring 0 and the whole pass takes 0.65 s.
            co_yield WaitForSecondsAsFixedFrames(_delayBetweenAllDestroyLines);
            if (!self || _run != run) co_return;
        }
        // Sent once, after the last ring, with the coordinates of all slots hit; a run cut short
        // does not send it.
        Project::ExplosionHit().Invoke(hit, this, centreCoord);
    }
    // The field is done with here, but _isAnimating stays set until the visual has switched itself
    // off. Without a visual the wait below ends at once.
    _isActive = false;

    while (self && _run == run && destroyAllField && destroyAllField->gameObject()->activeSelf())
        co_yield nullptr;
    if (!self || _run != run) co_return;
    _isAnimating = false;
    Kill();
}

void PuzzleEffect::OnKill() {
    // Raised first, so that whatever the steps below set off already counts this run as over.
    ++_run;
    ClearRoot();
    // Parts still in the air go with the effect: nothing is left to hear their arrival.
    for (const platform::Handle<platform::GameObject>& object : _animated) {
        if (!object) continue;
        // The tween is stopped before the part goes back, or it would go on moving an object that
        // the pool may hand out again.
        platform::DOKill(*object->transform());
        if (platform::Handle<LaserBehaviour> part = object->GetComponent<LaserBehaviour>()) {
            part->StopParticles();
            part->Kill();
        }
    }
    AEffect::OnKill();
    // The holds are moved to a local list and the member emptied first, so an UnlockSlot call made
    // during the releases finds nothing to release twice.
    const std::vector<platform::Handle<Slot>> locks = std::move(_locks);
    _locks.clear();
    if (!IsPreparing()) {
        Falling* falling = Falling::Of(*this);
        // Holds are released in the reverse of the order they were taken.
        for (auto it = locks.rbegin(); it != locks.rend(); ++it) {
            Falling::Release(falling, it->Get(), LockReason::PuzzleTarget, this);
        }
    }
    _isActive = false;
    _isAnimating = false;
    Targets.clear();
    TargetSlots.clear();
    _animated.clear();
    // Prepare only adds listeners, so without this the pooled effect would still call the last
    // owner's handler in its next use.
    TargetReached.Clear();
}

void PuzzleEffect::OnRemap(platform::ObjectRemap& remap) {
    AEffect::OnRemap(remap);
    remap.Remap(destroyAllField);
    remap.Remap(Root);
}

}  // namespace game
