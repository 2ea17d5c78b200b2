/*
 * Rolls for a bubble after a merge and places it on the empty slot nearest to the merge result.
 * TryDropBubble checks the preconditions and stores the number of empty slots, which both kinds of
 * bubble later read to halve their chance. The standard kind goes first, and the resource kind
 * gets its turn only when no standard bubble was dropped. Each kind looks for a slot, works out a
 * chance, draws from ConsequentRandom and only then fetches a prefab and fills the dropped bubble.
 */
#include "merge/contents/BubblesBehaviour.h"

#include <functional>
#include <string>

#include "board/contents/ContentPool.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/MergeContentConfiguration.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/log/Log.h"
#include "platform/time/DateTime.h"

namespace game {

namespace {

constexpr int64_t TicksPerSecond = 10'000'000;

Slot* NearestEmptySlot(MergeDragRule& rule, AMergeContent* result) {
    auto field = rule.FieldAssistant();
    if (!field) return nullptr;
    const platform::Vector3 p = result->Position();
    return field->FindNearestSlot({p.x, p.y}, &MergeDragRule::EmptySlotCondition);
}

}  // namespace

BubblesBehaviour::BubblesBehaviour(MergeDragRule* rule, const std::vector<ContentData>* resourceBubbleProbabilityMap)
    : _rule(rule), _resourceBubbleProbabilityMap(resourceBubbleProbabilityMap) {}

bool BubblesBehaviour::TryDropBubble(AMergeContent* first, AMergeContent* second, AMergeContent* result) {
    if (!_rule || !result) return false;
    // An unset delegate counts as "not available", so nothing drops until
    // SetAvailabilityConditionsCheck has been called.
    if (!_externalBubblesAvailabilityConditionsMet || !_externalBubblesAvailabilityConditionsMet()) return false;
    auto field = _rule->FieldAssistant();
    // Must be refreshed before either attempt, because both chance calculations read the member
    // instead of counting again.
    _emptySlotsCount = field ? field->Count(&MergeDragRule::EmptySlotCondition) : 0;
    // With exactly one empty slot left, that slot stays free. A missing field gives 0, which
    // passes this test but ends at the null slot check in both attempts.
    if (_emptySlotsCount == 1) return false;
    return TryDropStandartBubble(first, second, result) || TryDropResourceBubble(result);
}

// True while the item's burst time lies less than the cumulation window in the past. With a window
// of 30 seconds, a burst 20 seconds ago counts and one exactly 30 seconds ago does not. A burst
// time of 0 or less means there is none to measure from.
bool BubblesBehaviour::IsCumulative(AMergeContent* item) const {
    if (!item || item->BubbleBurstTime() <= 0) return false;
    const int64_t elapsed = platform::DateTime::Now().Ticks() - item->BubbleBurstTime();
    // The product needs 64 bits: a window of 300 seconds is already 3,000,000,000 ticks.
    return elapsed < static_cast<int64_t>(_bubblesCumulationSeconds) * TicksPerSecond;
}

// Relies on TryDropBubble having checked `_rule` and `result`, since both are dereferenced here
// without a test.
bool BubblesBehaviour::TryDropStandartBubble(AMergeContent* first, AMergeContent* second, AMergeContent* result) {
    MergeDragRule& rule = *_rule;
    Slot* slot = NearestEmptySlot(rule, result);
    if (!slot) return false;
    MergeContentConfiguration* config = result->Configuration();
    // Layers count from 1 and the configuration's entries from 0, hence the - 1. A burst price of
    // 0 excludes the item before any roll, so a pending force is kept for a later merge.
    if (!config || config->GetBurstPrice(result->Layer() - 1) == 0) return false;
    // A cumulative parent skips the chance roll altogether. No random number is drawn and a
    // pending force is not used up.
    if (IsCumulative(first) || IsCumulative(second)) {
        platform::Debug::Log("Drop standart bubble as cumulitive");
    } else {
        const float chance = GetStandartBubbleDropChance(result);
        if (chance == 0.0f) return false;
        const double value = ConsequentRandom::NextDouble();
        platform::Debug::Log(Utils::FormatText("Drop standart bubble with chance {0} ({1})", chance, value));
        if (value > chance) return false;
    }
    auto pool = rule.Content();
    StandartBubble* prefab = pool ? pool->GetPrefab<StandartBubble>(std::function<bool(StandartBubble*)>()) : nullptr;
    if (!prefab) {
        platform::Debug::LogError("No standard bubble template to drop.");
        return false;
    }
    // The cast also yields null when DropItem returns null, so one check covers a failed drop and
    // an item of another type.
    auto* bubble = dynamic_cast<StandartBubble*>(rule.DropItem(prefab, 0, result->Position(), slot));
    if (!bubble) return false;
    bubble->SetContent(result->name(), result->Layer(), StandartBubbleLifetimeSeconds);
    bubble->set_Layer(1);
    bubble->OnChangeLayer(1);
    return true;
}

float BubblesBehaviour::GetStandartBubbleDropChance(AMergeContent* result) {
    if (!result || !_rule) return 0.0f;
    MergeContentConfiguration* config = result->Configuration();
    float chance = config ? config->GetStandartBubbleDropChance(result->Layer() - 1) : 0.0f;
    if (chance == 0.0f) return 0.0f;
    CollectionsManager* collections = _rule->GetCollectionsManager();
    // The force waits while the result can merge into a spawner; such a merge gets the ordinary
    // chance. Without a collections manager the force applies at once.
    if (_nextStandartBubbleForced && !(collections && collections->CanMergeIntoSpawner(result))) {
        _nextStandartBubbleForced = false;
        return 1.0f;
    }
    // Two empty slots halve the chance, for example 0.2 to 0.1. A forced bubble has returned 1
    // before this point and is not halved.
    if (_emptySlotsCount == 2) chance /= 2.0f;
    return chance;
}

float BubblesBehaviour::GetResourceBubbleDropChance(int32_t grade, int32_t& lifetime) {
    lifetime = 0;
    if (!_resourceBubbleProbabilityMap) return 0.0f;
    // The table's Index is the grade, Count the lifetime and Probability a percentage, so an entry
    // with Probability 25 gives 0.25. If a grade is listed twice, the first entry wins.
    for (const ContentData& entry : *_resourceBubbleProbabilityMap) {
        if (entry.Index != grade) continue;
        lifetime = entry.Count;
        return static_cast<float>(entry.Probability) / 100.0f;
    }
    return 0.0f;
}

bool BubblesBehaviour::TryDropResourceBubble(AMergeContent* result) {
    MergeDragRule& rule = *_rule;
    Slot* slot = NearestEmptySlot(rule, result);
    SessionInfo* session = rule.Current();
    // Resource bubbles also depend on ads being available in the session, which standard bubbles
    // do not.
    if (!slot || !session || !session->IsAdsAvailable) return false;
    int32_t lifetime = 0;
    float chance = GetResourceBubbleDropChance(result->Layer(), lifetime);
    if (chance == 0.0f) return false;
    if (_emptySlotsCount == 2) chance /= 2.0f;
    const double value = ConsequentRandom::NextDouble();
    platform::Debug::Log(Utils::FormatText("Drop resource bubble with chance {0} ({1})", chance, value));
    if (value > chance) return false;
    auto pool = rule.Content();
    ResourceBubble* prefab = pool ? pool->GetPrefab<ResourceBubble>(std::function<bool(ResourceBubble*)>()) : nullptr;
    if (!prefab) {
        platform::Debug::LogError("No resource bubble template to drop.");
        return false;
    }
    // Drawn before the drop: a draw that meets no entry gives no bubble rather than an empty one.
    std::string resource;
    int32_t grade = 0;
    if (!prefab->GetResource(resource, grade)) return false;
    auto* bubble = dynamic_cast<ResourceBubble*>(rule.DropItem(prefab, 1, result->Position(), slot));
    if (!bubble) return false;
    // The lifetime comes from the table entry for the merge result's grade, while `grade` is the
    // one drawn from the prefab; the two grades are independent.
    bubble->SetDrawnContent(resource, grade, lifetime);
    return true;
}

}  // namespace game
