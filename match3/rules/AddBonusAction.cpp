/*
 * Bonuses due after a move go into the booster assistant's name queue, and one coroutine works
 * that queue off from the front. It picks a slot, puts a gravity lock on it, and swaps its chip
 * for the special, either after a fixed pause or when a flying effect is killed. The list of
 * placings under way links the steps: it grows when a placing starts, shrinks when one ends, keeps
 * a move from starting a second routine, and holds the coroutine open until it is empty. Waits and
 * effect callbacks can outlast the rule or this object, so they check handles and weak pointers
 * first.
 */
#include "match3/rules/AddBonusAction.h"

#include <algorithm>
#include <string>

#include "board/contents/AChip.h"
#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/contents/Reaction.h"
#include "board/data/ItemColorUtils.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/contents/SimpleChip.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "match3/bombs/Airplane.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/RiddleBomb.h"
#include "match3/bombs/SimpleBomb.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/effects/ParticleKinds.h"
#include "match3/rules/M3DifficultyTweaker.h"
#include "platform/base/Event.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace game {

namespace {

constexpr const char* BombFlight = "PreboosterBombEffect";
constexpr const char* KiteFlight = "PreboosterKiteEffect";
constexpr const char* BornEffect = "BonusBornEffect";

// Null means that no flight was started; Act then falls back to the timed placing, so a missing
// effect template never loses the gift.
template <class T>
AbstractPreboosterEffect* EmitFlight(EffectManager& effects, ContentPool& pool, const char* name, Slot* slot) {
    // Asked first: the pool would otherwise hand out any effect of the kind.
    if (!pool.GetPrefab<T>(name)) return nullptr;
    return effects.PlayEffect<T>(name, slot->transform()->position(), ItemColor::Unknown);
}

}  // namespace

// The event holds a binding to the raw this pointer, so an object destroyed without OnKill still
// has to take itself off the event here.
AddBonusAction::~AddBonusAction() {
    if (_subscribed) Project::OnMoveMade() -= platform::Bind(this, &AddBonusAction::OnMoveMade);
}

// The flag makes a repeated call harmless; a second binding would run OnMoveMade twice per move,
// while OnKill removes just one.
void AddBonusAction::Initialize() {
    if (_subscribed) return;
    Project::OnMoveMade() += platform::Bind(this, &AddBonusAction::OnMoveMade);
    _subscribed = true;
}

void AddBonusAction::OnKill() {
    if (_subscribed) {
        Project::OnMoveMade() -= platform::Bind(this, &AddBonusAction::OnMoveMade);
        _subscribed = false;
    }
    // Emptying the list also releases an Act that is in its final wait, and the emptied queue
    // further down stops one that is still placing.
    _animating.clear();
    _targets.clear();
    _spareTargets.clear();
    if (!_rule) return;
    if (platform::Handle<game::BoosterAssistant> boosters = _rule->BoosterAssistant())
        boosters->BonusesToSpawn.clear();
}

// Gifts are queued even while a placing runs; only the start of a second routine is held back. An
// Act still in its placing loop reads the queue again at its next pass and so picks up late
// arrivals. The queue is tested rather than the new gifts, because names left over from a move
// without a free target are retried here too.
void AddBonusAction::OnMoveMade() {
    if (!_rule) return;
    platform::Handle<game::BoosterAssistant> boosters = _rule->BoosterAssistant();
    if (!boosters) return;
    if (_rule->DifficultyTweaker)
        while (std::optional<ItemData> gift = _rule->DifficultyTweaker->TryGetBonus())
            boosters->BonusesToSpawn.push_back(gift->Name);
    // An empty queue would place nothing.
    if (_animating.empty() && !boosters->BonusesToSpawn.empty()) _rule->StartCoroutine(Act(false));
}

// The type and the name must both fit: the two line bombs share one class and differ only by
// template name. A null result makes Act drop the gift with a warning.
ASlotContent* AddBonusAction::GetProperPrefab(ContentPool& pool, std::string_view name) {
    if (name == "HorizontalBomb" || name == "VerticalBomb") return pool.GetPrefab<CrossBomb>(name);
    if (name == "SimpleBomb") return pool.GetPrefab<SimpleBomb>(name);
    if (name == "RiddleBomb") return pool.GetPrefab<RiddleBomb>(name);
    if (name == "Airplane") return pool.GetPrefab<Airplane>(name);
    return nullptr;
}

Slot* AddBonusAction::GetTargetSlot(SlotManager* slotManager) {
    _targets.clear();
    _spareTargets.clear();
    if (!slotManager) return nullptr;
    const std::optional<std::vector<platform::Vector2Int>>& interactive = Slot::interactive();
    for (Slot* slot : slotManager->GetAllActive()) {
        if (slot->IsBlockedByContent() || slot->IsGravityLocked()) continue;
        auto* chip = dynamic_cast<SimpleChip*>(slot->Chip());
        if (!chip || chip->State() != ASlotContent::ContentState::Static || !ItemColorUtils::IsPhysicalColor(slot->Color())) continue;
        // With 12 suitable slots of which 3 are interactive, the draw is among the other 9; the 3
        // come into play only if those 9 are gone. When no interactive list is set, nothing is
        // spare.
        const bool spare =
            interactive && std::find(interactive->begin(), interactive->end(), slot->Coord()) != interactive->end();
        (spare ? _spareTargets : _targets).push_back(slot);
    }
    if (!_targets.empty()) return ConsequentRandom::RandomElement(_targets);
    return ConsequentRandom::RandomElement(_spareTargets);
}

void AddBonusAction::Forget(ASlotContent* prefab) {
    // Only the first match is erased. Two placings of the same template are two entries, so the
    // first landing must leave the second one counted.
    auto it = std::find_if(_animating.begin(), _animating.end(),
                           [prefab](const platform::Handle<ASlotContent>& p) { return p.Get() == prefab; });
    if (it != _animating.end()) _animating.erase(it);
}

// Forgetting comes before the checks, so a vanished slot still ends the placing and cannot keep
// Act waiting. The lock is lifted only after the new content has been created, and only then is
// the new chip asked to fall.
void AddBonusAction::Replace(Slot* slot, ASlotContent* prefab) {
    Forget(prefab);
    if (!_rule || !slot || !prefab) return;
    if (AChip* chip = slot->Chip()) chip->DestroyImmediately(HitReason::NewContentArrival);
    platform::Handle<game::FieldAssistant> field = _rule->FieldAssistant();
    ASlotContent* created = field ? field->CreateNewContent(prefab, slot, platform::Vector3{}, ItemColor::Unknown) : nullptr;
    if (_rule->Falling) _rule->Falling->RemoveContentFromGravityLocker(slot, Falling::LockReason::ContentReplace, prefab);
    if (auto* chip = dynamic_cast<AChip*>(created)) chip->Mover().TryFall();
}

platform::Routine AddBonusAction::Act(bool withEffect) {
    // The object must be owned by a shared_ptr: otherwise this pointer is expired from the start
    // and the loop below places nothing.
    const std::weak_ptr<AddBonusAction> weak = weak_from_this();
    const platform::Handle<Match3SwapRule> rule(_rule);
    // Each check after a wait: the rule's session may have ended meanwhile.
    auto alive = [&] { return !weak.expired() && rule; };
    while (alive()) {
        platform::Handle<game::BoosterAssistant> boosters = rule->BoosterAssistant();
        platform::Handle<ContentPool> pool = rule->Content();
        if (!boosters || !pool || boosters->BonusesToSpawn.empty()) break;
        // The target is chosen before the name leaves the queue, so a gift that finds no slot
        // keeps its place at the front.
        Slot* target = GetTargetSlot(rule->SlotManager().get());
        // The queue waits for the next move.
        if (!target) break;
        // A copy, since the erase below destroys the queue's own string while the name is still
        // needed for the warning.
        const std::string name = boosters->BonusesToSpawn.front();
        ASlotContent* prefab = GetProperPrefab(*pool, name);
        boosters->BonusesToSpawn.erase(boosters->BonusesToSpawn.begin());
        if (!prefab) {
            platform::Debug::LogWarning("The gift \"" + name + "\" has no template: dropped");
            continue;
        }
        // The lock is keyed by slot, reason and template; whichever path ends the placing must
        // remove it with the same three values.
        if (rule->Falling) rule->Falling->AddContentToGravityLocker(target, Falling::LockReason::ContentReplace, prefab);
        _animating.emplace_back(prefab);

        AbstractPreboosterEffect* flight = nullptr;
        platform::Handle<game::EffectManager> effects = rule->EffectManager();
        if (withEffect && effects) {
            // Only these two kinds have a flight. Line bombs and riddle bombs take the timed path
            // even when an effect is asked for.
            if (dynamic_cast<SimpleBomb*>(prefab))
                flight = EmitFlight<PreboosterBombEffect>(*effects, *pool, BombFlight, target);
            else if (dynamic_cast<Airplane*>(prefab))
                flight = EmitFlight<PreboosterKiteEffect>(*effects, *pool, KiteFlight, target);
        }
        const platform::Handle<Slot> slot(target);
        const platform::Handle<ASlotContent> special(prefab);
        if (!flight) {
            // Timed placings run one after another: three gifts land after about 0.2, 0.4 and 0.6
            // seconds. Flights do not wait here, so several can be in the air together.
            co_yield AObject::WaitForSecondsAsFixedFrames(PlaceDelay);
            if (!alive()) co_return;
            if (rule->IsPreparing()) {
                // The placing ends with the board's preparation; its lock must not outlive it.
                if (slot && rule->Falling)
                    rule->Falling->RemoveContentFromGravityLocker(slot.Get(), Falling::LockReason::ContentReplace,
                                                                  prefab);
                Forget(prefab);
                co_return;
            }
            Replace(slot.Get(), special.Get());
            continue;
        }
        // Arrival only shows the birth effect; the chip itself is exchanged when the flight is
        // killed.
        flight->Arrived += [rule, slot] {
            if (!rule || !slot) return;
            platform::Handle<game::EffectManager> manager = rule->EffectManager();
            platform::Handle<ContentPool> content = rule->Content();
            if (manager && content && content->GetPrefab<BonusBornEffect>(BornEffect))
                manager->PlayEffect<BonusBornEffect>(BornEffect, slot->transform()->position(), ItemColor::Unknown);
        };
        // The callback may run after this pass or the whole routine has ended, so it captures
        // handles by value and locks the weak pointer instead of using this.
        flight->Killed += [weak, rule, slot, special] {
            std::shared_ptr<AddBonusAction> self = weak.lock();
            if (!self || !rule) return;
            if (!rule->IsPreparing()) {
                self->Replace(slot.Get(), special.Get());
                return;
            }
            // Without a landing the placing still ends, or the wait below would never end.
            if (slot && rule->Falling)
                rule->Falling->RemoveContentFromGravityLocker(slot.Get(), Falling::LockReason::ContentReplace,
                                                              special.Get());
            self->Forget(special.Get());
        };
    }
    while (alive() && !_animating.empty()) co_yield nullptr;
    // The wait above also ends when the session is gone, and then no reaction may be reported.
    // Otherwise gravity is requested even if no gift was placed.
    if (!alive()) co_return;
    co_yield ReactionResult::Gravity;
}

}  // namespace game
