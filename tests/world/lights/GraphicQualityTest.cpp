// The graphic quality switch: which presets show for each level, the stored choice winning over
// the device's class, a level changed in play, and a stored value that names no level.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Contexts.h"
#include "core/shared/SharedTypes.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "services/startup/ResourceRoot.h"
#include "world/quality/GraphicQualityPreset.h"
#include "world/quality/GraphicQualitySystem.h"

namespace {

using game::DevicePerfomanceType;
using platform::GameObject;
using platform::Handle;

// Builds a resource root with one preset per level and lets each test run the quality system over
// it. The result is read from the decorations' active flags and from the stored preference.
class GraphicQuality : public ::testing::Test {
protected:
    // Also called by hand after a restart, so it must build every object anew and use whatever
    // `root` points to at that moment.
    void SetUp() override {
        resourceRoot = GameObject::Create("Resources")->AddComponent<game::ResourceRoot>();
        root->assets()->ReplaceResourceRoot(resourceRoot);
        for (DevicePerfomanceType level :
             {DevicePerfomanceType::Low, DevicePerfomanceType::Medium, DevicePerfomanceType::High}) {
            Handle<game::GraphicQualityPreset> preset =
                GameObject::Create("Preset")->AddComponent<game::GraphicQualityPreset>();
            // Two objects per preset let Shown() notice a preset that was switched only in part.
            for (int i = 0; i < 2; ++i) preset->_objects.push_back(GameObject::Create("Decoration"));
            resourceRoot->GraphicPresets.Add(level, preset);
        }
    }

    // "LMH" style: which presets' objects are all active; '?' when a preset is split.
    std::string Shown() {
        std::string shown;
        for (const auto& [level, preset] : resourceRoot->GraphicPresets) {
            const bool first = preset->_objects[0]->activeSelf();
            const bool second = preset->_objects[1]->activeSelf();
            // The level is used as an index, so Low, Medium and High must be 0, 1 and 2, the same
            // numbers as are stored. On High the result is "LM-".
            shown += first != second ? '?' : first ? "LMH"[static_cast<int>(level)] : '-';
        }
        return shown;
    }

    // Must stay the first member: members are built in order and destroyed in reverse, so the
    // runtime exists before `root` asks for the contexts and outlives it.
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> root = game::Contexts::sharedInstance();
    Handle<game::ResourceRoot> resourceRoot;
};

// A level shows the presets strictly below it: High shows Low and Medium, and Low shows nothing.
// Decorations keep their state between rows, so the rows check both showing and hiding.
TEST_F(GraphicQuality, TheLevelShowsOnlyThePresetsBelowItAndIsStored) {
    // An empty `device` means no class was set, and an empty `stored` means no preference was
    // written.
    struct Case {
        const char* name;
        std::optional<DevicePerfomanceType> device;
        std::optional<int32_t> stored;
        const char* shown;
        int32_t storedAfter;
        int warnings;
    } cases[] = {
        {"a medium device", DevicePerfomanceType::Medium, {}, "L--", 1, 0},
        {"a low device", DevicePerfomanceType::Low, {}, "---", 0, 0},
        {"a high device", DevicePerfomanceType::High, {}, "LM-", 2, 0},
        {"the stored Low wins over a high device", DevicePerfomanceType::High, 0, "---", 0, 0},
        {"the stored High wins over a low device", DevicePerfomanceType::Low, 2, "LM-", 2, 0},
        {"no device check counts as High", {}, {}, "LM-", 2, 0},
        {"a stored value naming no level is passed over", DevicePerfomanceType::Medium, 7, "L--", 1, 1},
        {"a negative stored value is passed over", DevicePerfomanceType::Low, -1, "---", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row ends with a stored level, which would win over the next row's device class if
        // it were kept.
        platform::PlayerPrefs::DeleteAll();
        // Tests whether the optional holds a value, so a stored 0, meaning Low, is written too.
        if (c.stored) platform::PlayerPrefs::SetInt(game::GraphicQualitySystem::QualityKey, *c.stored);
        if (root->shared()->hasDevicePerfomanceType()) root->shared()->RemoveDevicePerfomanceType();
        if (c.device) root->shared()->ReplaceDevicePerfomanceType(*c.device);

        // Opened before the system is built, so a warning from any of its steps is counted.
        platform::LogCapture log;
        game::GraphicQualitySystem system(root);
        system.Activate();
        system.Initialize();
        system.Execute();
        EXPECT_EQ(Shown(), c.shown);
        // The default of -9 names no level, so a preference that was never written cannot pass for
        // a stored one.
        EXPECT_EQ(platform::PlayerPrefs::GetInt(game::GraphicQualitySystem::QualityKey, -9), c.storedAfter);
        EXPECT_EQ(log.Count(platform::LogType::Warning), c.warnings) << log.Dump();
        system.Deactivate();
    }
}

TEST_F(GraphicQuality, ALevelChosenInPlayIsAppliedAndSurvivesARestart) {
    root->shared()->ReplaceDevicePerfomanceType(DevicePerfomanceType::Medium);
    {
        // The scope ends this system before the restart, so only the new one acts afterwards.
        game::GraphicQualitySystem system(root);
        system.Activate();
        system.Initialize();
        system.Execute();
        ASSERT_EQ(Shown(), "L--");
        // Replacing the component is how a level is chosen in play; the next Execute applies and
        // stores it.
        root->shared()->ReplaceDevicePerfomanceType(DevicePerfomanceType::High);
        system.Execute();
        EXPECT_EQ(Shown(), "LM-");
        root->shared()->ReplaceDevicePerfomanceType(DevicePerfomanceType::Low);
        system.Execute();
        EXPECT_EQ(Shown(), "---");
    }

    runtime.Restart();
    // The contexts must be fetched again after the restart, and before SetUp, which hangs the new
    // resource root on them.
    root = game::Contexts::sharedInstance();
    SetUp();
    root->shared()->ReplaceDevicePerfomanceType(DevicePerfomanceType::High);
    game::GraphicQualitySystem system(root);
    system.Activate();
    system.Initialize();
    system.Execute();
    // The Low stored before the restart beats the High device, and the shared component is
    // overwritten to match.
    EXPECT_EQ(root->shared()->devicePerfomanceType()->value, DevicePerfomanceType::Low);
    EXPECT_EQ(Shown(), "---");
}

TEST_F(GraphicQuality, MissingPresetsAndAMissingRootDoNotStopTheSwitch) {
    // Only the object is destroyed; its entry stays in the map, so the system meets a level whose
    // preset is gone.
    platform::Object::DestroyImmediate(resourceRoot->GraphicPresets[DevicePerfomanceType::Medium]->gameObject());
    root->shared()->ReplaceDevicePerfomanceType(DevicePerfomanceType::High);
    platform::LogCapture log;
    game::GraphicQualitySystem system(root);
    system.Activate();
    system.Initialize();
    system.Execute();
    EXPECT_TRUE(resourceRoot->GraphicPresets[DevicePerfomanceType::Low]->_objects[0]->activeSelf());
    // The gap is reported once by level name, while the Low preset is still switched.
    EXPECT_EQ(log.CountContaining(platform::LogType::Warning, "Medium"), 1) << log.Dump();

    // With the root entity gone there is nothing to switch, yet Low must still be stored as 0.
    root->assets()->resourceRootEntity()->Destroy();
    root->shared()->ReplaceDevicePerfomanceType(DevicePerfomanceType::Low);
    system.Execute();
    EXPECT_EQ(platform::PlayerPrefs::GetInt(game::GraphicQualitySystem::QualityKey, -9), 0)
        << "the choice is kept even in a scene without presets";
}

}  // namespace
