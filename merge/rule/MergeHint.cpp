/*
 * Points the player to a possible move after a delay: the closest pair of items that would merge
 * or, failing that, a spawner that can be tapped. Start sets the due time, Update polls it and
 * lets ShowHint search the board, and Clear switches the animation off and disarms the timer. Tap
 * spawns, removals and tool use restart the wait through the events subscribed in Initialize. A
 * due time of 0 means disarmed.
 */
#include "merge/rule/MergeHint.h"

#include <algorithm>
#include <string>

#include "board/contents/ASlotContent.h"
#include "board/contents/Presentation.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/engine/MergeEnums.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge/rule/MergeContentMover.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/loop/Time.h"

namespace game {

namespace {

// The animator key as a string, made once: turning a hint on or off allocates nothing.
const std::string& HintKey() {
    static const std::string key(MergeHint::HintAnimationKey);
    return key;
}

bool IsMoving(const AMergeContent* item) {
    // An item without a mover counts as standing still.
    const MergeContentMover* mover = item->Mover();
    return mover && mover->IsMoving();
}

// Accepts null, so Clear can pass both halves of the pair without checking them.
void SetHintState(AMergeContent* item, bool state) {
    if (item && item->NativeAnimator) item->NativeAnimator->SetState(HintKey(), state);
}

}  // namespace

// Both items must be non-null. Points (0, 0) and (3, 4) give 25; z is ignored.
float ElementsDistanceComparer::Distance(const std::pair<AMergeContent*, AMergeContent*>& pair) {
    const platform::Vector3 a = pair.first->transform()->position();
    const platform::Vector3 b = pair.second->transform()->position();
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // Squared: only the order matters.
    return dx * dx + dy * dy;
}

bool ElementsDistanceComparer::operator()(const std::pair<AMergeContent*, AMergeContent*>& a,
                                          const std::pair<AMergeContent*, AMergeContent*>& b) const {
    return Distance(a) < Distance(b);
}

void MergeHint::Initialize() {
    // Keeps a repeated call from subscribing the handlers twice.
    if (_subscribed) return;
    Project::OnDragStart() += _onDragStart;
    Project::OnLevelPipelineStart() += _onLevelPipelineStart;
    Project::ContentSpawned() += _onContentSpawned;
    Project::ContentRemoved() += _onContentRemoved;
    Project::MergeToolUsed() += _onMergeToolUsed;
    _subscribed = true;
}

void MergeHint::OnKill() {
    // Runs before the subscription check, so a hint on show is switched off even if the events
    // were never subscribed.
    Clear();
    if (!_subscribed) return;
    Project::OnDragStart() -= _onDragStart;
    Project::OnLevelPipelineStart() -= _onLevelPipelineStart;
    Project::ContentSpawned() -= _onContentSpawned;
    Project::ContentRemoved() -= _onContentRemoved;
    Project::MergeToolUsed() -= _onMergeToolUsed;
    _subscribed = false;
}

void MergeHint::Start() {
    // The delay belongs to the session's rule; between sessions the owning rule's stands in.
    const SessionInfo* session = _rule ? _rule->Current() : nullptr;
    const LevelRule* rule = session && session->Rule ? session->Rule.Get() : _rule;
    const float delay = rule ? rule->HintDelay : 0.0f;
    // With a delay of 5 at time 100 the hint is due at 105; with no rule at all it is due at once.
    _showTime = platform::Time::time() + delay;
}

void MergeHint::Update() {
    // A hint on show is not replaced until Clear empties it. If ShowHint finds nothing, the due
    // time stays in the past and the search runs again on the next Update.
    if (_showTime == 0.0f || platform::Time::time() < _showTime || CurrentHint.first) return;
    ShowHint();
}

void MergeHint::Clear() {
    AMergeContent* key = CurrentHint.first.Get();
    AMergeContent* value = CurrentHint.second.Get();
    auto* spawner = dynamic_cast<ASpawner*>(key);
    // A spawner hinted alone runs its activity animation, while a spawner hinted as half of a
    // merge pair was lit through the hint key. The empty second handle tells the two apart.
    if (spawner && !CurrentHint.second) {
        spawner->ToggleActivityAnimation(false);
    } else {
        SetHintState(key, false);
        SetHintState(value, false);
    }
    CurrentHint = {};
    _showTime = 0.0f;
}

void MergeHint::ShowHint() {
    if (!_rule) return;
    auto live = _rule->RuntimeContentManager();
    if (!live) return;
    live->FindAllNoAlloc<AMergeContent>(_contents, [this](AMergeContent* item) { return CanBeMerged(item); });
    _merges.clear();
    _spawners.clear();

    bool spawnersPossible = _rule->HasAnySpawnerMetExternalSpawnConditions();
    if (spawnersPossible) {
        auto field = _rule->FieldAssistant();
        // Only the existence of an empty slot matters here, so the search may start from any
        // point. Without one, a spawner hint would suggest a tap that has nowhere to put its item.
        spawnersPossible = field && field->FindNearestSlot({0.0f, 0.0f}, &MergeDragRule::EmptySlotCondition);
    }

    // Taking the last item and testing it against the rest visits each pair once: for A, B, C it
    // tests C with A and B, then B with A. The loop also leaves the reused list empty.
    while (!_contents.empty()) {
        AMergeContent* taken = _contents.back();
        _contents.pop_back();
        if (IsMoving(taken)) continue;
        for (AMergeContent* item : _contents)
            if (!IsMoving(item) && _rule->IsMerge(item, taken)) _merges.emplace_back(item, taken);
        if (!spawnersPossible) continue;
        auto* spawner = dynamic_cast<ASpawner*>(taken);
        if (spawner && spawner->HasDrops() && !spawner->IsUnderCover() && _rule->IsSpawnConditionsMet(spawner))
            _spawners.push_back(spawner);
    }

    // A merge takes precedence, so a spawner is hinted only when no pair was found. After the sort
    // the front pair is the closest one.
    if (!_merges.empty()) {
        std::sort(_merges.begin(), _merges.end(), _distanceComparer);
        const auto& [first, second] = _merges.front();
        CurrentHint = {first, second};
        SetHintState(first, true);
        SetHintState(second, true);
        return;
    }
    // Draws from the seeded stream only when there is a spawner to choose.
    if (ASpawner* spawner = ConsequentRandom::RandomElement(_spawners)) {
        // The null second half marks this as a spawner hint for Clear.
        CurrentHint = {spawner, nullptr};
        spawner->ToggleActivityAnimation(true);
    }
}

// A coarse filter before the pair test, where IsMerge decides. An item at grade 3 of 5 passes at
// once; at 5 of 5 it passes only if its name appears on either side of a cross-merge entry.
bool MergeHint::CanBeMerged(AMergeContent* item) const {
    if (!item || item->IsHidden()) return false;
    if (item->Layer() != item->GetLayerCount()) return true;
    if (!_rule) return false;
    const std::string& name = item->name();
    for (const MergeData& entry : _rule->Merges)
        if ((entry.First && entry.First->name() == name) || (entry.Second && entry.Second->name() == name)) return true;
    return false;
}

void MergeHint::Restart() {
    // Must precede Start, because Clear zeroes the due time and would disarm the timer just set.
    Clear();
    Start();
}

bool MergeHint::IsSessionRunning() const { return _rule && _rule->Current(); }

void MergeHint::OnContentSpawned(ASlotContent*, ABlock*, SpawnSource source, int32_t) {
    // Other spawn sources leave the hint and its timer as they are.
    if (source == SpawnSource::Tap) Restart();
}

void MergeHint::OnContentRemoved(ALiveContent*) {
    // Removals outside a running session are ignored, since Start would otherwise arm the timer
    // with the owning rule's delay.
    if (IsSessionRunning()) Restart();
}

void MergeHint::OnMergeToolUsed(ALiveContent*) {
    if (IsSessionRunning()) Restart();
}

}  // namespace game
