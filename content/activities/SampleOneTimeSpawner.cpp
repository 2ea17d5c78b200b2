/*
 * Parses a fixed JSON table into a new one-time spawner config.
 */
#include "content/activities/SampleOneTimeSpawner.h"

#include "activities/onetime/OneTimeSpawnerConfig.h"
#include "platform/log/Log.h"

namespace game::samples {

namespace {

// The Lua variable is spelled out inside the text, so renaming OneTimeSpawnerReadyVariable means
// editing this string as well. Element ids end in their grade, and a hyphen joins alternatives:
// "BerryElement2-JamElement1" accepts a grade-2 berry or a grade-1 jam. Both events refer to the
// building GardenPath, the first with state 1 and the second with state 2.
constexpr const char* Table = R"({
  "TutorialStep": "OneTimeSpawner1",
  "Conditions": {"luaConditions": ["Variable[\"OneTimeSpawnerReady\"] == true"], "questConditions": []},
  "Items": [
    {"ID": "van_fair", "Scene": "Mansion", "ElementID": 1,
     "Objects": [{"BuildingID": "GardenPath", "BuildingState": 1}],
     "StartResources": {"elements": [{"type": 18, "value": 1, "id": "EventSpawner1"}]},
     "Target": {"type": 18, "value": 1, "id": "JamElement2"},
     "Orders": [
       {"Conditions": [{"type": 18, "value": 1, "id": "BerryElement2"}],
        "Reward": {"type": 18, "value": 1, "id": "ShellElement1"}}
     ],
     "Duration": 1, "Cooldown": 2},
    {"ID": "van_market", "Scene": "Mansion", "ElementID": 0,
     "Objects": [{"BuildingID": "GardenPath", "BuildingState": 2}],
     "StartResources": {"elements": [{"type": 18, "value": 1, "id": "EventSpawner1"},
                                     {"type": 18, "value": 2, "id": "ShellElement1"}]},
     "Target": {"type": 18, "value": 1, "id": "ShellElement2"},
     "Orders": [
       {"Conditions": [{"type": 18, "value": 1, "id": "BerryElement2-JamElement1"}],
        "Reward": {"type": 18, "value": 1, "id": "ShellElement1"}},
       {"Conditions": [{"type": 18, "value": 2, "id": "BerryElement3"}],
        "Reward": {"type": 18, "value": 1, "id": "ShellElement1"}}
     ],
     "Duration": 1, "Cooldown": 2}
  ]
})";

}  // namespace

// If the table cannot be read, the error is logged and the config object is returned all the same,
// so callers get no null to test for.
platform::Ref<OneTimeSpawnerConfig> BuildSampleOneTimeSpawner() {
    auto config = platform::MakeRef<OneTimeSpawnerConfig>();
    if (!config->OverrideData(Table)) platform::Debug::LogError("The sample one-time spawner table cannot be read.");
    return config;
}

}  // namespace game::samples
