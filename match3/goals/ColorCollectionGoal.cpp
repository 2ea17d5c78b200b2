/*
 * Counts down one remaining number per colour key as contents matching the target are destroyed.
 * SetInfo fills the numbers and has to run before CreateCounters, which makes one counter for each
 * key it finds. While the goal is enabled, the board's destroy event leads either to a flight or,
 * when none can be emitted, straight to a lowered count. A flight lowers its number only on
 * arrival; until then it is booked in _collectionEffects, and the checks subtract these bookings
 * so that no more contents are taken than are needed.
 */
#include "match3/goals/ColorCollectionGoal.h"

#include <algorithm>
#include <string>

#include "board/contents/ASlotContent.h"
#include "board/contents/Capabilities.h"
#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "board/contents/effects/CollectionEffect.h"
#include "match3/goals/TargetCounter.h"
#include "platform/text/Format.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace game {

namespace {

// Overwrites the entry of a known key and appends an unknown one, so a colour has at most one
// entry and the order of first insertion is kept.
void Set(ColorCollectionGoal::ColorCounts& counts, ItemColor key, int32_t value) {
    for (auto& [color, count] : counts)
        if (color == key) {
            count = value;
            return;
        }
    counts.emplace_back(key, value);
}

}  // namespace

// Besides the base part, only the designer's references are copied. Numbers, counters and flights
// start empty, so a copy needs its own SetInfo before it can collect.
ColorCollectionGoal::ColorCollectionGoal(const ColorCollectionGoal& o)
    : ALevelGoal(o), Counter(o.Counter), target(o.target) {}

// A missing key reads as 0, the same as a finished colour, which is why SetInfo can leave out
// colours with nothing to collect.
int32_t ColorCollectionGoal::Get(const ColorCounts& counts, ItemColor key) {
    for (const auto& [color, count] : counts)
        if (color == key) return count;
    return 0;
}

// Counts flights by the key they were booked under, not by the colour they show; in a universal
// goal that key is Universal for all of them.
int32_t ColorCollectionGoal::InAir(ItemColor key) const {
    return static_cast<int32_t>(std::count_if(_collectionEffects.begin(), _collectionEffects.end(),
                                              [key](const Flight& f) { return f.key == key; }));
}

// Gives null for a key that has no counter, for example when CreateCounters had no prefab, so
// callers check the result.
TargetCounterColor* ColorCollectionGoal::CounterOf(ItemColor key) const {
    for (const auto& [color, counter] : _colorCounters)
        if (color == key) return counter.Get();
    return nullptr;
}

platform::Handle<TargetCounter> ColorCollectionGoal::GetCounterPrefab() {
    return Counter;
}

void ColorCollectionGoal::SetInfo(platform::Ref<LevelGoalInfo> info, SessionInfo* session,
                                  LevelDesign* design) {
    ALevelGoal::SetInfo(std::move(info), session, design);
    ColorTarget.clear();
    StaticColorTarget.clear();
    // Bounded to the colour indices, so that a wrong "count" never grows the entry past them.
    const int32_t count = ColorIndicesCount();
    // With counts 5, 0 and 3 for the first three indices, both tables get the entries 0:5 and 2:3,
    // and index 1 gets none.
    for (int32_t index = 0; index < count; ++index) {
        const int32_t value = GetCountToCollect(index);
        if (value == 0) continue;
        Set(ColorTarget, static_cast<ItemColor>(index), value);
        Set(StaticColorTarget, static_cast<ItemColor>(index), value);
    }
    // The shared number has its own key outside the loop. Once it is not zero, KeyOf books every
    // content under Universal whatever its colour.
    const int32_t universal = GetCountToCollect(static_cast<int32_t>(ItemColor::Universal));
    _isUniversalColor = universal != 0;
    if (universal != 0) {
        Set(ColorTarget, ItemColor::Universal, universal);
        Set(StaticColorTarget, ItemColor::Universal, universal);
    }
}

void ColorCollectionGoal::OnEnable() {
    ALevelGoal::OnEnable();
    Project::OnSlotContentPrepareToDestroy() +=
        platform::Bind(this, &ColorCollectionGoal::OnSlotContentPrepareToDestroy);
}

void ColorCollectionGoal::OnDisable() {
    Project::OnSlotContentPrepareToDestroy() -=
        platform::Bind(this, &ColorCollectionGoal::OnSlotContentPrepareToDestroy);
    ALevelGoal::OnDisable();
}

std::vector<platform::Handle<TargetCounter>> ColorCollectionGoal::CreateCounters() {
    std::vector<platform::Handle<TargetCounter>> result;
    // Counters from an earlier call are forgotten here, not destroyed; from now on CounterOf finds
    // just the new ones.
    _colorCounters.clear();
    if (!Counter) return result;
    for (const auto& [key, count] : ColorTarget) {
        (void)count;
        platform::Handle<TargetCounterColor> made = platform::Object::Instantiate(Counter);
        if (!made) continue;
        made->SetGoal(this);
        made->set_Color(key);
        result.emplace_back(made.Get());
        _colorCounters.emplace_back(key, made);
    }
    return result;
}

// The universal test comes first, so in such a goal even null or uncoloured content yields
// Universal. Callers therefore have to test for a colour themselves.
ItemColor ColorCollectionGoal::KeyOf(ASlotContent* content) const {
    if (_isUniversalColor) return ItemColor::Universal;
    const IColored* colored = content ? content->Colored() : nullptr;
    return colored ? colored->Color() : ItemColor::Unknown;
}

// While the board is being prepared, matching content is accepted whatever its colour or the
// numbers left. Later it also needs a colour and a number not yet covered by flights: with 3 left
// and 3 in the air, a fourth is refused.
bool ColorCollectionGoal::CanCollectIt(ASlotContent* content) {
    if (!target || !content || !content->EqualContent(target.Get())) return false;
    if (IsPreparing()) return true;
    if (!content->Colored()) return false;
    const ItemColor key = KeyOf(content);
    return Get(ColorTarget, key) != 0 && !EnoughInAir(key);
}

// There is no floor at zero here. The count stays at or above zero because contents are taken only
// while the number exceeds its flights, and a landing flight uses up its own booking.
void ColorCollectionGoal::Lower(ItemColor key) {
    for (auto& [color, count] : ColorTarget)
        if (color == key) --count;
}

void ColorCollectionGoal::OnSlotContentPrepareToDestroy(ASlotContent* content) {
    // CanCollectIt answers early during preparation, before it looks at colour or numbers, so both
    // are checked again here.
    if (!CanCollectIt(content) || !content->Colored()) return;
    const ItemColor key = KeyOf(content);
    if (Get(ColorTarget, key) == 0 || EnoughInAir(key)) return;
    TargetCounterColor* counter = CounterOf(key);
    if (collectionEffect) {
        CollectionEffect* flight =
            EmitFlight(content->transform()->position(), counter ? counter->NodeTarget.Get() : nullptr);
        if (flight) {
            flight->SetItem(content, ItemColor::Unknown);
            // The flight gets the content's own colour rather than the key, so a universal goal
            // still shows what was really collected.
            flight->Repaint(content->Colored()->Color());
            // The booking has to be in the list before Play, because OnFlightArrived ignores a
            // flight it cannot find there.
            _collectionEffects.push_back({platform::Handle<StrikeEffect>(flight), key});
            flight->onReach += platform::Bind(this, &ColorCollectionGoal::OnFlightArrived);
            flight->Play();
            return;
        }
    }
    // Reached when there is no effect prefab or no flight came out of it: the content then counts
    // at once, without a booking.
    Scored = true;
    Lower(key);
    if (Get(ColorTarget, key) < 1 && counter) counter->CompleteGoalParticlePlay();
    Control(false);
}

void ColorCollectionGoal::OnFlightArrived(StrikeEffect* effect) {
    if (effect) effect->onReach -= platform::Bind(this, &ColorCollectionGoal::OnFlightArrived);
    auto it = std::find_if(_collectionEffects.begin(), _collectionEffects.end(),
                           [effect](const Flight& f) { return f.effect.Get() == effect; });
    if (it == _collectionEffects.end()) return;
    // The key is copied out because the erase below invalidates the iterator.
    const ItemColor key = it->key;
    Scored = true;
    Lower(key);
    // The number and its booking drop together, before Control runs, so what is still open does
    // not change: 3 left with 2 in the air becomes 2 left with 1 in the air.
    _collectionEffects.erase(it);
    Control(false);
    if (TargetCounterColor* counter = CounterOf(key)) {
        counter->PlayBounceEffect();
        if (Get(ColorTarget, key) < 1) counter->CompleteGoalParticlePlay();
    }
}

// Flights under way count as collected, so the goal can be complete while HasFlyingItems is still
// true.
bool ColorCollectionGoal::IsComplete() {
    for (const auto& [key, count] : ColorTarget)
        if (count >= 1 && !EnoughInAir(key)) return false;
    return true;
}

// Tells whether this one content would use up the last open unit of its own number, for example 4
// left with 3 in the air. Other colours may still be open, and the target is not compared here.
// Content with more than one layer is turned down.
bool ColorCollectionGoal::CanCompleteNow(ASlotContent* content) {
    if (!content || !content->Colored()) return false;
    game::Slot* slot = content->Slot();
    if (!slot || slot->CurrentContent() != content) return false;
    if (ILayered* layered = content->Layered(); layered && layered->Layer() > 1) return false;
    if (_isUniversalColor) return Get(ColorTarget, ItemColor::Universal) - InAir() == 1;
    const ItemColor color = content->Colored()->Color();
    return Get(ColorTarget, color) - InAir(color) == 1;
}

// A fake show presents the untouched total, or a completed counter if the total is 0. Otherwise
// the double form shows what is collected and the plain form what is left: with a total of 10 and
// 4 left, 6 of 10 against 4.
void ColorCollectionGoal::ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) {
    auto* counter = dynamic_cast<TargetCounterColor*>(targetCounter);
    if (!counter) return;
    const ItemColor color = counter->Color();
    const int32_t total = Get(StaticColorTarget, color);
    const int32_t remaining = Get(ColorTarget, color);
    if (fakeShow) {
        if (total < 1) {
            counter->set_IsCompleted(true);
            return;
        }
        counter->set_IsCompleted(false);
        counter->ShowValue(total, total, std::nullopt);
        return;
    }
    if (remaining < 1) {
        counter->set_IsCompleted(true);
        if (doubleValue) counter->ShowDoubleValue(total, total, true);
        return;
    }
    counter->set_IsCompleted(false);
    if (doubleValue)
        counter->ShowDoubleValue(total - remaining, total, false);
    else
        counter->ShowValue(remaining, total, std::nullopt);
}

// Marks are kept by real colour, also in a universal goal, and hold until ClearWillBeReachedData
// empties the list.
bool ColorCollectionGoal::WillBeReachedOnThisTurn(ASlotContent* content) {
    const IColored* colored = content ? content->Colored() : nullptr;
    return colored && std::find(_willBeReachedData.begin(), _willBeReachedData.end(), colored->Color()) !=
                          _willBeReachedData.end();
}

void ColorCollectionGoal::MarkAsWillBeReached(ASlotContent* content) {
    if (const IColored* colored = content ? content->Colored() : nullptr)
        _willBeReachedData.push_back(colored->Color());
}

// Reports one entry per colour counter in the base's list, with the original and the remaining
// number; counters of other types are skipped.
void ColorCollectionGoal::GetCurrentCount(std::vector<GoalPropertyInfo>& list) {
    for (const auto& counter : _counters)
        if (auto* colored = dynamic_cast<TargetCounterColor*>(counter.Get())) {
            const ItemColor color = colored->Color();
            list.push_back(CreateGoalPropInfo(name() + "_" + platform::ToString(color),
                                              Get(StaticColorTarget, color), Get(ColorTarget, color)));
        }
}

void ColorCollectionGoal::OnKill() {
    // The flights finish on their own; they must not count into this goal once it is gone.
    for (const Flight& flight : _collectionEffects)
        if (flight.effect)
            flight.effect->onReach -= platform::Bind(this, &ColorCollectionGoal::OnFlightArrived);
    _collectionEffects.clear();
    ALevelGoal::OnKill();
}

}  // namespace game
