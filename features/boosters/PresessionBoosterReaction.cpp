/*
 * Spends the pre-level boosters at the start of a level, one reaction class for each. A reaction
 * first asks the booster assistant whether its booster is in use, then picks target slots at
 * random, holds them against gravity, replaces their chips and reports the booster as used. The
 * line and simple bombs arrive by flight effects whose end handlers do the placing, so that
 * routine waits over several frames; the other two finish their work without waiting. The gravity
 * lock ties the steps together: what is locked for a prefab must be released with the same reason
 * and prefab.
 */
#include "features/boosters/PresessionBoosterReaction.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/data/ItemColorUtils.h"
#include "board/data/LevelDesign.h"
#include "board/data/SlotSettings.h"
#include "board/engine/AObject.h"
#include "board/engine/ConsequentRandom.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/boosters/BonusGiftReaction.h"
#include "board/contents/SimpleChip.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/RiddleBomb.h"
#include "match3/bombs/SimpleBomb.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/effects/ParticleKinds.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace game {

namespace {

constexpr std::string_view ColorKey = "color";

Match3SwapRule* RuleOf(AObject* root) { return root ? Match3SwapRule::Of(*root) : nullptr; }

// With no interactive list set, no slot counts as a tutorial slot.
bool IsTutorialSlot(platform::Vector2Int coord) {
    const std::optional<std::vector<platform::Vector2Int>>& interactive = Slot::interactive();
    return interactive && std::find(interactive->begin(), interactive->end(), coord) != interactive->end();
}

}  // namespace

// Without a session or a design the map is empty, so only the tutorial can then make a slot spare.
platform::Dictionary<platform::Vector2Int, platform::Ref<SlotSettings>> DesignerColoredSlots(AObject* match3Root) {
    platform::Dictionary<platform::Vector2Int, platform::Ref<SlotSettings>> slots;
    SessionInfo* session = match3Root ? BoardSession::Current(*match3Root) : nullptr;
    if (!session || !session->Design) return slots;
    for (const platform::Ref<SlotSettings>& settings : session->Design->slots) {
        if (!settings) continue;
        platform::Ref<SlotContent> current = settings->Current();
        // Asked first: reading a missing parameter would add it to the design.
        if (!current || !current->HasParameter(ColorKey)) continue;
        const auto color = static_cast<ItemColor>(current->Item(ColorKey)->Int());
        // Unknown means the design leaves the colour open, so such a slot stays an ordinary
        // target.
        if (color != ItemColor::Unknown) slots[settings->Position] = settings;
    }
    return slots;
}

// The order matters: the old chip goes first to make room, the new content is created, the lock is
// released, and only then is the chip asked to fall, since a held slot would keep it in place.
void PlaceBoosterContent(Match3SwapRule& rule, Slot* slot, ASlotContent* prefab) {
    if (!slot || !prefab) return;
    if (AChip* chip = slot->Chip()) chip->DestroyImmediately(HitReason::NewContentArrival);
    platform::Handle<game::FieldAssistant> field = rule.FieldAssistant();
    ASlotContent* created =
        field ? field->CreateNewContent(prefab, slot, platform::Vector3{}, ItemColor::Unknown) : nullptr;
    // Released even when nothing was created, so a failed creation does not leave the slot held.
    // Reason and prefab match those given when the lock was added.
    if (rule.Falling) rule.Falling->RemoveContentFromGravityLocker(slot, Falling::LockReason::ContentReplace, prefab);
    if (auto* chip = dynamic_cast<AChip*>(created)) chip->Mover().TryFall();
}

// --- PresessionBoosterReaction ---

PresessionBoosterReaction::PresessionBoosterReaction(AObject* match3Root)
    : Reaction(match3Root), _spareSlots(DesignerColoredSlots(match3Root)) {}

// Without a root or a booster assistant the answer is false, so a true result also tells the
// caller that the root exists.
bool PresessionBoosterReaction::IsInUse(M3BoosterType type) {
    AObject* root = Match3Root.Get();
    platform::Handle<game::BoosterAssistant> boosters = root ? root->BoosterAssistant() : nullptr;
    if (!boosters) return false;
    const std::vector<M3BoosterType>& using_ = boosters->UsingPreBoosters;
    return std::find(using_.begin(), using_.end(), type) != using_.end();
}

// Both lists are refilled on each call, because the board changes between picks. Slots under a
// gravity lock are skipped, which keeps the second bomb off the slot where the first is still to
// land.
Slot* PresessionBoosterReaction::GetTargetSlot(SlotManager* slotManager) {
    _targets.clear();
    _spareTargets.clear();
    if (!slotManager) return nullptr;
    for (Slot* slot : slotManager->GetAllActive()) {
        if (slot->IsBlockedByContent() || slot->IsGravityLocked()) continue;
        auto* chip = dynamic_cast<SimpleChip*>(slot->Chip());
        // The cast above leaves out chips of other kinds; here chips without a physical colour and
        // chips not at rest are left out as well.
        if (!chip || !ItemColorUtils::IsPhysicalColor(slot->Color()) ||
            chip->State() != ASlotContent::ContentState::Static)
            continue;
        const bool spare = _spareSlots.ContainsKey(slot->Coord()) || IsTutorialSlot(slot->Coord());
        (spare ? _spareTargets : _targets).push_back(slot);
    }
    // The spare list is drawn from only when the ordinary one is empty: with one ordinary and ten
    // spare slots the ordinary one is certain. The order and content of the lists decide what a
    // given random value picks, so changing the filter changes the outcome for a seed.
    if (!_targets.empty()) return ConsequentRandom::RandomElement(_targets);
    return ConsequentRandom::RandomElement(_spareTargets);
}

// --- CrossWithBombPresessionBoosterReaction ---

CrossWithBombPresessionBoosterReaction::CrossWithBombPresessionBoosterReaction(AObject* match3Root)
    : PresessionBoosterReaction(match3Root) {}

// The flag is set before the list is looked at. An empty list alone could not guard the draw,
// because placing the bombs empties it and a later call would draw a second pair.
void CrossWithBombPresessionBoosterReaction::DrawNames() {
    if (_namesDrawn) return;
    _namesDrawn = true;
    // Names given beforehand are kept.
    if (!_boostersToSpawn.empty()) return;
    // A value of 0.5 still gives the horizontal bomb, 0.51 the vertical one.
    _boostersToSpawn.emplace_back(ConsequentRandom::Value() <= 0.5f ? "HorizontalBomb" : "VerticalBomb");
    _boostersToSpawn.emplace_back("SimpleBomb");
}

// Gives null without a content pool or for an unknown name; React then drops that name and goes
// on.
ASlotContent* CrossWithBombPresessionBoosterReaction::GetProperPrefab(std::string_view key, Slot* targetSlot) {
    (void)targetSlot;
    AObject* root = Match3Root.Get();
    platform::Handle<ContentPool> pool = root ? root->Content() : nullptr;
    if (!pool) return nullptr;
    if (key == "HorizontalBomb" || key == "VerticalBomb") return pool->GetPrefab<CrossBomb>(key);
    if (key == "SimpleBomb") return pool->GetPrefab<SimpleBomb>(key);
    return nullptr;
}

// Starts a flight for each name without yielding, so the flights run side by side, then waits
// until all have ended.
platform::Routine CrossWithBombPresessionBoosterReaction::React(SlotManager* slotManager) {
    if (!IsInUse(M3BoosterType::CrossWithBombPrebooster)) co_return;
    DrawNames();
    if (_boostersToSpawn.empty()) {
        co_yield ReactionResult::Gravity;
        co_return;
    }
    // Held as a handle because the routine and the flight handlers span frames, in which the rule
    // may be destroyed; each of them checks it again.
    const platform::Handle<Match3SwapRule> rule(RuleOf(Match3Root.Get()));
    if (!rule) co_return;
    // The flights under way; shared with their handlers, which may outlive this run.
    auto animating = std::make_shared<std::vector<platform::Handle<AbstractPreboosterEffect>>>();
    while (!_boostersToSpawn.empty()) {
        Slot* target = GetTargetSlot(slotManager);
        // The remaining names stay in the list, which later keeps the booster from being reported
        // as used.
        if (!target) break;
        // Copied, since the erase below would leave a reference to the front element dangling.
        const std::string name = _boostersToSpawn.front();
        ASlotContent* prefab = GetProperPrefab(name, target);
        _boostersToSpawn.erase(_boostersToSpawn.begin());
        // Locking first would leave the slot held for ever, and keeping the name would
        // search again within the same frame without end.
        if (!prefab) {
            platform::Debug::LogError("The pre-level booster \"" + name + "\" has no template: dropped");
            continue;
        }
        // Held from before the flight starts until it ends, so the old chip stays under the
        // landing point meanwhile.
        if (rule->Falling) rule->Falling->AddContentToGravityLocker(target, Falling::LockReason::ContentReplace, prefab);
        platform::Handle<game::EffectManager> effects = rule->EffectManager();
        AbstractPreboosterEffect* flight = nullptr;
        if (effects) {
            const platform::Vector3 at = target->transform()->position();
            flight = dynamic_cast<SimpleBomb*>(prefab)
                         ? static_cast<AbstractPreboosterEffect*>(
                               effects->PlayEffect<PreboosterBombEffect>(at, ItemColor::Unknown))
                         : effects->PlayEffect<PreboosterKiteEffect>(at, ItemColor::Unknown);
        }
        // Placing at once also releases the lock taken above.
        if (!flight) {
            platform::Debug::LogWarning("The pre-level booster \"" + name + "\" has no flight effect; placed at once");
            PlaceBoosterContent(*rule, target, prefab);
            continue;
        }
        animating->emplace_back(flight);
        const platform::Handle<Slot> slot(target);
        const platform::Handle<ASlotContent> special(prefab);
        // Arrival only plays the birth effect; the bomb itself is placed when the flight is
        // killed.
        flight->Arrived += [rule, slot] {
            if (!rule || !slot) return;
            if (platform::Handle<game::EffectManager> manager = rule->EffectManager())
                manager->PlayEffect<BonusBornEffect>(slot->transform()->position(), ItemColor::Unknown);
        };
        const platform::Handle<AbstractPreboosterEffect> self(flight);
        flight->Killed += [animating, self, rule, slot, special] {
            // Taking itself off the shared list is what lets the waiting loop below finish.
            std::erase(*animating, self);
            if (!rule) return;
            if (!rule->IsPreparing()) {
                PlaceBoosterContent(*rule, slot.Get(), special.Get());
                return;
            }
            // No bomb while the board is prepared, but the slot must not stay held.
            if (slot && rule->Falling)
                rule->Falling->RemoveContentFromGravityLocker(slot.Get(), Falling::LockReason::ContentReplace,
                                                              special.Get());
        };
    }
    while (true) {
        // A flight destroyed without its kill would hold the turn for ever.
        std::erase_if(*animating, [](const auto& h) { return !h; });
        if (animating->empty()) break;
        co_yield nullptr;
    }
    if (!rule) co_return;
    // Names left over mean a bomb found no slot. With a single free slot the line bomb is placed,
    // "SimpleBomb" remains and the booster is not reported. A name dropped for want of a template
    // does not hold the report back.
    if (_boostersToSpawn.empty())
        if (platform::Handle<game::BoosterAssistant> boosters = rule->BoosterAssistant())
            boosters->BoosterUsed(M3BoosterType::CrossWithBombPrebooster, "CrossWithBombPrebooster");
    co_yield ReactionResult::Gravity;
}

// --- RiddlePresessionBoosterReaction ---

platform::Routine RiddlePresessionBoosterReaction::React(SlotManager* slotManager) {
    // Plain pointers are enough in this routine: nothing is yielded between fetching them and
    // their last use.
    if (!IsInUse(M3BoosterType::RiddlePrebooster)) co_return;
    Match3SwapRule* rule = RuleOf(Match3Root.Get());
    Slot* target = rule ? GetTargetSlot(slotManager) : nullptr;
    // Leaves before the report below, so a board without a fitting slot does not use the booster
    // up.
    if (!target) {
        co_yield ReactionResult::Gravity;
        co_return;
    }
    if (platform::Handle<game::BoosterAssistant> boosters = rule->BoosterAssistant())
        boosters->BoosterUsed(M3BoosterType::RiddlePrebooster, "RiddlePrebooster");
    platform::Handle<ContentPool> pool = rule->Content();
    // The pool logs a missing template; the slot is held only when something is placed.
    if (RiddleBomb* prefab = pool ? pool->GetPrefab<RiddleBomb>("RiddleBomb") : nullptr) {
        if (rule->Falling) rule->Falling->AddContentToGravityLocker(target, Falling::LockReason::ContentReplace, prefab);
        // Lock, replacement and release happen within one step here, as no flight has to be waited
        // for.
        PlaceBoosterContent(*rule, target, prefab);
    }
    co_yield ReactionResult::Gravity;
}

// --- TwoAirplanesPresessionBoosterReaction ---

platform::Routine TwoAirplanesPresessionBoosterReaction::React(SlotManager* slotManager) {
    (void)slotManager;
    if (!IsInUse(M3BoosterType::TwoAirplanes)) co_return;
    // Not checked for null, because IsInUse has already returned false for a missing root.
    AObject* root = Match3Root.Get();
    platform::Handle<ContentPool> pool = root->Content();
    platform::Handle<game::FieldAssistant> field = root->FieldAssistant();
    // The effect is optional: without a pool or an effect the booster is still reported as used.
    if (DoubleKiteEffect* effect = pool ? pool->Emit<DoubleKiteEffect>(nullptr, false, true) : nullptr) {
        const platform::Vector3 centre = field ? field->GetFieldCenter() : platform::Vector3{};
        effect->transform()->set_localPosition({centre.x, centre.y, 0.0f});
        effect->Play();
    }
    if (platform::Handle<game::BoosterAssistant> boosters = root->BoosterAssistant())
        boosters->BoosterUsed(M3BoosterType::TwoAirplanes, "TwoAirplanes");
    // No gravity result is yielded, since this reaction changes no slot.
    co_return;
}

void RegisterBoosterReactions() {
    // Equal priorities run in this order.
    static const bool registered = [] {
        Reaction::Register("CrossWithBombPresessionBoosterReaction",
                           &Reaction::Make<CrossWithBombPresessionBoosterReaction>);
        Reaction::Register("RiddlePresessionBoosterReaction", &Reaction::Make<RiddlePresessionBoosterReaction>);
        Reaction::Register("TwoAirplanesPresessionBoosterReaction",
                           &Reaction::Make<TwoAirplanesPresessionBoosterReaction>);
        Reaction::Register("BonusGiftReaction", &Reaction::Make<BonusGiftReaction>);
        return true;
    }();
    (void)registered;
}

}  // namespace game
