/*
 * Builds two merge chains and their spawners for the orders analyser and puts them into a content
 * pool. Element and spawner builders share one generic content builder and differ in the component
 * and configuration types they ask for. Adding to a pool first makes sure the templates are
 * registered, then adds their names, then refreshes the pool.
 */
#include "content/analyser/SampleAnalyserTemplates.h"

#include <string>
#include <utility>

#include "board/contents/ContentPool.h"
#include "content/merge/SampleParts.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/rule/MergeHint.h"
#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// The pointer types select which component and configuration the generic builder creates; nothing
// further is set on them here.
Handle<GameObject> BuildElement(std::string_view name, int grades) {
    SimpleElement* content = nullptr;
    MergeContentConfiguration* config = nullptr;
    return BuildMergeContent(name, grades, content, config, MergeHint::HintAnimationKey);
}

// The number of grades is taken from the list's length, so the grade count and the drop data
// cannot disagree. The size has to be read before the list is moved into the configuration.
Handle<GameObject> BuildSpawner(std::string_view name, std::vector<SpawnData> grades) {
    SimpleSpawner* spawner = nullptr;
    SpawnerConfiguration* config = nullptr;
    auto root =
        BuildMergeContent(name, static_cast<int>(grades.size()), spawner, config, ASpawner::HintTrigger);
    // The null pointer above has been filled in by the build call, which is why it can be used
    // here.
    config->_data = std::move(grades);
    return root;
}

// Never used up: a speed-up refills it with as many drops as it starts with.
SpawnData AcornGrade(std::vector<ElementProbabilityData> drops) {
    SpawnData data;
    data.SpawnCost = 1;
    data.StartDropsCount = AcornSpawnerDrops;
    data.MaxDropsCount = AcornSpawnerDrops;
    data.RestoreDropsCount = AcornSpawnerDrops;
    data.RestoreDropsCountForSpeedup = AcornSpawnerDrops;
    data.PriceForTime = 10;
    // 7200 seconds, so a refresh takes two hours.
    data.RefreshSeconds = AcornSpawnerRefreshSeconds;
    data.Probability = std::move(drops);
    return data;
}

// One entry per grade. In grade 2 both drops have weight 1, so first and second acorns are equally
// likely.
Handle<GameObject> BuildAcornSpawner() {
    return BuildSpawner(AcornSpawnerName, {AcornGrade({Drop(AcornName, 1, 1)}),
                                           AcornGrade({Drop(AcornName, 1, 1), Drop(AcornName, 2, 1)})});
}

// Refills at once by spending a charge; gone when the last one is spent.
Handle<GameObject> BuildPebbleSpawner() {
    SpawnData data;
    data.SpawnCost = 1;
    data.StartDropsCount = PebbleSpawnerDrops;
    data.MaxDropsCount = PebbleSpawnerDrops;
    // Two charges with two drops per fill. The restore counts that the acorn grades set are left
    // at their defaults here.
    data.ChargesCount = PebbleSpawnerCharges;
    data.RefreshSeconds = 0;
    data.Probability = std::vector<ElementProbabilityData>{Drop(PebbleName, 1, 1)};
    return BuildSpawner(PebbleSpawnerName, {data});
}

}  // namespace

const std::vector<std::string_view>& SampleAnalyserTemplateNames() {
    static const std::vector<std::string_view> names = {AcornName, AcornSpawnerName, PebbleName,
                                                        PebbleSpawnerName};
    return names;
}

// The acorn element stands for the whole set: if it is registered, the other three are taken to be
// so too. A new template therefore belongs below this check with the rest, and in the name list
// above.
void RegisterSampleAnalyserTemplates() {
    if (platform::Content::Contains(AcornName)) return;
    platform::Content::RegisterTemplate(std::string(AcornName),
                                        [] { return BuildElement(AcornName, AcornGrades); });
    platform::Content::RegisterTemplate(std::string(AcornSpawnerName), &BuildAcornSpawner);
    platform::Content::RegisterTemplate(std::string(PebbleName),
                                        [] { return BuildElement(PebbleName, PebbleGrades); });
    platform::Content::RegisterTemplate(std::string(PebbleSpawnerName), &BuildPebbleSpawner);
}

// Refreshing comes last so that the pool's maps are rebuilt with the new names included.
void AddSampleAnalyserTemplates(ContentPool& pool) {
    RegisterSampleAnalyserTemplates();
    AddToPool(pool, SampleAnalyserTemplateNames());
    pool.RefreshContents();
}

}  // namespace game::samples
