/*
 * Takes the candies announced on the item-flight event, flies a copy of each to the counter and
 * lowers the count when it lands. ItemSpawnHandler starts a flight, Arrived ends it and Land does
 * the counting; without a flight the handler goes straight to Land. Flights in the air count
 * towards completion, so surplus candies are turned away before they take off.
 */
#include "match3/goals/MagicHatGoal.h"

#include <algorithm>

#include "board/engine/Project.h"
#include "board/contents/effects/CollectionEffect.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/goals/ItemFlyingToGoal.h"
#include "match3/goals/MagicHat.h"
#include "match3/goals/TargetCounter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

// The counts and the _listening flag are left at their defaults, so a copy subscribes for itself
// in Initialize and gets its count from SetInfo.
MagicHatGoal::MagicHatGoal(const MagicHatGoal& o) : CollectionGoal(o), _arriveEffect(o._arriveEffect) {}

void MagicHatGoal::OnRemap(platform::ObjectRemap& remap) {
    CollectionGoal::OnRemap(remap);
    remap.Remap(_arriveEffect);
}

void MagicHatGoal::Initialize() {
    // The goal's sound set-up is not needed: it counts candies only.
    ALiveContent::Initialize();
    // A second Initialize without an OnKill between must not subscribe again, or each candy would
    // start two flights.
    if (_listening) return;
    _listening = true;
    Project::ItemFlyToTarget() += platform::Bind(this, &MagicHatGoal::ItemSpawnHandler);
}

void MagicHatGoal::OnKill() {
    if (_listening) Project::ItemFlyToTarget() -= platform::Bind(this, &MagicHatGoal::ItemSpawnHandler);
    _listening = false;
    // Flights still in the air must not land on a goal back in the pool.
    for (const auto& flight : _inAir)
        if (flight) flight->onReach -= platform::Bind(this, &MagicHatGoal::Arrived);
    CollectionGoal::OnKill();
}

void MagicHatGoal::SetInfo(platform::Ref<LevelGoalInfo> info, SessionInfo* session, LevelDesign* design) {
    CollectionGoal::SetInfo(std::move(info), session, design);
    _totalCount = _currentCount = ReadParameter("count");
}

void MagicHatGoal::ItemSpawnHandler(ALiveContent* content) {
    auto* candy = dynamic_cast<MagicCandy*>(content);
    // IsComplete also counts candies in flight: with 2 left and 2 in the air, a third is ignored,
    // so the count does not drop below 0 this way.
    if (!candy || IsComplete()) return;
    CollectionEffect* flight =
        EmitFlight(candy->transform()->position(), _counter ? _counter->NodeTarget.Get() : nullptr);
    if (!flight) {
        Land();
        return;
    }
    _inAir.emplace_back(flight);
    // The candy itself stays in its hat.
    flight->SetCopy(candy);
    flight->onReach += platform::Bind(this, &MagicHatGoal::Arrived);
    flight->Play();
}

void MagicHatGoal::Arrived(StrikeEffect* effect) {
    if (_arriveEffect && _counter && _counter->NodeTarget) {
        _arriveEffect->transform()->set_position(_counter->NodeTarget->position());
        _arriveEffect->Play();
    }
    // The binding is removed on arrival, so the same effect played again for another purpose does
    // not count here.
    if (effect) effect->onReach -= platform::Bind(this, &MagicHatGoal::Arrived);
    // Removing the flight before Land keeps the remainder the same across a landing: 5 left less 2
    // in the air is 3, then 4 less 1.
    std::erase_if(_inAir, [effect](const platform::Handle<StrikeEffect>& e) { return !e || e.Get() == effect; });
    Land();
}

void MagicHatGoal::Land() {
    --_currentCount;
    Scored = true;
    Control(false);
    if (_counter) _counter->PlayBounceEffect();
    // The event goes out on the actual last landing, not when IsComplete first turns true; hats
    // listening to it then refuse further hits.
    if (_currentCount < 1) {
        Project::GoalCompleted().Invoke(this);
        if (_counter) _counter->CompleteGoalParticlePlay();
    }
}

bool MagicHatGoal::IsComplete() {
    return _currentCount < 1 || _currentCount - InAir() < 1;
}

bool MagicHatGoal::CanCompleteNow(ASlotContent* content) {
    (void)content;
    return _currentCount - InAir() == 1;
}

// Rates a hat as a target: 0 once enough candies are landed or flying, 150 if one more candy
// finishes the goal, otherwise 100. With 5 left, 4 in the air gives 150 and 2 in the air gives
// 100.
int32_t MagicHatGoal::EvaluateContent(ASlotContent* content) {
    if (!dynamic_cast<MagicHat*>(content) || IsComplete()) return 0;
    return CanCompleteNow(content) ? 150 : 100;
}

void MagicHatGoal::ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) {
    if (!targetCounter) return;
    // The fake display shows the plain remaining count and is never marked complete, whatever is
    // in the air.
    if (fakeShow) {
        targetCounter->set_IsCompleted(false);
        targetCounter->ShowValue(_currentCount, _totalCount, std::nullopt);
        return;
    }
    // The check mark shows as soon as enough candies are in the air.
    const bool completed = IsComplete();
    targetCounter->set_IsCompleted(completed);
    // The double value shows candies landed out of the total: 10 asked and 4 left reads 6 of 10.
    // Once 4 are in the air it jumps to 10 of 10, ahead of the landings.
    if (doubleValue) {
        if (completed)
            targetCounter->ShowDoubleValue(_totalCount, _totalCount, true);
        else
            targetCounter->ShowDoubleValue(_totalCount - _currentCount, _totalCount, false);
        return;
    }
    targetCounter->ShowValue(_currentCount, _totalCount, completed);
}

void MagicHatGoal::GetCurrentCount(std::vector<GoalPropertyInfo>& list) {
    list.push_back(CreateGoalPropInfo(name(), _totalCount, _currentCount));
}

}  // namespace game
