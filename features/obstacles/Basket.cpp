/*
 * A basket gives up one item per hit: Hit calls FlyToTarget, which takes the front item off the
 * list and either announces it through Project::ItemFlyToTarget or bursts it in place. BasketGoal
 * listens to that event, replaces the item with a flying effect and lowers its count when the
 * effect reports its arrival. Basket looks the goal up only to decide between announcing and
 * bursting. A flight is listed in the swap rule to hold the next move, so both the landing and the
 * goal's OnKill have to take that entry back.
 */
#include "features/obstacles/Basket.h"

#include <algorithm>
#include <string>

#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/contents/HitBehaviours.h"
#include "board/contents/Presentation.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/Project.h"
#include "board/engine/SceneNodes.h"
#include "board/engine/Utils.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/contents/LevelSettings.h"
#include "match3/Match3SwapRule.h"
#include "board/contents/effects/CollectionEffect.h"
#include "match3/goals/ItemFlyingToGoal.h"
#include "match3/goals/TargetCounter.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

// ---- basket ----

Basket::Basket(const Basket& o)
    : ABlock(o), IConfigurable(o), IDestroyable(o), items(o.items), _slotDetachDelay(o._slotDetachDelay) {}

// The copied handles still point at the template's children; without this step a copy would
// release the template's items instead of its own.
void Basket::OnRemap(platform::ObjectRemap& remap) {
    ABlock::OnRemap(remap);
    for (platform::Handle<ALiveContent>& item : items) remap.Remap(item);
}

void Basket::Initialize() {
    ABlock::Initialize();
    _goal = nullptr;
    Goal();
}

// A goal returned to the pool can still be reached through the handle, so the cached one is used
// only while it is not free. Otherwise the first BasketGoal of the session is taken; null means
// there is no such goal at this moment.
BasketGoal* Basket::Goal() {
    // The field is built before the session adds its goals, so a basket made with the field
    // finds none yet: it looks again whenever it has none.
    if (_goal && !_goal->FreeInPool) return _goal.Get();
    _goal = nullptr;
    if (SessionInfo* session = Current())
        for (const auto& goal : session->Goals)
            if (auto* basketGoal = dynamic_cast<BasketGoal*>(goal.Get())) {
                _goal = platform::Handle<BasketGoal>(basketGoal);
                break;
            }
    return _goal.Get();
}

void Basket::Setup(game::Slot* slot, platform::Vector2Int rectSize) {
    ABlock::Setup(slot, rectSize);
    // A repeated Setup must first detach the earlier hit sources, or two sets would serve one
    // basket.
    ReleaseBehaviours();
    _nearMatchBeh = platform::MakeRef<HitOnNearMatchBehaviour>(this);
    // Every chip of a match beside the basket takes out one item.
    _nearMatchBeh->CheckMatchDate(false);
    _nearRiddleBeh = platform::MakeRef<HitOnNearChipDestroyedByRiddleBehaviour>(this);
}

void Basket::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    (void)info;
    if (items.empty())
        platform::Debug::LogWarning(
            Utils::FormatText("Basket {0} holds no items; its first hit breaks it.", WhereOnField(*this, slot)),
            gameObject());
}

// With two items, the first hit releases one and returns 1. The second releases the other, finds
// the list empty and goes on to ABlock::Hit, so releasing the last item and breaking are one hit.
int32_t Basket::Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) {
    (void)ignoreSpawn;
    // Breaking already: its last item has gone, and its hide state must play on.
    if (IsDestroying()) return 0;
    FlyToTarget();
    if (NativeAnimator) NativeAnimator->ForceState("hit");
    // Not layered: the core's hit breaks it.
    if (items.empty()) return ABlock::Hit(reason, ignoreLayers, false);
    return 1;
}

void Basket::FlyToTarget() {
    if (items.empty()) return;
    ALiveContent* item = items.front().Get();
    // Taken off the list before it is tested or announced, so GetCount is already lower when the
    // event's listeners run.
    items.erase(items.begin());
    if (!item) {
        platform::Debug::LogError(name() + ": an item of the basket is missing; the hit takes it all the same.",
                                  gameObject());
        return;
    }
    if (Goal()) {
        Project::ItemFlyToTarget().Invoke(item);
        return;
    }
    // Without a goal the item bursts where it is.
    platform::Handle<game::EffectManager> effects = EffectManager();
    const platform::Vector3 at = item->transform()->position();
    auto* burst = effects ? effects->PlayEffect<BottleCollectionEffect>(at, ItemColor::Unknown) : nullptr;
    if (burst) {
        burst->SetCollecting(false);
        // Aimed at its own place, it stays there instead of flying to the field's origin.
        burst->SetTarget(at);
    } else
        platform::Debug::LogWarning(name() + ": no bottle effect template; the item vanishes without a burst.",
                                    gameObject());
    item->Kill();
}

// The detach delay counts from the start of the break and runs beside the hide animation, so the
// slots need not wait for the animation to end. Without an animator the routine still yields one
// fixed frame.
platform::Routine Basket::Destroying() {
    if (Sound) Sound->Play("Destroying");
    DetachAfter(_slotDetachDelay);
    if (NativeAnimator)
        co_yield NativeAnimator->ForceStateAndWait("Hide_box");
    else
        co_yield WaitFixedFrame();
}

// Setup, OnKill and OnDestroy all come through here, so it may run several times for one basket;
// the null tests and resets make a repeated call do nothing.
void Basket::ReleaseBehaviours() {
    if (_nearMatchBeh) _nearMatchBeh->OnDestroy();
    if (_nearRiddleBeh) _nearRiddleBeh->OnDestroy();
    _nearMatchBeh.reset();
    _nearRiddleBeh.reset();
}

void Basket::OnKill() {
    ABlock::OnKill();
    ReleaseBehaviours();
    _goal = nullptr;
}

void Basket::OnDestroy() {
    ReleaseBehaviours();
    ABlock::OnDestroy();
}

// ---- basket goal ----

void BasketGoal::SubscribeOnDestroy() {
    Project::ItemFlyToTarget() += platform::Bind(this, &BasketGoal::ItemFly);
}

void BasketGoal::UnsubscribeDestroy() {
    Project::ItemFlyToTarget() -= platform::Bind(this, &BasketGoal::ItemFly);
}

// Remaining and starting count begin equal: baskets with 4, 4 and 6 items give 14 of 14. Without a
// content manager the total is 0.
void BasketGoal::OnLevelCreated(SessionInfo* session) {
    (void)session;
    platform::Ref<game::RuntimeContentManager> live = RuntimeContentManager();
    std::vector<Basket*> baskets;
    if (live) live->FindAllNoAlloc<Basket>(baskets);
    int32_t total = 0;
    for (Basket* basket : baskets) total += basket->GetCount();
    _count = _staticCount = total;
    Control(false);
}

// Turns an announced item into a flight. The item's position is read before it is killed, and the
// arrival handler and the hold on the next move are in place before Play, so even an immediate
// arrival would be counted and released.
void BasketGoal::ItemFly(ALiveContent* content) {
    // Other items on this event belong to other goals.
    if (!dynamic_cast<Nail*>(content)) return;
    // The item counts as in flight from here on; the fallback below takes this same entry off the
    // back again.
    _items.emplace_back(content);
    platform::Handle<ContentPool> pool = Content();
    auto* reference = dynamic_cast<BottleCollectionEffect*>(collectionEffect.Get());
    auto* flight = pool ? pool->Emit<BottleCollectionEffect>(reference, false, true) : nullptr;
    if (!flight) {
        // No bottle to fly: the item counts at once.
        content->Kill();
        _items.pop_back();
        Land();
        return;
    }
    flight->SetCollecting(true);
    _inAir.emplace_back(flight);
    if (platform::Transform* folder = SceneFolder()) flight->transform()->SetParent(folder, false);
    Utils::Reset(flight->transform());
    flight->transform()->set_position(content->transform()->position());
    content->Kill();
    if (_counter && _counter->NodeTarget) flight->SetTarget(_counter->NodeTarget.Get());
    flight->onReach += platform::Bind(this, &BasketGoal::ItemArrivedHandler);
    HoldNextMove(flight);
    flight->Play();
}

void BasketGoal::ItemArrivedHandler(StrikeEffect* effect) {
    // The item was killed when its flight started; killing it again could take back a copy the
    // pool has handed out since.
    if (!_items.empty()) _items.pop_front();
    if (effect) effect->onReach -= platform::Bind(this, &BasketGoal::ItemArrivedHandler);
    // Flights whose effect has gone are cleared out in the same pass as the one that landed.
    std::erase_if(_inAir, [effect](const platform::Handle<StrikeEffect>& e) { return !e || e.Get() == effect; });
    ReleaseNextMove(effect);
    Land();
}

// The count drops on landing, not on launch: with one item left it goes from 1 to 0 here, and the
// completion particles follow the bounce.
void BasketGoal::Land() {
    --_count;
    Scored = true;
    Control(false);
    if (_counter) {
        _counter->PlayBounceEffect();
        if (_count < 1) _counter->CompleteGoalParticlePlay();
    }
}

// The flight goes into two lists: the rule's, which holds the move, and _held, which records that
// the entry is this goal's to remove. Without a rule neither is written.
void BasketGoal::HoldNextMove(ALiveContent* flight) {
    Match3SwapRule* rule = Match3SwapRule::Of(*this);
    if (!rule || !flight) return;
    rule->BeforePlayerMoveContentActivity.emplace_back(flight);
    _held.emplace_back(flight);
}

// A flight this goal does not hold is ignored. The own entry is erased before the rule is looked
// up, so _held shrinks even when there is no rule; the loop in OnKill relies on that to end.
void BasketGoal::ReleaseNextMove(ALiveContent* flight) {
    auto mine = std::find_if(_held.begin(), _held.end(),
                             [flight](const platform::Handle<ALiveContent>& h) { return h.Get() == flight; });
    if (mine == _held.end()) return;
    _held.erase(mine);
    Match3SwapRule* rule = Match3SwapRule::Of(*this);
    if (!rule) return;
    // One entry per landing: the list may hold the same object for someone else as well.
    auto& activity = rule->BeforePlayerMoveContentActivity;
    auto entry = std::find_if(activity.begin(), activity.end(),
                              [flight](const platform::Handle<ALiveContent>& h) { return h.Get() == flight; });
    if (entry != activity.end()) activity.erase(entry);
}

// Compares the basket's selected slots with the items still needed beyond those in flight. With 2
// needed, two selected slots give 2 - 2 = 0 and complete the goal, while one leaves 1 and does
// not. With none selected, the answer is yes only when exactly one item is needed, which is what a
// single hit releases.
bool BasketGoal::CanCompleteNow(ASlotContent* content) {
    int32_t selected = 0;
    game::Slot* slot = content ? content->Slot() : nullptr;
    platform::Ref<game::SlotManager> manager = slot ? SlotManager() : nullptr;
    if (manager)
        for (platform::Vector2Int at : game::Slot::GetRectangularPositions(slot->Coord(), content->RectangularSize()))
            if (game::Slot* part = manager->GetSlot(at); part && part->IsSelectedAsSmartTarget) ++selected;
    const int32_t needed = NeededBeyondFlights();
    return selected > 0 ? needed - selected < 1 : needed == 1;
}

// Content other than a basket rates 0, and so does a basket once the goal is complete. A basket
// that could finish the goal gets CompletionRate on top of TargetRate.
int32_t BasketGoal::EvaluateContent(ASlotContent* content) {
    if (!dynamic_cast<Basket*>(content) || IsComplete()) return 0;
    return CanCompleteNow(content) ? TargetRate + CompletionRate : TargetRate;
}

void BasketGoal::ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) {
    (void)fakeShow, (void)doubleValue;
    if (!targetCounter) return;
    const bool completed = IsComplete();
    targetCounter->set_IsCompleted(completed);
    // The clamp keeps a negative count from reaching the counter.
    targetCounter->ShowValue(std::max(_count, 0), _staticCount, completed);
}

// Handlers are unbound first, as an effect still in the air would otherwise call back into a
// killed goal. The release loop also ends for flights that are gone: their handles give null, and
// the search then matches a null entry and erases it.
void BasketGoal::OnKill() {
    for (const auto& flight : _inAir)
        if (flight) flight->onReach -= platform::Bind(this, &BasketGoal::ItemArrivedHandler);
    // Flights that will never land must not hold the next move.
    while (!_held.empty()) ReleaseNextMove(_held.back().Get());
    _held.clear();
    _items.clear();
    CollectionGoal::OnKill();
}

}  // namespace game
