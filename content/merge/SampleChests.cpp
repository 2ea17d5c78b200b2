/*
 * Builds the chest and special spawner templates, with the reward flight that one of them uses,
 * and hands them to a content pool. Each spawner gets its common look from BuildBase, which also
 * gives back its content and configuration for the builder to fill with drops and timings.
 * AddSampleChests registers the builders and then adds them by the shared name list, so the list
 * and the registrations must be kept in step.
 */
#include "content/merge/SampleChests.h"

#include <string>

#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "content/merge/SampleMergeTemplates.h"
#include "content/merge/SampleParts.h"
#include "content/merge/SampleSpawners.h"
#include "board/contents/effects/CollectionEffect.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/ChestConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// Argument order matters, as four numbers follow the name: grade, weight, then the lower and upper
// limit. Line(JamName, 1, 1, 0, 1) is jam of grade 1 with weight 1 and limits 0 and 1.
RestrictedProbabilityData Line(std::string_view name, int grade, float weight, int min, int max) {
    RestrictedProbabilityData line;
    line.Item = ItemData(std::string(name), grade);
    line.Probability = weight;
    line.Min = min;
    line.Max = max;
    return line;
}

// The look shared by the sample spawner kinds: one view and icon per grade and an animator
// with the spawn trigger and the hint flag.
template <class T, class Config>
Handle<GameObject> BuildBase(std::string_view name, int grades, std::string_view hint, T*& content, Config*& config) {
    // The hint moves to the last place here. The callers pass null pointers for content and config
    // and use them right after the call, so both must be set by then.
    return BuildMergeContent(name, grades, content, config, hint);
}

Handle<GameObject> BuildSilverChest() {
    SilverChest* chest = nullptr;
    ChestConfiguration* config = nullptr;
    auto root = BuildBase(SilverChestName, SilverChestGrades, ASpawner::HintTrigger, chest, config);
    // The timed stage of the chest: it has a wait, a price for that time and permission to merge.
    // Of its weights 0, 3 and 1, the berry holds three quarters.
    ContainerData timed;
    timed.Id = "SilverChestSpawner1";
    timed.SecondsToOpen = SilverChestSeconds;
    timed.PriceForTime = SilverChestPriceForTime;
    timed.DropsCount = SilverChestDrops;
    timed.CanMerge = true;
    timed.DropsProbabilities = std::vector<RestrictedProbabilityData>{
        Line(ShellName, 1, 0, 1, 1), Line(BerryName, 1, 3, 1, 0), Line(JamName, 1, 1, 0, 1)};
    // The opened stage sets no wait, price or merge flag, so those keep the defaults of
    // ContainerData.
    ContainerData open;
    open.Id = "SilverChestSpawner2";
    open.DropsCount = SilverChestOpenDrops;
    open.DropsProbabilities =
        std::vector<RestrictedProbabilityData>{Line(BerryName, 2, 1, 0, 0), Line(JamName, 1, 1, 1, 2)};
    // Order counts: the timed container comes first and the opened one second, as their Ids are
    // numbered.
    config->_containerData = {timed, open};
    return root;
}

Handle<GameObject> BuildRewardFlight() {
    auto root = GameObject::Create(std::string(RewardFlightName));
    auto flight = root->AddComponent<CollectionEffect>();
    // No pop before the flight; a flight of 1 / (speed x fixed step) frames.
    flight->_prepareDelay = 0.0f;
    // Both ends of the range are equal, so the speed doesn't vary from flight to flight. With a
    // speed of 2 and a step of 0.02, for instance, a flight would take 25 frames.
    flight->speed = FloatRange(RewardFlightSpeed, RewardFlightSpeed);
    return root;
}

Handle<GameObject> BuildRewardsSpawner() {
    RewardsSpawner* spawner = nullptr;
    RewardsSpawnerConfiguration* config = nullptr;
    auto root = BuildBase(RewardsSpawnerName, 1, RewardsSpawner::HintRewardTrigger, spawner, config);
    // The flight is a template of its own, found by name. Without it the spawner is still built,
    // with its collection effect unset.
    if (Handle<GameObject> flight = platform::Content::GetTemplate(RewardFlightName))
        spawner->_collectionEffect = flight->GetComponent<CollectionEffect>();
    return root;
}

Handle<GameObject> BuildEventSpawner() {
    EventSpawner* spawner = nullptr;
    SpawnerConfiguration* config = nullptr;
    auto root = BuildBase(EventSpawnerName, 1, ASpawner::HintTrigger, spawner, config);
    SpawnData data;
    // Start and maximum are equal, so the spawner begins with a full stock of ten drops.
    data.StartDropsCount = 10;
    data.MaxDropsCount = 10;
    // The three entries carry the same numbers, so none is favoured. The last one drops another
    // spawner rather than an element.
    data.Probability = std::vector<ElementProbabilityData>{Drop(BerryName, 1, 1), Drop(JamName, 1, 1),
                                                           Drop(BerrySpawnerName, 1, 1)};
    config->_data = {data};
    return root;
}

}  // namespace

const std::vector<std::string_view>& SampleChestNames() {
    static const std::vector<std::string_view> names = {SilverChestName, RewardFlightName, RewardsSpawnerName,
                                                        EventSpawnerName};
    return names;
}

void RegisterSampleChests() {
    // The chest's name answers for all four templates, so repeated calls register nothing twice.
    if (platform::Content::Contains(SilverChestName)) return;
    platform::Content::RegisterTemplate(std::string(SilverChestName), &BuildSilverChest);
    platform::Content::RegisterTemplate(std::string(RewardFlightName), &BuildRewardFlight);
    platform::Content::RegisterTemplate(std::string(RewardsSpawnerName), &BuildRewardsSpawner);
    platform::Content::RegisterTemplate(std::string(EventSpawnerName), &BuildEventSpawner);
}

void AddSampleChests(ContentPool& pool) {
    // Registration comes before the pool is filled, because the pool is given names and not
    // objects.
    RegisterSampleChests();
    AddToPool(pool, SampleChestNames());
}

}  // namespace game::samples
