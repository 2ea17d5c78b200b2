/*
 * Answers data queries from templates indexed by name and from the bound merge rule. BindContent
 * must run first: until then template lookups and the collections manager come back null.
 * Permanent spawners are filtered from whatever the derived provider finds on the field and in
 * storage.
 */
#include "merge/save/AMergeDataProvider.h"

#include "board/contents/ContentPool.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/orders/OrderItemsGenerator.h"
#include "merge/rule/MergeDragRule.h"

namespace game {

AMergeDataProvider::AMergeDataProvider() = default;
AMergeDataProvider::~AMergeDataProvider() = default;

void AMergeDataProvider::BindContent(platform::Handle<ContentPool> pool, MergeDragRule* rule) {
    _contentPool = pool;
    _rule = platform::Handle<MergeDragRule>(rule);
    // Rebinding starts from an empty index, so templates of the former pool do not linger. If two
    // templates share a name, the later one wins.
    _contentInfo.Clear();
    if (rule) rule->SetContentPool(pool);
    if (!pool) return;
    for (AMergeContent* content : pool->GetPrefabList<AMergeContent>())
        _contentInfo[content->name()] = platform::Handle<AMergeContent>(content);
}

AMergeContent* AMergeDataProvider::ContentTemplate(const std::string& name) const {
    const platform::Handle<AMergeContent>* found = _contentInfo.Find(name);
    // Null covers both an unknown name and a template that no longer exists.
    return found ? found->Get() : nullptr;
}

ASpawner* AMergeDataProvider::SpawnerTemplate(const std::string& name) const {
    return dynamic_cast<ASpawner*>(ContentTemplate(name));
}

platform::Dictionary<std::string, SpawnerInfo> AMergeDataProvider::GetPermanentSpawners() {
    platform::Dictionary<std::string, SpawnerInfo> permanent;
    for (const auto& entry : GetSpawnersFromFieldAndStorage()) {
        ASpawner* prefab = entry.Value.Prefab.Get();
        SpawnerConfiguration* config = prefab ? prefab->Configuration() : nullptr;
        // Layers count from 1 and grades from 0: layer 3 asks about grade 2. Entries without a
        // template or configuration are left out.
        if (config && config->IsPermanent(entry.Value.Layer - 1)) permanent.Add(entry.Key, entry.Value);
    }
    return permanent;
}

CollectionsManager* AMergeDataProvider::GetCollectionsManager() {
    MergeDragRule* rule = _rule.Get();
    return rule ? rule->GetCollectionsManager() : nullptr;
}

std::unique_ptr<orders::OrderItemsGenerator> AMergeDataProvider::CreateGenerator(
    float orderLabour, const orders::GenerationHistory& history) {
    (void)orderLabour;
    (void)history;
    return orders::OrderItemsGenerator::Create(this);
}

}  // namespace game
