/*
 * Counts down the escapists a level asks for as their flights reach the goal's counter. While
 * subscribed, ItemFly picks escapists out of the shared item-flight event, sends each off on a
 * flight and records it in _inAir; Arrived drops that record and Land lowers the count. Completion
 * checks subtract the flights still in the air, so the goal can read as complete before the last
 * escapist lands.
 */
#include "match3/goals/EscapistGoal.h"

#include <algorithm>

#include "board/contents/ASlotContent.h"
#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "board/contents/effects/CollectionEffect.h"
#include "match3/goals/EscapeChip.h"
#include "match3/goals/ItemFlyingToGoal.h"
#include "match3/goals/TargetCounter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

void EscapistGoal::SetInfo(platform::Ref<LevelGoalInfo> info, SessionInfo* session, LevelDesign* design) {
    CollectionGoal::SetInfo(std::move(info), session, design);
    _currentCount = _totalCount = ReadParameter("count");
}

void EscapistGoal::SubscribeOnDestroy() {
    Project::ItemFlyToTarget() += platform::Bind(this, &EscapistGoal::ItemFly);
}

void EscapistGoal::UnsubscribeDestroy() {
    Project::ItemFlyToTarget() -= platform::Bind(this, &EscapistGoal::ItemFly);
}

void EscapistGoal::ItemFly(ALiveContent* content) {
    auto* escapist = dynamic_cast<Escapist*>(content);
    if (!escapist) return;
    CollectionEffect* flight =
        EmitFlight(escapist->transform()->position(), _counter ? _counter->NodeTarget.Get() : nullptr);
    if (!flight) {
        // Without a flight template the escapist counts at once.
        Land();
        return;
    }
    flight->SetCopy(escapist);
    // The flight is recorded and bound before Play, so an arrival raised inside Play would still
    // be counted.
    _inAir.emplace_back(flight);
    escapist->transform()->SetParent(flight->transform(), true);
    flight->onReach += platform::Bind(this, &EscapistGoal::Arrived);
    flight->Play();
}

void EscapistGoal::Arrived(StrikeEffect* effect) {
    if (effect) effect->onReach -= platform::Bind(this, &EscapistGoal::Arrived);
    // The landed flight leaves _inAir before Land lowers the count, which keeps the remainder
    // steady: 3 left with 1 in the air gives 2, and so does 2 left with none. Expired handles are
    // dropped on the way.
    std::erase_if(_inAir, [effect](const platform::Handle<StrikeEffect>& e) { return !e || e.Get() == effect; });
    Land();
}

void EscapistGoal::Land() {
    --_currentCount;
    Scored = true;
    Control(false);
    if (_counter) {
        _counter->PlayBounceEffect();
        if (_currentCount < 1) _counter->CompleteGoalParticlePlay();
    }
}

bool EscapistGoal::IsComplete() {
    return _currentCount < 1 || _currentCount - InAir() < 1;
}

// True when one more escapist would finish the goal, for example 3 left with 2 in the air. The
// content must be the current one of its slot, and layered content passes only on its last layer.
bool EscapistGoal::CanCompleteNow(ASlotContent* content) {
    game::Slot* slot = content ? content->Slot() : nullptr;
    if (!slot || slot->CurrentContent() != content) return false;
    if (ILayered* layered = content->Layered(); layered && layered->Layer() > 1) return false;
    return _currentCount - InAir() == 1;
}

bool EscapistGoal::CanCollectIt(ASlotContent* content) {
    auto* chip = dynamic_cast<EscapeChip*>(content);
    return chip && chip->HasEscapist();
}

void EscapistGoal::ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) {
    (void)fakeShow, (void)doubleValue;
    if (!targetCounter) return;
    const bool completed = IsComplete();
    targetCounter->set_IsCompleted(completed);
    // More escapists may land than were asked for: the count stays, the counter stops at 0.
    targetCounter->ShowValue(std::max(_currentCount, 0), _totalCount, completed);
}

void EscapistGoal::GetCurrentCount(std::vector<GoalPropertyInfo>& list) {
    list.push_back(CreateGoalPropInfo(name(), _totalCount, _currentCount));
}

}  // namespace game
