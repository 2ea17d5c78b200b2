/*
 * Keeps one record per item name in memory and updates it from three sides: saved records merged
 * in, items found on the board, and content layer changes. A sighting passes through
 * TryDiscoverContent to Discover, which alters the record and decides whether the shared event is
 * raised. The query methods read the same records, and the reward methods pay, mark the record and
 * then hand it all to SaveRecords. Chains and item templates come from the merge rule's
 * collections manager, so reward checks answer false while no rule can be reached.
 */
#include "merge/discovery/DiscoveryManager.h"

#include <algorithm>
#include <functional>

#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Resource.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/resources/ContextsResources.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/Covers.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace game {
namespace {

// Kept with the runtime, so a restart forgets it.
struct SharedDiscovery {
    // The manager that woke first and is still alive; Awake and OnDestroy compare themselves with
    // it.
    platform::Handle<DiscoveryManager> instance;
    // Held beside the instance and not in it, so listeners can subscribe before a manager wakes
    // and stay subscribed when one is replaced.
    platform::Event<AMergeContent*> elementDiscovered;
};

SharedDiscovery& Shared() { return platform::StaticState<SharedDiscovery>::Get(); }

bool Has(const std::vector<int32_t>& grades, int32_t grade) {
    return std::find(grades.begin(), grades.end(), grade) != grades.end();
}

// Turns null content into an empty name, which lets the content overloads below forward without a
// null check of their own.
std::string NameOf(AMergeContent* content) { return content ? content->name() : std::string(); }

}  // namespace

DiscoveryManager* DiscoveryManager::SharedInstance() { return Shared().instance.Get(); }

platform::Event<AMergeContent*>& DiscoveryManager::OnElementDiscovered() { return Shared().elementDiscovered; }

void DiscoveryManager::Awake() {
    // A second manager destroys its own object and returns before loading anything, so the first
    // one's records stay the only ones in use.
    if (Shared().instance && Shared().instance.Get() != this) {
        platform::GameObject::Destroy(gameObject());
        return;
    }
    Shared().instance = this;
    TryLoadData();
    AObject::Awake();
}

void DiscoveryManager::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here; without this check it would clear the
    // instance that belongs to the first manager.
    if (Shared().instance.Get() != this) return;
    ProjectUnSubscribe();
    Shared().instance = nullptr;
}

void DiscoveryManager::TryLoadData() {
    const auto& contexts = Contexts::sharedInstance();
    if (!contexts || !contexts->playerData()->hasMergeData()) return;
    const std::string& text = contexts->playerData()->mergeData()->value;
    if (text.empty()) return;
    // An unreadable text gives no list and leaves the records as they are, where an empty list
    // would merge nothing.
    if (auto records = MergeSaveDiscovered::FromJson(text)) ParseSaveData(*records);
}

// Merging adds and does not remove, so loading the same save in both Awake and Restart is
// harmless: known grades 1, 2 and saved grades 2, 3 give 1, 2, 3. A name that occurs twice in the
// list is merged into its first record in the same way.
void DiscoveryManager::ParseSaveData(const std::vector<DiscoveredItemData>& records) {
    for (const DiscoveredItemData& record : records) {
        DiscoveredItemData* known = _data.Find(record.Name);
        if (!known) {
            _data.Add(record.Name, record);
            continue;
        }
        for (int32_t grade : record.Layers)
            if (!Has(known->Layers, grade)) known->Layers.push_back(grade);
        for (int32_t grade : record.TakenRewards)
            if (!Has(known->TakenRewards, grade)) known->TakenRewards.push_back(grade);
    }
}

void DiscoveryManager::Restart(const std::vector<DiscoveredItemData>& saved) {
    ParseSaveData(saved);
    auto field = FieldAssistant();
    if (!field) return;
    // Items are gathered first and examined after the walk, because a discovery raises events and
    // their handlers should not run in the middle of the slot iteration. The count is ignored; the
    // callback serves only to visit slots.
    std::vector<AMergeContent*> items;
    field->Count([&items](Slot* slot) {
        if (auto* item = dynamic_cast<AMergeContent*>(slot->Block())) items.push_back(item);
        return false;
    });
    for (AMergeContent* item : items) TryDiscoverContent(item, item->IsLocked());
}

void DiscoveryManager::ProjectSubscribe() {
    // The flag keeps subscribing and unsubscribing paired, so repeated calls cannot bind the
    // handler twice and report one change two times.
    if (_subscribed) return;
    Project::ContentLayerChanged() += platform::Bind(this, &DiscoveryManager::ContentLayerChangedHandler);
    _subscribed = true;
}

void DiscoveryManager::ProjectUnSubscribe() {
    if (!_subscribed) return;
    Project::ContentLayerChanged() -= platform::Bind(this, &DiscoveryManager::ContentLayerChangedHandler);
    _subscribed = false;
}

void DiscoveryManager::ContentLayerChangedHandler(ASlotContent* content) {
    if (!content || IsPreparing()) return;
    if (auto* item = dynamic_cast<AMergeContent*>(content)) {
        // A layer change of the item itself counts as a free sighting.
        TryDiscoverContent(item, false);
        return;
    }
    auto* cover = dynamic_cast<CoverElement*>(content);
    // A cover matters only at layer 1 and while it sits in a slot; the merge item in that slot is
    // then recorded as seen but locked.
    if (!cover || cover->Layer() != 1 || !cover->Slot()) return;
    if (auto* item = dynamic_cast<AMergeContent*>(cover->Slot()->Block())) TryDiscoverContent(item, true);
}

void DiscoveryManager::TryDiscoverContent(AMergeContent* item, bool locked) {
    if (!item || item->IsHidden()) return;
    // Listeners run after the record has changed, so they can query the new state from the
    // manager.
    if (Discover(item->name(), item->Layer(), locked)) OnElementDiscovered().Invoke(item);
}

std::vector<DiscoveredItemData> DiscoveryManager::GetActualData() const {
    std::vector<DiscoveredItemData> records;
    records.reserve(static_cast<size_t>(_data.Count()));
    for (const auto& entry : _data) records.push_back(entry.Value);
    return records;
}

void DiscoveryManager::Clear() { _data.Clear(); }

// A grade moves from locked to free and not back. Seeing grade 2 under a cover puts 2 in
// LockedLayers; seeing it free adds 2 to Layers and removes the lock; from then on both kinds of
// sighting return false.
bool DiscoveryManager::Discover(const std::string& name, int32_t grade, bool locked) {
    if (grade == 0) grade = 1;
    if (DiscoveredItemData* record = _data.Find(name)) {
        // Being in Layers is not enough to stop here: a grade still listed as locked as well must
        // go on, so that a free sighting can take the lock away.
        if (Has(record->Layers, grade) && !Has(record->LockedLayers, grade)) return false;
        if (!locked) {
            if (!Has(record->Layers, grade)) record->Layers.push_back(grade);
            std::erase(record->LockedLayers, grade);
        } else if (!Has(record->LockedLayers, grade)) {
            record->LockedLayers.push_back(grade);
        }
    } else {
        DiscoveredItemData created;
        created.Name = name;
        (locked ? created.LockedLayers : created.Layers).push_back(grade);
        _data.Add(name, std::move(created));
    }
    Project::DataChanged().Invoke(this);
    return true;
}

// Only Layers decides, so a grade seen just under a cover is not discovered. Unlike Discover,
// grade 0 is not read as 1 here but answers false. The out value is set on each path, and is true
// only together with a true result.
bool DiscoveryManager::IsDiscovered(const std::string& name, int32_t grade, bool& rewardTaken) const {
    rewardTaken = false;
    if (grade == 0) return false;
    const DiscoveredItemData* record = _data.Find(name);
    if (!record || !Has(record->Layers, grade)) return false;
    rewardTaken = Has(record->TakenRewards, grade);
    return true;
}

bool DiscoveryManager::IsDiscovered(AMergeContent* content, int32_t grade, bool& rewardTaken) const {
    return IsDiscovered(NameOf(content), grade, rewardTaken);
}

bool DiscoveryManager::IsLocked(const std::string& name, int32_t grade) const {
    const DiscoveredItemData* record = _data.Find(name);
    return grade != 0 && record && Has(record->LockedLayers, grade);
}

bool DiscoveryManager::IsLocked(AMergeContent* content, int32_t grade) const { return IsLocked(NameOf(content), grade); }

bool DiscoveryManager::IsCompleted(const std::string& name) const {
    const DiscoveredItemData* record = _data.Find(name);
    return record && record->IsCompleted;
}

bool DiscoveryManager::IsCompleted(AMergeContent* content) const { return IsCompleted(NameOf(content)); }

int32_t DiscoveryManager::GetCompletedCollectionsCount() const {
    int32_t count = 0;
    for (const auto& entry : _data) count += entry.Value.IsCompleted ? 1 : 0;
    return count;
}

// The pointer leads into the manager's own records, so it must not be kept across Clear; it is
// null for an unknown name.
const DiscoveredItemData* DiscoveryManager::GetDiscoveryData(const std::string& name) const { return _data.Find(name); }

const DiscoveredItemData* DiscoveryManager::GetDiscoveryData(AMergeContent* content) const {
    return GetDiscoveryData(NameOf(content));
}

int32_t DiscoveryManager::GetMaxDiscoveredLayer(const std::string& name) const {
    const DiscoveredItemData* record = _data.Find(name);
    if (!record || record->Layers.empty()) return 0;
    // Grades are stored in the order they were seen, so the last one need not be the highest: 3,
    // 1, 2 gives 3. Locked grades do not count, and 0 means none discovered.
    return *std::max_element(record->Layers.begin(), record->Layers.end());
}

int32_t DiscoveryManager::GetMaxDiscoveredLayer(AMergeContent* content) const {
    return GetMaxDiscoveredLayer(NameOf(content));
}

bool DiscoveryManager::IsRewardable(AMergeContent* content) {
    if (!content) return true;
    return !dynamic_cast<AResource*>(content) && !dynamic_cast<ABubble*>(content) &&
           !dynamic_cast<AChestSpawner*>(content) && !dynamic_cast<AOldSpawner*>(content) &&
           !dynamic_cast<RewardsSpawner*>(content);
}

bool DiscoveryManager::HasRewardToTake() {
    CollectionsManager* collections = Collections();
    if (!collections) return false;
    for (const auto& entry : _data) {
        AMergeContent* const* content = collections->Contents.Find(entry.Key);
        // Records whose name has no template in the rule's pool are passed over, as their kind
        // cannot be checked.
        if (!content || !IsRewardable(*content)) continue;
        const DiscoveredItemData& record = entry.Value;
        for (int32_t grade : record.Layers)
            if (!Has(record.TakenRewards, grade) && !Has(record.LockedLayers, grade)) return true;
    }
    return false;
}

// Answers for two kinds of reward: first a discovered grade of any name in the chain that is not
// yet collected, then the one for completing the whole collection.
bool DiscoveryManager::HasRewardToTakeInCollection(const std::string& name) {
    CollectionsManager* collections = Collections();
    MergeCollectionData* collection = collections ? collections->GetCollection(name) : nullptr;
    if (!collection) return false;
    auto gradeCount = [collections](const std::string& element) {
        AMergeContent* const* content = collections->Contents.Find(element);
        // The -1 for a name without a template makes the grade loop below run zero times and can
        // equal no highest grade, which is at least 0, so such a name also keeps the chain from
        // counting as complete.
        return content ? (*content)->GetLayerCount() : -1;
    };
    for (const std::string& element : collection->Chain) {
        const int32_t grades = gradeCount(element);
        for (int32_t grade = 1; grade <= grades; ++grade) {
            bool rewardTaken = false;
            if (IsDiscovered(element, grade, rewardTaken) && !rewardTaken) return true;
        }
    }
    // Completion is kept under the name asked for, not under the chain as a whole, so this check
    // and CompleteCollection have to be given the same name.
    if (IsCompleted(name)) return false;
    return std::all_of(collection->Chain.begin(), collection->Chain.end(), [&](const std::string& element) {
        // Only the top grade is compared: an element with 5 grades passes once grade 5 is
        // discovered, even if grade 3 was not seen.
        return GetMaxDiscoveredLayer(element) == gradeCount(element);
    });
}

bool DiscoveryManager::TakeReward(const std::string& name, int32_t grade) {
    DiscoveredItemData* record = _data.Find(name);
    if (!record) {
        platform::Debug::LogError("No discovery of " + name + " to take a reward for.");
        return false;
    }
    record->TakenRewards.push_back(grade);
    SaveRecords();
    return true;
}

void DiscoveryManager::CollectRewardAnimated(AMergeContent* content, int32_t grade, int32_t number,
                                             const platform::Ref<platform::Sprite>& icon, platform::Vector3 from,
                                             const std::string& sortingLayer) {
    (void)number;
    if (!content) return;
    // With a rewards spawner on the board the reward is 1 energy item added to its queue;
    // otherwise the energy goes straight to the player's resources, flying from the same position.
    if (RewardsSpawner* spawner = FindRewardsSpawner()) {
        spawner->AddToQueueAnimated(from, icon, std::string(CollectionsManager::EnergyResource), 1, sortingLayer);
    } else if (const auto& contexts = Contexts::sharedInstance()) {
        ResourceCollectTarget target;
        target.Position = from;
        ContextsResources::AddAnimatedResource(*contexts, Resource(ResourceType::Energy, "", RewardEnergyWithoutSpawner),
                                               ResourceInfoChange(ResourceInfoCategory::Rewards, "DiscoveryManager"),
                                               target, nullptr);
    }
    TakeReward(content->name(), grade);
}

bool DiscoveryManager::CompleteCollection(const std::string& name) {
    // The record is checked before any gem is paid: a collection without one, or already paid,
    // pays nothing, so it pays once across saves.
    DiscoveredItemData* record = _data.Find(name);
    if (!record) {
        platform::Debug::LogError("No discovery of " + name + " to complete its collection.");
        return false;
    }
    if (record->IsCompleted) {
        platform::Debug::LogWarning("The collection " + name + " is completed already.");
        return false;
    }
    CollectionsManager* collections = Collections();
    MergeCollectionData* collection = collections ? collections->GetCollection(name) : nullptr;
    // Leaving before the flag is set means a name whose chain cannot be found now can still be
    // completed later.
    if (!collection) return false;
    // Set before the gems are added, so code that reacts to the payment already sees the
    // collection as completed.
    record->IsCompleted = true;
    // One gem for each item id of the chain: two names with 3 and 4 grades make 7 ids and pay 7
    // gems.
    if (const auto& contexts = Contexts::sharedInstance())
        ContextsResources::AddGems(*contexts, static_cast<int32_t>(collection->ContentIds.size()),
                                   ResourceInfoChange(ResourceInfoCategory::Rewards, gameObject()->name()));
    SaveRecords();
    return true;
}

// Null when there is neither a session with a rule nor a rule template in the pool, so callers
// have to check the result.
CollectionsManager* DiscoveryManager::Collections() {
    if (SessionInfo* session = BoardSession::Current(*this); session && session->MergeRule)
        return session->MergeRule->GetCollectionsManager();
    auto pool = Content();
    if (!pool) return nullptr;
    MergeDragRule* prefab = pool->GetPrefab<MergeDragRule>(std::function<bool(MergeDragRule*)>());
    return prefab ? prefab->GetCollectionsManager() : nullptr;
}

RewardsSpawner* DiscoveryManager::FindRewardsSpawner() {
    // The found spawner is remembered to spare a walk over the board for each reward. A failed
    // search stores null, so the next call looks again.
    if (_rewardsSpawner) return _rewardsSpawner.Get();
    auto field = FieldAssistant();
    if (!field) return nullptr;
    RewardsSpawner* found = nullptr;
    field->Count([&found](Slot* slot) {
        if (!found) found = dynamic_cast<RewardsSpawner*>(slot->Block());
        return false;
    });
    _rewardsSpawner = found;
    return found;
}

void DiscoveryManager::SaveRecords() {
    // The records are handed over before the save is requested, so that the request finds them in
    // place. Resources are saved along with the merge part because a reward changes both.
    if (SaveDiscovery) SaveDiscovery(GetActualData());
    if (const auto& contexts = Contexts::sharedInstance())
        contexts->playerData()->CreateEntity()->AddSaveData(DataTypes::Resources | DataTypes::Merge, false, {});
}

}  // namespace game
