/*
 * Runs a line bomb from its placement to the end of its blast. Setup builds the direction list and
 * a LineExplosion that reads it; Explode aims that explosion, holds the slots it will strike and
 * starts the destroy; Destroying plays the animation, frees the slots, shows the rockets and
 * starts the hits. The hits run in a coroutine that shares ownership of the explosion and the
 * list, so neither depends on the bomb staying alive. Setup must come before Explode, which
 * otherwise only logs an error.
 */
#include "match3/bombs/CrossBomb.h"

#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "board/session/CoinsAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Falling.h"
#include "match3/bombs/LineExplosion.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"

namespace game {

CrossBomb::CrossBomb() : _sides(std::make_shared<std::vector<Side>>()) {}

// The list is copied, not shared: FillSides clears and refills it in place, so a shared one would
// let one bomb change another's directions. _explosion starts empty, so the copy cannot explode
// until its own Setup has run.
CrossBomb::CrossBomb(const CrossBomb& o)
    : AChip(o),
      _potential(o._potential),
      offset(o.offset),
      LineParticleEffect(o.LineParticleEffect),
      StartEffectPrefab(o.StartEffectPrefab),
      BubbleHitPrefab(o.BubbleHitPrefab),
      RocketToMoveParticle(o.RocketToMoveParticle),
      TroikaTrail(o.TroikaTrail),
      _sides(std::make_shared<std::vector<Side>>(*o._sides)) {}

CrossBomb::~CrossBomb() = default;

platform::Handle<platform::SpriteRenderer> CrossBomb::GetMainRenderer() {
    if (_mainRend) return _mainRend;
    return AChip::GetMainRenderer();
}

void CrossBomb::OnKill() {
    // A bomb killed before its rockets (a field reset, say) must not leave its lines held.
    ReleaseHeldSlots();
    AChip::OnKill();
    if (platform::Handle<platform::SpriteRenderer> renderer = GetMainRenderer()) {
        // Destroying shrinks the renderer to zero scale, so a bomb used again would stay invisible
        // without this reset.
        renderer->color = platform::Color::white();
        renderer->transform()->set_localScale(platform::Vector3::one());
    }
}

void CrossBomb::OnEndDestroying() {
    ReleaseHeldSlots();
    AChip::OnEndDestroying();
}

void CrossBomb::Setup(game::Slot* slot, platform::Vector2Int rectSize) {
    AChip::Setup(slot, rectSize);
    // A new list each time: a blast of an earlier use may still be reading the old one.
    _sides = std::make_shared<std::vector<Side>>();
    // A virtual call, made here because one from the constructor would not reach a subclass's
    // override.
    FillSides();
    _explosion = std::make_shared<LineExplosion>(Content().Get(), _sides.get(), offset, HitReason::Explosion);
}

void CrossBomb::FillSides() {
    _sides->clear();
    _sides->insert(_sides->end(), {Side::Top, Side::Right, Side::Bottom, Side::Left});
}

void DiagonalCrossBomb::FillSides() {
    _sides->clear();
    _sides->insert(_sides->end(), {Side::BottomLeft, Side::BottomRight, Side::TopLeft, Side::TopRight});
}

void HorizontalBomb::FillSides() {
    _sides->clear();
    _sides->insert(_sides->end(), {Side::Right, Side::Left});
}

void VerticalBomb::FillSides() {
    _sides->clear();
    _sides->insert(_sides->end(), {Side::Top, Side::Bottom});
}

std::vector<Side> CrossBomb::GetSides() {
    FillSides();
    return *_sides;
}

void CrossBomb::Explode(game::HitReason reason) {
    game::Slot* slot = Slot();
    if (!slot || !_explosion) {
        platform::Debug::LogError("Trying explode bomb without slot!");
        return;
    }
    // The position comes first, since the scan for stones starts from it, and the cells can be
    // listed only once the scan has recorded where lines stop.
    _explosion->SetPosition(slot->Coord(), Position());
    _explosion->FillStoppersHitPositions(false);
    const std::vector<platform::Vector2Int> coords = _explosion->Precalculate();
    if (platform::Ref<game::SlotManager> slots = SlotManager()) {
        Falling* falling = Falling::Of(*this);
        for (const platform::Vector2Int& coord : coords) {
            game::Slot* held = slots->GetActiveSlot(coord);
            if (!held) continue;
            // The bomb itself is the locker, so the release has to name the same reason and the
            // same bomb.
            Falling::Hold(falling, held, LockReason::WaitingForExplode, this);
            _heldSlots.emplace_back(held);
        }
    }
    set_HitReason(reason);
    Destroy();
}

void CrossBomb::ReleaseHeldSlots() {
    if (_heldSlots.empty()) return;
    // The member list is emptied before any slot is released, so a call that comes back here
    // during a release, or a later one from another exit, finds nothing left to do.
    const std::vector<platform::Handle<game::Slot>> held = std::move(_heldSlots);
    _heldSlots.clear();
    Falling* falling = Falling::Of(*this);
    for (const platform::Handle<game::Slot>& slot : held) {
        Falling::Release(falling, slot.Get(), LockReason::WaitingForExplode, this);
    }
}

platform::Routine CrossBomb::Destroying() {
    game::Slot* slot = Slot();
    if (!slot || !_explosion) co_return;
    platform::Handle<CrossBomb> self(this);
    if (platform::Handle<game::CoinsAssistant> coins = CoinsAssistant(); coins && coins->BaseRewardSet)
        coins->AddCoinsToPool(1, slot->Chip());
    if (Sound) Sound->Play("Destroying");
    if (NativeAnimator) co_yield NativeAnimator->PlayAndWait("Destroying");
    // The animation may outlast the bomb or its stay in the slot. self is tested first because
    // Slot() must not be called on a bomb that is gone.
    if (!self || !Slot()) co_return;
    if (platform::Handle<platform::SpriteRenderer> renderer = GetMainRenderer())
        renderer->transform()->set_localScale(platform::Vector3::zero());
    if (StartEffectPrefab)
        if (platform::Handle<ContentPool> pool = Content())
            if (auto* start = pool->Emit<ParticleEffect>(StartEffectPrefab.Get(), false, true)) {
                start->transform()->set_position(Position());
                start->transform()->set_rotation(platform::Quaternion::identity());
                start->Play();
            }
    // Released just before the rockets start, so nothing fell into the lines meanwhile.
    ReleaseHeldSlots();
    _explosion->SetPosition(Slot()->Coord(), Position());
    _explosion->FillStoppersHitPositions(false);
    _explosion->PlayEffect(LineParticleEffect.Get(), RocketToMoveParticle.Get());
    DetachAfter(DetachDelay);
    // The blast runs on the field, which outlives the bomb's own routines.
    auto done = std::make_shared<bool>(false);
    if (platform::Handle<game::FieldAssistant> field = FieldAssistant())
        field->StartCoroutine(RunLogic(_explosion, _sides, platform::Handle<ALiveContent>(this), done));
    else
        co_yield RunLogic(_explosion, _sides, platform::Handle<ALiveContent>(this), done);
    while (!*done) co_yield WaitFixedFrame();
}

// Static and fed by value, so the coroutine itself owns the explosion, the list and the flag and
// touches no member of the bomb. Destroying waits on the flag, which is set once PlayLogic has
// finished.
platform::Routine CrossBomb::RunLogic(std::shared_ptr<LineExplosion> explosion,
                                      std::shared_ptr<std::vector<Side>> sides,
                                      platform::Handle<ALiveContent> attacker, std::shared_ptr<bool> done) {
    (void)sides;  // held so the blast's direction list outlives a reuse of the bomb
    co_yield explosion->PlayLogic(attacker.Get(), false);
    *done = true;
}

}  // namespace game
