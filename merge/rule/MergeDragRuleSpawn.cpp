// The rule's tap spawn with its energy gate and predefined drops, collecting, and the resource
// tables.
#include <string>

#include "board/contents/EffectManager.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/Project.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerStatus.h"
#include "merge/contents/ToolsLogic.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace game {

namespace {

// The table of a resource element's template name; none for any other name.
template <class Rule>
auto* ResourceTable(Rule& rule, const std::string& name) {
    // The returned pointer leads into the rule itself, so writing through it changes the rule's
    // own table.
    if (name == CollectionsManager::ExpResource) return &rule._expCountsMap;
    if (name == CollectionsManager::EnergyResource) return &rule._energyCountsMap;
    if (name == CollectionsManager::CoinResource) return &rule._coinsCountsMap;
    if (name == CollectionsManager::CrystalsResource) return &rule._crystalsCountsMap;
    // The cast gives the null the same pointer type as the other returns, which the deduced return
    // type requires.
    return static_cast<decltype(&rule._coinsCountsMap)>(nullptr);
}

}  // namespace

// The out parameter is set even when the spawn is then refused, so the caller can tell "not a
// spawner" from "spawner gave nothing". The pressed item is forgotten only if it is a spawner; any
// other item stays pressed and TryCollect can still read it.
ASlotContent* MergeDragRule::TrySpawn(ASpawner*& spawner) {
    spawner = dynamic_cast<ASpawner*>(_pressedItem.Get());
    if (!spawner) return nullptr;
    _pressedItem = nullptr;
    return TrySpawnFrom(spawner);
}

ASlotContent* MergeDragRule::TrySpawnFrom(ASpawner* spawner) {
    if (!spawner || spawner->IsUnderCover() || spawner->IsDestroying()) return nullptr;
    // Both conditions are needed for the recharge message: a spawner without drops whose time left
    // is 0 goes on to TapSpawn.
    if (!spawner->HasDrops() && spawner->TimeLeft() > 0) {
        Project::SoundCall().Invoke(std::string("goal"));
        if (auto effects = EffectManager()) effects->ShowText("popup_recharging", spawner->transform()->position(), "");
        return nullptr;
    }
    // A failed gate alone does not refuse the tap. The spawn is refused only if the lightning
    // shows and the spawner has no free drops; with the lightning off, or with free drops, it goes
    // on.
    if (!IsSpawnConditionsMet(spawner)) {
        // A spawner without its status view counts as showing the lightning: the gate holds.
        const SpawnerStatus* status = spawner->Status();
        const bool lightning = !status || status->IsLightningActive();
        const bool freeDrops = spawner->ToolsLogic() && spawner->ToolsLogic()->HasFreeDrops();
        if (lightning && !freeDrops) {
            Project::OnOutOfMoves().Invoke(spawner);
            return nullptr;
        }
    }
    // Copied before TapSpawn, because the name is needed again after it to find the predefined
    // list.
    const std::string name = spawner->name();
    std::vector<ItemData>* drops = PredefinedDrops.Find(name);
    // An empty list counts as no list, which also keeps front() below valid.
    if (drops && drops->empty()) drops = nullptr;
    // A copy: the spawn may reach back into the rule's tables.
    std::optional<ItemData> predefinedDrop;
    if (drops) predefinedDrop = drops->front();
    // Read before the spawn, so the ContentSpawned event reports the grade the spawner had when it
    // was tapped.
    const int32_t layerOnSpawn = spawner->Layer();
    int32_t layerIndex = 0;
    AMergeContent* item = spawner->TapSpawn(layerIndex, predefinedDrop ? &*predefinedDrop : nullptr);
    if (!item) return nullptr;
    if (predefinedDrop) {
        // The entry is used up only after a successful spawn, and the list is looked up again
        // because the table may have changed meanwhile. With {A, B} queued, a failed tap keeps
        // both, the next success gives A and leaves {B}, and the one after gives B and removes the
        // key.
        if (std::vector<ItemData>* list = PredefinedDrops.Find(name); list && !list->empty()) {
            list->erase(list->begin());
            if (list->empty()) PredefinedDrops.Remove(name);
        }
    }
    Project::ContentSpawned().Invoke(item, spawner, SpawnSource::Tap, layerOnSpawn);
    RegisterSuccessAction(UserAction::Spawn);
    return item;
}

void MergeDragRule::PredefineDrop(const std::string& spawnerName, ItemData drop) {
    // Indexing creates the spawner's list on first use; later drops queue behind the earlier ones.
    PredefinedDrops[spawnerName].push_back(std::move(drop));
}

bool MergeDragRule::IsSpawnConditionsMet(ASpawner* spawner) const {
    return !_externalSpawnConditionsMet || _externalSpawnConditionsMet(spawner);
}

bool MergeDragRule::HasAnySpawnerMetExternalSpawnConditions() const {
    auto live = const_cast<MergeDragRule*>(this)->RuntimeContentManager();
    if (!live) return false;
    // With no external condition set, one live spawner is enough for true; with no spawner on the
    // board the answer is false.
    return live->Contains<ASpawner>([this](ASpawner* spawner) { return IsSpawnConditionsMet(spawner); });
}

bool MergeDragRule::TryCollect() {
    // An empty handle and an item of another type both fail the cast, so neither is counted as a
    // successful action.
    auto* resource = dynamic_cast<AResource*>(_pressedItem.Get());
    if (!resource) return false;
    resource->Collect();
    RegisterSuccessAction(UserAction::Collect);
    return true;
}

int32_t MergeDragRule::GetResourceCount(ASlotContent* content) {
    auto* resource = dynamic_cast<AResource*>(content);
    // Grades below 1 leave here, so the subtraction below cannot go negative before its cast to an
    // unsigned index.
    if (!resource || resource->Layer() < 1) return 0;
    const std::vector<int32_t>* table = ResourceTable(*this, resource->name());
    if (!table) return 0;
    // Grade 3 reads index 2; if the table has only two entries, the error is logged and the amount
    // is 0.
    const auto index = static_cast<size_t>(resource->Layer() - 1);
    // The tables come from the remote balance and may be shorter than the chain.
    if (index >= table->size()) {
        platform::Debug::LogErrorFormat("No resource amount for {0} of grade {1}", resource->name(), resource->Layer());
        return 0;
    }
    return (*table)[index];
}

// Returns true only when the stored amount changed; an unknown resource name, a grade below 1 or
// an equal amount gives false.
bool MergeDragRule::UpdateResourceCount(ASlotContent* content, int32_t layer, int32_t amount) {
    if (!content || layer < 1) return false;
    std::vector<int32_t>* table = ResourceTable(*this, content->name());
    if (!table) return false;
    // Missing grades in between are filled with 0: setting grade 4 to 40 in {5, 10} gives {5, 10,
    // 0, 40}.
    if (table->size() < static_cast<size_t>(layer)) table->resize(static_cast<size_t>(layer), 0);
    int32_t& entry = (*table)[static_cast<size_t>(layer - 1)];
    if (entry == amount) return false;
    entry = amount;
    return true;
}

// A table of another length is replaced whole; one of equal length is compared entry by entry, so
// the result is true only for a real difference. The member is updated in place because the bubble
// dropper is constructed with its address.
bool MergeDragRule::UpdateResourceBubblesMap(const std::vector<ContentData>& probabilities) {
    if (probabilities.size() != _resourceBubbleProbabilityMap.size()) {
        _resourceBubbleProbabilityMap = probabilities;
        return true;
    }
    bool changed = false;
    for (size_t i = 0; i < probabilities.size(); ++i) {
        if (_resourceBubbleProbabilityMap[i].Equals(probabilities[i])) continue;
        _resourceBubbleProbabilityMap[i] = probabilities[i];
        changed = true;
    }
    return changed;
}

}  // namespace game
