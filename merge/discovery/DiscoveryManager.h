#pragma once
// Which grades of which merge items the player has seen on the board (free, or only locked
// under a cover), which discovery rewards were collected and which collections were completed.
// One per merge scene; the records live in memory while the scene runs and go into the merge
// save's "Discovered" list.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/engine/AObject.h"
#include "merge/discovery/DiscoveredItemData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sprite;
}

namespace game {

class AMergeContent;
class ASlotContent;
class CollectionsManager;
class RewardsSpawner;

class DiscoveryManager : public AObject {
public:
    static constexpr std::string_view CollectRewardsTutorial = "CollectEnergyForDiscovery";
    // Energy a discovery reward gives when no rewards spawner is on the board.
    static constexpr int32_t RewardEnergyWithoutSpawner = 2;

    // The first manager of the scene; none before it wakes and after it is destroyed.
    static DiscoveryManager* SharedInstance();
    // Raised with the item whenever a discovery counts as new.
    static platform::Event<AMergeContent*>& OnElementDiscovered();

    // The merge controller's save of the records into the merge save, set while it lives; none:
    // the records wait for the next board save, which takes GetActualData().
    platform::Delegate<void(const std::vector<DiscoveredItemData>&)> SaveDiscovery;

    void Awake() override;
    void OnDestroy() override;

    // Merges in the records of the player's merge save, when there is one.
    void TryLoadData();
    // Unknown names are taken over whole; a known name gains the discovered grades and taken
    // rewards it lacks, keeping its locked grades and completion.
    void ParseSaveData(const std::vector<DiscoveredItemData>& records);
    // The board is ready: merges in the save's records and looks at every item on the board.
    void Restart(const std::vector<DiscoveredItemData>& saved);
    void ProjectSubscribe();
    void ProjectUnSubscribe();
    void ContentLayerChangedHandler(ASlotContent* content);
    void TryDiscoverContent(AMergeContent* item, bool locked);
    std::vector<DiscoveredItemData> GetActualData() const;
    void Clear();

    // Whether the sighting counts as new; grade 0 counts as 1.
    bool Discover(const std::string& name, int32_t grade, bool locked);

    bool IsDiscovered(const std::string& name, int32_t grade, bool& rewardTaken) const;
    bool IsDiscovered(AMergeContent* content, int32_t grade, bool& rewardTaken) const;
    bool IsLocked(const std::string& name, int32_t grade) const;
    bool IsLocked(AMergeContent* content, int32_t grade) const;
    bool IsCompleted(const std::string& name) const;
    bool IsCompleted(AMergeContent* content) const;
    int32_t GetCompletedCollectionsCount() const;
    const DiscoveredItemData* GetDiscoveryData(const std::string& name) const;
    const DiscoveredItemData* GetDiscoveryData(AMergeContent* content) const;
    int32_t GetMaxDiscoveredLayer(const std::string& name) const;
    int32_t GetMaxDiscoveredLayer(AMergeContent* content) const;
    // Resources, bubbles, chests, old toolboxes and the rewards spawner give no discovery reward.
    static bool IsRewardable(AMergeContent* content);
    bool HasRewardToTake();
    bool HasRewardToTakeInCollection(const std::string& name);

    // Marks the grade's reward taken and saves. False, changing nothing, without a record.
    bool TakeReward(const std::string& name, int32_t grade);
    void CollectRewardAnimated(AMergeContent* content, int32_t grade, int32_t number,
                               const platform::Ref<platform::Sprite>& icon, platform::Vector3 from,
                               const std::string& sortingLayer);
    // Pays the collection's gems once and marks it completed. False, paying nothing, for a name
    // without a record or a collection already paid.
    bool CompleteCollection(const std::string& name);

private:
    // The running rule's chains, or the rule template's outside a session.
    CollectionsManager* Collections();
    RewardsSpawner* FindRewardsSpawner();
    // Stores the records in the merge save and asks for the resources and merge parts to be saved.
    void SaveRecords();

    platform::Dictionary<std::string, DiscoveredItemData> _data;
    platform::Handle<RewardsSpawner> _rewardsSpawner;
    bool _subscribed = false;
};

}  // namespace game
