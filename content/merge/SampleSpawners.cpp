/*
 * Builds the spawner status view and the berry and energy spawners, registers them, and adds them
 * to a pool along with the chests. A spawner is described by a list of SpawnData, one entry per
 * grade, and BerryGrade supplies the base values that the other grades copy and then override. A
 * value not overridden is therefore shared, and changing it in the base changes the later berry
 * grades and the energy spawner too.
 */
#include "content/merge/SampleSpawners.h"

#include <string>

#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "content/merge/SampleChests.h"
#include "content/merge/SampleMergeTemplates.h"
#include "content/merge/SampleParts.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/LightningEffect.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerStatus.h"
#include "merge/contents/SpawnerKinds.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

Handle<GameObject> BuildStatus() {
    auto root = GameObject::Create(std::string(SpawnerStatusName));
    auto status = root->AddComponent<SpawnerStatus>();
    status->_activityEffect = Child(root, "Activity");
    // The timer and the drops counter start hidden, and the cooldown image and count label hide
    // with them as their children.
    status->_timer = Child(root, "Timer", false);
    status->_cooldown = Child(status->_timer, "Cooldown")->AddComponent<platform::Image>();
    status->_dropsCounter = Child(root, "DropsCounter", false);
    status->_dropsCount = Child(status->_dropsCounter, "Count")->AddComponent<platform::TextLabel>();
    auto lightning = Child(root, "Lightning");
    auto sprite = lightning->AddComponent<platform::SpriteRenderer>();
    status->_lightningParticles.push_back(sprite);
    auto effect = lightning->AddComponent<LightningEffect>();
    effect->_commonParticlesNew.push_back(sprite);
    effect->_highlightColors = {platform::Color(1, 0.9f, 0.2f, 1), platform::Color(0.3f, 1, 0.3f, 1),
                                platform::Color(1, 0.2f, 0.2f, 1)};
    effect->_commonColors = effect->_highlightColors;
    status->_lightningEffect = effect;
    return root;
}

SpawnData BerryGrade() {
    SpawnData data;
    data.SpawnCost = 1;
    data.StartDropsCount = BerrySpawnerDrops;
    data.MaxDropsCount = BerrySpawnerDrops;
    data.RestoreDropsCount = BerrySpawnerRestore;
    data.RestoreDropsCountForSpeedup = BerrySpawnerSpeedupDrops;
    data.RestoreDropsCountForAds = BerrySpawnerAdsDrops;
    data.AdsPerDayCount = BerrySpawnerAdsPerDay;
    data.PriceForTime = BerrySpawnerPriceForTime;
    data.RefreshSeconds = BerrySpawnerRefreshSeconds;
    // Drop turns a grade counted from 1 into an index from 0, so the second entry stores Count 1
    // and weight 3, and outweighs the first three to one.
    data.Probability = std::vector<ElementProbabilityData>{Drop(BerryName, 1, 1), Drop(BerryName, 2, 3)};
    return data;
}

template <class T>
Handle<GameObject> BuildSpawner(std::string_view name, std::vector<SpawnData> grades) {
    T* spawner = nullptr;
    SpawnerConfiguration* config = nullptr;
    // The size of the list sets the number of grade views, so data and views agree; it is read
    // here because the next line moves the list away.
    auto root = BuildMergeContent(name, static_cast<int>(grades.size()), spawner, config, ASpawner::HintTrigger);
    config->_data = std::move(grades);
    return root;
}

Handle<GameObject> BuildBerrySpawner() {
    SpawnData charged = BerryGrade();
    charged.ChargesCount = BerrySpawnerCharges;
    charged.StartDropsCount = BerrySpawnerChargedDrops;
    charged.MaxDropsCount = BerrySpawnerChargedDrops;
    charged.RestoreDropsCount = 0;
    charged.RefreshSeconds = 0;
    // Starts from the base again, not from the charged grade, so it keeps the 60 second refresh
    // and the berry drop table.
    SpawnData mutating = BerryGrade();
    mutating.ChargesCount = 1;
    mutating.StartDropsCount = 1;
    mutating.MaxDropsCount = 1;
    mutating.RestoreDropsCount = 1;
    // The grade goes in as it is, without the step down by one that Drop makes.
    mutating.Mutation = ItemData(std::string(ShellName), BerrySpawnerMutationGrade);
    // Position in the list is the grade: base first, charged second, mutating third.
    return BuildSpawner<SimpleSpawner>(BerrySpawnerName, {BerryGrade(), charged, mutating});
}

Handle<GameObject> BuildEnergySpawner() {
    SpawnData data = BerryGrade();
    data.Probability = std::vector<ElementProbabilityData>{Drop(CoinsElementName, 1, 1)};
    return BuildSpawner<EnergySpawner>(EnergySpawnerName, {data});
}

}  // namespace

const std::vector<std::string_view>& SampleSpawnerNames() {
    static const std::vector<std::string_view> names = {SpawnerStatusName, BerrySpawnerName, EnergySpawnerName};
    return names;
}

void RegisterSampleSpawners() {
    if (platform::Content::Contains(BerrySpawnerName)) return;
    platform::Content::RegisterTemplate(std::string(SpawnerStatusName), &BuildStatus);
    platform::Content::RegisterTemplate(std::string(BerrySpawnerName), &BuildBerrySpawner);
    platform::Content::RegisterTemplate(std::string(EnergySpawnerName), &BuildEnergySpawner);
}

void AddSampleSpawners(ContentPool& pool) {
    RegisterSampleSpawners();
    AddToPool(pool, SampleSpawnerNames());
    // The chests come in through here, so a caller that adds the spawners must not add them again.
    AddSampleChests(pool);
}

}  // namespace game::samples
