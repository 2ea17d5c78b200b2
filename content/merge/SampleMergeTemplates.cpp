/*
 * Registers builders for the sample items, covers and merge rule, then fills a content pool with
 * them and with the spawner, bubble, storage and tool samples. Registering gives the registry one
 * builder per name; filling takes the templates back by name, refreshes the pool and then looks up
 * prefabs to write the berry-to-jam merge into the rule. Registration can be repeated freely, but
 * filling appends to the pool's lists on each call, so a pool should go through it once.
 */
#include "content/merge/SampleMergeTemplates.h"

#include <string>

#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "content/merge/SampleBubbles.h"
#include "content/merge/SampleParts.h"
#include "content/merge/SampleSpawners.h"
#include "content/merge/SampleStorage.h"
#include "content/merge/SampleTools.h"
#include "merge/contents/Covers.h"
#include "merge/contents/MergeContentConfiguration.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/rule/MergeHint.h"
#include "merge/contents/MergeElements.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// The animator has the merge hint's flag, which the board sets on a pair it suggests.
template <class T>
Handle<GameObject> BuildItem(std::string_view name, int grades) {
    // The two typed pointers tell the builder which component kinds to create and receive them;
    // they go unused afterwards because these items keep the configuration's defaults.
    T* content = nullptr;
    MergeContentConfiguration* config = nullptr;
    return BuildMergeContent(name, grades, content, config, MergeHint::HintAnimationKey);
}

// Covers get numbered layer objects like the items do, but no animator and no configuration, so T
// has to offer just ShortName and the two lists that AddLayers fills.
template <class T>
Handle<GameObject> BuildCover(std::string_view name) {
    auto root = GameObject::Create(std::string(name));
    auto cover = root->AddComponent<T>();
    cover->ShortName = std::string(name);
    AddLayers(root, *cover, CoverLayers);
    return root;
}

Handle<GameObject> BuildRule() {
    auto root = GameObject::Create(std::string(MergeRuleName));
    // The coins each grade of "CoinsElement" pays, until the remote balance gives its own.
    auto* rule = root->AddComponent<MergeDragRule>().Get();
    rule->_coinsCountsMap = {5, 10};
    // The resource bubble beside a merge into the second and third grades: its chance in percent
    // and its lifetime in seconds, until the remote balance gives its own.
    rule->_resourceBubbleProbabilityMap = {ContentData(2, 60, 100), ContentData(3, 90, 50)};
    return root;
}

}  // namespace

const std::vector<std::string_view>& SampleMergeTemplateNames() {
    // AddToPool walks this list and passes over a name that has no template, so each new entry
    // needs a registration below as well.
    static const std::vector<std::string_view> names = {BerryName,        JamName,      ShellName,    RepairToolsName,
                                                        CoinsElementName, CoverElementName, CoverBoxName, MergeRuleName};
    return names;
}

void RegisterSampleMergeTemplates() {
    // The berry's presence stands for the whole set, which is registered together.
    if (platform::Content::Contains(BerryName)) return;
    platform::Content::RegisterTemplate(std::string(BerryName), [] { return BuildItem<SimpleElement>(BerryName, BerryGrades); });
    platform::Content::RegisterTemplate(std::string(JamName), [] { return BuildItem<SimpleElement>(JamName, JamGrades); });
    platform::Content::RegisterTemplate(std::string(ShellName), [] { return BuildItem<SimpleElement>(ShellName, ShellGrades); });
    platform::Content::RegisterTemplate(std::string(RepairToolsName),
                                        [] { return BuildItem<SimpleElement>(RepairToolsName, RepairToolsGrades); });
    platform::Content::RegisterTemplate(std::string(CoinsElementName),
                                        [] { return BuildItem<SimpleResource>(CoinsElementName, 2); });
    platform::Content::RegisterTemplate(std::string(CoverElementName), [] { return BuildCover<CoverElement>(CoverElementName); });
    platform::Content::RegisterTemplate(std::string(CoverBoxName), [] { return BuildCover<CoverBox>(CoverBoxName); });
    platform::Content::RegisterTemplate(std::string(MergeRuleName), &BuildRule);
}

void AddSampleMergeTemplates(ContentPool& pool) {
    RegisterSampleMergeTemplates();
    AddToPool(pool, SampleMergeTemplateNames());
    AddSampleSpawners(pool);
    AddSampleBubbles(pool);
    AddSampleStorage(pool);
    AddSampleTools(pool);
    // Same folder name as the one AddToPool gives each item.
    pool.Categories.push_back(TreeFolder{"Merge", ""});
    // Has to come after the lists are filled and before the GetPrefab calls, which read the
    // rebuilt maps.
    pool.RefreshContents();
    // Two top berries make the first jam, which carries the berry chain on.
    if (auto* rule = pool.GetPrefab<MergeDragRule>(MergeRuleName); rule && rule->Merges.empty()) {
        // Reached only while the rule's merge list is empty, so a repeated call doesn't add the
        // pair twice.
        MergeData berryIntoJam;
        berryIntoJam.First = pool.GetPrefab<AMergeContent>(BerryName);
        berryIntoJam.Second = berryIntoJam.First;
        berryIntoJam.Result = pool.GetPrefab<AMergeContent>(JamName);
        rule->Merges.push_back(berryIntoJam);
    }
}

}  // namespace game::samples
