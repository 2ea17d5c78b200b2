/*
 * Counts _count down as contents equal to the target are destroyed. The destroy event leads to
 * OnTargetDestroyHandler, which either counts at once or sends a flight that stays in _inAir until
 * ItemArrivedHandler counts it. Completion checks subtract those flights, so the goal can be
 * complete before the last one lands. With toDestroyAllTargets set, completion depends on what
 * TargetsOnField finds instead.
 */
#include "match3/goals/CollectionGoal.h"

#include "board/contents/ASlotContent.h"
#include "board/contents/Capabilities.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "board/contents/effects/CollectionEffect.h"
#include "match3/goals/TargetCounter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace game {

// Counts, flights and the live counter are left out, so a copy starts at zero with nothing in the
// air.
CollectionGoal::CollectionGoal(const CollectionGoal& o)
    : ALevelGoal(o), counter(o.counter), target(o.target) {}

void CollectionGoal::OnRemap(platform::ObjectRemap& remap) {
    ALevelGoal::OnRemap(remap);
}

void CollectionGoal::SetInfo(platform::Ref<LevelGoalInfo> info, SessionInfo* session, LevelDesign* design) {
    ALevelGoal::SetInfo(std::move(info), session, design);
    _count = _staticCount = GetCountToCollect(-1);
}

void CollectionGoal::SetCount(int32_t value) {
    _count = value;
    Control(false);
}

bool CollectionGoal::ActualTargetsCondition(ASlotContent* content) const {
    return content && !content->IsDestroying();
}

void CollectionGoal::OnEnable() {
    Project::LevelCreated() += platform::Bind(this, &CollectionGoal::OnLevelCreated);
    SubscribeOnDestroy();
    ALevelGoal::OnEnable();
}

void CollectionGoal::OnDisable() {
    ALevelGoal::OnDisable();
    UnsubscribeDestroy();
    Project::LevelCreated() -= platform::Bind(this, &CollectionGoal::OnLevelCreated);
}

// An override must change UnsubscribeDestroy as well, so that both use the same event; otherwise
// the handler stays bound after OnDisable.
void CollectionGoal::SubscribeOnDestroy() {
    Project::OnSlotContentPrepareToDestroy() += platform::Bind(this, &CollectionGoal::OnTargetDestroyHandler);
}

void CollectionGoal::UnsubscribeDestroy() {
    Project::OnSlotContentPrepareToDestroy() -= platform::Bind(this, &CollectionGoal::OnTargetDestroyHandler);
}

void BoxBlockGoal::SubscribeOnDestroy() {
    Project::OnSlotContentDestroyed() += platform::Bind(this, &BoxBlockGoal::OnTargetDestroyHandler);
}

void BoxBlockGoal::UnsubscribeDestroy() {
    Project::OnSlotContentDestroyed() -= platform::Bind(this, &BoxBlockGoal::OnTargetDestroyHandler);
}

int32_t CollectionGoal::TargetsOnField() {
    platform::Ref<game::RuntimeContentManager> live = RuntimeContentManager();
    // -1 means unknown, not empty: IsComplete tests for exactly 0, so a missing registry does not
    // complete the goal.
    if (!live || !target) return -1;
    const ASlotContent* prototype = target.Get();
    return live->Count<ASlotContent>(
        [&](ASlotContent* c) { return c->EqualContent(prototype) && ActualTargetsCondition(c); });
}

void CollectionGoal::OnLevelCreated(SessionInfo* session) {
    (void)session;
    if (!toDestroyAllTargets) return;
    const int32_t onField = TargetsOnField();
    // The total comes from the created field here and replaces the number set by SetInfo: 12 live
    // targets make both counts 12.
    _count = _staticCount = onField < 0 ? 0 : onField;
}

std::vector<platform::Handle<TargetCounter>> CollectionGoal::CreateCounters() {
    if (!counter) return {};
    _counter = platform::Object::Instantiate(counter);
    if (!_counter) return {};
    _counter->SetGoal(this);
    return {_counter};
}

void CollectionGoal::OnTargetDestroyHandler(ASlotContent* content) {
    // A goal with a fixed number ignores targets beyond it, while one that must clear the field
    // goes on counting.
    if ((IsComplete() && !toDestroyAllTargets) || !target || !content || !content->EqualContent(target.Get()))
        return;
    if (collectionEffect) {
        CollectionEffect* flight =
            EmitFlight(content->transform()->position(), _counter ? _counter->NodeTarget.Get() : nullptr);
        if (flight) {
            flight->SetItem(content, ItemColor::Unknown);
            // Listed and bound before Play, so that even a flight arriving at once is found and
            // counted. If no flight could be emitted, the target is counted directly below.
            _inAir.emplace_back(flight);
            flight->onReach += platform::Bind(this, &CollectionGoal::ItemArrivedHandler);
            flight->Play();
            return;
        }
    }
    --_count;
    if (_count <= 0 && _counter) _counter->CompleteGoalParticlePlay();
    Scored = true;
    Control(false);
}

void CollectionGoal::ItemArrivedHandler(StrikeEffect* effect) {
    // Unbound on arrival, so that the same effect object, if used again, does not count a second
    // time for this goal.
    if (effect) effect->onReach -= platform::Bind(this, &CollectionGoal::ItemArrivedHandler);
    // Handles whose flight no longer exists are dropped too; left in, they would keep lowering
    // NeededBeyondFlights.
    std::erase_if(_inAir,
                  [effect](const platform::Handle<StrikeEffect>& e) { return !e || e.Get() == effect; });
    --_count;
    Scored = true;
    Control(false);
    if (_counter) {
        _counter->PlayBounceEffect();
        if (_count <= 0) _counter->CompleteGoalParticlePlay();
    }
}

bool CollectionGoal::IsComplete() {
    if (toDestroyAllTargets && target) {
        const int32_t onField = TargetsOnField();
        return onField == 0;
    }
    // With _count at 3 and three flights in the air, 3 - 3 = 0 are still needed and the goal is
    // already complete.
    return _count < 1 || NeededBeyondFlights() < 1;
}

namespace {

// A content with two or more layers left, or one covered by another content, does not qualify as
// the finishing target.
bool IsCurrentAndSingleLayer(ASlotContent* content) {
    game::Slot* slot = content ? content->Slot() : nullptr;
    if (!slot || slot->CurrentContent() != content) return false;
    ILayered* layered = content->Layered();
    return !layered || layered->Layer() <= 1;
}

}  // namespace

bool CollectionGoal::CanCompleteNow(ASlotContent* content) {
    // Exactly one must be missing beyond the flights: _count 5 with four in the air gives 1, so
    // this content would be the last.
    return IsCurrentAndSingleLayer(content) && NeededBeyondFlights() == 1;
}

bool GlassGoal::CanCompleteNow(ASlotContent* content) {
    game::Slot* slot = content ? content->Slot() : nullptr;
    // The base test for current content would reject every glass, so the slot being free of
    // blocking content is asked instead.
    if (!slot || slot->IsBlockedByContent()) return false;
    if (ILayered* layered = content->Layered(); layered && layered->Layer() > 1) return false;
    return NeededBeyondFlights() == 1;
}

bool CollectionGoal::CanCollectIt(ASlotContent* content) {
    return target && content && content->EqualContent(target.Get());
}

void CollectionGoal::ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) {
    if (!targetCounter) return;
    if (fakeShow) {
        // A fake show displays the stored numbers and never marks the counter completed, even at
        // 0.
        targetCounter->set_IsCompleted(false);
        targetCounter->ShowValue(_count, _staticCount, std::nullopt);
        return;
    }
    int32_t value = _count;
    if (toDestroyAllTargets) value = std::max(TargetsOnField(), 0);
    if (value < 1) {
        targetCounter->set_IsCompleted(true);
        if (doubleValue)
            targetCounter->ShowDoubleValue(_staticCount, _staticCount, true);
        else
            targetCounter->ShowValue(value, _staticCount, true);
        return;
    }
    targetCounter->set_IsCompleted(false);
    if (doubleValue)
        targetCounter->ShowDoubleValue(_staticCount - _count, _staticCount, false);
    else
        targetCounter->ShowValue(value, _staticCount, false);
}

void CollectionGoal::GetCurrentCount(std::vector<GoalPropertyInfo>& list) {
    list.push_back(CreateGoalPropInfo(name(), _staticCount, _count));
}

void CollectionGoal::OnKill() {
    // The list is taken out first, so nothing that runs during a kill can change it under the
    // loop.
    const std::vector<platform::Handle<StrikeEffect>> flights = std::move(_inAir);
    _inAir.clear();
    for (const auto& flight : flights)
        if (flight && !flight->FreeInPool) {
            // Unbound before the kill, so a flight cut short cannot be counted as an arrival.
            flight->onReach -= platform::Bind(this, &CollectionGoal::ItemArrivedHandler);
            flight->Kill();
        }
    ALevelGoal::OnKill();
}

void DoughGoal::UpdateCount(int32_t doughCellsCount) {
    // Growth raises the total by the same amount: 5 left of 8 with 7 cells now gives 7 left of 10.
    // Shrinking to 3 cells lowers only the count, so the collected part grows.
    if (_count < doughCellsCount) _staticCount += doughCellsCount - _count;
    if (_staticCount >= 1) {
        _count = doughCellsCount;
        Control(false);
    }
}

}  // namespace game
