/*
 * Supplies seven chip mixes as content templates, and the table that tells which mix a pair of
 * specials sets off. Both halves meet through names: RegisterMixTemplates ties each mix name to a
 * builder, and SampleMixTable looks the same names up in a ContentPool. Registering is therefore
 * not enough for a row to appear; the pool must hold the templates too. The four line mixes share
 * BuildLines and differ in their direction flags and offset, while the other three need only
 * BuildMix.
 */
#include "content/board/SampleMixes.h"

#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "content/board/SampleAirplane.h"
#include "content/board/SampleBombs.h"
#include "content/board/SampleCrossBombs.h"
#include "content/board/SampleObstacles.h"
#include "content/board/SampleRiddle.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/mixes/ChipMixes.h"
#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// The name is used twice, as the object's name and as the stem of its sound clip:
// "KillEverythingMix" answers "OnMixSound" with the clip "KillEverythingMix_mix". Changing a name
// constant therefore changes the clip that is asked for.
template <class Mix>
Handle<GameObject> BuildMix(std::string_view name) {
    auto root = GameObject::Create(std::string(name));
    auto sound = root->AddComponent<ContentSound>();
    sound->Clips = {{"OnMixSound", std::string(name) + "_mix"}};
    root->AddComponent<Mix>();
    return root;
}

// Rocket lines: offset 1 makes three lines per direction; the flags choose the directions.
template <class Mix>
Handle<GameObject> BuildLines(std::string_view name, bool vertical, bool horizontal, int32_t offset) {
    Handle<GameObject> root = BuildMix<Mix>(name);
    auto mix = root->GetComponent<Mix>();
    // Each flag sets two opposite sides. With vertical false and horizontal true, top and bottom
    // are off and left and right are on, which leaves a horizontal line.
    mix->top = mix->bottom = vertical;
    mix->left = mix->right = horizontal;
    mix->offset = offset;
    // TemplateComponent gives an empty handle for a name without a template, so the three effect
    // templates must be registered by the time this builder runs, or the mix keeps empty effects.
    mix->LineParticleEffect = TemplateComponent<ParticleEffect>(RocketLineName);
    mix->RocketToMoveParticle = TemplateComponent<ParticleEffect>(RocketToMoveName);
    mix->StartEffectPrefab = TemplateComponent<ParticleEffect>(CrossBombStartName);
    return root;
}

}  // namespace

void RegisterMixTemplates() {
    // One name stands for the whole group, because all seven are registered together. A repeated
    // call ends here.
    if (platform::Content::Contains(BigExplosionMixName)) return;
    platform::Content::RegisterTemplate(std::string(BigExplosionMixName),
                                        [] { return BuildMix<BigExplosionMix>(BigExplosionMixName); });
    // Offset 0 keeps the cross to a single line per direction; the big cross below passes 1 and
    // gets three.
    platform::Content::RegisterTemplate(std::string(CrossExplosionMixName), [] {
        return BuildLines<CrossExplosionMix>(CrossExplosionMixName, true, true, 0);
    });
    platform::Content::RegisterTemplate(std::string(CrossBigExplosionMixName), [] {
        return BuildLines<CrossBigExplosionMix>(CrossBigExplosionMixName, true, true, 1);
    });
    platform::Content::RegisterTemplate(std::string(HorizontalExplosionMixName), [] {
        return BuildLines<HorizontalExplosionMix>(HorizontalExplosionMixName, false, true, 1);
    });
    platform::Content::RegisterTemplate(std::string(VerticalExplosionMixName), [] {
        return BuildLines<VerticalExplosionMix>(VerticalExplosionMixName, true, false, 1);
    });
    platform::Content::RegisterTemplate(std::string(KillEverythingMixName),
                                        [] { return BuildMix<KillEverythingMix>(KillEverythingMixName); });
    platform::Content::RegisterTemplate(std::string(MixableMixName),
                                        [] { return BuildMix<MixableAChipMix>(MixableMixName); });
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. A mix added to the registration has to be added here by hand.
const std::vector<std::string>& MixTemplateNames() {
    static const std::vector<std::string> names = {
        std::string(BigExplosionMixName),        std::string(CrossExplosionMixName),
        std::string(CrossBigExplosionMixName),   std::string(HorizontalExplosionMixName),
        std::string(VerticalExplosionMixName),   std::string(KillEverythingMixName),
        std::string(MixableMixName)};
    return names;
}

std::vector<BombMix> SampleMixTable(ContentPool& pool) {
    struct Row {
        std::string_view first;
        std::string_view second;
        std::string_view mix;
    };
    // Five specials make 5 * 6 / 2 = 15 unordered pairs, and the 15 rows hold each of them once. A
    // pair stands in one order only: horizontal with vertical has a row, vertical with horizontal
    // has none. A sixth special would need six more rows.
    static constexpr Row rows[] = {
        {SimpleBombName, SimpleBombName, BigExplosionMixName},
        {HorizontalBombName, VerticalBombName, CrossExplosionMixName},
        {HorizontalBombName, HorizontalBombName, HorizontalExplosionMixName},
        {VerticalBombName, VerticalBombName, VerticalExplosionMixName},
        {HorizontalBombName, SimpleBombName, CrossBigExplosionMixName},
        {VerticalBombName, SimpleBombName, CrossBigExplosionMixName},
        {RiddleBombName, RiddleBombName, KillEverythingMixName},
        {RiddleBombName, SimpleBombName, MixableMixName},
        {RiddleBombName, HorizontalBombName, MixableMixName},
        {RiddleBombName, VerticalBombName, MixableMixName},
        {RiddleBombName, AirplaneName, MixableMixName},
        {AirplaneName, AirplaneName, MixableMixName},
        {AirplaneName, SimpleBombName, MixableMixName},
        {AirplaneName, HorizontalBombName, MixableMixName},
        {AirplaneName, VerticalBombName, MixableMixName},
    };
    std::vector<BombMix> table;
    for (const Row& row : rows) {
        BombMix entry;
        entry.FirstBomb = Handle<AChip>(pool.GetPrefab<AChip>(std::string(row.first)));
        entry.SecondBomb = Handle<AChip>(pool.GetPrefab<AChip>(std::string(row.second)));
        entry.Mix = Handle<AChipMix>(pool.GetPrefab<AChipMix>(std::string(row.mix)));
        // A row with a missing part is dropped whole. A pool without the airplane loses the five
        // rows that name it and keeps ten.
        if (entry.IsComplete()) table.push_back(entry);
    }
    return table;
}

}  // namespace game::samples
