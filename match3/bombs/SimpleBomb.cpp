#include "match3/bombs/SimpleBomb.h"

#include <memory>
#include <optional>
#include <string>

#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "board/contents/ShockWave.h"
#include "board/engine/RunTime.h"
#include "board/session/CoinsAssistant.h"
#include "board/slots/Slot.h"
#include "match3/Match3SwapRule.h"
#include "match3/bombs/SimpleExplosion.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"

namespace game {

namespace {

// The shock wave that runs ahead of the blast.
constexpr float WaveRadius = 4.95f;
constexpr float WaveForce = 5.0f;
constexpr float WaveDuration = 0.65f;

}  // namespace

platform::Handle<platform::SpriteRenderer> SimpleBomb::GetMainRenderer() {
    if (_mainRend) return _mainRend;
    return AChip::GetMainRenderer();
}

void SimpleBomb::OnKill() {
    // A copy killed mid-blast goes back to the pool looking and reading like a new one.
    _explosionInProgress = false;
    if (platform::Handle<platform::SpriteRenderer> renderer = GetMainRenderer()) {
        renderer->set_enabled(true);
        renderer->sortingOrder = 0;
    }
    AChip::OnKill();
}

void SimpleBomb::OnRemap(platform::ObjectRemap& remap) {
    AChip::OnRemap(remap);
    remap.Remap(TroikaTrail);
}

void SimpleBomb::Explode(game::HitReason reason) {
    set_HitReason(reason);
    Destroy();
}

platform::Routine SimpleBomb::Destroying() {
    if (Sound) Sound->Play("Destroying");
    if (platform::Handle<game::CoinsAssistant> coins = RunTimeInstance() ? CoinsAssistant() : nullptr;
        coins && coins->BaseRewardSet) {
        game::Slot* slot = Slot();
        coins->AddCoinsToPool(1, slot ? slot->CurrentContent() : nullptr);
    }

    const uint64_t blast = ++_blastCount;
    // Set before the routine starts, so the wait below cannot end before the blast has begun.
    _explosionInProgress = true;
    if (Match3SwapRule* rule = Match3SwapRule::Of(*this)) {
        rule->StartCoroutine(ExplosionEffect(blast));
    } else {
        // Without a match-3 rule there is nothing to outlive the bomb; the bomb carries it.
        platform::Debug::LogError("Simple bomb " + name() + " goes off without a match-3 rule");
        StartCoroutine(ExplosionEffect(blast));
    }

    if (NativeAnimator) co_yield NativeAnimator->PlayAndWait("Destroying");
    while (_explosionInProgress && _blastCount == blast) co_yield nullptr;
}

platform::Routine SimpleBomb::ExplosionEffect(uint64_t blast) {
    platform::Handle<SimpleBomb> self(this);
    // Read now: a copy killed mid-blast and reused must not change a blast already on its way.
    const float delay = _explosionDelay;
    const float delayBetweenLines = DelayBetweenLines;
    const int32_t radius = _explosionRadius;
    const platform::Vector3 position = transform()->position();
    const std::optional<platform::Vector2Int> coord = LastSlotPosition();
    platform::Handle<ContentPool> pool;
    if (RunTimeInstance()) pool = Content();
    // Only the blast of the bomb's current use may touch its flag.
    auto finish = [&self, blast] {
        if (self && self->_blastCount == blast) self->_explosionInProgress = false;
    };

    _explosionInProgress = true;
    co_yield WaitForSecondsAsFixedFrames(delay);
    ShockWave::Launch(position, WaveRadius, WaveForce, WaveDuration);
    if (!coord || !pool) {
        platform::Debug::LogError("Simple bomb " + std::string(self ? self->name() : "") +
                                  " has no slot or content pool to blast");
        finish();
        co_return;
    }
    auto explosion =
        std::make_shared<SimpleExplosion>(pool.Get(), radius, game::HitReason::Explosion, delayBetweenLines);
    explosion->SetPosition(*coord, position);
    explosion->PlayEffect(ExplosionName);
    co_yield explosion->PlayLogic(self.Get(), false);
    finish();
}

}  // namespace game
