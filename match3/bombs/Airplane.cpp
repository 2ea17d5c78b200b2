/*
 * Runs the airplane chip, which strikes a small cross where it stands and then flies to a chosen
 * slot and hits it. Destroying is the solo course, while Mixing replaces the flight with rockets,
 * each bound to a target slot, and OnRocketReached finishes each one. The carpet flag is picked up
 * before the airplane leaves its slot and spent on landing. Both courses span many frames, so they
 * hold handles and test them after waiting. OnKill returns the pooled object to its resting state.
 */
#include "match3/bombs/Airplane.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "board/contents/ShockWave.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/CoinsAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Match3SwapRule.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/LineExplosion.h"
#include "match3/bombs/SimpleBomb.h"
#include "match3/bombs/SimpleExplosion.h"
#include "match3/bombs/SmartTargetSelector.h"
#include "match3/bombs/SpreadingCarpet.h"
#include "board/contents/effects/ParticleEffect.h"
#include "board/contents/effects/StrikeEffect.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace game {

namespace {

// The cross strike's push on the chips around.
constexpr float CrossWaveRadius = 2.95f;
constexpr float CrossWaveForce = 10.0f;
// The push where a flight or a rocket lands.
constexpr float LandWaveRadius = 1.95f;
constexpr float LandWaveForce = 5.0f;
constexpr float LandWaveDuration = 0.2f;
constexpr float TakeOffDelay = 0.1f;
// Steps shorter than this keep the old heading, since the direction of a nearly zero move is mere
// rounding noise.
constexpr float MinRotateMove = 0.00001f;

platform::Vector2 To2D(platform::Vector3 v) { return {v.x, v.y}; }

// A BirthDate of -1 stops the content from passing as one made in a current match with a date of 0
// or more, so a blast that spares new content does not spare this one. An empty or missing slot is
// left alone.
void MarkForHit(game::Slot* slot) {
    if (ASlotContent* top = slot ? slot->CurrentContent() : nullptr) top->BirthDate = -1;
}

}  // namespace

void Airplane::Awake() {
    AChip::Awake();
    if (TrailEffect) TrailEffect->SetActive(false);
}

platform::Handle<platform::SpriteRenderer> Airplane::GetMainRenderer() {
    if (_mainRend) return _mainRend;
    return AChip::GetMainRenderer();
}

std::vector<std::string> Airplane::GetSoundNames() {
    std::vector<std::string> names = AChip::GetSoundNames();
    names.emplace_back("Explode");
    return names;
}

void Airplane::OnRemap(platform::ObjectRemap& remap) {
    AChip::OnRemap(remap);
    remap.Remap(_smartTargetSelector);
    remap.Remap(TrailEffect);
    remap.Remap(TroikaTrail);
    remap.Remap(_icon);
    remap.Remap(_sortingGroup);
}

// Undoes what a flight or a mix changed, because the same object is handed out again by the pool.
// The tween goes first so that its update cannot turn the node after the reset. A rocket that
// lands after the list is cleared finds no entry and strikes nothing, but is still removed.
void Airplane::OnKill() {
    if (_flyTween) _flyTween->Kill();
    _flyTween = nullptr;
    if (_sortingGroup) _sortingGroup->sortingLayerName = "Chips";
    if (_icon) _icon->set_enabled(true);
    if (TrailEffect) TrailEffect->SetActive(false);
    transform()->set_eulerAngles(platform::Vector3::zero());
    transform()->set_localPosition(platform::Vector3::zero());
    _isBonusAirplane = false;
    _hasCarpet = false;
    _bombReference = nullptr;
    _activeRockets.clear();
    AChip::OnKill();
}

// The reason is stored first so that it is in place when the destruction begins.
void Airplane::Explode(game::HitReason reason) {
    set_HitReason(reason);
    Destroy();
}

platform::Routine Airplane::PrepareDestroyEffect() {
    // The bonus airplane of the doubling booster counts for no goal.
    if (_isBonusAirplane) MarkAsVirtual();
    co_yield AChip::PrepareDestroyEffect();
}

// The sideways push grows evenly from 0.25 at one slot to 2.0 at twelve, and the clamp holds it
// there beyond. A distance of 4 gives 0.25 + 1.75 * 3 / 11, about 0.73.
float Airplane::PathBend(int32_t distance) {
    const float t = std::clamp((static_cast<float>(distance) - 1.0f) / 11.0f, 0.0f, 1.0f);
    return 0.25f + 1.75f * t;
}

void Airplane::RotateToTarget(platform::Vector2 originPos, platform::Vector2 targetPos) {
    const float angle = std::atan2(targetPos.y - originPos.y, targetPos.x - originPos.x) * platform::Mathf::Rad2Deg;
    // A flight at 60 degrees leaves the node unturned; one straight up, at 90, turns it by 30.
    transform()->set_eulerAngles({0.0f, 0.0f, angle - 60.0f});
}

// The live position wins over the remembered slot; without either the result is the zero
// coordinate.
platform::Vector2Int Airplane::CoordUnder() {
    if (platform::Handle<game::FieldAssistant> field = FieldAssistant()) return field->PosToCoord(Position());
    return LastSlotPosition().value_or(platform::Vector2Int{});
}

// The current link may already be gone, so the last slot and then the slot under the node stand in
// for it. The result can still be null.
game::Slot* Airplane::OwnSlot() {
    if (game::Slot* slot = Slot()) return slot;
    if (game::Slot* last = LastSlot()) return last;
    platform::Ref<game::SlotManager> slots = SlotManager();
    return slots ? slots->GetActiveSlot(CoordUnder()) : nullptr;
}

std::vector<game::Slot*> Airplane::GetSlotsForCrossExplosion(platform::Vector2Int pos,
                                                       std::vector<platform::Vector2Int>& attackedCoords) {
    // The coordinates are always five, while the slots are only the active ones: in a corner whose
    // outer neighbours have no slot, five coordinates go with three slots.
    attackedCoords = {pos, pos + platform::Vector2Int{1, 0}, pos + platform::Vector2Int{0, 1},
                      pos + platform::Vector2Int{-1, 0}, pos + platform::Vector2Int{0, -1}};
    std::vector<game::Slot*> slots;
    if (platform::Ref<game::SlotManager> manager = SlotManager())
        for (const platform::Vector2Int& coord : attackedCoords)
            if (game::Slot* slot = manager->GetActiveSlot(coord)) slots.push_back(slot);
    return slots;
}

void Airplane::CrossExplosion(const std::vector<game::Slot*>& slotsToAttack,
                              const std::vector<platform::Vector2Int>& attackedCoords) {
    // Listeners get all the coordinates before the first slot is hit, including those without a
    // slot.
    Project::ExplosionHit().Invoke(attackedCoords, this, LastSlotPosition().value_or(CoordUnder()));
    const Match3SwapRule* rule = Match3SwapRule::Of(*this);
    for (game::Slot* slot : slotsToAttack) {
        ASlotContent* top = slot->CurrentContent();
        // What this move made next to the airplane is spared.
        if (top && rule && top->BirthDate == rule->MatchDate) continue;
        if (top) top->BirthDate = -1;
        slot->HitAndScore(HitReason::Explosion, false);
    }
    ShockWave::Launch(Position(), CrossWaveRadius, CrossWaveForce, 0.0f);
}

// Must run while the airplane and its partner are still linked to their slots. It only ever sets
// the flag, and OnKill clears it.
void Airplane::TryPickupCarpet(AChip* secondChip) {
    if (!SpreadingCarpet::Main()) return;
    auto carpeted = [](game::Slot* slot) {
        return slot &&
               slot->CheckModifier([](ASlotModifier* modifier) { return dynamic_cast<SpreadingCarpet*>(modifier) != nullptr; });
    };
    if (carpeted(OwnSlot()) || (secondChip && carpeted(secondChip->Slot()))) _hasCarpet = true;
}

void Airplane::TrySpreadCarpet(game::Slot* target) {
    if (!_hasCarpet || !target) return;
    if (SpreadingCarpet* carpet = SpreadingCarpet::Main()) carpet->TrySpread({target});
}

void Airplane::DoubleAirplane() {
    // A bonus airplane makes no further one, so doubling turns one into two and ends there.
    if (_isBonusAirplane) return;
    platform::Handle<game::BoosterAssistant> boosters = BoosterAssistant();
    if (!boosters || !boosters->IsAirplanesDoubled) return;
    platform::Handle<ContentPool> pool = Content();
    Airplane* bonus = pool ? pool->Emit<Airplane>(nullptr, false, true) : nullptr;
    if (!bonus) {
        platform::Debug::LogError("Not found prefab with name Airplane !");
        return;
    }
    if (platform::Handle<game::FieldAssistant> field = FieldAssistant()) field->RegisterForLimiters(bonus);
    bonus->_isBonusAirplane = true;
    // The link gives the bonus the same starting slot, though the slot does not hold it as its
    // chip. Destroying relies on that difference when it lets go.
    if (game::Slot* slot = OwnSlot()) bonus->set_Slot(slot);
    bonus->set_Position(Position());
    bonus->Explode(HitReason::Reaction);
}

platform::Routine Airplane::Destroying() {
    platform::Handle<Airplane> self(this);
    // The coin and the cross strike belong to the original airplane; a bonus starting from the
    // same place would otherwise repeat both.
    if (!_isBonusAirplane) {
        if (platform::Handle<game::CoinsAssistant> coins = RunTimeInstance() ? CoinsAssistant() : nullptr;
            coins && coins->BaseRewardSet) {
            game::Slot* own = OwnSlot();
            coins->AddCoinsToPool(1, own ? own->CurrentContent() : nullptr);
        }
        std::vector<platform::Vector2Int> attacked;
        const platform::Vector2Int under = CoordUnder();
        const std::vector<game::Slot*> cross = GetSlotsForCrossExplosion(under, attacked);
        Project::BeforeExplosion().Invoke(this, cross, under);
        CrossExplosion(cross, attacked);
    }
    TryPickupCarpet(nullptr);
    co_yield WaitForSecondsAsFixedFrames(TakeOffDelay);
    // The airplane may have been destroyed during the wait, so no member is touched before this
    // test.
    if (!self) co_return;

    if (_sortingGroup) _sortingGroup->sortingLayerName = "UI";
    if (TrailEffect) TrailEffect->SetActive(true);

    game::Slot* own = OwnSlot();
    game::Slot* target = nullptr;
    if (_smartTargetSelector) {
        target = _smartTargetSelector->GetTarget(own, false);
        DoubleAirplane();
        _smartTargetSelector->ResetRatings();
    } else {
        platform::Debug::LogError("Airplane " + name() + " has no smart target selector");
        DoubleAirplane();
    }
    // The cross strike is already done and a bonus may be on its way, so without a target only the
    // icon has to go.
    if (!target) {
        if (_icon) _icon->set_enabled(false);
        co_return;
    }
    platform::Handle<game::Slot> targetHandle(target);

    const platform::Vector2Int from = own ? own->Coord() : CoordUnder();
    // The larger of the two axis differences counts: from (2, 3) to (5, 4) the distance is 3.
    const int32_t distance = std::max(std::abs(target->Coord().x - from.x), std::abs(target->Coord().y - from.y));
    const platform::Vector3 start = Position();
    const platform::Vector3 end = target->transform()->position();
    platform::Vector2 direction = To2D(end - start);
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // With start and end in one place the direction stays zero, which avoids a division by zero
    // and puts the middle point there too.
    if (length > 0.0f) direction = {direction.x / length, direction.y / length};
    // Pushed to the left of the flight, a quarter turn counter-clockwise.
    const float bend = PathBend(distance);
    // For a flight from (0, 0) to (4, 0) with a bend of 0.73 the push is (0, 0.73), so the path
    // passes through (2, 0.73).
    const platform::Vector3 middle = (start + end) * 0.5f + platform::Vector3{-direction.y, direction.x, 0.0f} * bend;

    // Shared because the update callback outlives this statement and must carry the previous
    // position from one call to the next.
    auto last = std::make_shared<platform::Vector2>(To2D(start));
    _flyTween = platform::DOPath(*transform(), {middle, end}, FlySpeed, platform::PathType::CatmullRom);
    // With a speed-based tween the number given above as its duration is read as units per second.
    _flyTween->SetSpeedBased(true).SetEase(platform::Ease::Linear);
    _flyTween->OnUpdate([self, last] {
        if (!self) return;
        const platform::Vector2 now = To2D(self->transform()->position());
        const float dx = now.x - last->x, dy = now.y - last->y;
        if (std::sqrt(dx * dx + dy * dy) > MinRotateMove) self->RotateToTarget(*last, now);
        *last = now;
    });

    if (Sound) Sound->Play("Destroying");
    if (TargetEffect) {
        platform::Handle<platform::GameObject> marker = platform::Object::Instantiate(TargetEffect);
        marker->transform()->set_position(end);
        marker->transform()->set_rotation(platform::Quaternion::identity());
        // The marker lasts as long as the straight way would take: 6 units at speed 3 make 2
        // seconds.
        platform::Object::Destroy(platform::Handle<platform::Object>(marker), length / FlySpeed);
    }
    // The slot refills while the airplane flies; a bonus airplane only borrowed the link.
    if (game::Slot* slot = Slot()) {
        // Only the chip that the slot itself names is detached. A bonus clears just its own side,
        // so whatever the slot holds stays in place.
        if (slot->Chip() == this)
            slot->DetachContent(this);
        else
            set_Slot(nullptr);
    }

    while (self && _flyTween && _flyTween->IsActive()) co_yield WaitFixedFrame();
    // The target slot may have gone during the flight, and the raw pointer below is usable only
    // while its handle holds.
    if (!self || !targetHandle) co_return;

    TrySpreadCarpet(target);
    if (TrailEffect) TrailEffect->SetActive(false);
    transform()->set_eulerAngles(platform::Vector3::zero());

    // Has to precede the hit, or a chip that fell into the slot during the current match could
    // still count as new.
    MarkForHit(target);
    if (Sound) Sound->Play("Explode");
    Project::ExplosionHit().Invoke({target->Coord()}, this, target->Coord());
    target->HitAndScore(HitReason::Explosion, false);
    // Cleared here and on a rocket's landing, so a struck slot does not stay marked as selected.
    target->IsSelectedAsSmartTarget = false;

    ShockWave::Launch(Position(), LandWaveRadius, LandWaveForce, LandWaveDuration);
    if (platform::Handle<ContentPool> pool = Content()) LineExplosion::PlayBurstAt(pool.Get(), end);
    if (_icon) _icon->set_enabled(false);
}

platform::Routine Airplane::Mixing(AChip* secondChip) {
    platform::Handle<Airplane> self(this);
    platform::Handle<AChip> partner(secondChip);
    const platform::Vector2Int under = CoordUnder();
    platform::Ref<game::SlotManager> manager = SlotManager();
    // Leaves before anything has changed, so both chips stay as they were.
    if (!manager || !manager->GetActiveSlot(under)) co_return;

    std::vector<platform::Vector2Int> attacked;
    const std::vector<game::Slot*> cross = GetSlotsForCrossExplosion(under, attacked);
    Project::BeforeExplosion().Invoke(this, cross, under);
    Project::BeforeExplosion().Invoke(secondChip, cross, under);

    TryPickupCarpet(secondChip);
    set_IsDestroying(true);
    // Started beside this routine and not awaited, so the cross strike does not wait for it.
    StartCoroutine(PrepareDestroyEffect());
    if (_icon) _icon->set_enabled(false);
    game::Slot* own = Slot();
    platform::Handle<game::Slot> ownHandle(own);
    if (own) own->DetachContent(this);

    // After the partner is killed below, this pointer serves only as a yes or no for the number of
    // targets.
    auto* partnerAirplane = dynamic_cast<Airplane*>(secondChip);
    if (partnerAirplane) {
        partnerAirplane->set_IsDestroying(true);
        if (partnerAirplane->_icon) partnerAirplane->_icon->set_enabled(false);
        if (game::Slot* slot = partnerAirplane->Slot()) slot->DetachContent(partnerAirplane);
    }
    platform::Handle<AChip> reference;
    // The partner is killed on the next line, so its blast settings are read later from the
    // original it was made from. A partner airplane needs none, as its share is the larger number
    // of rockets.
    if (partner && !partnerAirplane) reference = platform::Handle<AChip>(dynamic_cast<AChip*>(partner->Original.Get()));
    if (partner) partner->Kill();

    CrossExplosion(cross, attacked);
    co_yield WaitForSecondsAsFixedFrames(TakeOffDelay);
    if (!self) co_return;

    const bool doubled = [this] {
        platform::Handle<game::BoosterAssistant> boosters = BoosterAssistant();
        return boosters && boosters->IsAirplanesDoubled;
    }();
    std::vector<platform::Handle<game::Slot>> targets;
    if (!_smartTargetSelector) {
        platform::Debug::LogError("Airplane " + name() + " has no smart target selector");
    } else if (partnerAirplane) {
        // Two airplanes send 3 rockets, or 5 with the doubling booster. With another partner it is
        // 1, or 2 when doubled.
        targets = _smartTargetSelector->GetTargetsForMultipleInstances(ownHandle.Get(), doubled ? 5 : 3);
    } else if (doubled) {
        targets = _smartTargetSelector->GetTargetsForMultipleInstances(ownHandle.Get(), 2);
    } else {
        targets.emplace_back(_smartTargetSelector->GetTarget(ownHandle.Get(), false));
    }
    _bombReference = reference;

    platform::Handle<ContentPool> pool = Content();
    for (const platform::Handle<game::Slot>& target : targets) {
        if (!target) continue;
        if (!mixingNodeEffect || !pool) {
            platform::Debug::LogError("Airplane " + name() + " has no rocket to mix with");
            break;
        }
        // Rockets are this mix's own copies, outside the pool.
        NodeEffect* rocket = pool->Emit<NodeEffect>(mixingNodeEffect.Get(), true, true);
        if (!rocket) continue;
        rocket->transform()->set_position(Position());
        rocket->SetTarget(target->transform());
        rocket->SetSpeedForRocket(_nodeRocketsSpeed);
        // Connected before Play, so that a rocket already at its target is not missed.
        rocket->onReach += [self](StrikeEffect* reached) {
            if (self) self->OnRocketReached(reached);
        };
        // The entry ties the rocket to its slot and must exist before it can land, because
        // OnRocketReached looks the slot up here.
        _activeRockets.push_back({platform::Handle<NodeEffect>(rocket), target});
        rocket->Play();
    }
    // A rocket killed by someone else (a field reset) no longer counts.
    while (self && std::any_of(_activeRockets.begin(), _activeRockets.end(),
                               [](const MixRocket& r) { return r.rocket && !r.rocket->FreeInPool; }))
        co_yield nullptr;
    // Comes after the last rocket, since each landing still calls into this airplane. With no
    // rocket sent the loop ends at once.
    if (self) Kill();
}

void Airplane::StrikePlainly(game::Slot* slot) {
    Project::ExplosionHit().Invoke({slot->Coord()}, this, slot->Coord());
    slot->HitAndScore(HitReason::Explosion, false);
}

void Airplane::OnRocketReached(StrikeEffect* rocket) {
    auto mine = std::find_if(_activeRockets.begin(), _activeRockets.end(),
                             [rocket](const MixRocket& r) { return r.rocket.Get() == rocket; });
    game::Slot* slot = mine == _activeRockets.end() ? nullptr : mine->slot.Get();
    // The slot was copied out above because erasing makes the iterator invalid. The removal also
    // ends this rocket's part in the wait of Mixing.
    if (mine != _activeRockets.end()) _activeRockets.erase(mine);
    platform::Handle<ContentPool> pool = Content();
    if (slot) {
        TrySpreadCarpet(slot);
        MarkForHit(slot);
        slot->IsSelectedAsSmartTarget = false;
        LineExplosion::PlayBurstAt(pool.Get(), slot->transform()->position());
        ShockWave::Launch(slot->transform()->position(), LandWaveRadius, LandWaveForce, LandWaveDuration);
    }
    if (rocket) {
        // Rockets were made outside the pool, so after the kill the object itself has to be
        // destroyed.
        rocket->Kill();
        platform::Object::Destroy(platform::Handle<platform::Object>(rocket->gameObject()));
    }

    // If the slot has gone, the reference is kept and the next rocket to land on a living slot
    // sets off the partner's explosion.
    if (slot && _bombReference && pool) {
        AChip* reference = _bombReference.Get();
        // Only the first rocket to land sets off the partner's explosion.
        _bombReference = nullptr;
        std::shared_ptr<AbstractExplosion> explosion;
        // The partner's kind decides the blast: a SimpleBomb gives its radius and line delay, a
        // CrossBomb its sides and offset. A slot that stops rockets gets no line blast and falls
        // through to the plain strike.
        if (auto* simple = dynamic_cast<SimpleBomb*>(reference)) {
            auto blast = std::make_shared<SimpleExplosion>(pool.Get(), simple->ExplosionRadius(), HitReason::Explosion,
                                                           simple->DelayBetweenLines);
            blast->SetPosition(slot->Coord(), slot->transform()->position());
            blast->Precalculate();
            blast->PlayEffect(SimpleBomb::ExplosionName);
            explosion = blast;
        } else if (auto* line = dynamic_cast<CrossBomb*>(reference); line && !LineExplosion::IsRocketStopper(slot)) {
            auto sides = std::make_shared<std::vector<Side>>(line->GetSides());
            auto blast = std::make_shared<LineExplosion>(pool.Get(), sides.get(), line->offset, HitReason::Explosion);
            blast->SetPosition(slot->Coord(), slot->transform()->position());
            // The stoppers are filled in before the effect and the calculation, and the position
            // before all three.
            blast->FillStoppersHitPositions(false);
            blast->PlayEffect(line->LineParticleEffect.Get(), line->RocketToMoveParticle.Get());
            blast->Precalculate();
            // The explosion reads its side list while it runs: the list lives as long as it.
            explosion = std::shared_ptr<AbstractExplosion>(
                std::make_shared<std::pair<std::shared_ptr<LineExplosion>, std::shared_ptr<std::vector<Side>>>>(
                    blast, sides),
                blast.get());
        }
        if (explosion) {
            platform::Handle<ALiveContent> attacker(reference);
            // The routine takes the explosion and attacker as parameters, so its own frame keeps
            // them alive. Captures would be lost with the lambda object, which ends before the
            // routine does.
            auto run = [](std::shared_ptr<AbstractExplosion> blast,
                          platform::Handle<ALiveContent> by) -> platform::Routine {
                co_yield blast->PlayLogic(by.Get(), false);
            };
            // Mixing kills this airplane once no rocket is left, so the blast runs on the rule
            // when there is one.
            if (Match3SwapRule* rule = Match3SwapRule::Of(*this))
                rule->StartCoroutine(run(explosion, attacker));
            else
                StartCoroutine(run(explosion, attacker));
        } else {
            // A partner whose blast this airplane cannot copy still gets its slot struck.
            StrikePlainly(slot);
        }
    } else if (slot) {
        // Rockets landing after the partner's explosion was used up, and those of an airplane
        // pair, hit just their own slot.
        StrikePlainly(slot);
    }
}

}  // namespace game
