/*
 * Pairs the board's element and spawner templates by base name and keeps the pairs, with the merge
 * provider, in one static state shared by the whole class. The chain lookups fill the map lazily
 * from the controller's content pool, so nothing is stored until a read happens while a controller
 * with a pool exists. Single templates take another path: from the player data's provider to its
 * collections manager, then to that manager's contents.
 */
#include "merge/mode/MergeElementChains.h"

#include <memory>
#include <vector>

#include "board/contents/ContentPool.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/mode/MergeController.h"
#include "merge/save/MergeDataProvider.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"

namespace game {

namespace {

struct State {
    platform::Dictionary<std::string, MergeChainData> chains;
    // Kept alive for the rest of the run, as the lookup outlives the merge scene.
    platform::Ref<game::MergeDataProvider> provider;
};

State& S() { return platform::StaticState<State>::Get(); }

// The word must not be empty, as an empty one is found at the same place forever. The search
// resumes at the cut, so adjacent repeats go too.
void EraseAll(std::string& text, std::string_view word) {
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) text.erase(at, word.size());
}

}  // namespace

// The words go wherever they stand, not just at the end: "CupElement", "CupSpawner" and "Cup" all
// give "Cup".
std::string MergeElementChains::BaseName(std::string_view name) {
    std::string base(name);
    EraseAll(base, "Element");
    EraseAll(base, "Spawner");
    return base;
}

const platform::Dictionary<std::string, MergeChainData>& MergeElementChains::MergeChains() {
    if (S().chains.Count() == 0) GetCurrentMergeChainsData();
    return S().chains;
}

// Once the map holds a single chain it is never rebuilt, so templates added to the pool later stay
// unknown here.
void MergeElementChains::GetCurrentMergeChainsData() {
    State& state = S();
    if (state.chains.Count() > 0) return;
    MergeController* controller = MergeController::SharedInstance();
    platform::Handle<ContentPool> pool = controller ? controller->ContentPool() : platform::Handle<ContentPool>();
    if (!pool) {
        platform::Debug::LogWarning("The merge chains are read before the merge board's templates exist; none yet");
        return;
    }
    platform::Dictionary<std::string, AMergeContent*> templates;
    for (AMergeContent* item : pool->GetPrefabList<AMergeContent>()) templates.Set(item->name(), item);
    const auto find = [&templates](const std::string& name) -> AMergeContent* {
        AMergeContent* found = nullptr;
        return templates.TryGetValue(name, found) ? found : nullptr;
    };
    for (const auto& entry : templates) {
        const std::string& name = entry.Key;
        AMergeContent* item = entry.Value;
        // This kind check applies to the template that opens a chain; its partner is found by name
        // alone and may be of another kind.
        if (!dynamic_cast<SimpleElement*>(item) && !dynamic_cast<SimpleSpawner*>(item)) continue;
        const std::string base = BaseName(name);
        // Both halves of a chain reach this point with the same base. Whichever comes first, say
        // "CupSpawner", adds the full pair, and "CupElement" is then skipped.
        if (state.chains.ContainsKey(base)) continue;
        state.chains.Add(base, MergeChainData(find(base + "Element"), find(base + "Spawner")));
    }
}

// True means the base name is known, not that both templates exist, so check each half for null.
bool MergeElementChains::GetChain(std::string_view name, MergeChainData& chain) {
    chain = MergeChainData();
    return MergeChains().TryGetValue(BaseName(name), chain);
}

AMergeContent* MergeElementChains::GetContent(const std::string& name) {
    CollectionsManager* collections = GetCollectionsManager();
    AMergeContent* content = nullptr;
    if (!collections || !collections->Contents.TryGetValue(name, content)) {
        platform::Debug::LogError("No merge template named " + name);
        return nullptr;
    }
    return content;
}

CollectionsManager* MergeElementChains::GetCollectionsManager() {
    game::MergeDataProvider* provider = MergeDataProvider();
    return provider ? provider->GetCollectionsManager() : nullptr;
}

game::MergeDataProvider* MergeElementChains::MergeDataProvider() {
    State& state = S();
    if (!state.provider) {
        const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
        PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
        // A registered provider of another type casts to none and is not kept, so the next call
        // looks again.
        if (data && data->hasCoreDataProvider())
            state.provider = std::dynamic_pointer_cast<game::MergeDataProvider>(data->coreDataProvider()->value);
    }
    return state.provider.get();
}

}  // namespace game
