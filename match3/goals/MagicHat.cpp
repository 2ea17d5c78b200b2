/*
 * Turns hits on a hat into candies for the goal. Hit starts the animation and a delayed call; when
 * that fires, Collect announces the candy on the item-flight event, where a listening goal takes
 * it over. The _completed flag gates new hits: Initialize sets it from the session's goals and the
 * goal-completed event raises it later. Initialize acquires the subscription and the two hit
 * behaviours, and both OnKill and OnDestroy give them back.
 */
#include "match3/goals/MagicHat.h"

#include <algorithm>

#include "board/contents/HitBehaviours.h"
#include "board/engine/Project.h"
#include "board/session/SessionInfo.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/goals/ItemFlyingToGoal.h"
#include "match3/goals/MagicHatGoal.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Animation.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace game {

MagicCandy::MagicCandy(const MagicCandy& o) : ItemFlyingToGoal(o), _rend(o._rend), _colors(o._colors) {}

void MagicCandy::OnRemap(platform::ObjectRemap& remap) {
    ItemFlyingToGoal::OnRemap(remap);
    remap.Remap(_rend);
}

void MagicCandy::Awake() {
    ItemFlyingToGoal::Awake();
    // A look only: the plain random leaves the seeded logic stream alone.
    if (!_rend || _colors.empty()) return;
    // With 4 pictures last is 3 and Range is asked for 0 to 4; the clamp keeps the index within 0
    // to 3 even if the upper bound itself were drawn.
    const int32_t last = static_cast<int32_t>(_colors.size()) - 1;
    const int32_t index = std::clamp(platform::EngineRandom::Range(0, last + 1), 0, last);
    _rend->sprite = _colors[static_cast<size_t>(index)];
}

// Only designer values are copied. A copied _listening flag would keep the new hat from ever
// subscribing, and copied tweens would tie it to another hat's pending candies.
MagicHat::MagicHat(const MagicHat& o)
    : ABlock(o), _candy(o._candy), _anim(o._anim), _collectDelay(o._collectDelay), _collectEffect(o._collectEffect) {}

void MagicHat::OnRemap(platform::ObjectRemap& remap) {
    ABlock::OnRemap(remap);
    remap.Remap(_candy);
    remap.Remap(_anim);
    remap.Remap(_collectEffect);
}

void MagicHat::Initialize() {
    ABlock::Initialize();
    if (!_listening) {
        _listening = true;
        Project::GoalCompleted() += platform::Bind(this, &MagicHat::GoalCompleted);
    }
    // The hat rests unless a magic hat goal is found among the session's goals, so having no
    // session also leaves it at rest.
    _completed = true;
    if (SessionInfo* session = Current())
        for (const auto& goal : session->Goals)
            if (dynamic_cast<MagicHatGoal*>(goal.Get())) _completed = false;
    // A repeated Initialize must let go of the earlier behaviours first, or they would be dropped
    // without their OnDestroy.
    ReleaseBehaviours();
    _nearMatchbeh = platform::MakeRef<HitOnNearMatchBehaviour>(this);
    _nearRiddleBeh = platform::MakeRef<HitOnNearChipDestroyedByRiddleBehaviour>(this);
}

int32_t MagicHat::Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) {
    (void)reason, (void)ignoreLayers, (void)ignoreSpawn;
    if (_completed) return 0;
    if (_anim) _anim->Play("Anim_avtomat");
    // Finished calls are pruned here only, so the list may hold dead entries until the next hit.
    std::erase_if(_collectTweens, [](const platform::Ref<platform::Sequence>& t) { return !t || !t->IsActive(); });
    // The delayed call may outlive the hat's time on the board, so it holds a handle and checks
    // both that the hat exists and that it is not back in the pool.
    platform::Handle<MagicHat> self(this);
    _collectTweens.push_back(platform::Tweens::DelayedCall(
        _collectDelay,
        [self] {
            if (self && !self->FreeInPool) self->Collect();
        },
        true));
    return 0;
}

void MagicHat::Collect() {
    if (_collectEffect) _collectEffect->Play();
    Project::SoundCall().Invoke("MagicHat/Generate");
    Project::ItemFlyToTarget().Invoke(_candy.Get());
}

// Counts active calls rather than the list's size, because finished ones stay listed until the
// next hit.
int32_t MagicHat::PendingCollects() const {
    return static_cast<int32_t>(std::count_if(_collectTweens.begin(), _collectTweens.end(),
                                              [](const auto& t) { return t && t->IsActive(); }));
}

void MagicHat::GoalCompleted(ASessionGoal* goal) {
    if (dynamic_cast<MagicHatGoal*>(goal)) _completed = true;
}

void MagicHat::StopListening() {
    if (_listening) Project::GoalCompleted() -= platform::Bind(this, &MagicHat::GoalCompleted);
    _listening = false;
}

void MagicHat::ReleaseBehaviours() {
    if (_nearMatchbeh) _nearMatchbeh->OnDestroy();
    if (_nearRiddleBeh) _nearRiddleBeh->OnDestroy();
    _nearMatchbeh.reset();
    _nearRiddleBeh.reset();
}

void MagicHat::OnKill() {
    // Pending calls are stopped first, so no candy is sent from a hat that has left the board.
    for (const auto& tween : _collectTweens)
        if (tween && tween->IsActive()) tween->Kill(false);
    _collectTweens.clear();
    _completed = false;
    StopListening();
    ReleaseBehaviours();
    ABlock::OnKill();
}

void MagicHat::OnDestroy() {
    for (const auto& tween : _collectTweens)
        if (tween && tween->IsActive()) tween->Kill(false);
    _collectTweens.clear();
    StopListening();
    ReleaseBehaviours();
    ABlock::OnDestroy();
}

}  // namespace game
