/*
 * Keeps the shared quality level, the stored preference and the visible presets in step.
 * Initialize picks the level, preferring a valid stored one, and writes it to the shared context.
 * That write is what the collector watches, so Execute follows, reads the level back and hands it
 * to Apply. Apply switches the presets and stores the level, which makes it the stored choice that
 * the next Initialize finds.
 */
#include "world/quality/GraphicQualitySystem.h"

#include <string>

#include "core/Contexts.h"
#include "core/shared/SharedTypes.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "services/startup/ResourceRoot.h"
#include "world/quality/GraphicQualityPreset.h"

namespace game {

namespace {

// Runs while the base class is being constructed, so the null check has to sit here: the
// constructor body would be too late to stop the dereference below.
platform::Ref<platform::ecs::Collector<SharedEntity>> QualityCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->shared()->CreateCollector({SharedMatcher::DevicePerfomanceType().Added()});
}

// Casting an integer to an enum checks nothing, so a number read from the preferences has to be
// looked up among the defined levels before it is used.
bool IsLevel(int32_t value) {
    return platform::EnumInfo<DevicePerfomanceType>::IsDefined(static_cast<DevicePerfomanceType>(value));
}

}  // namespace

GraphicQualitySystem::GraphicQualitySystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(QualityCollector(contexts)), _contexts(std::move(contexts)) {}

void GraphicQualitySystem::Initialize() {
    SharedContext& shared = *_contexts->shared();
    // The device check sets the level first; without it the device counts as unclassified, which
    // that check answers with High.
    DevicePerfomanceType level =
        shared.hasDevicePerfomanceType() ? shared.devicePerfomanceType()->value : DevicePerfomanceType::High;
    if (platform::PlayerPrefs::HasKey(QualityKey)) {
        const int32_t stored = platform::PlayerPrefs::GetInt(QualityKey, static_cast<int32_t>(level));
        if (IsLevel(stored))
            level = static_cast<DevicePerfomanceType>(stored);
        else
            platform::Debug::LogWarning("The stored graphic quality " + std::to_string(stored) +
                                        " is no quality level; the device's level " +
                                        platform::EnumInfo<DevicePerfomanceType>::ToString(level) + " is used.");
    }
    shared.ReplaceDevicePerfomanceType(level);
}

void GraphicQualitySystem::Execute(std::vector<SharedEntity*>& entities) {
    (void)entities;
    SharedContext& shared = *_contexts->shared();
    // The level is read from the context, not from the collected entities, so it may have been
    // removed since the collector noticed it.
    if (!shared.hasDevicePerfomanceType()) return;
    Apply(static_cast<int32_t>(shared.devicePerfomanceType()->value));
}

void GraphicQualitySystem::Apply(int32_t currentQuality) {
    AssetsContext& assets = *_contexts->assets();
    ResourceRoot* root = assets.hasResourceRoot() ? assets.resourceRoot()->value.Get() : nullptr;
    if (root) {
        for (const auto& [level, preset] : root->GraphicPresets) {
            if (preset)
                preset->Activate(static_cast<int32_t>(level) < currentQuality);
            else
                platform::Debug::LogWarning("The graphic preset of level " +
                                            platform::EnumInfo<DevicePerfomanceType>::ToString(level) +
                                            " is missing; its objects stay as they are.");
        }
    }
    // Stored even when there is no resource root yet, so the choice is kept although no preset was
    // switched.
    platform::PlayerPrefs::SetInt(QualityKey, currentQuality);
    platform::PlayerPrefs::Save();
}

}  // namespace game
