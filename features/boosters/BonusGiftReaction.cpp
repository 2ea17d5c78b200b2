/*
 * Turns queued gift names into specials on the field, one per pass of a coroutine. React first
 * moves the tweaker's gifts into the assistant's queue, then repeats: GetTargetSlot picks a slot,
 * the front name leaves the queue, GetProperPrefab finds its template and the template is placed.
 * The queue belongs to the assistant and outlasts a run, so a name may come from an earlier move.
 * The two target lists are scratch space, cleared and refilled at each search.
 */
#include "features/boosters/BonusGiftReaction.h"

#include <algorithm>
#include <optional>
#include <string>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/data/ItemColorUtils.h"
#include "board/data/SlotSettings.h"
#include "board/engine/AObject.h"
#include "board/engine/ConsequentRandom.h"
#include "board/session/BoosterAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/boosters/PresessionBoosterReaction.h"
#include "board/contents/SimpleChip.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "match3/effects/ParticleKinds.h"
#include "match3/rules/AddBonusAction.h"
#include "match3/rules/M3DifficultyTweaker.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace game {

BonusGiftReaction::BonusGiftReaction(AObject* match3Root)
    : Reaction(match3Root), _gameDesignerSlots(DesignerColoredSlots(match3Root)) {}

ASlotContent* BonusGiftReaction::GetProperPrefab(std::string_view key) {
    AObject* root = Match3Root.Get();
    platform::Handle<ContentPool> pool = root ? root->Content() : nullptr;
    return pool ? AddBonusAction::GetProperPrefab(*pool, key) : nullptr;
}

// Sorts the qualifying active slots into two lists and draws from one of them. A slot without a
// chip qualifies; a chip qualifies only as a static SimpleChip of a physical color, so other chip
// kinds are not overwritten.
Slot* BonusGiftReaction::GetTargetSlot(SlotManager* slotManager) {
    _targets.clear();
    _gameDesignerTargets.clear();
    if (!slotManager) return nullptr;
    const std::optional<std::vector<platform::Vector2Int>>& interactive = Slot::interactive();
    for (Slot* slot : slotManager->GetAllActive()) {
        if (slot->IsBlockedByContent() || slot->IsGravityLocked()) continue;
        if (AChip* chip = slot->Chip()) {
            auto* plain = dynamic_cast<SimpleChip*>(chip);
            if (!plain || plain->State() != ASlotContent::ContentState::Static ||
                !ItemColorUtils::IsPhysicalColor(slot->Color()))
                continue;
        }
        const bool designer =
            _gameDesignerSlots.ContainsKey(slot->Coord()) ||
            (interactive && std::find(interactive->begin(), interactive->end(), slot->Coord()) != interactive->end());
        (designer ? _gameDesignerTargets : _targets).push_back(slot);
    }
    // With 3 ordinary and 5 designer slots the draw is among the 3; the 5 count only when the
    // first list is empty.
    if (!_targets.empty()) return ConsequentRandom::RandomElement(_targets);
    return ConsequentRandom::RandomElement(_gameDesignerTargets);
}

platform::Routine BonusGiftReaction::React(SlotManager* slotManager) {
    const platform::Handle<Match3SwapRule> rule(Match3Root ? Match3SwapRule::Of(*Match3Root.Get()) : nullptr);
    if (!rule) co_return;
    // Without an assistant the tweaker is not asked at all, so no gift is drawn and then lost. New
    // names go behind the waiting ones.
    if (platform::Handle<game::BoosterAssistant> boosters = rule->BoosterAssistant(); boosters && rule->DifficultyTweaker)
        while (std::optional<ItemData> gift = rule->DifficultyTweaker->TryGetBonus())
            boosters->BonusesToSpawn.push_back(gift->Name);
    // Each pass after a wait: the session may have ended meanwhile.
    while (rule) {
        platform::Handle<game::BoosterAssistant> boosters = rule->BoosterAssistant();
        if (!boosters || boosters->BonusesToSpawn.empty()) break;
        Slot* target = GetTargetSlot(slotManager);
        // Searching again on an unchanged field would never end: the names wait for a later move.
        if (!target) break;
        // A copy, since the erase destroys or shifts the front string. The name leaves before the
        // template lookup, so a name without a template cannot block the queue.
        const std::string name = boosters->BonusesToSpawn.front();
        boosters->BonusesToSpawn.erase(boosters->BonusesToSpawn.begin());
        ASlotContent* prefab = GetProperPrefab(name);
        if (!prefab) {
            // The pool has logged a missing template of a gift's name.
            platform::Debug::LogWarning("The gift \"" + name + "\" has no template: dropped");
        } else {
            if (rule->Falling)
                rule->Falling->AddContentToGravityLocker(target, Falling::LockReason::ContentReplace, prefab);
            const platform::Vector3 at = target->transform()->position();
            PlaceBoosterContent(*rule, target, prefab);
            if (platform::Handle<game::EffectManager> effects = rule->EffectManager())
                effects->PlayEffect<RocketStart>(at, ItemColor::Unknown);
        }
        // A dropped name costs the pause too: three names take 0.3 s.
        co_yield AObject::WaitForSecondsAsFixedFrames(GiftInterval);
    }
    if (!rule) co_return;
    co_yield ReactionResult::Gravity;
}

}  // namespace game
