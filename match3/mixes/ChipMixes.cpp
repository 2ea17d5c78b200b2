/*
 * Implements the concrete mixes on top of AChipMix. Prepare reads what it needs from the two
 * chips, such as slot, position and colour, while they still stand; Destroying later plays the
 * result, and the base kills the mix when that ends. The big explosion and the full clear kill
 * their chips in Prepare, the cross keeps them until Destroying, and MixableAChipMix leaves the
 * work to the routine of the leading chip. Mixes can be used again, so Prepare and OnKill have to
 * replace or drop state of the previous use.
 */
#include "match3/mixes/ChipMixes.h"

#include <string>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/ShockWave.h"
#include "board/data/ItemColorUtils.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Match3SwapRule.h"
#include "match3/bombs/LineExplosion.h"
#include "match3/bombs/NodeBomb.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/SimpleExplosion.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/effects/ShakeEffect.h"
#include "match3/mixes/IMixable.h"
#include "match3/rules/Solution.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace game {

namespace {

constexpr float BigWaveRadius = 6.95f;
constexpr float BigWaveForce = 7.0f;
constexpr float BigWaveDuration = 0.65f;

void KillChip(const platform::Handle<AChip>& chip) {
    if (chip) chip->Kill();
}

// Calls are nested to form a chain: the second chip's slot, else the first chip's, else the
// coordinate already set. A booster's mix with one chip or none thus still gets a place.
platform::Vector2Int CoordOf(AChip* chip, platform::Vector2Int fallback) {
    if (game::Slot* slot = chip ? chip->Slot() : nullptr) return slot->Coord();
    return fallback;
}

}  // namespace

// ---- BigExplosionMix ----

void BigExplosionMix::Prepare(AChip* firstChip, AChip* secondChip) {
    set_Coord(CoordOf(secondChip, CoordOf(firstChip, Coord())));
    _firstChip = platform::Handle<AChip>(firstChip);
    _secondChip = platform::Handle<AChip>(secondChip);
    // The coordinate is taken above because it depends on the chips' slots, which a killed chip
    // may no longer have.
    KillChip(_firstChip);
    KillChip(_secondChip);
}

platform::Routine BigExplosionMix::ShockWaveDelayed() {
    // Copied before the wait, so the wave starts where the mix stood when it began.
    const platform::Vector3 position = transform()->position();
    co_yield WaitForSecondsAsFixedFrames(_delayBeforeShockWave);
    ShockWave::Launch(position, BigWaveRadius, BigWaveForce, BigWaveDuration);
}

platform::Routine BigExplosionMix::Destroying() {
    // Not awaited: the wave and the explosion count their delays from the same moment, and either
    // may come first.
    StartCoroutine(ShockWaveDelayed());
    co_yield WaitForSecondsAsFixedFrames(_delayBeforeExplosion);
    platform::Handle<ContentPool> pool = Content();
    if (!pool) co_return;
    // The shake is decoration; when it cannot be emitted, the error is logged and the explosion
    // still follows.
    if (auto* shake = pool->Emit<ShakeFieldEffect>(nullptr, false, true))
        shake->Play();
    else
        platform::Debug::LogError("Not found prefab with name ShakeFieldEffect !");
    auto explosion = std::make_shared<SimpleExplosion>(pool.Get(), Radius, HitReason::Explosion, _delayBetweenLines);
    explosion->SetPosition(Coord(), transform()->position());
    co_yield explosion->PlayLogic(this, false);
}

// ---- CrossExplosionMix ----

CrossExplosionMix::CrossExplosionMix() : _sides(std::make_shared<std::vector<Side>>()) {}

// The copy gets its own side list, since a shared one would let FillSides of one mix change the
// directions of another. Chips and explosion are not taken over.
CrossExplosionMix::CrossExplosionMix(const CrossExplosionMix& o)
    : AChipMix(o),
      offset(o.offset),
      top(o.top),
      right(o.right),
      bottom(o.bottom),
      left(o.left),
      LineParticleEffect(o.LineParticleEffect),
      RocketToMoveParticle(o.RocketToMoveParticle),
      StartEffectPrefab(o.StartEffectPrefab),
      _sides(std::make_shared<std::vector<Side>>()) {}

CrossExplosionMix::~CrossExplosionMix() = default;

void CrossExplosionMix::OnRemap(platform::ObjectRemap& remap) {
    AChipMix::OnRemap(remap);
    remap.Remap(LineParticleEffect);
    remap.Remap(RocketToMoveParticle);
    remap.Remap(StartEffectPrefab);
}

void CrossExplosionMix::FillSides() {
    // Refills the list in place, so an explosion that holds a pointer to it sees the new
    // directions.
    _sides->clear();
    if (top) _sides->push_back(Side::Top);
    if (right) _sides->push_back(Side::Right);
    if (bottom) _sides->push_back(Side::Bottom);
    if (left) _sides->push_back(Side::Left);
}

void CrossExplosionMix::Prepare(AChip* firstChip, AChip* secondChip) {
    set_Coord(CoordOf(secondChip, CoordOf(firstChip, Coord())));
    _firstChip = platform::Handle<AChip>(firstChip);
    _secondChip = platform::Handle<AChip>(secondChip);
    // A new list for each use: the explosion of an earlier use may still read the old one.
    _sides = std::make_shared<std::vector<Side>>();
    FillSides();
    // The explosion gets a raw pointer to the list, so the list must live at least as long as the
    // explosion reads it.
    _explosion = std::make_shared<LineExplosion>(Content().Get(), _sides.get(), offset, HitReason::Explosion);
    auto physical = [](AChip* chip) {
        const IColored* colored = chip ? chip->Colored() : nullptr;
        return colored && ItemColorUtils::IsPhysicalColor(colored->Color()) ? colored : nullptr;
    };
    // The first chip's colour wins if it is a physical one, then the second's. With neither, the
    // explosion's colour is left unset.
    if (const IColored* first = physical(firstChip))
        _explosion->SetColor(first->Color());
    else if (const IColored* second = physical(secondChip))
        _explosion->SetColor(second->Color());
}

void CrossExplosionMix::OnCreateDestroyingEffect() {
    if (!_explosion) return;
    // The base calls this before Destroying, so stoppers and paths are worked out with both chips
    // still on the field. The position comes first because the later steps start from it.
    _explosion->SetPosition(Coord(), transform()->position());
    _explosion->FillStoppersHitPositions(false);
    _explosion->Precalculate();
    _explosion->PlayEffect(LineParticleEffect.Get(), RocketToMoveParticle.Get());
}

void CrossExplosionMix::KillChips() {
    KillChip(_firstChip);
    KillChip(_secondChip);
}

platform::Routine CrossExplosionMix::Destroying() {
    if (StartEffectPrefab)
        if (platform::Handle<ContentPool> pool = Content())
            if (auto* start = pool->Emit<ParticleEffect>(StartEffectPrefab.Get(), false, true)) {
                start->transform()->set_position(transform()->position());
                start->transform()->set_localRotation(platform::Quaternion::identity());
                start->Play();
            }
    // The explosion holds this list: its directions follow the template flags again.
    FillSides();
    // Done before the check for an explosion, so the chips go even when there is nothing to play.
    KillChips();
    if (!_explosion) co_return;
    // Kept alive with the list it reads, should the mix be reused while it runs.
    std::shared_ptr<LineExplosion> explosion = _explosion;
    std::shared_ptr<std::vector<Side>> sides = _sides;
    co_yield explosion->PlayLogic(this, false);
}

// ---- KillEverythingMix ----

void KillEverythingMix::Prepare(AChip* firstChip, AChip* secondChip) {
    // The second chip is the centre; the first stands in when a booster passes one chip.
    AChip* centre = secondChip ? secondChip : firstChip;
    platform::Handle<ContentPool> pool = Content();
    _effect = platform::Handle<PuzzleEffect>(pool ? pool->Emit<PuzzleEffect>(nullptr, false, true) : nullptr);
    if (!_effect) platform::Debug::LogError("Not found prefab with name PuzzleEffect !");
    if (centre) {
        if (_effect) _effect->transform()->set_position(centre->transform()->position());
        // Position and slot are read before the kills below, while the chip still has them.
        invokeSlot = platform::Handle<Slot>(centre->Slot());
        if (invokeSlot) set_Coord(invokeSlot->Coord());
    }
    KillChip(platform::Handle<AChip>(firstChip));
    KillChip(platform::Handle<AChip>(secondChip));
}

// The turn goes to Gravity even when no effect could be emitted; otherwise the game would stay
// waiting for this mix.
platform::Routine KillEverythingMix::Destroying() {
    // The target slots are collected afresh at play time, not in Prepare, so the list matches the
    // slots active now.
    _slots.clear();
    if (platform::Ref<game::SlotManager> slots = SlotManager())
        for (game::Slot* slot : slots->GetAllActive()) _slots.emplace_back(slot);
    if (_effect) {
        _effect->TargetSlots = _slots;
        _effect->Prepare(ItemColor::Unknown, PuzzleEffect::EffectMode::All, nullptr, invokeSlot.Get());
        _effect->Play();
        while (_effect && _effect->IsActive()) co_yield nullptr;
    }
    // The swap rule leaves the turn to this mix.
    if (Match3SwapRule* rule = Match3SwapRule::Of(*this)) rule->set_Mode(PlayingMode::Gravity);
}

// ---- MixableAChipMix ----

void MixableAChipMix::Prepare(AChip* firstChip, AChip* secondChip) {
    // Drops a routine or failure left from an earlier use before this pair is judged.
    _logic.reset();
    _failed = false;
    auto* first = dynamic_cast<IMixable*>(firstChip);
    auto* second = dynamic_cast<IMixable*>(secondChip);
    AChip* leaderChip = nullptr;
    IMixable* leader = nullptr;
    if (first && second) {
        // The higher priority leads, and a tie goes to the second chip: 5 against 3 makes the
        // first lead, 3 against 3 the second.
        const bool firstLeads = second->GetMixingLogicPriority() < first->GetMixingLogicPriority();
        leader = firstLeads ? first : second;
        leaderChip = firstLeads ? firstChip : secondChip;
    } else if (first || second) {
        leader = first ? first : second;
        leaderChip = first ? firstChip : secondChip;
    } else {
        // A fault of the mix table: logged, and the mix ends without playing.
        platform::Debug::LogError(NotMixableError);
        set_Coord(CoordOf(secondChip, CoordOf(firstChip, Coord())));
        _failed = true;
        return;
    }
    // May be null, or a chip that is not mixable itself; the leader's Mixing receives it either
    // way.
    AChip* partner = leaderChip == firstChip ? secondChip : firstChip;
    // A booster may mix one chip alone: the leader's own slot is where it acts then.
    set_Coord(CoordOf(partner, CoordOf(leaderChip, Coord())));
    if (auto* node = dynamic_cast<NodeBomb*>(leaderChip))
        if (Match3SwapRule* rule = Match3SwapRule::Of(*this))
            if (platform::Ref<Solution> match = rule->GetAttendantMatch(node, firstChip, secondChip);
                match && match->Potential > 0) {
                // The match is stored on the mix and on the node, and before Mixing is called, so
                // the node's routine can already find it.
                AttendantMatch = match;
                node->AttendantMatch = match;
            }
    _logic.emplace(leader->Mixing(partner));
}

platform::Routine MixableAChipMix::Destroying() {
    if (_failed || !_logic) co_return;
    // Moved into a local so that a kill during play, which resets _logic, does not destroy the
    // routine while it runs. The moved-from optional still counts as filled, hence the reset.
    platform::Routine logic = std::move(*_logic);
    _logic.reset();
    co_yield std::move(logic);
}

void MixableAChipMix::OnKill() {
    // A routine that was prepared but not played is dropped here, before the base releases the
    // slot.
    _logic.reset();
    _failed = false;
    AChipMix::OnKill();
}

}  // namespace game
