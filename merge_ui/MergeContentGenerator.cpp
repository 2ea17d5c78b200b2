/*
 * Checks a list of item entries against the templates of one kind and files the templates the pool
 * does not yet hold under that kind's folder. GenerateContents gathers the pool's and the offered
 * templates, looks up each entry by name, and only then adds the folder and the items. The pool is
 * refreshed before the gathering and again after something was added.
 */
#include "merge_ui/MergeContentGenerator.h"

#include <algorithm>
#include <type_traits>

#include "board/contents/ContentPool.h"
#include "board/data/MergeRecords.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/rule/MergeTools.h"
#include "platform/base/Dictionary.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace game {

namespace {
// Spawners other than chests, simple spawners and merchants' vans are not counted.
bool IsCounted(ALiveContent* prefab) {
    // Content that is no spawner at all counts without further tests.
    if (!prefab->GetComponent<ASpawner>()) return true;
    return prefab->GetComponent<AChestSpawner>() || prefab->GetComponent<SimpleSpawner>() ||
           prefab->GetComponent<MerchantsVanSpawner>();
}
}  // namespace

template <class T>
std::string MergeContentGenerator::GetFolderName() {
    // The order of the tests decides: a base shared by ASpawner and SimpleElement matches the
    // first one and gets "Spawners".
    if constexpr (std::is_base_of_v<T, ASpawner> || std::is_base_of_v<ASpawner, T>) return "Spawners";
    else if constexpr (std::is_base_of_v<T, SimpleElement>) return "Elements";
    else if constexpr (std::is_base_of_v<AResource, T>) return "Resources";
    else return "";
}

template <class T>
bool MergeContentGenerator::GenerateContents(const std::vector<ItemData>& data, Report* report) {
    platform::Handle<ContentPool> pool = Content();
    if (!pool) {
        platform::Debug::LogError("MergeContentGenerator: no content pool to register into.");
        return false;
    }
    pool->RefreshContents();
    platform::Dictionary<std::string, T*> byName;
    std::vector<T*> prefabs = pool->template GetPrefabList<T>();
    for (const platform::Handle<ALiveContent>& offered : _templates) {
        if (!offered) continue;
        T* prefab = offered->GetComponent<T>().Get();
        if (prefab && std::find(prefabs.begin(), prefabs.end(), prefab) == prefabs.end()) prefabs.push_back(prefab);
    }
    for (T* prefab : prefabs) byName[prefab->name()] = prefab;

    // The entries are all checked before the folder or an item is added, so an unknown name leaves
    // no half-done registration. An entry listed twice is counted twice.
    int counted = 0;
    for (const ItemData& entry : data) {
        T* prefab = nullptr;
        if (!byName.TryGetValue(entry.Name, prefab)) {
            platform::Debug::LogError("MergeContentGenerator: no template named \"" + entry.Name + "\"; nothing registered.");
            return false;
        }
        if (IsCounted(prefab)) ++counted;
    }

    const std::string folder = GetFolderName<T>();
    const bool hasFolder = std::any_of(pool->Categories.begin(), pool->Categories.end(),
                                       [&](const TreeFolder& f) { return f.FullPath() == folder; });
    if (!hasFolder) {
        TreeFolder added;
        added.set_FullPath(folder);
        added.Name = folder;
        pool->Categories.push_back(added);
    }

    int added = 0;
    // Goes over the templates, not the entries, so a template that no entry names is registered
    // too.
    for (T* prefab : prefabs) {
        if (pool->HasPrefab(prefab->name())) continue;
        pool->Items.push_back({platform::Handle<ALiveContent>(prefab), folder});
        ++added;
    }
    if (added > 0) pool->RefreshContents();
    platform::Debug::LogFormat("{0} {1} updated. {2} new.", counted, folder, added);
    if (report) *report = Report{counted, added, folder};
    return true;
}

// The template bodies live in this source file, so other files can link only against the kinds
// instantiated here; a new kind needs its own line.
#define GAME_CONTENT_KIND(T)                                           \
    template std::string MergeContentGenerator::GetFolderName<T>(); \
    template bool MergeContentGenerator::GenerateContents<T>(const std::vector<ItemData>&, Report*);

GAME_CONTENT_KIND(AMergeContent)
GAME_CONTENT_KIND(ASpawner)
GAME_CONTENT_KIND(AChestSpawner)
GAME_CONTENT_KIND(SimpleSpawner)
GAME_CONTENT_KIND(SimpleElement)
GAME_CONTENT_KIND(AResource)
GAME_CONTENT_KIND(AMergeTool)

#undef GAME_CONTENT_KIND

}  // namespace game
