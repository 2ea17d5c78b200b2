/*
 * Implements the spawner kinds whose drops do not come from the plain draw on the grade's table.
 * Old spawners pass the drop to the merge rule, event spawners split the table into chains and
 * draw from one of them, and rewards spawners empty a saved queue. A reward sits in that queue
 * from the moment it is added, while a list of running flights holds its count back until the icon
 * lands. Queue length minus flights is therefore what may drop and what the status counter shows.
 */
#include "merge/contents/SpawnerKinds.h"

#include <algorithm>

#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/engine/SceneNodes.h"
#include "board/engine/Utils.h"
#include "board/session/SessionInfo.h"
#include "board/contents/effects/CollectionEffect.h"
#include "merge/contents/SpawnerStatus.h"
#include "merge/contents/ToolsLogic.h"
#include "merge/rule/MergeContentMover.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

// Outside a session with a merge rule nothing is dropped and the result is null.
AMergeContent* AOldSpawner::DropItem(AMergeContent* prefab, int32_t layer, game::Slot* target) {
    SessionInfo* session = Current();
    MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
    return rule ? rule->DropCoveredItem(prefab, layer, Position(), target) : nullptr;
}

// "CandyElement3" gives "Candy", and "CandyElementSpawner" gives "CandyElement", because the later
// word wins. Names with neither word share the group of the empty name.
std::string EventSpawner::ChainName(std::string_view itemName) {
    // The longest beginning followed by either word.
    size_t end = std::string_view::npos;
    for (std::string_view word : {std::string_view("Element"), std::string_view("Spawner")}) {
        const size_t at = itemName.rfind(word);
        // npos is the largest size_t, so the comparison alone would never accept the first hit.
        if (at != std::string_view::npos && (end == std::string_view::npos || at > end)) end = at;
    }
    return end == std::string_view::npos ? std::string() : std::string(itemName.substr(0, end));
}

void EventSpawner::SplitProbabilities(const std::vector<ElementProbabilityData>& list) {
    for (const ElementProbabilityData& entry : list) _generatedProbabilities[ChainName(entry.Name)].push_back(entry);
}

void EventSpawner::SetProbabilityIndex(int32_t index) {
    // Built afresh each time, so a repeated call neither repeats entries nor keeps the groups of
    // an earlier grade.
    _generatedProbabilities.Clear();
    SplitProbabilities(GetCurrentProbability());
    const int32_t groups = _generatedProbabilities.Count();
    // With 3 groups an index of 1 stays, while 5 and -1 both become 2. Without groups the result
    // is -1, which matches no position in SpawnPrefab.
    _probabilityIndex = index >= 0 && index < groups ? index : groups - 1;
}

// Draws from the groups as SetProbabilityIndex last built them, so that call has to come first,
// and again once the grade's table is another one. Before it there are no groups, and the call
// logs and gives null.
AMergeContent* EventSpawner::SpawnPrefab(int32_t& layerIndex) {
    layerIndex = 0;
    if (!CanSpawn()) {
        platform::Debug::LogError(name() + " has no drop probabilities!", gameObject());
        return nullptr;
    }
    if (!RunData) return nullptr;
    std::vector<ElementProbabilityData>* table = nullptr;
    int32_t position = 0;
    // Walked by position, since the index counts the chains in order of first sight and knows
    // nothing of their names.
    for (auto& group : _generatedProbabilities) {
        if (position++ == _probabilityIndex) {
            table = &group.Value;
            break;
        }
    }
    if (!table || table->empty()) {
        platform::Debug::LogError(Utils::FormatText("{0} has no drop group {1} ({2} groups); nothing drops.", name(),
                                                    _probabilityIndex, _generatedProbabilities.Count()),
                                  gameObject());
        return nullptr;
    }
    return DrawFrom(*table, layerIndex);
}

// Missing data is the normal case for this kind, so the base's error log is left out as well.
const SpawnData* RewardsSpawnerConfiguration::GetData(int32_t layer) const {
    (void)layer;
    return nullptr;
}

// The base would answer false here, as it finds no record for the grade.
bool RewardsSpawnerConfiguration::IsPermanent(int32_t layerIndex) const {
    (void)layerIndex;
    return true;
}

std::optional<ItemData> RewardsSpawner::RewardsQueue::Next() {
    if (Rewards.empty()) return std::nullopt;
    ItemData first = std::move(Rewards.front());
    Rewards.erase(Rewards.begin());
    return first;
}

// A running flight reports to the original spawner only. Copied into the new list it would never
// be removed and would hold the copy's count down.
RewardsSpawner::RewardsSpawner(const RewardsSpawner& o)
    : ASpawner(o), Queue(o.Queue), _collectionEffect(o._collectionEffect) {}

// The event goes out as soon as the reward is queued, even if its icon is still to fly. With
// updateCounter false the caller has to refresh the counter later.
void RewardsSpawner::AddToQueue(const std::string& name, int32_t layer, bool updateCounter) {
    Queue.Add(ItemData(name, layer));
    if (updateCounter) UpdateDropsCounter();
    Project::RewardReceived().Invoke(name, layer);
}

void RewardsSpawner::AddToQueueAnimated(platform::Vector3 from, const platform::Ref<platform::Sprite>& resourceIcon,
                                        const std::string& name, int32_t layer, const std::string& sortingLayer) {
    AddToQueue(name, layer, false);
    auto pool = Content();
    CollectionEffect* effect =
        pool && _collectionEffect ? pool->Emit<CollectionEffect>(_collectionEffect.Get(), false, true) : nullptr;
    if (!effect) {
        // Without a flight the reward is there at once rather than never.
        platform::Debug::LogError(
            Utils::FormatText("{0}: no fly-in effect; the reward {1}{2} is added without one.", this->name(), name, layer),
            gameObject());
        UpdateDropsCounter();
        return;
    }
    // Balances the entry just queued: with 3 rewards ready the queue goes to 4 and the flights to
    // 1, so the count stays 3 until Arrived removes the flight and makes it 4.
    _inAir.emplace_back(effect);
    BoardSession::PutUnderSceneFolder(*this, effect->transform(), false);
    Utils::Reset(effect->transform());
    effect->transform()->set_position(from);
    effect->SetIcon(resourceIcon);
    effect->SetLayer(sortingLayer);
    effect->target = platform::Handle<platform::Transform>(transform());
    // Holds a handle rather than a bare pointer, so an arrival after the spawner is gone does
    // nothing.
    effect->onReach += [self = platform::Handle<RewardsSpawner>(this)](StrikeEffect* arrived) {
        if (self) self->Arrived(static_cast<CollectionEffect*>(arrived));
    };
    // Started last, when position, icon, target and arrival handler are all in place.
    effect->Play();
}

// An effect that is no longer listed, for instance after OnKill cleared the flights, only
// refreshes the counter.
void RewardsSpawner::Arrived(CollectionEffect* effect) {
    auto found = std::find_if(_inAir.begin(), _inAir.end(),
                              [&](const platform::Handle<CollectionEffect>& h) { return h.Get() == effect; });
    if (found != _inAir.end()) _inAir.erase(found);
    UpdateDropsCounter();
}

int32_t RewardsSpawner::GetCurrentDropsCount() const { return Queue.Count() - InAirCount(); }

void RewardsSpawner::UpdateDropsCounter() {
    // A discolorized spawner shows 0 although its rewards stay queued.
    if (SpawnerStatus* status = Status()) status->UpdateDropsCounter(IsDiscolorized() ? 0 : GetCurrentDropsCount());
}

AMergeContent* RewardsSpawner::SpawnPrefab(int32_t& layerIndex) {
    layerIndex = 0;
    if (!HasDrops()) return nullptr;
    // HasDrops means the queue is longer than the list of flights, so there is a first reward and
    // the optional holds a value.
    const std::optional<ItemData> item = Queue.Next();
    UpdateDropsCounter();
    // The queue stores 1-based grades, so Layer 3 becomes index 2.
    layerIndex = item->Layer - 1;
    auto pool = Content();
    AMergeContent* prefab = pool ? pool->GetPrefab<AMergeContent>(item->Name) : nullptr;
    if (!prefab)
        platform::Debug::LogError(Utils::FormatText("{0}: no template {1} for its reward.", name(), item->Name),
                                  gameObject());
    return prefab;
}

void RewardsSpawner::UpdateState() {
    UpdateCovering();
    const bool hasDrops = HasDrops();
    if (SpawnerStatus* status = Status()) status->Show(!(Mover() && Mover()->IsMoving()) && hasDrops);
    Project::StatusUpdateCall().Invoke(this);
    // Toggled only when the state differs, so repeated updates do not restart the animation.
    if (hasDrops != IsAnimatingActivity()) ToggleActivityAnimation(hasDrops);
}

void RewardsSpawner::UpdateRuntimeData() { RunData = SpawnerRuntimeData(); }

void RewardsSpawner::Initialize() {
    ASpawner::Initialize();
    UpdateDropsCounter();
}

void RewardsSpawner::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    // Emptied first, so that content without saved rewards does not keep those of an earlier use.
    Queue = RewardsQueue();
    if (info && info->HasParameter(QueueDataKey)) {
        try {
            if (auto queue = platform::JsonUtility::FromJson<RewardsQueue>(info->Item(QueueDataKey)->Text))
                Queue = std::move(*queue);
        } catch (const platform::Exception& e) {
            platform::Debug::LogError(
                Utils::FormatText("{0}: its saved \"rewards\" is not readable ({1}); the queue starts empty.", name(),
                                  e.Message()),
                gameObject());
        }
    }
    // Runs after the queue is restored, so whatever the base asks through HasDrops already sees
    // the saved rewards.
    ASpawner::ApplyContentSettings(slot, info);
    UpdateDropsCounter();
}

void RewardsSpawner::Discolorize(bool isOn) {
    ASpawner::Discolorize(isOn);
    UpdateDropsCounter();
}

void RewardsSpawner::SaveActualDataTo(SlotContent& data) {
    // Writes the whole queue, including rewards whose icons are still flying. The flights
    // themselves are not saved.
    data.Item(QueueDataKey)->Text = platform::JsonUtility::ToJson(Queue);
    ASpawner::SaveActualDataTo(data);
}

void RewardsSpawner::OnKill() {
    if (SpawnerStatus* status = Status()) status->UpdateDropsCounter(0);
    Queue = RewardsQueue();
    // Has to be cleared together with the queue: an empty queue with 2 flights left over would
    // give a count of -2.
    _inAir.clear();
    ASpawner::OnKill();
}

void RewardsSpawner::OnRemap(platform::ObjectRemap& remap) {
    ASpawner::OnRemap(remap);
    remap.Remap(_collectionEffect);
}

}  // namespace game
